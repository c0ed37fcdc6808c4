/*
 * Feeds the receiver from a user's mailbox file on the folder network. The constructor maps every
 * network user's matricule to a display name, makes sure the mailbox folder and file exist, and
 * arms the watcher and the poll timer; both lead to OnChange and the changed signal. Waiting turns
 * what the mailbox reports as arrived into ReceivedMessage values and keeps each one in m_given
 * under its id. MarkShown later looks that id up to record the message as shown. Both of them
 * report a new refusal from the mailbox once on standard error.
 */
#include "recepteur/FolderMailboxSource.h"

#include "directory/DirectoryText.h"
#include "directory/Network.h"
#include "recepteur/MessageText.h"

#include <QFileInfo>

#include <cstdio>

namespace fs = std::filesystem;

FolderMailboxSource::FolderMailboxSource(const Network& network, const SimUser& user,
                                         QObject* parent)
    : MailboxSource(parent), m_mailbox(network.MailboxPath(user))
{
    for (const SimUser& other : network.Users()) {
        // A user with no first name is shown by surname alone. For example, an empty prenom with
        // nom "Martin" gives "Martin", and "Anne" with "Martin" gives "Anne Martin". The key is
        // lowercased so that SenderName finds a matricule whatever its case.
        const std::string name = other.prenom.empty() ? other.nom : other.prenom + " " + other.nom;
        m_names.emplace(LowerAscii(other.matricule), name);
    }
    std::error_code ec;
    // A failure is only kept in ec: the source starts anyway, and Watch adds only paths that
    // exist.
    fs::create_directories(m_mailbox.Path().parent_path(), ec);
    m_mailbox.CreateOwn();
    // Called before the connections are made. OnChange calls it again later, so a path that
    // appears afterwards is added then.
    Watch();
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &FolderMailboxSource::OnChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderMailboxSource::OnChange);
    connect(&m_poll, &QTimer::timeout, this, &FolderMailboxSource::OnChange);
    // Every tick also leads to OnChange, which catches changes the file system never notifies and
    // adds paths that came back.
    m_poll.start(kPollMilliseconds);
}

// Only what arrived since the last look is read: the receiver keeps the rest.
std::vector<ReceivedMessage> FolderMailboxSource::Waiting()
{
    std::vector<ReceivedMessage> messages;
    for (MailboxMessage& message : m_mailbox.Arrived()) {
        // A line written without an id is told by where it ends.
        std::string id = message.id.empty() ? "@" + std::to_string(message.end) : message.id;
        messages.push_back({id, SenderName(message.sender), DisplayTime(message.date),
                            Printable(QString::fromUtf8(message.text))});
        // The copy kept in m_given loses its text only when it has an id. One told by its position
        // keeps the text along with it.
        if (!message.id.empty())
            message.text.clear();
        // A message given again under the same id replaces the earlier entry instead of adding a
        // second one.
        m_given.insert_or_assign(std::move(id), std::move(message));
    }
    TellRefusal();
    return messages;
}

bool FolderMailboxSource::MarkShown(const ReceivedMessage& message)
{
    const auto found = m_given.find(message.id);
    if (found == m_given.end())
        return false;
    // The entry is erased whether or not the mailbox recorded the mark; only the returned value
    // tells the caller.
    const bool marked = m_mailbox.MarkShown(found->second);
    m_given.erase(found);
    TellRefusal();
    return marked;
}

void FolderMailboxSource::TellRefusal()
{
    // A refusal is printed only when it is non-empty and differs from the last one told. m_told
    // follows every value, so after an empty refusal the same text is told again if it returns.
    if (m_mailbox.Refusal() != m_told && !m_mailbox.Refusal().empty())
        std::fprintf(stderr, "veillard-recepteur : %s\n",
                     Cp1252ToUtf8(m_mailbox.Refusal()).c_str());
    m_told = m_mailbox.Refusal();
}

void FolderMailboxSource::Watch()
{
    const QString dir = QString::fromStdString(m_mailbox.Path().parent_path().string());
    const QString file = QString::fromStdString(m_mailbox.Path().string());
    // A path is watched only while it exists; a replaced file must be added again.
    for (const QString& path : {dir, file})
        if (!m_watcher.files().contains(path) && !m_watcher.directories().contains(path) &&
            QFileInfo::exists(path))
            m_watcher.addPath(path);
}

void FolderMailboxSource::OnChange()
{
    Watch();
    // Emitted on every notification or tick, even when nothing arrived; Waiting then reads only
    // the new arrivals.
    emit changed();
}

QString FolderMailboxSource::SenderName(const std::string& matricule) const
{
    const auto found = m_names.find(LowerAscii(matricule));
    // An unknown matricule passes an empty name, so only the matricule is shown.
    return DisplaySender(matricule, found == m_names.end() ? std::string() : found->second);
}
