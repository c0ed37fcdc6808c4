/*
 * Turns dotted context names into container DNs and back, splits and compares DNs, and escapes
 * values for search filters and DNs. ParsedDn runs OpenLDAP's LDAPv3 DN parser and frees its
 * result. ParseDn, ParentDn, SuffixOf and ContextName all go through it, and ToString writes a
 * parsed tail back as text. ContextDn maps "420.MONTVALOR" under the suffix "" to
 * "ou=420,o=MONTVALOR", and ContextName maps that back.
 */
#include "ldap/LdapNames.h"

#include <ldap.h>

#include <algorithm>
#include <cstdio>

namespace annuaire {

namespace {

std::string Hex(unsigned char c)
{
    char text[4];
    std::snprintf(text, sizeof text, "\\%02X", c);
    return text;
}

// Folds only A to Z, whatever the locale, and leaves bytes of multi-byte UTF-8 sequences
// untouched.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// Owns what ldap_str2dn gives back.
struct ParsedDn
{
    explicit ParsedDn(std::string_view text)
    {
        berval bv{static_cast<ber_len_t>(text.size()), const_cast<char*>(text.data())};
        if (ldap_bv2dn(&bv, &dn, LDAP_DN_FORMAT_LDAPV3) != LDAP_SUCCESS)
            dn = nullptr;
        // An empty text is the root DN. It counts as parsed, with no RDNs, so callers get an empty
        // list rather than a failure.
        ok = dn != nullptr || text.empty();
    }
    ~ParsedDn() { ldap_dnfree(dn); }
    ParsedDn(const ParsedDn&) = delete;
    ParsedDn& operator=(const ParsedDn&) = delete;

    std::size_t Size() const
    {
        std::size_t n = 0;
        while (dn && dn[n])
            ++n;
        return n;
    }

    LDAPDN dn = nullptr;
    bool ok = false;
};

// nullopt when the library cannot write it (a value that is not UTF-8).
std::optional<std::string> ToString(LDAPDN dn)
{
    char* text = nullptr;
    // A null or zero-RDN dn gives nullopt, so the root is never written here. ParentDn returns ""
    // for that case itself.
    if (!dn || !dn[0] || ldap_dn2str(dn, &text, LDAP_DN_FORMAT_LDAPV3) != LDAP_SUCCESS || !text)
        return std::nullopt;
    std::string out(text);
    ldap_memfree(text);
    return out;
}

} // namespace

std::string EscapeFilterValue(std::string_view value)
{
    std::string out;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is: "a*b" becomes "a\2Ab".
        if (c == '*' || c == '(' || c == ')' || c == '\\' || u < 0x20 || u == 0x7F)
            out += Hex(u);
        else
            out += c;
    }
    return out;
}

std::string EscapeDnValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto u = static_cast<unsigned char>(c);
        const bool edge = (i == 0 && (c == ' ' || c == '#')) || (i + 1 == value.size() && c == ' ');
        if (u < 0x20 || u == 0x7F || c == '=')
            out += Hex(u);
        else if (edge || c == '"' || c == '+' || c == ',' || c == ';' || c == '<' || c == '>' ||
                 c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

std::optional<std::vector<Rdn>> ParseDn(std::string_view dn)
{
    const ParsedDn parsed(dn);
    if (!parsed.ok)
        return std::nullopt;
    std::vector<Rdn> rdns;
    for (std::size_t i = 0; i < parsed.Size(); ++i) {
        // Only the first attribute-value pair of each RDN is kept.
        const LDAPAVA* ava = parsed.dn[i][0];
        rdns.push_back({std::string(ava->la_attr.bv_val, ava->la_attr.bv_len),
                        std::string(ava->la_value.bv_val, ava->la_value.bv_len)});
    }
    return rdns;
}

std::optional<std::string> ParentDn(std::string_view dn)
{
    // Skipping the first pointer of the RDN array leaves the parent's RDNs with the same
    // terminator: "cn=a,ou=b,o=c" gives "ou=b,o=c".
    const ParsedDn parsed(dn);
    if (!parsed.ok)
        return std::nullopt;
    // A parent that cannot be written is no parent at all, never the root.
    return parsed.Size() > 1 ? ToString(parsed.dn + 1) : std::string();
}

std::string DnKey(std::string_view dn)
{
    const auto rdns = ParseDn(dn);
    // Text that does not parse is only lower-cased as a whole, so for it, differences in escaping
    // still change the key.
    return rdns ? DnKey(*rdns, 0) : Lower(dn);
}

std::string DnKey(const std::vector<Rdn>& rdns, std::size_t from)
{
    std::string key;
    // Each RDN ends with a NUL byte rather than a comma: "OU=Info,O=X" gives "ou=info", NUL,
    // "o=x", NUL. Starting from 1 gives the parent's key.
    for (std::size_t i = from; i < rdns.size(); ++i)
        key += Lower(rdns[i].type) + '=' + Lower(rdns[i].value) + '\0';
    return key;
}

std::optional<std::string> SuffixOf(std::string_view base)
{
    const auto rdns = ParseDn(base);
    if (!rdns || rdns->empty())
        return std::nullopt;
    // The leaf's type is compared in any case. "O=MONTVALOR" gives "" through ParentDn, while a
    // base such as "dc=ecole" is returned unchanged.
    if (Lower(rdns->front().type) != "o")
        return std::string(base);
    return ParentDn(base);
}

std::optional<std::string> ContextDn(std::string_view context, std::string_view suffix)
{
    if (context.starts_with('.'))
        context.remove_prefix(1);
    std::vector<std::string_view> names;
    for (;;) {
        const auto dot = context.find('.');
        names.push_back(context.substr(0, dot));
        // An empty context, a doubled dot or a trailing dot yields an empty name. "..420.X" is one
        // of these, since only one leading dot is removed.
        if (names.back().empty())
            return std::nullopt;
        if (dot == std::string_view::npos)
            break;
        context.remove_prefix(dot + 1);
    }
    std::string dn;
    for (std::size_t i = 0; i < names.size(); ++i)
        dn += (i + 1 < names.size() ? "ou=" : "o=") + EscapeDnValue(names[i]) + ",";
    dn += suffix;
    if (suffix.empty())
        dn.pop_back();
    return dn;
}

std::optional<std::string> ContextName(std::string_view dn, std::string_view suffix)
{
    const auto rdns = ParseDn(dn);
    const auto above = ParseDn(suffix);
    // The suffix only fixes how many leaf-side RDNs make up the name, and at least one must sit
    // below it. The last of them must be o= and each one before it ou=, in any case.
    if (!rdns || !above || rdns->size() <= above->size())
        return std::nullopt;
    const std::size_t count = rdns->size() - above->size();
    std::string name;
    for (std::size_t i = 0; i < count; ++i) {
        const Rdn& rdn = (*rdns)[i];
        if (Lower(rdn.type) != (i + 1 < count ? "ou" : "o"))
            return std::nullopt;
        name += (i > 0 ? "." : "") + rdn.value;
    }
    return name;
}

} // namespace annuaire
