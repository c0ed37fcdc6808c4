#pragma once

#include <QDialog>

struct ReceivedMessage;
class QLabel;
class QPushButton;
class QTextEdit;

// The small window, above the others, that shows one received message:
// who sent it, when, and its text, always as plain text. Enter, Escape or
// its button closes it.
class MessageWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit MessageWindow(QWidget* parent = nullptr);

    // Shows `message`, with how many more wait behind it, and brings the
    // window to the front.
    void ShowMessage(const ReceivedMessage& message, std::size_t waitingBehind);
    void SetWaitingBehind(std::size_t count);

private:
    void FitText();

    QLabel* m_sender;
    QLabel* m_sent;
    // Read-only plain text, wrapped anywhere so that a long word never
    // runs out of the window, scrolled when the message is long.
    QTextEdit* m_text;
    QLabel* m_waiting;
    QPushButton* m_close;
};
