#pragma once

#include <QObject>

// While an outside utility runs: the busy cursor shows, the windows keep
// repainting (through RepaintWhileBusy, which the runners call as they wait),
// and clicks and keys are dropped rather than queued, so that nothing starts
// again behind the user's back once the run ends.
class BusyScope final : public QObject
{
public:
    BusyScope();
    ~BusyScope() override;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Handles what is waiting (painting, window-system events) and returns.
void RepaintWhileBusy();
