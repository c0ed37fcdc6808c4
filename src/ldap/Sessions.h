#pragma once

#include "ldap/Annuaire.h"

#include <ctime>
#include <string>

// A session's connection on its user's entry (veillardConnexion), with the
// time the session last said it was alive (ConnectionStamp.h). A session
// that ends without a goodbye stops saying so, and the utilities ignore its
// connection once the limit has passed.
namespace annuaire {

// Registers `address` as live at `now`, or says again that it is: its
// earlier values give way to one stamped `now`. The user's connections past
// `limit` go at the same time, so that abandoned sessions do not pile up on
// the entry. Error on failure.
void KeepConnection(Connection& directory, const std::string& userDn, const std::string& address,
                    std::time_t now, std::time_t limit);
// Removes every value of `address`, and the connections past `limit`.
void CloseConnection(Connection& directory, const std::string& userDn, const std::string& address,
                     std::time_t now, std::time_t limit);

} // namespace annuaire
