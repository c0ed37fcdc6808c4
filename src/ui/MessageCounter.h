#pragma once

#include <QLabel>

class QLineEdit;

// Shows, at the right end of a line edit, how many of its `maxChars`
// characters are used ("12/80"), and gives the same count to screen readers as
// the edit's accessible description. The limit is given, not the edit's
// maxLength, since the message field's validator keeps it.
class MessageCounter final : public QLabel
{
    Q_OBJECT
public:
    MessageCounter(QLineEdit* edit, int maxChars);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Count();
    void Place();

    QLineEdit* m_pEdit;
    int m_nMaxChars;
};
