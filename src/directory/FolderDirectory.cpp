/*
 * Serves the Directory from the network folder. Reads walk reseau.txt through
 * NetworkFile::VisitUsers, while changes go to Network: SetReception reloads the file, and Deliver
 * writes the mailboxes. The optional lock, taken before the file is opened, lives as long as this
 * object, so the lines found stay where they were until the object is destroyed.
 */
#include "directory/Directory.h"

#include "directory/DirectoryText.h"
#include "netware/WorkingFileLock.h"

#include <stdexcept>

namespace {

// True for base itself or for any context ending in "." followed by base, letter case aside.
// "420.MONTVALOR" lies under "MONTVALOR", but "X420MONTVALOR" does not, since the byte before the
// suffix is not a dot.
bool InSubtree(const std::string& context, const std::string& base)
{
    return EqualNoCase(context, base) ||
           (context.size() > base.size() &&
            EqualNoCase(std::string_view(context).substr(context.size() - base.size()), base) &&
            context[context.size() - base.size() - 1] == '.');
}

} // namespace

Result<std::unique_ptr<FolderDirectory>>
FolderDirectory::Open(const std::filesystem::path& dir, std::unique_ptr<WorkingFileLock> lock)
{
    auto file = NetworkFile::Open(dir / Network::kDirectoryFile);
    if (!file)
        return Failure{file.Reason()};
    return std::make_unique<FolderDirectory>(std::move(*file), Network::At(dir), std::move(lock));
}

FolderDirectory::FolderDirectory(NetworkFile file, Network network,
                                 std::unique_ptr<WorkingFileLock> lock)
    : m_lock(std::move(lock)), m_file(std::move(file)), m_network(std::move(network))
{
}

FolderDirectory::~FolderDirectory() = default;

std::optional<std::string> FolderDirectory::FindContext(std::string_view context)
{
    const std::string* found = m_file.FindContext(context);
    return found ? std::optional<std::string>(*found) : std::nullopt;
}

void FolderDirectory::List(const std::string& base, bool subtree, bool activeOnly, ListSink& sink)
{
    for (const std::string& context : m_file.Contexts()) {
        // Without subtree the match is exact and case-sensitive, so base must be a name that
        // FindContext gave.
        if (subtree ? !InSubtree(context, base) : context != base)
            continue;
        sink.Container(context);
        const bool read = m_file.VisitUsers(
            &context, true, [&](const UserLine& user, const std::string&, std::size_t) {
                if (!activeOnly || !user.addresses.empty())
                    sink.User(user);
                return true;
            });
        // A visit that could not read the file becomes the std::runtime_error that the Directory
        // contract promises, naming reseau.txt.
        if (!read)
            throw std::runtime_error(UnreadableNetwork(m_network.Dir() / Network::kDirectoryFile));
    }
}

std::optional<SimUser> FolderDirectory::FindUser(std::string_view matricule,
                                                 std::string_view context)
{
    const std::string* container = m_file.FindContext(context);
    return container ? FindFirst(container, matricule) : std::nullopt;
}

std::optional<SimUser> FolderDirectory::FindAnywhere(std::string_view matricule)
{
    return FindFirst(nullptr, matricule);
}

std::optional<SimUser> FolderDirectory::FindFirst(const std::string* context,
                                                  std::string_view matricule) const
{
    std::optional<SimUser> found;
    m_file.VisitUsers(
        context, false,
        [&](const UserLine& user, const std::string& in, std::size_t line) {
            if (!EqualNoCase(user.matricule, matricule))
                return true;
            found = ToSimUser(user, in, line);
            // Returning false ends the visit at the first match, so a duplicate matricule later in
            // the file is never seen.
            return false;
        },
        matricule);
    return found;
}

Status FolderDirectory::SetReception(const SimUser& user, bool accept)
{
    // The lock, held since the user was found, keeps its line where it was.
    auto network = Network::Load(m_network.Dir());
    if (!network)
        return Failure{network.Reason()};
    return network->SetReception(user, accept);
}

Status FolderDirectory::Deliver(const SimUser& to, std::string_view from,
                                std::string_view messageCp1252)
{
    return m_network.Deliver(to, from, messageCp1252);
}
