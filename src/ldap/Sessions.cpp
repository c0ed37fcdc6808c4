/*
 * Keeps a user's veillardConnexion values current by reading them and then changing them in one
 * step. Rewrite reads the values, picks those of the address and those no longer live, and hands
 * them with the new value to ChangeValues. When another writer changed the values in between, it
 * reads and tries again, five times at most. KeepConnection adds a value stamped now, and
 * CloseConnection adds none.
 */
#include "ldap/Sessions.h"

#include "model/Text.h"
#include "netware/ConnectionStamp.h"

#include <optional>
#include <vector>

namespace annuaire {

namespace {

// Another session of the user may change the entry between the read and the
// change: each try reads it again.
constexpr int kTries = 5;

// Uses a base search on the user. An entry without the attribute gives an empty list, and a
// missing entry gives an Error.
std::vector<std::string> StoredValues(Connection& directory, const std::string& userDn)
{
    std::vector<std::string> values;
    if (!directory.Search(userDn, Scope::Base, "(objectClass=*)", {kConnexion},
                          [&](const Entry& e) { values = e.Values(kConnexion); }))
        throw Error("Utilisateur introuvable dans l'annuaire : " + userDn);
    return values;
}

// Replaces the values of `address` and those past the limit by `added`.
void Rewrite(Connection& directory, const std::string& userDn, const std::string& address,
             const std::optional<std::string>& added, std::time_t now, std::time_t limit)
{
    for (int tries = 0; tries < kTries; ++tries) {
        std::vector<std::string> removed;
        for (const std::string& value : StoredValues(directory, userDn)) {
            const auto connection = ParseConnection(value);
            // Values that ParseConnection rejects are left in place.
            if (connection &&
                (EqualNoCase(connection->address, address) || !IsLive(*connection, now, limit)))
                removed.push_back(value);
        }
        // Closing an address that has no values, with none expired, writes nothing.
        if (removed.empty() && !added)
            return;
        const std::vector<std::string> add =
            added ? std::vector{*added} : std::vector<std::string>{};
        // false means the values changed since the read, so the loop reads them again.
        if (directory.ChangeValues(userDn, kConnexion, removed, add))
            return;
    }
    throw Error("Connexions de " + userDn +
                " chang\xE9"
                "es sans cesse par ailleurs");
}

} // namespace

void KeepConnection(Connection& directory, const std::string& userDn, const std::string& address,
                    std::time_t now, std::time_t limit)
{
    Rewrite(directory, userDn, address, FormatConnection(address, now), now, limit);
}

void CloseConnection(Connection& directory, const std::string& userDn, const std::string& address,
                     std::time_t now, std::time_t limit)
{
    Rewrite(directory, userDn, address, std::nullopt, now, limit);
}

} // namespace annuaire
