#pragma once

#include <QLabel>

class QLineEdit;

// Shows, at the right end of a line edit, how many of its characters are
// used ("12/80"), and gives the same count to screen readers as the edit's
// accessible description.
class MessageCounter final : public QLabel
{
    Q_OBJECT
public:
    explicit MessageCounter(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Count();
    void Place();

    QLineEdit* m_pEdit;
};
