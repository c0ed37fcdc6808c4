#pragma once

#include <QValidator>

#include <functional>

// Keeps a line edit's text on one line: every control character typed,
// pasted or dropped (CR, LF and tab included) becomes a blank. With a limit,
// a change that would make the text longer is refused whole, never cut, and
// `onRefused` is called so the window can say why.
class OneLineValidator final : public QValidator
{
    Q_OBJECT
public:
    explicit OneLineValidator(QObject* parent, int maxChars = 0,
                              std::function<void()> onRefused = {});

    State validate(QString& input, int& pos) const override;

private:
    int m_nMaxChars;
    std::function<void()> m_onRefused;
};
