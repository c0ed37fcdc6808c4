/*
 * Serves the folder network as a Directory by passing lookups, reception changes and deliveries to
 * the loaded Network, and copies each user it finds out of it. Listing walks every context and,
 * for each one kept, scans all users, so it costs contexts times users.
 */
#include "Directory.h"

#include "SimText.h"
#include "WorkingFileLock.h"

namespace {

// True for the base itself, or for any context ending in a dot and the base, compared
// case-insensitively: with base "MONTVALOR", "420.MONTVALOR" matches but "X420MONTVALOR" does not,
// since the byte before the suffix must be a dot.
bool InSubtree(const std::string& context, const std::string& base)
{
    return EqualNoCase(context, base) ||
           (context.size() > base.size() &&
            EqualNoCase(std::string_view(context).substr(context.size() - base.size()), base) &&
            context[context.size() - base.size() - 1] == '.');
}

} // namespace

// The user's own context is tried first; only when that fails is the first user with that
// matricule in any context taken.
std::optional<SimUser> Directory::FindLogon(std::string_view matricule, std::string_view context)
{
    if (auto own = FindUser(matricule, context))
        return own;
    return FindAnywhere(matricule);
}

FolderDirectory::FolderDirectory(Network network, std::unique_ptr<WorkingFileLock> lock)
    : m_lock(std::move(lock)), m_network(std::move(network))
{
}

FolderDirectory::~FolderDirectory() = default;

std::optional<std::string> FolderDirectory::FindContext(std::string_view context)
{
    const std::string* found = m_network.FindContext(context);
    return found ? std::optional<std::string>(*found) : std::nullopt;
}

std::vector<SimContainer> FolderDirectory::List(const std::string& base, bool subtree,
                                                bool activeOnly)
{
    std::vector<SimContainer> containers;
    for (const std::string& context : m_network.Contexts()) {
        // Without subtree the context must equal the base exactly, case included.
        if (subtree ? !InSubtree(context, base) : context != base)
            continue;
        SimContainer& container = containers.emplace_back(SimContainer{context, {}});
        for (const SimUser& user : m_network.Users())
            if (user.context == context && (!activeOnly || !user.addresses.empty()))
                container.users.push_back(user);
    }
    return containers;
}

std::optional<SimUser> FolderDirectory::FindUser(std::string_view matricule,
                                                 std::string_view context)
{
    const SimUser* user = m_network.FindUser(matricule, context);
    return user ? std::optional<SimUser>(*user) : std::nullopt;
}

std::optional<SimUser> FolderDirectory::FindAnywhere(std::string_view matricule)
{
    for (const SimUser& user : m_network.Users())
        if (EqualNoCase(user.matricule, matricule))
            return user;
    return std::nullopt;
}

bool FolderDirectory::SetReception(const SimUser& user, bool accept)
{
    return m_network.SetReception(user, accept);
}

bool FolderDirectory::Deliver(const SimUser& to, std::string_view from,
                              std::string_view messageCp1252)
{
    return m_network.Deliver(to, from, messageCp1252);
}
