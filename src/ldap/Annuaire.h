#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Veillard's LDAP directory, through OpenLDAP's client library. The schema
// (veillard.schema) and the access rules are described in README.md beside
// this file. Texts are UTF-8 as the directory holds them; the French error
// lines are Windows-1252, as the utilities print them.
//
// Typical use:
//     const auto settings = annuaire::Settings::FromEnvironment();
//     annuaire::Connection directory(*settings);          // throws annuaire::Error
//     const auto me = annuaire::FindUserDn(directory, "prof01", "PROFESSEURS.MONTVALOR");
//     for (const annuaire::Message& m : annuaire::ReadMessages(directory, *me))
//         annuaire::DeleteMessage(directory, m.dn);
typedef struct ldap LDAP;
struct berval;

namespace annuaire {

// Attribute and class names of the schema.
inline constexpr const char* kConnexion = "veillardConnexion";
inline constexpr const char* kReception = "veillardReception";
inline constexpr const char* kUserClass = "veillardUtilisateur";
inline constexpr const char* kMessageClass = "veillardMessage";
inline constexpr const char* kMessageId = "veillardMessageId";
inline constexpr const char* kSender = "veillardExpediteur";
inline constexpr const char* kTime = "veillardHeure";
inline constexpr const char* kText = "veillardTexte";

// Where the directory is and how to bind, from the environment:
// VEILLARD_ANNUAIRE (an ldap://, ldaps:// or ldapi:// URI, or several
// separated by blanks: servers replicating each other, tried in order),
// VEILLARD_ANNUAIRE_BASE (the naming context; else the server's first),
// VEILLARD_ANNUAIRE_SECRET (a file readable by its owner only, holding a
// bind DN on its first line and the password on its second; without it,
// SASL EXTERNAL, over ldapi:// only) and VEILLARD_ANNUAIRE_CA (the
// certificate authority the server's certificate must come from; else
// ldap.conf's TLS_CACERT). A password never leaves in clear: over ldap://
// the connection is first encrypted with StartTLS.
struct Settings
{
    std::string uri;
    std::string base;
    std::string secretFile;
    std::string caFile{};

    // nullopt when VEILLARD_ANNUAIRE is unset or empty.
    static std::optional<Settings> FromEnvironment();
    // The servers `uri` names, in order.
    std::vector<std::string> Uris() const;
};

// Seconds a server of a list, but the last, has to take the connection and
// the bind: one that does not (switched off, hung) leaves it to the next.
inline constexpr int kAnswerSeconds = 3;

// A failure, as the one French line (Windows-1252) a utility prints.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The server could not be reached, or stopped answering.
class Unreachable final : public Error
{
public:
    using Error::Error;
};

struct Entry
{
    std::string dn;
    std::vector<std::pair<std::string, std::vector<std::string>>> attributes;

    // Values of an attribute, its name in any case; empty when absent.
    const std::vector<std::string>& Values(std::string_view name) const;
    std::string First(std::string_view name) const;
};

enum class Scope { Base, OneLevel, Subtree };

// Called first by every program that talks to a directory: libldap writes to
// its sockets without MSG_NOSIGNAL, and a server that goes away in the middle
// must fail a call, not end the program with SIGPIPE before it can say so.
void IgnoreBrokenPipes();

// One bound connection. Every operation has a time limit; a server that
// stops answering gives an Error, never a hang.
class Connection final
{
public:
    // Connects and binds to the first server of the list that answers
    // within the time limit; Unreachable when none does, Error when the
    // server refuses the credentials or has no naming context.
    explicit Connection(const Settings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The URI of the server this connection reached.
    const std::string& Uri() const { return m_uri; }
    // The naming context the organisation's containers are found in.
    const std::string& Base() const { return m_base; }
    // The DN the organisation sits under ("" when the organisation is the
    // naming context itself, as in o=MONTVALOR).
    const std::string& Suffix() const { return m_suffix; }
    std::optional<std::string> ContextDn(std::string_view context) const;
    std::optional<std::string> ContextName(std::string_view dn) const;

    // Reads the matching entries page by page (the simple paged results
    // control), so that a server's size limit does not cut the answer.
    // `attributes` empty reads all user attributes; {"1.1"} reads none.
    // false when `base` does not exist.
    bool Search(const std::string& base, Scope scope, const std::string& filter,
                const std::vector<std::string>& attributes,
                const std::function<void(const Entry&)>& visit);
    bool Exists(const std::string& dn);

    // Changes; Error on failure. Adding a value that is there and removing
    // one that is not both succeed.
    void Add(const std::string& dn,
             const std::vector<std::pair<std::string, std::vector<std::string>>>& attributes);
    void AddValue(const std::string& dn, const std::string& attribute, const std::string& value);
    void RemoveValue(const std::string& dn, const std::string& attribute, const std::string& value);
    void Replace(const std::string& dn, const std::string& attribute, const std::string& value);
    // Removes the values `remove` and adds `add` in one change, which the
    // server makes whole or not at all; false, with nothing changed, when a
    // value to remove is gone or one to add is there already.
    bool ChangeValues(const std::string& dn, const std::string& attribute,
                      const std::vector<std::string>& remove, const std::vector<std::string>& add);
    void Delete(const std::string& dn);

    // The address this machine uses to reach the server ("172.21.1.236");
    // empty over ldapi://.
    std::string LocalAddress() const;
    LDAP* Handle() const { return m_ld; }

private:
    // Connects to one server; Unreachable when it does not answer within
    // `answerLimit` seconds.
    void Open(const std::string& uri, const Settings& settings, int answerLimit);
    void SetUpTls(const std::string& caFile);
    void StartTls();
    void Bind(const Settings& settings);
    // Sends the request for one page of a search; its message id.
    int RequestPage(const std::string& base, int scope, const std::string& filter,
                    char** attributes, const berval& cookie);
    void FindSuffix(const std::string& base, int seconds);
    void Modify(const std::string& dn, int operation, const std::string& attribute,
                const std::string& value);
    [[noreturn]] void Fail(int code, const std::string& what) const;

    LDAP* m_ld = nullptr;
    std::string m_uri;
    std::string m_base;
    std::string m_suffix;
};

// The user `matricule` in the container `context` ("420.MONTVALOR", leading
// dot optional); nullopt when there is none.
std::optional<std::string> FindUserDn(Connection& directory, std::string_view matricule,
                                      std::string_view context);

// A message delivered to a user: an entry below the recipient's.
// The sender and the time are the server's own record of who added the
// message and when: a user's matricule (the leaf of their entry's DN) and
// full name. Only an account that is no user's (the administrator) may name
// a sender of its own choosing, and it is shown as named.
struct Message
{
    std::string dn;
    std::string sender;     // matricule; may be empty
    std::string senderName; // "Prénom Nom" when the sender is a user
    std::string time;       // generalized time, UTC: "20261212193005Z"
    std::string text;       // one line
};

// Adds a message below `recipientDn`; returns its DN. Error on failure.
std::string DeliverMessage(Connection& directory, const std::string& recipientDn,
                           std::string_view sender, std::string_view text);
// The recipient's messages, oldest first. Only the recipient may read them.
std::vector<Message> ReadMessages(Connection& directory, const std::string& userDn);
// Removes one message; Error on failure. Only the recipient may.
void DeleteMessage(Connection& directory, const std::string& messageDn);

} // namespace annuaire
