#pragma once

#include "directory/NetworkFile.h"
#include "directory/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One person of the simulated directory. Texts are UTF-8 as in reseau.txt.
struct SimUser
{
    std::string matricule;
    std::string prenom; // may be empty
    std::string nom;
    std::string context;                  // without the leading dot: "420.MONTVALOR"
    bool accepts = true;                  // accepts broadcast messages
    std::vector<std::string> addresses;   // one per live connection; empty when not logged in
    std::vector<std::string> connections; // as reseau.txt stores them, expired ones too
    std::size_t line = 0;                 // its line in reseau.txt, from 0
    std::string dn;                       // its entry, in an LDAP directory
};

// The user of a line of reseau.txt, `line` counting from 0.
SimUser ToSimUser(const UserLine& user, const std::string& context, std::size_t line);

// The simulated network: the directory in reseau.txt and a mailbox per user
// in boites/. utilities/README.md describes the files.
class Network final
{
public:
    static constexpr const char* kDirectoryFile = "reseau.txt";
    static constexpr const char* kMailboxDir = "boites";
    static constexpr const char* kLockFile = ".verrou";

    // The failure says so when reseau.txt cannot be read.
    static Result<Network> Load(const std::filesystem::path& dir);
    // The folder alone, its directory left unread: for its mailboxes.
    static Network At(const std::filesystem::path& dir);

    const std::filesystem::path& Dir() const { return m_dir; }
    // Containers in the order of the file.
    const std::vector<std::string>& Contexts() const { return m_contexts; }
    const std::vector<SimUser>& Users() const { return m_users; }

    // The container named `context` (leading dot optional, any case).
    const std::string* FindContext(std::string_view context) const;
    const SimUser* FindUser(std::string_view matricule, std::string_view context) const;

    // Rewrites the user's line (`user.line`, which must still be that user's)
    // with the new setting.
    Status SetReception(const SimUser& user, bool accept);
    // Appends one line to the user's mailbox.
    Status Deliver(const SimUser& to, std::string_view from, std::string_view messageCp1252) const;
    std::filesystem::path MailboxPath(const SimUser& user) const;

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_contexts;
    std::vector<SimUser> m_users;
};

// The folder of the network the stand-ins work on: $VEILLARD_NETWORK, or
// else the shipped demo network, copied on first use to
// $XDG_STATE_HOME/veillard/network (~/.local/state/veillard/network), so that
// mailboxes and reception settings persist and the shipped copy never changes.
// nullopt, with `error` set (Windows-1252), when there is none.
std::optional<std::filesystem::path> FindNetworkDir(std::string& error);

// Prints `lines` to standard output in code page 850, each ended by CR LF,
// as a DOS utility's redirected output reads.
void PrintLines(const std::vector<std::string>& linesCp1252);
// The same for lines already in code page 850.
void PrintOemLines(const std::vector<std::string>& linesCp850);
