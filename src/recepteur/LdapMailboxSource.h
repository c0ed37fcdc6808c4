#pragma once

#include "ldap/Annuaire.h"
#include "recepteur/LdapMailboxReader.h"
#include "recepteur/MailboxSource.h"
#include "recepteur/WorkerThread.h"

#include <QTimer>

#include <optional>
#include <set>

// A user's messages in the LDAP directory: entries below the user's own,
// read with the user's credentials (the utilities' rules) and deleted once
// shown. The directory is read on a thread of its own: the windows never
// wait on a server. New messages are announced by the server when it offers
// content synchronisation; otherwise, and as a safety net, the directory is
// polled, less and less often while it cannot be read.
class LdapMailboxSource final : public MailboxSource
{
    Q_OBJECT

public:
    static constexpr int kPollMilliseconds = 3000;
    // After failed looks the wait doubles, up to this.
    static constexpr int kLongestPollMilliseconds = 60000;
    // While the server announces changes, only one poll in this many reads.
    static constexpr int kPollsPerLookWhenWatching = 20;

    LdapMailboxSource(annuaire::Settings settings, std::string matricule, std::string context,
                      QObject* parent = nullptr);
    ~LdapMailboxSource() override;

    // What the last look found, or nothing while a look is asked.
    std::vector<ReceivedMessage> Waiting() override;
    // Never shown again; deleted from the directory as soon as it answers.
    bool MarkShown(const ReceivedMessage& message) override;

    // True while the server announces new messages.
    bool IsWatching() const { return m_watching; }
    // The last failure, as a French line (Windows-1252); empty after a success.
    const std::string& LastError() const { return m_error; }
    int PollMilliseconds() const { return m_poll.interval(); }

signals:
    // A look at the directory has ended, whatever it found.
    void looked();

private:
    // Asks the reader for a look, unless one is asked already.
    void Look();
    void OnLooked(MailboxLook look);
    void OnForgotten(const std::string& id, const std::string& error);
    void OnPoll();

    LdapMailboxReader* m_reader; // owned by m_thread
    WorkerThread m_thread;
    // Found by the last look and not yet given to the receiver.
    std::optional<std::vector<ReceivedMessage>> m_found;
    // Closed, and the reader not yet told: not given again meanwhile.
    std::set<std::string> m_closing;
    std::string m_error;
    bool m_watching = false;
    bool m_asked = false;
    QTimer m_poll;
    int m_polls = 0;
};
