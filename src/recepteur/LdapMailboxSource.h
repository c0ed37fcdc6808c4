#pragma once

#include "Annuaire.h"
#include "DirectoryWatch.h"
#include "MailboxSource.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

// A user's messages in the LDAP directory: entries below the user's own,
// read with the user's credentials (the utilities' rules) and deleted once
// shown. Of servers replicating each other, the first that answers serves;
// when it goes away the next one does, and a message closed through one is
// not shown again from another. New ones are announced by the server when it offers content
// synchronisation; otherwise, and as a safety net, the directory is polled.
class LdapMailboxSource final : public MailboxSource
{
    Q_OBJECT

public:
    static constexpr int kPollMilliseconds = 3000;
    // While the server announces changes, only one poll in this many reads.
    static constexpr int kPollsPerLookWhenWatching = 20;

    LdapMailboxSource(annuaire::Settings settings, std::string matricule, std::string context,
                      QObject* parent = nullptr);
    ~LdapMailboxSource() override;

    std::vector<ReceivedMessage> Waiting() override;
    bool MarkShown(const ReceivedMessage& message) override;

    // True while the server announces new messages.
    bool IsWatching() const;
    // The last failure, as a French line (Windows-1252); empty after a success.
    const std::string& LastError() const { return m_error; }

private:
    // The bound connection and the user's entry; nullptr, with m_error set,
    // when the directory cannot be reached or has no such user.
    annuaire::Connection* Connect();
    // Runs `work` on the directory; false, with m_error set, when it fails.
    bool Use(const std::function<void(annuaire::Connection&)>& work);
    ReceivedMessage AsShown(const annuaire::Message& message);
    void ForgetOnThisServer(annuaire::Connection& directory, const std::string& dn);
    // Tells `error` once and drops the connection.
    void Fail(const std::string& error);
    // Drops the connection: the next look connects again.
    void Drop();
    QString SenderName(const std::string& matricule);
    void OnPoll();

    annuaire::Settings m_settings;
    std::string m_matricule;
    std::string m_context;
    std::unique_ptr<annuaire::Connection> m_directory;
    std::string m_userDn;
    std::string m_error;
    std::map<std::string, QString> m_names; // sender matricule -> as shown
    // The names of the messages closed lately, the last ones first to go.
    class ClosedIds
    {
    public:
        bool Contains(const std::string& id) const;
        void Add(const std::string& id);

    private:
        std::set<std::string> m_ids;
        std::deque<std::string> m_order;
    };
    static constexpr std::size_t kClosedRemembered = 10000;
    ClosedIds m_closed;
    std::unique_ptr<DirectoryWatch> m_watch;
    QTimer m_poll;
    int m_polls = 0;
};
