// The directory client against a slapd of the test's own: binding, paged
// searches past the server's size limit, messages and the access rules.
#include "ldap/Annuaire.h"
#include "PrivateSlapd.h"
#include "TempDir.h"
#include "ldap/LdapNames.h"

#include <gtest/gtest.h>
#include <ldap.h>

#include <sys/stat.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace annuaire;

namespace {

// Builds one user entry under container. The DN value is escaped, so a matricule such as "a,b+c"
// stays a single RDN value, while cn keeps it raw. The password is "mdp-" plus the matricule,
// which As() relies on. Any extra lines come before the blank line that ends the entry.
std::string UserLdif(const std::string& matricule, const std::string& container,
                     const std::string& extra = "")
{
    return "dn: cn=" + EscapeDnValue(matricule) + "," + container +
           "\nobjectClass: inetOrgPerson\nobjectClass: " + kUserClass + "\ncn: " + matricule +
           "\nsn: Nom\nuserPassword: mdp-" + matricule + "\n" + extra + "\n";
}

// Loads the organisation, unit 420 and three users. Only alice starts with a connection value, and
// "a,b+c" exercises DN escaping.
std::string BaseLdif()
{
    return "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
           "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n" +
           UserLdif("alice", "ou=420,o=MONTVALOR", "veillardConnexion: 172.21.1.236\n") +
           UserLdif("bob", "ou=420,o=MONTVALOR") + UserLdif("a,b+c", "ou=420,o=MONTVALOR");
}

// Escapes the matricule the same way as UserLdif, so the DN matches the stored entry.
std::string UserDn(const std::string& matricule)
{
    return "cn=" + EscapeDnValue(matricule) + ",ou=420,o=MONTVALOR";
}

class AnnuaireTest : public ::testing::Test
{
protected:
    // m_slapd.Secret writes a secret file for the user's DN and its "mdp-" password, and the
    // connection binds with it. The base is left empty.
    Settings As(const std::string& matricule) const
    {
        return {m_slapd.Uri(), "", m_slapd.Secret(UserDn(matricule), "mdp-" + matricule).string()};
    }
    // With no secret file, the connection binds without a password. The tests use it as the
    // administrator.
    Settings Admin() const { return {m_slapd.Uri(), "", ""}; }

    // Each test gets its own slapd loaded from BaseLdif, so writes made in one test never reach
    // another.
    PrivateSlapd m_slapd{BaseLdif()};
};

// Returns the error text if the Connection constructor throws, or an empty string if it succeeds.
// Any connection made is dropped at once.
std::string ErrorOf(const Settings& settings)
{
    try {
        Connection c(settings);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST_F(AnnuaireTest, BindsOverExternalOrWithAnOwnerOnlySecret)
{
    Connection admin(Admin());
    EXPECT_EQ(admin.Suffix(), "");
    EXPECT_EQ(admin.ContextDn(".420.MONTVALOR"), "ou=420,o=MONTVALOR");
    EXPECT_TRUE(admin.Exists("ou=420,o=MONTVALOR"));
    EXPECT_FALSE(admin.Exists("ou=999,o=MONTVALOR"));
    // Matricule and context match regardless of case and of the leading dot: "ALICE" in
    // "420.montvalor" finds cn=alice.
    EXPECT_EQ(FindUserDn(admin, "ALICE", "420.montvalor"), "cn=alice,ou=420,o=MONTVALOR");
    // DnKey compares the found DN with the escaped one, whatever escaping form the server returns.
    EXPECT_EQ(DnKey(FindUserDn(admin, "a,b+c", ".420.MONTVALOR").value_or("")),
              DnKey(UserDn("a,b+c")));
    // A "*" matricule must not act as a search wildcard, and an unknown context finds no one.
    EXPECT_FALSE(FindUserDn(admin, "*", ".420.MONTVALOR"));
    EXPECT_FALSE(FindUserDn(admin, "alice", ".999.MONTVALOR"));
    EXPECT_EQ(admin.LocalAddress(), "");

    Connection alice(As("alice"));
    EXPECT_TRUE(alice.Exists("cn=bob,ou=420,o=MONTVALOR"));
    const Settings base{m_slapd.Uri(), "o=MONTVALOR", ""};
    EXPECT_EQ(Connection(base).Suffix(), "");
}

TEST_F(AnnuaireTest, EachFailureIsOneFrenchLine)
{
    // Sets up four bad secrets: the right one opened to the group, one with a wrong password, a
    // file holding only a DN line, and a missing file.
    const fs::path loose = m_slapd.Secret(UserDn("alice"), "mdp-alice");
    fs::permissions(loose, fs::perms::group_read, fs::perm_options::add);
    const fs::path wrong = m_slapd.Secret(UserDn("alice"), "faux");
    const fs::path half = m_slapd.Dir() / "half";
    WriteBytes(half, UserDn("alice") + "\n");
    ::chmod(half.c_str(), 0600);

    const struct
    {
        Settings settings;
        std::string starts;
    } cases[] = {
        {{"ldapi://%2Fnulle%2Fpart", "", ""}, "Annuaire injoignable : "},
        {{"ldap://127.0.0.1:1", "", wrong.string()}, "Annuaire injoignable : "},
        {{"http://serveur", "", ""}, "VEILLARD_ANNUAIRE n'est pas une adresse "},
        {{"ldap://127.0.0.1:1", "", ""}, "Pas d'identifiants pour l'annuaire "},
        {{m_slapd.Uri(), "", wrong.string()}, "Identifiants refus\xE9s par l'annuaire "},
        {{m_slapd.Uri(), "", loose.string()}, "Fichier secret de l'annuaire refus\xE9 "},
        {{m_slapd.Uri(), "", (m_slapd.Dir() / "absent").string()},
         "Fichier secret de l'annuaire illisible"},
        {{m_slapd.Uri(), "", m_slapd.Dir().string()}, "Fichier secret de l'annuaire illisible"},
        {{m_slapd.Uri(), "", half.string()}, "Fichier secret de l'annuaire mal form\xE9"},
        {{m_slapd.Uri(), "pas un DN", ""}, "Base de l'annuaire invalide"},
        // Several servers: every one named when none answers, each checked
        // before any is tried, credentials refused by one refused by all.
        {{" ldapi://%2Fnulle%2Fpart\tldap://127.0.0.1:1 ", "", wrong.string()},
         "Annuaire injoignable : ldapi://%2Fnulle%2Fpart, ldap://127.0.0.1:1"},
        {{m_slapd.Uri() + " http://serveur", "", ""},
         "VEILLARD_ANNUAIRE n'est pas une adresse ldap://, ldaps:// ou ldapi:// : http://serveur"},
        {{"ldapi://%2Fnulle%2Fpart " + m_slapd.Uri() + " ldapi://%2Fnulle%2Fautre", "",
          wrong.string()},
         "Identifiants refus\xE9s par l'annuaire " + m_slapd.Uri()},
    };
    // Each failure must start with its expected text and fit on a single line.
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.settings);
        EXPECT_TRUE(error.starts_with(c.starts))
            << c.settings.uri << " " << c.settings.secretFile << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(AnnuaireTest, MessagesAreReadAndDeletedByTheirRecipientOnly)
{
    Connection alice(As("alice"));
    Connection bob(As("bob"));
    const std::string first = DeliverMessage(alice, UserDn("bob"), "alice", "Premier");
    DeliverMessage(alice, UserDn("bob"), "", "R\xC3\xA9union \xC3\xA0 10 h");
    DeliverMessage(bob, UserDn("a,b+c"), "bob", "Pour a,b+c");

    // alice can neither read bob's mailbox nor delete a message in it.
    EXPECT_TRUE(ReadMessages(alice, UserDn("bob")).empty());
    EXPECT_THROW(DeleteMessage(alice, first), Error);
    const auto messages = ReadMessages(bob, UserDn("bob"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].sender, "alice");
    EXPECT_EQ(messages[0].text, "Premier");
    EXPECT_EQ(messages[1].sender, "alice"); // who added it, named or not
    EXPECT_EQ(messages[1].text, "R\xC3\xA9union \xC3\xA0 10 h");
    // The time is a 15-character UTC timestamp ending in Z, for example 14 digits followed by "Z".
    EXPECT_EQ(messages[0].time.size(), 15u);
    EXPECT_EQ(messages[0].time.back(), 'Z');

    DeleteMessage(bob, messages[0].dn);
    EXPECT_EQ(ReadMessages(bob, UserDn("bob")).size(), 1u);
    // A matricule holding "," and "+" still reaches only its own mailbox, and it can delete its
    // own message.
    Connection hostile(As("a,b+c"));
    const auto theirs = ReadMessages(hostile, UserDn("a,b+c"));
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].text, "Pour a,b+c");
    DeleteMessage(hostile, theirs[0].dn);
}

TEST_F(AnnuaireTest, UsersChangeOnlyTheirOwnConnectionsAndReception)
{
    Connection alice(As("alice"));
    // Adding a value that is already present, or removing one that is absent, must not throw. Each
    // call is therefore made twice.
    alice.AddValue(UserDn("alice"), kConnexion, "20523712:50047C4522");
    alice.AddValue(UserDn("alice"), kConnexion, "20523712:50047C4522");
    alice.RemoveValue(UserDn("alice"), kConnexion, "172.21.1.236");
    alice.RemoveValue(UserDn("alice"), kConnexion, "172.21.1.236");
    alice.Replace(UserDn("alice"), kReception, "FALSE");
    // Any write to another user's entry is refused, whether to connections, reception or another
    // attribute.
    EXPECT_THROW(alice.AddValue(UserDn("bob"), kConnexion, "172.21.1.1"), Error);
    EXPECT_THROW(alice.Replace(UserDn("bob"), kReception, "FALSE"), Error);
    EXPECT_THROW(alice.Replace(UserDn("bob"), "sn", "Autre"), Error);

    Connection bob(As("bob"));
    Entry seen;
    // bob sees alice's changes, but userPassword is never returned, even when asked for by name.
    bob.Search(UserDn("alice"), Scope::Base, "(objectClass=*)",
               {kConnexion, kReception, "userPassword"}, [&](const Entry& e) { seen = e; });
    EXPECT_EQ(seen.Values(kConnexion), std::vector<std::string>{"20523712:50047C4522"});
    EXPECT_EQ(seen.First(kReception), "FALSE");
    EXPECT_TRUE(seen.Values("userPassword").empty());
}

TEST(AnnuaireSizeLimitTest, PagesReadPastTheServersSizeLimit)
{
    std::string ldif = "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
                       "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n";
    // Adds 2000 users, well past the server's size limit.
    for (int i = 0; i < 2000; ++i)
        ldif += UserLdif("u" + std::to_string(i), "ou=420,o=MONTVALOR");
    const PrivateSlapd slapd(ldif);
    Connection user({slapd.Uri(), "", slapd.Secret(UserDn("u7"), "mdp-u7").string()});

    // A plain search without paging stops at the server limit: it returns 500 entries and
    // LDAP_SIZELIMIT_EXCEEDED.
    LDAPMessage* plain = nullptr;
    EXPECT_EQ(ldap_search_ext_s(user.Handle(), "o=MONTVALOR", LDAP_SCOPE_SUBTREE, "(cn=*)", nullptr,
                                0, nullptr, nullptr, nullptr, LDAP_NO_LIMIT, &plain),
              LDAP_SIZELIMIT_EXCEEDED);
    EXPECT_EQ(ldap_count_entries(user.Handle(), plain), 500);
    ldap_msgfree(plain);

    std::vector<std::string> names;
    // Search pages past the limit, returning all 2000 users in creation order, from u0 to u1999.
    user.Search("o=MONTVALOR", Scope::Subtree, "(objectClass=inetOrgPerson)", {"cn"},
                [&](const Entry& e) { names.push_back(e.First("cn")); });
    EXPECT_EQ(names.size(), 2000u);
    EXPECT_EQ(names.front(), "u0");
    EXPECT_EQ(names.back(), "u1999");
    // Sorting and then calling unique shows that no entry was returned twice across pages.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

} // namespace
