#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names in Veillard's LDAP directory. A context ".420.MONTVALOR" is the
// container ou=420,o=MONTVALOR: the last name is the organisation, the others
// organisational units. A user is cn=<matricule> in their container.
namespace annuaire {

// `value` made safe inside a search filter (RFC 4515): * ( ) \ NUL and
// control characters become \XX.
std::string EscapeFilterValue(std::string_view value);
// `value` made safe as the value of a DN's attribute (RFC 4514).
std::string EscapeDnValue(std::string_view value);

struct Rdn
{
    std::string type;  // as written: "ou", "cn"
    std::string value; // unescaped
};
// The RDNs of `dn`, leaf first (the first value of a multi-valued RDN);
// nullopt when `dn` is not a DN.
std::optional<std::vector<Rdn>> ParseDn(std::string_view dn);
// `dn` without its leaf RDN, in the library's string form; "" for a
// one-RDN DN, nullopt when `dn` is not a DN.
std::optional<std::string> ParentDn(std::string_view dn);
// A key that compares equal for DNs that differ only in the case of
// attribute types and of ASCII letters in values, or in escaping.
std::string DnKey(std::string_view dn);
// The key of the DN made of `rdns` from index `from` on.
std::string DnKey(const std::vector<Rdn>& rdns, std::size_t from);

// The DN the organisation's entry sits under, for a naming context `base`:
// an o= base is the organisation itself ("o=MONTVALOR" gives ""), any other
// base holds it. nullopt when `base` is not a non-empty DN.
std::optional<std::string> SuffixOf(std::string_view base);
// The container of `context` (leading dot optional) below `suffix` ("" when
// the organisation is the naming context); nullopt when a name is empty.
std::optional<std::string> ContextDn(std::string_view context, std::string_view suffix);
// The context name of a container ("420.MONTVALOR", no leading dot):
// nullopt unless `dn` is an o= entry, or ou= entries over one, right below
// `suffix`.
std::optional<std::string> ContextName(std::string_view dn, std::string_view suffix);

} // namespace annuaire
