#pragma once

#include "directory/Network.h"
#include "directory/NetworkFile.h"
#include "directory/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A container and the users listed in it, in the directory's order.
struct SimContainer
{
    std::string context; // "420.MONTVALOR"
    std::vector<SimUser> users;
};

// What a listing hands its containers and users to, in the directory's
// order: each container ("420.MONTVALOR"), then the users listed in it. The
// views last for the call only.
class ListSink
{
public:
    virtual void Container(const std::string& context) = 0;
    virtual void User(const UserLine& user) = 0;

protected:
    ~ListSink() = default;
};

// What the stand-ins read and change: users, their connections and
// reception settings, and mailboxes. The network folder and an LDAP
// directory give the same answers for the same network, so that the reports
// written from them are the same. Texts are UTF-8, but for the names given to
// the Find functions: those are the command line's Windows-1252 bytes, as
// the program passes them. A directory that cannot be read mid-way throws
// std::runtime_error with one French line (Windows-1252); a change that
// cannot be made says why in its Status.
class Directory
{
public:
    virtual ~Directory() = default;

    // The container's own name ("420.MONTVALOR") for `context` (leading dot
    // optional, any case); nullopt when there is no such container.
    virtual std::optional<std::string> FindContext(std::string_view context) = 0;
    // The container `base` (a name FindContext gave) and, with `subtree`,
    // those below it, each with its users: only those logged in with
    // `activeOnly`.
    virtual void List(const std::string& base, bool subtree, bool activeOnly, ListSink& sink) = 0;
    virtual std::optional<SimUser> FindUser(std::string_view matricule,
                                            std::string_view context) = 0;
    // The logon's own entry: `matricule` in `context` when there is one,
    // else the first user with that matricule.
    std::optional<SimUser> FindLogon(std::string_view matricule, std::string_view context);

    virtual Status SetReception(const SimUser& user, bool accept) = 0;
    virtual Status Deliver(const SimUser& to, std::string_view from,
                           std::string_view messageCp1252) = 0;

protected:
    // Any user with that matricule.
    virtual std::optional<SimUser> FindAnywhere(std::string_view matricule) = 0;
};

// The network folder: reseau.txt and the mailboxes in boites/. Users are
// read from the file as they are asked for, never all loaded at once.
class FolderDirectory final : public Directory
{
public:
    // The failure says why when reseau.txt cannot be read.
    static Result<std::unique_ptr<FolderDirectory>>
    Open(const std::filesystem::path& dir, std::unique_ptr<class WorkingFileLock> lock);
    FolderDirectory(NetworkFile file, Network network, std::unique_ptr<WorkingFileLock> lock);
    ~FolderDirectory() override;

    std::optional<std::string> FindContext(std::string_view context) override;
    void List(const std::string& base, bool subtree, bool activeOnly, ListSink& sink) override;
    std::optional<SimUser> FindUser(std::string_view matricule, std::string_view context) override;
    Status SetReception(const SimUser& user, bool accept) override;
    Status Deliver(const SimUser& to, std::string_view from,
                   std::string_view messageCp1252) override;

private:
    std::optional<SimUser> FindAnywhere(std::string_view matricule) override;
    // The first user with that matricule in `context`, or anywhere when null.
    std::optional<SimUser> FindFirst(const std::string* context, std::string_view matricule) const;

    std::unique_ptr<WorkingFileLock> m_lock; // taken before the network was read
    NetworkFile m_file;
    Network m_network; // the folder, for its mailboxes
};

// The LDAP directory named by VEILLARD_ANNUAIRE when it is set, else the
// network folder (held locked with `forChange`, since send rewrites it). The
// failure says why it cannot be opened, or that another change held the
// folder's lock past the time limit.
Result<std::unique_ptr<Directory>> OpenDirectory(bool forChange);
