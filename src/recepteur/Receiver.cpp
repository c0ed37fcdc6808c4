#include "Receiver.h"

#include "MessageWindow.h"

#include <QtGlobal>

#include <algorithm>

Receiver::Receiver(MailboxSource& source, MessageWindow& window, QObject* parent)
    : QObject(parent), m_source(source), m_window(window)
{
    connect(&m_source, &MailboxSource::changed, this, &Receiver::Refresh);
    connect(&m_window, &QDialog::finished, this, &Receiver::OnClosed);
}

void Receiver::Refresh()
{
    const bool wasEmpty = m_queue.empty();
    for (ReceivedMessage& message : m_source.Waiting())
        if (!IsKnown(message.id))
            m_queue.push_back(std::move(message));
    if (m_queue.empty())
        return;
    if (wasEmpty)
        ShowFirst();
    else
        m_window.SetWaitingBehind(m_queue.size() - 1);
}

bool Receiver::IsKnown(const std::string& id) const
{
    return m_unrecorded.contains(id) ||
           std::any_of(m_queue.begin(), m_queue.end(),
                       [&id](const ReceivedMessage& queued) { return queued.id == id; });
}

void Receiver::ShowFirst()
{
    m_window.ShowMessage(m_queue.front(), m_queue.size() - 1);
}

void Receiver::OnClosed()
{
    if (m_queue.empty())
        return;
    const ReceivedMessage closed = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_source.MarkShown(closed)) {
        qWarning("veillard-recepteur: la boîte ne peut pas noter le message comme lu");
        m_unrecorded.insert(closed.id);
    }
    if (!m_queue.empty())
        ShowFirst();
    Refresh();
}
