// Names of the directory's entries, built from matricules and contexts.
#include "ldap/LdapNames.h"

#include <gtest/gtest.h>

namespace {

using namespace annuaire;

// Each case pairs a raw value with its filter escaping. The filter specials *, (, ) and backslash
// become a backslash plus two hex digits. Plain ASCII and the non-ASCII bytes pass through
// unchanged.
TEST(LdapNamesTest, FilterValuesCannotChangeTheFilter)
{
    const struct
    {
        const char* value;
        const char* escaped;
    } cases[] = {
        {"4200016", "4200016"},          {"*", "\\2A"},
        {"a)(cn=*", "a\\29\\28cn=\\2A"}, {"x\\y", "x\\5Cy"},
        {"Zo\xC3\xA9", "Zo\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeFilterValue(c.value), c.escaped) << c.value;
    // Built with an explicit length so the NUL byte stays inside the string. NUL and newline are
    // escaped too, so "a\0b\n" becomes a\00b\0A.
    EXPECT_EQ(EscapeFilterValue(std::string("a\0b\n", 4)), "a\\00b\\0A");
}

// Each hostile value, once escaped, must parse back as the first of exactly three RDNs, holding
// its original value. Commas, plus signs, a leading '#', edge spaces or an embedded o= can neither
// add components nor split them. The parent stays the two fixed RDNs.
TEST(LdapNamesTest, HostileNamesStayOneValueOfTheirDn)
{
    const char* hostile[] = {"a,b",      "x+cn=admin",    "=",          "#1", " lead", "trail ",
                             "q\"<>;\\", "r\xC3\xA9seau", "o=MONTVALOR"};
    for (const char* value : hostile) {
        const std::string dn = "cn=" + EscapeDnValue(value) + ",ou=420,o=MONTVALOR";
        const auto rdns = ParseDn(dn);
        ASSERT_TRUE(rdns) << dn;
        ASSERT_EQ(rdns->size(), 3u) << dn;
        EXPECT_EQ((*rdns)[0].value, value) << dn;
        EXPECT_EQ(ParentDn(dn), "ou=420,o=MONTVALOR");
    }
    EXPECT_EQ(EscapeDnValue(std::string("a\0b", 3)), "a\\00b");
}

// ContextDn turns a dotted context into ou= RDNs that end in the o= RDN; the leading dot is
// optional. A non-empty suffix is appended after a comma. ContextName is checked as its inverse,
// and it gives the name without the leading dot.
TEST(LdapNamesTest, ContextsAreContainersOfTheOrganisation)
{
    const struct
    {
        const char* context;
        const char* suffix;
        const char* dn;
        const char* name;
    } cases[] = {
        {".420.MONTVALOR", "", "ou=420,o=MONTVALOR", "420.MONTVALOR"},
        {"MONTVALOR", "", "o=MONTVALOR", "MONTVALOR"},
        {".a.b.MONTVALOR", "dc=college,dc=qc", "ou=a,ou=b,o=MONTVALOR,dc=college,dc=qc",
         "a.b.MONTVALOR"},
        {".x,o=evil.MONTVALOR", "", "ou=x\\,o\\3Devil,o=MONTVALOR", "x,o=evil.MONTVALOR"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContextDn(c.context, c.suffix), c.dn) << c.context;
        EXPECT_EQ(ContextName(c.dn, c.suffix), c.name) << c.dn;
    }
    // An empty context, or one with an empty component from a doubled or trailing dot, gives no
    // DN.
    for (const char* bad : {"", ".", "..MONTVALOR", ".420.", "420..MONTVALOR"})
        EXPECT_FALSE(ContextDn(bad, "")) << bad;
    // ContextName refuses a DN whose first RDN is cn=, one that ends in dc= instead of o=, and
    // text that does not parse.
    EXPECT_FALSE(ContextName("cn=jdoe,ou=420,o=MONTVALOR", ""));
    EXPECT_FALSE(ContextName("ou=420,dc=MONTVALOR", ""));
    EXPECT_FALSE(ContextName("not a dn", ""));
}

TEST(LdapNamesTest, DnKeysIgnoreCaseAndEscaping)
{
    // The keys match despite different case in attribute names and values, and despite a hex
    // escape versus a backslash escape of the same comma.
    EXPECT_EQ(DnKey("CN=a\\2Cb,OU=420,o=Montvalor"), DnKey("cn=a\\,b,ou=420,o=MONTVALOR"));
    EXPECT_NE(DnKey("cn=a,ou=420,o=MONTVALOR"), DnKey("cn=b,ou=420,o=MONTVALOR"));
}

} // namespace

namespace {

// A parent the library cannot write (a value that is not UTF-8) is no parent,
// never the root.
TEST(LdapNamesTest, ParentThatCannotBeWrittenIsNone)
{
    // This path holds a broken byte sequence, so it gives nullopt. The valid one comes back with
    // its non-ASCII bytes written as hex escapes.
    EXPECT_EQ(annuaire::ParentDn("cn=a,ou=r\xC3.\xA9seau,o=MONTVALOR"), std::nullopt);
    EXPECT_EQ(annuaire::ParentDn("cn=a,ou=r\xC3\xA9seau,o=MONTVALOR"),
              "ou=r\\C3\\A9seau,o=MONTVALOR");
}

} // namespace
