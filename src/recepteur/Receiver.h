#pragma once

#include "recepteur/MailboxSource.h"

#include <QObject>

#include <deque>
#include <set>
#include <unordered_set>

class MessageWindow;

// Shows the messages of a mailbox one at a time, in the order they arrived.
// A message leaves the mailbox only when the user closes its window; one
// that arrives meanwhile waits its turn.
class Receiver final : public QObject
{
    Q_OBJECT

public:
    Receiver(MailboxSource& source, MessageWindow& window, QObject* parent = nullptr);

    // Queues what has arrived since the last look, and shows the first.
    void Refresh();
    // Messages received and not yet closed, the one shown included.
    std::size_t Queued() const { return m_queue.size(); }

private:
    void ShowFirst();
    void OnClosed();

    MailboxSource& m_source;
    MessageWindow& m_window;
    std::deque<ReceivedMessage> m_queue;
    std::unordered_set<std::string> m_queued; // the ids of m_queue
    // Closed, but the mailbox could not record it: not shown again meanwhile.
    std::set<std::string> m_unrecorded;
};
