#pragma once

#include "directory/Mailbox.h"
#include "recepteur/MailboxSource.h"

#include <QFileSystemWatcher>
#include <QTimer>

#include <map>

class Network;
struct SimUser;

// A user's mailbox file on the folder network, watched through file-system
// notifications and, for network file systems that send none, polled.
class FolderMailboxSource final : public MailboxSource
{
    Q_OBJECT

public:
    static constexpr int kPollMilliseconds = 2000;

    FolderMailboxSource(const Network& network, const SimUser& user, QObject* parent = nullptr);

    std::vector<ReceivedMessage> Waiting() override;
    bool MarkShown(const ReceivedMessage& message) override;

    const FolderMailbox& Mailbox() const { return m_mailbox; }

private:
    // Watches the mailbox folder, and the file once it exists (again).
    void Watch();
    void OnChange();
    QString SenderName(const std::string& matricule) const;
    // Says once on standard error why the mailbox or its record is refused.
    void TellRefusal();

    FolderMailbox m_mailbox;
    // Messages given to the receiver and not yet shown, by id, without text.
    std::map<std::string, MailboxMessage> m_given;
    std::string m_told;
    std::map<std::string, std::string> m_names; // matricule in lower case -> "Prénom Nom"
    QFileSystemWatcher m_watcher;
    QTimer m_poll;
};
