// An ordinary user of the directory as an attacker: what the shipped access
// rules and the client refuse, against a slapd of the test's own.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <tuple>

namespace fs = std::filesystem;
using namespace annuaire;

namespace {

using Attributes = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The two ordinary users the LDIF below creates; both sit in ou=420, so bob's entry is a valid
// place for alice to put a message.
const char* const kAlice = "cn=alice,ou=420,o=MONTVALOR";
const char* const kBob = "cn=bob,ou=420,o=MONTVALOR";

// One LDIF user entry whose cn is `matricule`, with the password "mdp-" plus the matricule (alice
// binds with "mdp-alice") and one stored connection; the trailing blank line ends the entry.
std::string UserLdif(const std::string& matricule, const std::string& given)
{
    return "dn: cn=" + matricule +
           ",ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\nobjectClass: veillardUtilisateur\n"
           "cn: " +
           matricule + "\nsn: Nom\ngivenName: " + given + "\nuserPassword: mdp-" + matricule +
           "\nveillardConnexion: 172.21.1.236\n\n";
}

// Parents come before children, so each entry's parent already exists when the server loads it.
const std::string kLdif = "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
                          "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n" +
                          UserLdif("alice", "Alice") + UserLdif("bob", "Bob");

// A message entry as a raw LDAP add would give it.
Attributes MessageEntry(const std::string& id, const std::string& text, Attributes extra = {})
{
    // Class, id, a 1999 time and the text come first; `extra` is appended as further pairs, so a
    // case can add a sender or a second objectClass value under the same attribute name.
    Attributes attributes = {{"objectClass", {kMessageClass}},
                             {kMessageId, {id}},
                             {kTime, {"19990101000000Z"}},
                             {kText, {text}}};
    attributes.insert(attributes.end(), extra.begin(), extra.end());
    return attributes;
}

// Returns the message of an Error thrown by `attempt`, or an empty string when it succeeds; any
// other exception type propagates and fails the test.
std::string ErrorOf(const std::function<void()>& attempt)
{
    try {
        attempt();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

class AttackTest : public ::testing::Test
{
protected:
    // Settings that bind as `dn`: the slapd's own URI unless `uri` is given, and a secret file the
    // slapd writes for that DN and password.
    Settings As(const char* dn, const std::string& password, const std::string& uri = "") const
    {
        return {uri.empty() ? m_slapd.Uri() : uri, "", m_slapd.Secret(dn, password).string()};
    }
    Settings Alice(const std::string& uri = "") const { return As(kAlice, "mdp-alice", uri); }

    // Each TEST_F builds its own TLS server from kLdif, so entries added in one test never reach
    // another.
    PrivateSlapd m_slapd{kLdif, PrivateSlapd::Listen::Tls};
};

TEST_F(AttackTest, AUserAddsOnlyTrueMessagesBelowAUser)
{
    Connection alice(Alice());
    // Suffix that places a new entry directly below bob's.
    const std::string underBob = std::string(",") + kBob;
    // Each case holds a label, the DN to add, its attributes and whether the add must succeed.
    const struct
    {
        const char* what;
        std::string dn;
        Attributes attributes;
        bool accepted;
    } cases[] = {
        {"own name as sender", "veillardMessageId=m1" + underBob,
         MessageEntry("m1", "Bonjour", {{kSender, {"alice"}}}), true},
        {"no sender", "veillardMessageId=m2" + underBob, MessageEntry("m2", "Sans nom"), true},
        {"to oneself", std::string("veillardMessageId=m3,") + kAlice,
         MessageEntry("m3", "Pour moi", {{kSender, {"alice"}}}), true},
        {"1,024 bytes", "veillardMessageId=m4" + underBob,
         MessageEntry("m4", std::string(1024, 'x')), true},
        {"forged sender", "veillardMessageId=f1" + underBob,
         MessageEntry("f1", "Le directeur", {{kSender, {"directeur"}}}), false},
        {"forged sender to oneself", std::string("veillardMessageId=f2,") + kAlice,
         MessageEntry("f2", "x", {{kSender, {"bob"}}}), false},
        {"1,025 bytes", "veillardMessageId=f3" + underBob,
         MessageEntry("f3", std::string(1025, 'x')), false},
        {"3 MB", "veillardMessageId=f4" + underBob, MessageEntry("f4", std::string(3 << 20, 'x')),
         false},
        {"an account below another user",
         "cn=bob" + underBob,
         {{"objectClass", {"inetOrgPerson"}},
          {"cn", {"bob"}},
          {"sn", {"X"}},
          {"userPassword", {"pris"}}},
         false},
        {"any attribute through extensibleObject", "veillardMessageId=f5" + underBob,
         MessageEntry("f5", "x", {{"objectClass", {"extensibleObject"}}, {"userPassword", {"x"}}}),
         false},
        {"a container below a user",
         "ou=x" + underBob,
         {{"objectClass", {"organizationalUnit"}}, {"ou", {"x"}}},
         false},
        {"a message below a message", "veillardMessageId=f6,veillardMessageId=m1" + underBob,
         MessageEntry("f6", "x"), false},
    };
    // All cases use one connection in order, so m1 already exists when f6 tries to go below it.
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { alice.Add(c.dn, c.attributes); });
        // An empty error means the add went through; on a mismatch the server's message is
        // printed.
        EXPECT_EQ(error.empty(), c.accepted) << c.what << ": " << error;
    }

    // Bob sees the accepted ones, with the server's sender and time.
    Connection bob(As(kBob, "mdp-bob"));
    // Only m1, m2 and m4 were accepted below bob; m3 sits below alice, which is why alice reads
    // one message further down.
    const auto messages = ReadMessages(bob, kBob);
    ASSERT_EQ(messages.size(), 3u);
    for (const Message& m : messages) {
        EXPECT_EQ(m.sender, "alice") << m.text;
        EXPECT_EQ(m.senderName, "Alice Nom") << m.text;
        // The time is compared as a string; generalized time starts with the year, so any server
        // time from 2020 on sorts above "2020", and the entry's own 1999 would not.
        EXPECT_GT(m.time, "2020") << m.text; // not the 1999 the entry claims
    }
    // Alice wrote these entries, yet she may not remove them, change their text or add a sender
    // afterwards.
    EXPECT_THROW(alice.Delete(messages[0].dn), Error);
    EXPECT_THROW(alice.Replace(messages[1].dn, kText, "Autre"), Error);
    EXPECT_THROW(alice.AddValue(messages[1].dn, kSender, "alice"), Error);
    EXPECT_EQ(ReadMessages(alice, kAlice).size(), 1u);
    EXPECT_EQ(FindUserDn(bob, "bob", "420.MONTVALOR"), kBob);
    // Bob, as the recipient, may delete each message; the empty read that follows proves all three
    // went.
    for (const Message& m : messages)
        DeleteMessage(bob, m.dn);
    EXPECT_TRUE(ReadMessages(bob, kBob).empty());
}

// `send` as alice, bound with her own secret, naming herself or another.
TEST_F(AttackTest, SendDeliversUnderTheBoundUsersNameOnly)
{
    const TempDir work;
    const ScopedEnv uri("VEILLARD_ANNUAIRE", m_slapd.Uri());
    // Alice's secret is used whatever USERNAME says, so the bound identity is always alice.
    const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET", Alice().secretFile);
    const ScopedEnv cn("CN", "420.MONTVALOR");
    const struct
    {
        const char* username;
        const char* target;
        bool delivered;
    } cases[] = {
        {"alice", ".bob.420.MONTVALOR", true},   {"ALICE", ".bob.420.MONTVALOR", true},
        {"alice", ".alice.420.MONTVALOR", true}, {"alice", "alice", true},
        {"bob", ".bob.420.MONTVALOR", false},    {"directeur", ".alice.420.MONTVALOR", false},
    };
    for (const auto& c : cases) {
        const ScopedEnv user("USERNAME", c.username);
        const fs::path out = work.Path() / "out.txt";
        // The report file is reused by every case, so it is removed first and a stale report is
        // never read.
        fs::remove(out);
        const int status = RunProgram(
            {(fs::path(VEILLARD_UTILITIES_BIN_DIR) / "send").string(), "Bonjour", "to", c.target},
            out);
        const std::string report = ReadBytes(out);
        // The exit status is 0 even when delivery is refused; the refusal shows only in the report
        // text.
        EXPECT_EQ(status, 0) << report;
        EXPECT_EQ(report.find("envoy") != std::string::npos, c.delivered)
            << c.username << " " << c.target << ": " << report;
        // The server's own reason, not a guess at it.
        EXPECT_EQ(report.find("Message non remis : Droits insuffisants") != std::string::npos,
                  !c.delivered)
            << report;
    }
    Connection alice(Alice());
    Connection bob(As(kBob, "mdp-bob"));
    // Alice received her two messages to herself (".alice..." and "alice"), and bob the two
    // accepted ones; each must carry "alice" as sender, including the one sent as "ALICE".
    for (const auto& [connection, dn, count] :
         {std::tuple{&alice, kAlice, 2u}, std::tuple{&bob, kBob, 2u}}) {
        const auto messages = ReadMessages(*connection, dn);
        EXPECT_EQ(messages.size(), count) << dn;
        for (const Message& m : messages)
            EXPECT_EQ(m.sender, "alice") << dn;
    }
}

TEST_F(AttackTest, TheAdministratorsSenderIsShownAsNamed)
{
    // No secret file is given; this connection is used to deliver with an explicit sender.
    Connection admin({m_slapd.Uri(), "", ""});
    DeliverMessage(admin, kBob, "prof01", "Du secr\xC3\xA9tariat");
    const auto messages = ReadMessages(admin, kBob);
    ASSERT_EQ(messages.size(), 1u);
    // The given sender "prof01" is kept as it is, and its display name stays empty because no such
    // user exists in kLdif.
    EXPECT_EQ(messages[0].sender, "prof01");
    EXPECT_EQ(messages[0].senderName, "");
}

TEST_F(AttackTest, APasswordNeverTravelsInClear)
{
    // A second authority that did not sign the server's certificate.
    const fs::path otherCa = MakeCertificateAuthority(m_slapd.Dir(), "autre");
    // A second server that offers no TLS at all.
    const PrivateSlapd plain(kLdif, PrivateSlapd::Listen::PlainTcp);
    const std::string unknownCa = "certificat du serveur refus\xE9 : autorit\xE9 de certification "
                                  "inconnue";
    const struct
    {
        Settings settings;
        // Every case binds as alice with a secret written by the plain server; both servers load
        // kLdif, so that secret binds on either.
        std::string starts; // empty: binds
    } cases[] = {
        {{m_slapd.TcpUri(), "", plain.Secret(kAlice, "mdp-alice").string(),
          m_slapd.CaFile().string()},
         ""},
        {{m_slapd.TlsUri(), "", plain.Secret(kAlice, "mdp-alice").string(),
          m_slapd.CaFile().string()},
         ""},
        {{m_slapd.TcpUri(), "", plain.Secret(kAlice, "mdp-alice").string(), otherCa.string()},
         unknownCa},
        {{m_slapd.TlsUri(), "", plain.Secret(kAlice, "mdp-alice").string(), otherCa.string()},
         unknownCa},
        {{m_slapd.TcpUri(), "", plain.Secret(kAlice, "mdp-alice").string(),
          (m_slapd.Dir() / "absent.pem").string()},
         "Autorit\xE9 de certification illisible"},
        {{plain.TcpUri(), "", plain.Secret(kAlice, "mdp-alice").string(),
          m_slapd.CaFile().string()},
         "L'annuaire " + plain.TcpUri() + " ne propose pas StartTLS"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { Connection connection(c.settings); });
        // Cases with an empty `starts` must bind; the others must fail with a message beginning as
        // given.
        EXPECT_TRUE(c.starts.empty() ? error.empty() : error.starts_with(c.starts))
            << c.settings.uri << " " << c.settings.caFile << ": " << error;
        // Whatever the failure, its message fits on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(AttackTest, NothingOfTheSecretFileIsEverTold)
{
    // A swapped DN and password, a wrong password, and a 300-character DN: each must be refused.
    const fs::path swapped = m_slapd.Secret("mdp-alice", kAlice);
    const fs::path wrong = m_slapd.Secret(kAlice, "mot-de-passe-faux");
    const fs::path longDn = m_slapd.Secret(std::string(300, 's'), "mot-de-passe-long");
    for (const fs::path& secret : {swapped, wrong, longDn}) {
        const std::string error = ErrorOf([&] {
            Connection connection({m_slapd.Uri(), "", secret.string()});
        });
        const std::string text = ReadBytes(secret);
        EXPECT_TRUE(error.starts_with("Identifiants refus\xE9s")) << error;
        // Splits the secret file at each '\n' and checks that no line appears in the error; text
        // after the last newline is not checked.
        for (std::size_t end, start = 0; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1)
            EXPECT_EQ(error.find(text.substr(start, end - start)), std::string::npos) << error;
    }
}

// Another account's secret file is never used nor told, whatever its mode.
TEST_F(AttackTest, AnotherAccountsSecretFileIsRefused)
{
    const char* setpriv = "/usr/bin/setpriv";
    // Dropping to another uid needs root, and setpriv to do it.
    if (::geteuid() != 0 || ::access(setpriv, X_OK) != 0)
        GTEST_SKIP() << "needs root and setpriv to run nlist as another account";
    const TempDir work;
    // The work folder is opened to all, so the unprivileged run can write its report there.
    fs::permissions(work.Path(), fs::perms::all);
    // Both files hold the same secret; only `open` is made readable by others, and the slapd
    // folder gets others_exec so that file can be reached.
    const fs::path closed = m_slapd.Secret(kAlice, "mdp-alice");
    const fs::path open = m_slapd.Secret(kAlice, "mdp-alice");
    fs::permissions(m_slapd.Dir(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(open, fs::perms::others_read, fs::perm_options::add);
    const ScopedEnv uri("VEILLARD_ANNUAIRE", m_slapd.Uri());
    const struct
    {
        fs::path secret;
        const char* starts;
    } cases[] = {
        {closed, "Fichier secret de l'annuaire illisible"},
        {open, "Fichier secret de l'annuaire refus\x82"},
    };
    for (const auto& c : cases) {
        const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET", c.secret.string());
        const fs::path out = work.Path() / "out.txt";
        fs::remove(out);
        // Runs nlist as uid and gid 65534 with no supplementary groups, so neither secret file
        // belongs to the running account.
        const int status = RunProgram({setpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                                       (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "nlist").string(),
                                       "user", "show", "/a", "/co", ".420.MONTVALOR"},
                                      out);
        const std::string report = ReadBytes(out);
        EXPECT_NE(status, 0) << report;
        EXPECT_TRUE(report.starts_with(c.starts)) << report;
        // Whatever the refusal, the password stored in the file never reaches the report.
        EXPECT_EQ(report.find("mdp-alice"), std::string::npos) << report;
    }
}

} // namespace
