#include "directory/LdapDirectory.h"

#include "directory/DirectoryText.h"
#include "ldap/LdapNames.h"
#include "netware/ConnectionStamp.h"

#include <unordered_map>

using namespace annuaire;

namespace {

const char* const kContainers = "(|(objectClass=organization)(objectClass=organizationalUnit))";
const std::vector<std::string> kUserAttributes = {"sn", "givenName", kConnexion, kReception};

std::string UserFilter(std::string_view matricule)
{
    return "(&(objectClass=inetOrgPerson)(cn=" + EscapeFilterValue(matricule) + "))";
}

// A user of an entry whose leaf RDN names the matricule; addresses that a
// report could not carry, and connections past the limit, are left out.
SimUser ReadUser(const Entry& entry, const std::string& leaf, std::string context,
                 const LiveConnections& live)
{
    SimUser user;
    user.matricule = leaf;
    user.nom = entry.First("sn");
    user.prenom = entry.First("givenName");
    user.context = std::move(context);
    user.accepts = !EqualNoCase(entry.First(kReception), "FALSE");
    user.addresses = LiveAddresses(entry.Values(kConnexion), live);
    user.dn = entry.dn;
    return user;
}

// Whether `found` is the context asked for itself, letter case aside: the
// directory's matching also ignores blanks in names, the folder's does not.
bool SameContext(std::string_view found, std::string_view askedCp1252)
{
    if (askedCp1252.starts_with('.'))
        askedCp1252.remove_prefix(1);
    return EqualNoCase(found, Cp1252ToUtf8(askedCp1252));
}

// The container of each user entry found, by the key of its DN. A search
// gives a container's users one after the other, all with the same parent
// DN: a DN is parsed only when its parent changes or its leaf is not plain.
class UserPlacer
{
public:
    explicit UserPlacer(const std::unordered_map<std::string, std::size_t>& byKey) : m_byKey(byKey)
    {
    }

    // The container's index and the matricule that `dn` names; false when it
    // lies in none of the containers.
    bool Place(std::string_view dn, std::size_t& index, std::string& matricule)
    {
        const auto comma = dn.find(',');
        const auto equals = dn.find('=');
        const bool plain = comma != std::string_view::npos && equals < comma &&
                           IsName(dn.substr(0, equals), false) &&
                           IsName(dn.substr(equals + 1, comma - equals - 1), true);
        if (plain && m_known && dn.substr(comma + 1) == m_parent) {
            matricule = dn.substr(equals + 1, comma - equals - 1);
            index = m_index;
            return m_found;
        }
        const auto rdns = ParseDn(dn);
        if (!rdns || rdns->size() < 2)
            return false;
        const auto found = m_byKey.find(DnKey(*rdns, 1));
        m_found = found != m_byKey.end();
        m_index = m_found ? found->second : 0;
        m_known = plain;
        if (plain)
            m_parent = dn.substr(comma + 1);
        matricule = rdns->front().value;
        index = m_index;
        return m_found;
    }

private:
    const std::unordered_map<std::string, std::size_t>& m_byKey;
    std::string m_parent; // as the server wrote it
    bool m_known = false;
    bool m_found = false;
    std::size_t m_index = 0;
};

// The containers and their users, to `sink`.
void Hand(const std::vector<SimContainer>& containers, ListSink& sink)
{
    UserLine line;
    for (const SimContainer& container : containers) {
        sink.Container(container.context);
        for (const SimUser& user : container.users) {
            line.matricule = user.matricule;
            line.prenom = user.prenom;
            line.nom = user.nom;
            line.accepts = user.accepts;
            line.addresses.assign(user.addresses.begin(), user.addresses.end());
            sink.User(line);
        }
    }
}

} // namespace

LdapDirectory::LdapDirectory(const Settings& settings) : m_directory(settings) {}

std::optional<std::string> LdapDirectory::FindContext(std::string_view context)
{
    const auto dn = m_directory.ContextDn(Cp1252ToUtf8(context));
    std::optional<std::string> found;
    if (dn)
        m_directory.Search(*dn, Scope::Base, kContainers, {"1.1"},
                           [&](const Entry& e) { found = m_directory.ContextName(e.dn); });
    if (found && !SameContext(*found, context))
        return std::nullopt;
    return found;
}

void LdapDirectory::List(const std::string& base, bool subtree, bool activeOnly, ListSink& sink)
{
    const auto baseDn = m_directory.ContextDn(base);
    std::vector<SimContainer> containers;
    std::unordered_map<std::string, std::size_t> byKey;
    if (!baseDn)
        return;
    m_directory.Search(*baseDn, subtree ? Scope::Subtree : Scope::Base, kContainers, {"1.1"},
                       [&](const Entry& e) {
                           if (const auto name = m_directory.ContextName(e.dn)) {
                               byKey.emplace(DnKey(e.dn), containers.size());
                               containers.push_back({*name, {}});
                           }
                       });
    const LiveConnections live(std::time(nullptr), ConnectionLimit());
    const std::string filter =
        activeOnly ? std::string("(&(objectClass=inetOrgPerson)(") + kConnexion + "=*))"
                   : std::string("(objectClass=inetOrgPerson)");
    UserPlacer placer(byKey);
    m_directory.Search(*baseDn, subtree ? Scope::Subtree : Scope::OneLevel, filter, kUserAttributes,
                       [&](const Entry& e) {
                           std::size_t index = 0;
                           std::string matricule;
                           if (!placer.Place(e.dn, index, matricule))
                               return;
                           SimContainer& container = containers[index];
                           SimUser user = ReadUser(e, matricule, container.context, live);
                           // Every connection it holds may have expired.
                           if (!activeOnly || !user.addresses.empty())
                               container.users.push_back(std::move(user));
                       });
    Hand(containers, sink);
}

std::optional<SimUser> LdapDirectory::FindOne(const std::string& base, Scope scope,
                                              std::string_view matricule)
{
    std::optional<SimUser> found;
    const LiveConnections live(std::time(nullptr), ConnectionLimit());
    m_directory.Search(base, scope, UserFilter(matricule), kUserAttributes, [&](const Entry& e) {
        const auto rdns = ParseDn(e.dn);
        const auto parent = ParentDn(e.dn);
        const auto context = parent ? m_directory.ContextName(*parent) : std::nullopt;
        // The directory's matching ignores blanks in names; the folder's does not.
        if (!found && rdns && !rdns->empty() && context &&
            EqualNoCase(rdns->front().value, matricule))
            found = ReadUser(e, rdns->front().value, *context, live);
    });
    return found;
}

std::optional<SimUser> LdapDirectory::FindUser(std::string_view matricule, std::string_view context)
{
    const auto container = m_directory.ContextDn(Cp1252ToUtf8(context));
    if (!container || matricule.empty())
        return std::nullopt;
    auto user = FindOne(*container, Scope::OneLevel, Cp1252ToUtf8(matricule));
    if (user && !SameContext(user->context, context))
        return std::nullopt;
    return user;
}

std::optional<SimUser> LdapDirectory::FindAnywhere(std::string_view matricule)
{
    if (matricule.empty())
        return std::nullopt;
    return FindOne(m_directory.Base(), Scope::Subtree, Cp1252ToUtf8(matricule));
}

// The server's refusal of a change, or its silence, is the reason told.
Status LdapDirectory::SetReception(const SimUser& user, bool accept)
{
    try {
        m_directory.Replace(user.dn, kReception, accept ? "TRUE" : "FALSE");
        return Done{};
    } catch (const Error& e) {
        return Failure{e.what()};
    }
}

Status LdapDirectory::Deliver(const SimUser& to, std::string_view from,
                              std::string_view messageCp1252)
{
    try {
        DeliverMessage(m_directory, to.dn, ToOneLine(Cp1252ToUtf8(from)),
                       ToOneLine(Cp1252ToUtf8(messageCp1252)));
        return Done{};
    } catch (const Error& e) {
        return Failure{e.what()};
    }
}
