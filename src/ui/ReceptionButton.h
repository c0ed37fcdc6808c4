#pragma once

#include <QPushButton>

// The "on|off" switch: a push button drawn pressed while reception is on.
// Neither a click nor an accessibility action changes the drawn state by
// itself: a click runs the switch, and the window then shows its new state
// with SetReception. Screen readers hear the state in the button's name,
// when it is known.
class ReceptionButton final : public QPushButton
{
    Q_OBJECT
public:
    explicit ReceptionButton(const QString& text, QWidget* parent = nullptr);

    void SetReception(bool on, bool known);

protected:
    void nextCheckState() override {}
};
