// Prints a network folder's directory (reseau.txt) as LDIF for Veillard's
// LDAP schema, ready for slapadd or ldapadd:
//   veillard-ldif <network folder> [base]
// The base is the directory's naming context, o=<organisation> by default.
// Containers come first, each after the one holding it, then the users in
// the order of the file. Mailboxes are not converted.
#include "directory/DirectoryText.h"
#include "directory/Network.h"
#include "ldap/Annuaire.h"
#include "ldap/LdapNames.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Encodes three bytes at a time into four digits, and a short last group gets '=' for each missing
// byte: two bytes give three digits and one '=', one byte gives two digits and two '='.
std::string Base64(std::string_view bytes)
{
    static const char* const digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The first byte takes bits 16 to 23 and a missing byte stays zero, so the digits that are
        // printed still read the right bits.
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            value |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(value >> 18) & 63];
        out += digits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[value & 63] : '=';
    }
    return out;
}

// One "name: value" line; values LDIF cannot carry as they are are base64.
std::string Line(std::string_view name, std::string_view value)
{
    // An empty value counts as safe; otherwise a leading blank, colon or '<', or a trailing blank,
    // forces base64.
    bool safe = value.empty() || (value.front() != ' ' && value.front() != ':' &&
                                  value.front() != '<' && value.back() != ' ');
    // Any NUL, CR, LF or byte with the high bit set, such as each byte of an accented UTF-8
    // letter, also forces base64.
    for (const char c : value)
        safe =
            safe && c != '\0' && c != '\n' && c != '\r' && !(static_cast<unsigned char>(c) & 0x80);
    return std::string(name) + (safe ? ": " + std::string(value) : ":: " + Base64(value)) + "\n";
}

// Gathers the whole LDIF in one string and writes each container entry once, keyed by its name in
// lower case.
class Writer
{
public:
    explicit Writer(std::string suffix) : m_suffix(std::move(suffix)) {}

    // The container of `context`, after those holding it.
    void Container(const std::string& context)
    {
        // Recurses on the holder first: "420.MONTVALOR" writes MONTVALOR as an organization, then
        // 420 as an organizationalUnit under it.
        const auto dot = context.find('.');
        if (dot != std::string::npos)
            Container(context.substr(dot + 1));
        // The holder is checked even when this context was already written, and the lower-case key
        // makes "420.Montvalor" and "420.MONTVALOR" one entry, spelled as first met.
        if (!m_written.insert(LowerAscii(context)).second)
            return;
        const bool organisation = dot == std::string::npos;
        const std::string name = organisation ? context : context.substr(0, dot);
        m_out += Line("dn", *annuaire::ContextDn(context, m_suffix));
        m_out += Line("objectClass", organisation ? "organization" : "organizationalUnit");
        // The extra newline leaves the blank line that ends an LDIF entry.
        m_out += Line(organisation ? "o" : "ou", name) + "\n";
    }

    void User(const SimUser& user)
    {
        m_out += Line("dn", "cn=" + annuaire::EscapeDnValue(user.matricule) + "," +
                                *annuaire::ContextDn(user.context, m_suffix));
        m_out += Line("objectClass", "inetOrgPerson");
        m_out += Line("objectClass", annuaire::kUserClass);
        m_out += Line("cn", user.matricule);
        m_out += Line("sn", user.nom);
        if (!user.prenom.empty())
            m_out += Line("givenName", user.prenom);
        for (const std::string& connection : user.connections)
            m_out += Line(annuaire::kConnexion, connection);
        // Reception is written as an LDAP boolean, TRUE or FALSE; the extra newline closes the
        // user's entry.
        m_out += Line(annuaire::kReception, user.accepts ? "TRUE" : "FALSE") + "\n";
    }

    const std::string& Text() const { return m_out; }

private:
    std::string m_suffix;
    std::set<std::string> m_written;
    std::string m_out;
};

} // namespace

int main(int argc, char** argv)
{
    annuaire::IgnoreBrokenPipes();
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage : veillard-ldif <dossier du r\xC3\xA9seau> [base]\n");
        return 2;
    }
    const auto network = Network::Load(argv[1]);
    if (!network) {
        std::fprintf(stderr, "%s\n", network.Reason().c_str());
        return 1;
    }
    // The first context names the default base by its part after the last dot: "420.MONTVALOR"
    // gives "o=MONTVALOR", and a name without a dot is taken whole since npos + 1 is 0.
    const auto organisation =
        network->Contexts().empty() ? std::string() : network->Contexts().front();
    const std::string base =
        argc == 3 ? argv[2] : "o=" + organisation.substr(organisation.rfind('.') + 1);
    const auto suffix = annuaire::SuffixOf(base);
    if (!suffix) {
        std::fprintf(stderr, "Base invalide : %s\n", base.c_str());
        return 1;
    }
    Writer writer(*suffix);
    // Every container is written before any user, so each entry's parent comes before it.
    for (const std::string& context : network->Contexts())
        writer.Container(context);
    for (const SimUser& user : network->Users())
        writer.User(user);
    std::fwrite(writer.Text().data(), 1, writer.Text().size(), stdout);
    // A failed flush of standard output makes the exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
