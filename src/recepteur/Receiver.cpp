/*
 * Queues the messages a mailbox source reports and shows them one at a time in the message window,
 * taking each out of the mailbox only when its window closes. The source's changed signal drives
 * Refresh and the window's finished signal drives OnClosed. m_queued mirrors the ids in the queue,
 * so a message listed again is not queued twice. m_unrecorded keeps closed messages that the
 * mailbox failed to mark from coming back.
 */
#include "recepteur/Receiver.h"

#include "recepteur/MessageWindow.h"

#include <QtGlobal>

Receiver::Receiver(MailboxSource& source, MessageWindow& window, QObject* parent)
    : QObject(parent), m_source(source), m_window(window)
{
    connect(&m_source, &MailboxSource::changed, this, &Receiver::Refresh);
    connect(&m_window, &QDialog::finished, this, &Receiver::OnClosed);
}

void Receiver::Refresh()
{
    // Taken before filling: only a queue that was empty opens the window. Otherwise the shown
    // message stays and only its count changes; for example, one shown and two arriving gives
    // SetWaitingBehind(2).
    const bool wasEmpty = m_queue.empty();
    for (ReceivedMessage& message : m_source.Waiting())
        if (!m_unrecorded.contains(message.id) && m_queued.insert(message.id).second)
            m_queue.push_back(std::move(message));
    if (m_queue.empty())
        return;
    if (wasEmpty)
        ShowFirst();
    else
        m_window.SetWaitingBehind(m_queue.size() - 1);
}

void Receiver::ShowFirst()
{
    m_window.ShowMessage(m_queue.front(), m_queue.size() - 1);
}

void Receiver::OnClosed()
{
    if (m_queue.empty())
        return;
    // Moved out before the pop, so that its id and content remain for MarkShown.
    const ReceivedMessage closed = std::move(m_queue.front());
    m_queue.pop_front();
    m_queued.erase(closed.id);
    if (!m_source.MarkShown(closed)) {
        qWarning("veillard-recepteur: la boîte ne peut pas noter le message comme lu");
        // Refresh skips this id from now on, even while the source still lists it.
        m_unrecorded.insert(closed.id);
    }
    // What arrived meanwhile is queued already: the mailbox is not read again.
    if (!m_queue.empty())
        ShowFirst();
}
