#pragma once

#include "ldap/Annuaire.h"
#include "recepteur/DirectoryWatch.h"
#include "recepteur/MailboxSource.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

// What one look at the directory found.
struct MailboxLook
{
    std::vector<ReceivedMessage> messages; // all those waiting, oldest first
    std::string error;                     // why it failed; empty when read
    bool watching = false;                 // the server announces new ones
};

// The network side of a user's mailbox in the LDAP directory, meant for a
// thread of its own: every call may wait on a server, each exchange bounded
// by the connection's limits. Of servers replicating each other, the first
// that answers serves; when it goes away the next one does, and a message
// closed through one is deleted from another that still holds it.
class LdapMailboxReader final : public QObject
{
    Q_OBJECT

public:
    LdapMailboxReader(annuaire::Settings settings, std::string matricule, std::string context);
    ~LdapMailboxReader() override;

    // Reads the mailbox, then tells `looked`.
    void Look();
    // Deletes a message the user has closed, then tells `forgotten`. Should
    // the server not answer, it is deleted at a later look.
    void Delete(const std::string& id);

signals:
    void looked(const MailboxLook& look);
    // `error` is empty when the message left the directory.
    void forgotten(const std::string& id, const std::string& error);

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
    bool IsWatching() const;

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
};
