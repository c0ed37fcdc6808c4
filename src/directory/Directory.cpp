#include "directory/Directory.h"

#include "directory/LdapDirectory.h"
#include "netware/TimeLimit.h"
#include "netware/WorkingFileLock.h"

namespace {

// A change waits for another at most half the time the program gives the
// utility, so that it says why it gave up before the program stops waiting.
std::chrono::milliseconds LockLimit()
{
    return UtilityTimeLimit() / 2;
}

} // namespace

std::optional<SimUser> Directory::FindLogon(std::string_view matricule, std::string_view context)
{
    if (auto own = FindUser(matricule, context))
        return own;
    return FindAnywhere(matricule);
}

Result<std::unique_ptr<Directory>> OpenDirectory(bool forChange)
{
    if (const auto settings = annuaire::Settings::FromEnvironment()) {
        try {
            return std::unique_ptr<Directory>(std::make_unique<LdapDirectory>(*settings));
        } catch (const annuaire::Error& e) {
            return Failure{e.what()};
        }
    }
    std::string error;
    const auto dir = FindNetworkDir(error);
    if (!dir)
        return Failure{error};
    // One change at a time: reseau.txt is rewritten and mailboxes grow. A
    // folder that allows no lock is changed without one, as before.
    std::unique_ptr<WorkingFileLock> lock;
    if (forChange) {
        lock = std::make_unique<WorkingFileLock>((*dir / Network::kLockFile).string(), LockLimit());
        if (lock->GetState() == WorkingFileLock::State::Busy)
            return Failure{"Annuaire occup\xE9 par un autre changement depuis plus de " +
                           TimeLimitText(LockLimit()) + " : rien n'a \xE9t\xE9 chang\xE9."};
    }
    auto directory = FolderDirectory::Open(*dir, std::move(lock));
    if (!directory)
        return Failure{directory.Reason()};
    return std::unique_ptr<Directory>(std::move(*directory));
}
