/*
 * Runs an LdapMailboxReader on a worker thread and talks to it only through queued calls and its
 * signals, so the window thread never waits on the directory. A look is asked for by Waiting when
 * no result is kept, and by the poll timer. OnLooked keeps the messages the reader found until the
 * next Waiting hands them over. A closed message stays in m_closing until the reader reports its
 * deletion, so a look that still holds it does not show it again.
 */
#include "recepteur/LdapMailboxSource.h"

#include <algorithm>
#include <utility>

LdapMailboxSource::LdapMailboxSource(annuaire::Settings settings, std::string matricule,
                                     std::string context, QObject* parent)
    : MailboxSource(parent), m_reader(new LdapMailboxReader(
                                 std::move(settings), std::move(matricule), std::move(context))),
      m_thread(m_reader)
{
    connect(m_reader, &LdapMailboxReader::looked, this, &LdapMailboxSource::OnLooked);
    connect(m_reader, &LdapMailboxReader::forgotten, this, &LdapMailboxSource::OnForgotten);
    connect(&m_poll, &QTimer::timeout, this, &LdapMailboxSource::OnPoll);
    m_poll.start(kPollMilliseconds);
}

LdapMailboxSource::~LdapMailboxSource() = default;

std::vector<ReceivedMessage> LdapMailboxSource::Waiting()
{
    if (!m_found) {
        Look();
        // The first call returns nothing and asks for a look; the messages come after a later
        // changed.
        return {};
    }
    std::vector<ReceivedMessage> messages = std::move(*m_found);
    m_found.reset();
    // A look may have been read before a deletion reached the directory, so closed ids are
    // filtered out at hand-over.
    std::erase_if(messages, [this](const ReceivedMessage& m) { return m_closing.contains(m.id); });
    return messages;
}

bool LdapMailboxSource::MarkShown(const ReceivedMessage& message)
{
    m_closing.insert(message.id);
    LdapMailboxReader* reader = m_reader;
    QMetaObject::invokeMethod(
        reader, [reader, id = message.id] { reader->Delete(id); }, Qt::QueuedConnection);
    return true;
}

void LdapMailboxSource::Look()
{
    // At most one look is queued at a time; OnLooked clears the flag.
    if (m_asked)
        return;
    m_asked = true;
    QMetaObject::invokeMethod(m_reader, &LdapMailboxReader::Look, Qt::QueuedConnection);
}

// A directory that cannot be read is asked again later each time, rather
// than every few seconds for as long as it is away.
void LdapMailboxSource::OnLooked(MailboxLook look)
{
    m_asked = false;
    m_error = look.error;
    m_watching = look.watching;
    const int wait = look.error.empty() ? kPollMilliseconds
                                        : std::min(m_poll.interval() * 2, kLongestPollMilliseconds);
    if (wait != m_poll.interval())
        m_poll.setInterval(wait);
    if (look.error.empty()) {
        // On failure the kept result stays as it was and changed is not emitted.
        m_found = std::move(look.messages);
        emit changed();
    }
    emit looked();
}

void LdapMailboxSource::OnForgotten(const std::string& id, const std::string& error)
{
    // Whatever the reader tells from now on leaves this message out.
    m_closing.erase(id);
    m_error = error;
}

void LdapMailboxSource::OnPoll()
{
    // The counter moves only while watching, because of the short-circuit. With 20 polls per look
    // at 3000 ms, one tick in 20 reads, that is about once a minute.
    if (!m_watching || ++m_polls % kPollsPerLookWhenWatching == 0)
        Look();
}
