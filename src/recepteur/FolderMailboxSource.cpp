#include "FolderMailboxSource.h"

#include "MessageText.h"
#include "Network.h"
#include "SimText.h"

#include <QFileInfo>

namespace fs = std::filesystem;

FolderMailboxSource::FolderMailboxSource(const Network& network, const SimUser& user,
                                         QObject* parent)
    : MailboxSource(parent), m_mailbox(network.MailboxPath(user))
{
    for (const SimUser& other : network.Users()) {
        const std::string name = other.prenom.empty() ? other.nom : other.prenom + " " + other.nom;
        m_names.emplace(LowerAscii(other.matricule), name);
    }
    std::error_code ec;
    fs::create_directories(m_mailbox.Path().parent_path(), ec);
    Watch();
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &FolderMailboxSource::OnChange);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderMailboxSource::OnChange);
    connect(&m_poll, &QTimer::timeout, this, &FolderMailboxSource::OnChange);
    m_poll.start(kPollMilliseconds);
}

std::vector<ReceivedMessage> FolderMailboxSource::Waiting()
{
    std::vector<ReceivedMessage> messages;
    for (const MailboxMessage& message : m_mailbox.Waiting())
        messages.push_back({std::to_string(message.end), SenderName(message.sender),
                            DisplayTime(message.date), Printable(QString::fromUtf8(message.text))});
    return messages;
}

bool FolderMailboxSource::MarkShown(const ReceivedMessage& message)
{
    // The id is where the message's line ends in the file.
    for (const MailboxMessage& waiting : m_mailbox.Waiting())
        if (std::to_string(waiting.end) == message.id)
            return m_mailbox.MarkShown(waiting);
    return false;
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
    emit changed();
}

QString FolderMailboxSource::SenderName(const std::string& matricule) const
{
    const auto found = m_names.find(LowerAscii(matricule));
    return DisplaySender(matricule, found == m_names.end() ? std::string() : found->second);
}
