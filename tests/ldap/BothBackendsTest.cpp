// The stand-ins over the network folder and over the same network loaded
// into a slapd of the test's own: reports and answers byte for byte.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "ldap/LdapNames.h"
#include "model/Text.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "netware/ReportParser.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

const std::string kSent = "\x82t\x82 envoy\x82"; // as SEND prints it, code page 850

// Bracketed lines are contexts, other lines are users split at '|'; ipx is marked "non" and
// refuses messages, absent has no connection, multi has three, noprenom has no given name.
const char* const kNetwork = R"(# petit réseau d'essai
[MONTVALOR]
[420.MONTVALOR]
ipuser   | Élodie | Côté     | oui | 172.21.1.236
noprenom |        | Lachance | oui | 172.19.11.22
multi    | Réjean | Cyr      | oui | 172.19.11.34 20523712:50047C4522 172.21.2.41
ipx      | Zoé    | Gagné    | non | 13:5003447C4044
absent   | Marc   | Roy      | oui |
[PROFESSEURS.MONTVALOR]
prof01   | Demo   | Professeur | oui | 172.21.1.230
[999.MONTVALOR]
[241.MONTVALOR]
[A.241.MONTVALOR]
x-y_z    | Ève    | D'Arcy   | oui | 172.21.1.87
)";

// Full path of a built program in the utilities folder.
std::string Program(const char* name)
{
    return (fs::path(VEILLARD_UTILITIES_BIN_DIR) / name).string();
}

// The network as LDIF, through the converter that ships with the stand-ins.
std::string ToLdif(const fs::path& network)
{
    // The LDIF and the converter's log are written next to the network file.
    const fs::path out = network.parent_path() / "network.ldif";
    const fs::path log = network.parent_path() / "ldif.log";
    const std::string shell =
        Program("veillard-ldif") + " " + network.string() + " > " + out.string();
    // Runs through /bin/sh so that the redirection sends the converter's standard output into the
    // LDIF file.
    if (RunProgram({"/bin/sh", "-c", shell}, log) != 0)
        throw std::runtime_error("veillard-ldif failed: " + ReadBytes(log));
    return ReadBytes(out);
}

class BothBackendsTest : public ::testing::Test
{
protected:
    // The network text is a parameter so a subclass can load another network; the folder and
    // reseau.txt must exist before ToLdif converts them and the slapd starts from the result.
    explicit BothBackendsTest(const std::string& network = kNetwork)
    {
        fs::create_directory(m_folder);
        WriteBytes(m_folder / "reseau.txt", network);
        m_slapd = std::make_unique<PrivateSlapd>(ToLdif(m_folder));
    }

    // Output of `args` (after the program) over each backend, with the
    // folder holding the network and, for the directory, the same network.
    std::pair<std::string, std::string> Run(const std::string& program,
                                            const std::vector<std::string>& args)
    {
        std::pair<std::string, std::string> out;
        for (const bool ldap : {false, true}) {
            // The first pass (false) runs over the folder with no directory URI, the second over
            // the slapd.
            const ScopedEnv annuaire("VEILLARD_ANNUAIRE", ldap ? m_slapd->Uri().c_str() : nullptr);
            std::vector<std::string> argv = {Program(program.c_str())};
            argv.insert(argv.end(), args.begin(), args.end());
            // The report path is relative to the current folder and removed first so a failed run
            // cannot leave the previous output.
            fs::remove("out.txt");
            // m_status[0] holds the folder run's exit status, m_status[1] the directory run's.
            m_status[ldap] = RunProgram(argv, "out.txt");
            (ldap ? out.second : out.first) = ReadBytes("out.txt");
        }
        return out;
    }

    const PrivateSlapd& Slapd() const { return *m_slapd; }

    // Declared before m_folder, which is built from its path; members initialise in declaration
    // order.
    TempDir m_work;
    const fs::path m_folder = m_work.Path() / "net";
    ScopedEnv m_networkEnv{"VEILLARD_NETWORK", m_folder.string()};
    // Programs run as prof01 in PROFESSEURS unless a test overrides these variables.
    ScopedEnv m_user{"USERNAME", "prof01"};
    ScopedEnv m_cn{"CN", "PROFESSEURS.MONTVALOR"};
    int m_status[2] = {-1, -1};
    // Held by pointer because the slapd can only start once the constructor body has written the
    // network.
    std::unique_ptr<PrivateSlapd> m_slapd;
};

TEST_F(BothBackendsTest, ReportsAreTheSameByteForByte)
{
    // Beyond ordinary listings: case changes, empty and missing contexts, a wildcard, DN and
    // filter syntax inside a context, and stray blanks.
    const std::vector<std::string> cases[] = {
        NlistCommand(".420.MONTVALOR").args,
        NlistCommand("").args, // the whole organisation, /s
        {"user", "show", "Nom", "/s", "/co", ".MONTVALOR"},
        {"USER", "SHOW", "/CO", ".420.montvalor"},
        {"user", "show", "/a", "/s", "/co", ".241.MONTVALOR"},
        {"user", "show", "/a", "/co", ".999.MONTVALOR"},
        {"user", "show", "/a", "/co", ".NULLE.MONTVALOR"},
        {"user", "show", "/a", "/co", ".*.MONTVALOR"},
        {"user", "show", "/a", "/co", ".420,o=MONTVALOR.MONTVALOR"},
        {"user", "show", "/a", "/co", "..MONTVALOR"},
        {"user", "show", "/a", "/co", ".420.MONTVALOR)(ou=*"},
        {"user", "show", "/a", "/co", ". 420.MONTVALOR"},
        {"user", "show", "/a", "/co", ".420.MONTVALOR "},
    };
    for (const auto& args : cases) {
        // Each backend must give the same bytes and the same exit status.
        const auto [folder, ldap] = Run("nlist", args);
        EXPECT_FALSE(folder.empty());
        EXPECT_EQ(folder, ldap) << args.back();
        EXPECT_EQ(m_status[0], m_status[1]) << args.back();
    }
    const auto [folder, ldap] = Run("nlist", NlistCommand("").args);
    std::vector<std::string> rows;
    ParseReport(FromTextMode(ldap), "", "", [&rows](const CUser& u) {
        rows.push_back(u.m_strMatricule + u.m_strContexte + u.m_strNode);
    });
    // One row per connection: ipuser, noprenom, ipx, prof01 and x-y_z one each, multi three,
    // absent none, giving 8.
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "multi.420.MONTVALOR20523712:50047C4522"),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "x-y_z.A.241.MONTVALOR172.21.1.87"), rows.end());
}

TEST_F(BothBackendsTest, SendGivesTheSameAnswersAndOutcomes)
{
    // A non-ASCII byte, a percent sign, quotes and a newline; the directory stores the text as
    // UTF-8 with the newline as a space, as checked below.
    const std::string message = "Salut \xE0 toi : 100% \"ok\"\n2e ligne";
    const struct
    {
        const char* target;
        bool delivered;
    } cases[] = {
        {".ipuser.420.MONTVALOR", true},
        {".IPUSER.420.montvalor", true},
        {".ipx.420.MONTVALOR", false},      // refuses messages
        {".absent.420.MONTVALOR", false},   // not logged in
        {".personne.420.MONTVALOR", false}, // unknown
        {".ipuser.241.MONTVALOR", false},   // not in that container
        {".*.420.MONTVALOR", false},
        {".ipu*.420.MONTVALOR", false},
        {".ipuser)(cn=*.420.MONTVALOR", false},
        {".ipuser,ou=420.MONTVALOR", false},
        {".x-y_z.A.241.MONTVALOR", true},
        {"prof01", true}, // in the sender's own container
        {". ipuser.420.MONTVALOR", false},
        {".ipuser .420.MONTVALOR", false},
        {".ip user.420.MONTVALOR", false},
        {".ipuser. 420.MONTVALOR", false},
        {".ipuser.420 .MONTVALOR", false},
        {".\xC9lodie.420.MONTVALOR", false},
    };
    for (const auto& c : cases) {
        const auto [folder, ldap] = Run("send", {message, "to", c.target});
        EXPECT_EQ(folder, ldap) << c.target;
        // The last piece of the report tells whether the message was sent.
        const std::string last = ReadPieces(FromTextMode(ldap), 253).back();
        EXPECT_EQ(Contains(last, kSent), c.delivered) << c.target << ": " << last;
    }

    annuaire::Connection admin({Slapd().Uri(), "", ""});
    const auto messages = annuaire::ReadMessages(admin, "cn=ipuser,ou=420,o=MONTVALOR");
    // ipuser receives two messages, one for each spelling of the name that was delivered; the
    // folder's mailbox likewise holds two lines.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].sender, "prof01");
    EXPECT_EQ(messages[0].text, "Salut \xC3\xA0 toi : 100% \"ok\" 2e ligne");
    EXPECT_EQ(annuaire::ReadMessages(admin, "cn=x-y_z,ou=A,ou=241,o=MONTVALOR").size(), 1u);
    EXPECT_TRUE(annuaire::ReadMessages(admin, "cn=ipx,ou=420,o=MONTVALOR").empty());
    // The folder names the mailbox in lower case.
    const std::string box = ReadBytes(m_folder / "boites" / "ipuser.420.montvalor.txt");
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), 2);
}

TEST_F(BothBackendsTest, ReceptionSwitchesTheSameWay)
{
    const ScopedEnv user("USERNAME", "ipuser");
    const ScopedEnv cn("CN", "420.MONTVALOR");
    // ipuser turns reception off, sends to himself, turns it back on with /A, and sends again.
    const std::vector<std::string> steps[] = {
        {"/a=n"},
        {"test", "to", ".ipuser.420.MONTVALOR"},
        {"/A"},
        {"test", "to", ".ipuser.420.MONTVALOR"},
    };
    for (const auto& args : steps) {
        const auto [folder, ldap] = Run("send", args);
        EXPECT_EQ(folder, ldap) << args.front();
    }
    // Padded names match no user on either backend.
    for (const char* padded : {" ipuser", "ipuser ", "ip  user"}) {
        const ScopedEnv blanks("USERNAME", padded);
        const auto [folder, ldap] = Run("send", {"/a=n"});
        EXPECT_EQ(folder, ldap) << padded;
        EXPECT_TRUE(Contains(ldap, "inconnu")) << padded;
    }
    const ScopedEnv unknown("USERNAME", "inconnu*");
    const auto [folder, ldap] = Run("send", {"/a=n"});
    EXPECT_EQ(folder, ldap);
    // The star in the name comes back as "?" in the report.
    EXPECT_TRUE(Contains(ldap, "inconnu?"));
}

// Entries no network folder can hold still give a well-formed report.
TEST_F(BothBackendsTest, HostileEntriesCannotForgeReportLines)
{
    annuaire::Connection admin({Slapd().Uri(), "", ""});
    // A cn holding CR, LF and a text shaped like a report label.
    const std::string evil = "evil\r\nUtilisateur: forge";
    // The value is escaped so the DN stays valid despite the special characters.
    admin.Add("cn=" + annuaire::EscapeDnValue(evil) + ",ou=420,o=MONTVALOR",
              {{"objectClass", {"inetOrgPerson", annuaire::kUserClass}},
               {"cn", {evil}},
               {"sn", {"Nom de famille: X\nAdresse IP: 1.2.3.4"}},
               {"givenName", {"a\xC3\xA9t\xC3\xA9 envoy\xC3\xA9"}},
               {annuaire::kConnexion, {"172.21.1.99", "Adresse IP: 6.6.6.6"}}});
    const ScopedEnv directory("VEILLARD_ANNUAIRE", Slapd().Uri());
    fs::remove("out.txt");
    ASSERT_EQ(
        RunProgram({Program("nlist"), "user", "show", "/a", "/co", ".420.MONTVALOR"}, "out.txt"),
        0);
    const auto users = ParseReport(FromTextMode(ReadBytes("out.txt")), ".420.MONTVALOR", "");
    std::vector<std::string> seen;
    for (const CUser& u : users)
        seen.push_back(u.m_strMatricule + "|" + u.m_strNode);
    // The CR, LF, colon and space came out as '?', so the name stays on its row and forges no
    // line.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "evil??Utilisateur??forge|172.21.1.99"),
              seen.end());
    // The second connection value is not an address and gives no row.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(),
                            [](const std::string& s) { return Contains(s, "6.6.6.6"); }),
              0);
    // Seven rows: ipuser, noprenom, ipx and evil one each, and multi three.
    EXPECT_EQ(users.size(), 7u);
}

// A network larger than the server's size limit, read by an ordinary user.
std::string LargeNetwork()
{
    std::string text = "[MONTVALOR]\n[420.MONTVALOR]\n";
    for (int i = 0; i < 2000; ++i)
        text += "e" + std::to_string(i) + " | Pr\xC3\xA9nom | Nom" + std::to_string(i) +
                " | oui | 172.21." + std::to_string(i / 250) + "." + std::to_string(i % 250) +
                (i % 3 ? "\n" : " 13:5003447C4044\n");
    return text;
}

class LargeNetworkTest : public BothBackendsTest
{
protected:
    LargeNetworkTest() : BothBackendsTest(LargeNetwork()) {}
};

TEST_F(LargeNetworkTest, PagedListingIsNotCutByTheSizeLimit)
{
    annuaire::Connection admin({Slapd().Uri(), "", ""});
    // e7 is given a password so the listing can bind as an ordinary user.
    admin.Replace("cn=e7,ou=420,o=MONTVALOR", "userPassword", "mdp");
    const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET",
                           Slapd().Secret("cn=e7,ou=420,o=MONTVALOR", "mdp").string());
    const auto [folder, ldap] = Run("nlist", NlistCommand("").args);
    EXPECT_EQ(folder, ldap);
    // One row per address: 2000 plus the 667 second addresses.
    EXPECT_EQ(ParseReport(FromTextMode(ldap), "", "").size(), 2000u + 667u);
}

} // namespace

namespace {

TEST_F(BothBackendsTest, FailuresAreOneLineAndANonZeroExit)
{
    const std::string wrong = Slapd().Secret("cn=ipuser,ou=420,o=MONTVALOR", "faux").string();
    const struct
    {
        const char* uri;
        std::string secret;
        std::vector<std::string> args;
        const char* starts;
    } cases[] = {
        {"ldapi://%2Fnulle%2Fpart",
         "",
         {"nlist", "user", "show", "/a", "/co", ".420.MONTVALOR"},
         "Annuaire injoignable : "},
        {"ldapi://%2Fnulle%2Fpart", "", {"send", "/a"}, "Annuaire injoignable : "},
        {"",
         wrong,
         {"nlist", "user", "show", "/a", "/co", ".420.MONTVALOR"},
         "Identifiants refus\x82s par l'annuaire "},
        {"",
         wrong,
         {"send", "x", "to", ".ipuser.420.MONTVALOR"},
         "Identifiants refus\x82s par l'annuaire "},
        {"",
         "",
         {"nlist", "user", "show", "/a", "/co", ".NULLE.MONTVALOR"},
         "Le contexte .NULLE.MONTVALOR n'existe pas dans l'annuaire."},
    };
    for (const auto& c : cases) {
        // An empty uri means the slapd's own, and an empty secret passes nullptr instead of a
        // path.
        const ScopedEnv uri("VEILLARD_ANNUAIRE", *c.uri ? std::string(c.uri) : Slapd().Uri());
        const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET",
                               c.secret.empty() ? nullptr : c.secret.c_str());
        std::vector<std::string> argv = {Program(c.args[0].c_str())};
        argv.insert(argv.end(), c.args.begin() + 1, c.args.end());
        fs::remove("out.txt");
        EXPECT_NE(RunProgram(argv, "out.txt"), 0) << c.starts;
        const std::string out = ReadBytes("out.txt");
        EXPECT_TRUE(out.starts_with(c.starts)) << out;
        // The only CRLF is the one that ends the output, so each failure is one line.
        EXPECT_EQ(out.find("\r\n"), out.size() - 2) << out;
    }
}

} // namespace
