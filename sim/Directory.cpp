/*
 * Picks the directory a command works on: the LDAP directory when the environment names one, else
 * the folder network found on disk, whose lock is taken only for a change and handed to the
 * returned directory.
 */
#include "Directory.h"

#include "LdapDirectory.h"
#include "WorkingFileLock.h"

std::unique_ptr<Directory> OpenDirectory(bool forChange, std::string& error)
{
    // An LDAP connection failure returns null with its message, with no fallback to the folder
    // network.
    if (const auto settings = annuaire::Settings::FromEnvironment()) {
        try {
            return std::make_unique<LdapDirectory>(*settings);
        } catch (const annuaire::Error& e) {
            error = e.what();
            return nullptr;
        }
    }
    const auto dir = FindNetworkDir(error);
    if (!dir)
        return nullptr;
    // One change at a time: reseau.txt is rewritten and mailboxes grow.
    auto lock = forChange ? std::make_unique<WorkingFileLock>((*dir / Network::kLockFile).string())
                          : nullptr;
    auto directory = FolderDirectory::Open(*dir, std::move(lock));
    if (!directory)
        error = "Annuaire illisible : " + (*dir / Network::kDirectoryFile).string();
    return directory;
}
