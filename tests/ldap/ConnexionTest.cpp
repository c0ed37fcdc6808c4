// veillard-connexion: a login adds the session's address to the user's own
// entry, a logout removes it, and no one changes another's connections.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "netware/ConnectionStamp.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace fs = std::filesystem;

namespace {

// alice has a password and an unstamped connection; two bobs share a cn in different units and
// have no password.
const char* const kLdif =
    "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
    "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n"
    "dn: ou=PROFESSEURS,o=MONTVALOR\nobjectClass: organizationalUnit\nou: PROFESSEURS\n\n"
    "dn: cn=alice,ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: alice\nsn: A\nuserPassword: mdp-alice\n"
    "veillardConnexion: 13:5003447C4044\n\n"
    "dn: cn=bob,ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: bob\nsn: B\n\n"
    "dn: cn=bob,ou=PROFESSEURS,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: bob\nsn: B\n\n";

class ConnexionTest : public ::testing::Test
{
protected:
    // Runs veillard-connexion; its exit status, its output in m_output.
    int Run(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv = {
            (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "veillard-connexion").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        fs::remove("out.txt");
        const int status = RunProgram(argv, "out.txt");
        m_output = ReadBytes("out.txt");
        return status;
    }

    // The addresses of the connections stored on `dn`, stamped ones marked "@".
    std::vector<std::string> Connections(const std::string& dn)
    {
        // Reads `dn` at base scope and keeps its connection values; a value that does not parse is
        // shown as "?".
        annuaire::Connection admin({m_slapd.Uri(), "", ""});
        std::vector<std::string> values;
        admin.Search(dn, annuaire::Scope::Base, "(objectClass=*)", {annuaire::kConnexion},
                     [&](const annuaire::Entry& e) { values = e.Values(annuaire::kConnexion); });
        for (std::string& value : values) {
            const auto connection = ParseConnection(value);
            value = connection ? connection->address + (connection->seen ? "@" : "") : "?";
        }
        return values;
    }

    TempDir m_work;
    PrivateSlapd m_slapd{kLdif, PrivateSlapd::Listen::Tls};
    // A TCP URI with a CA file, binding with alice's secret.
    ScopedEnv m_uri{"VEILLARD_ANNUAIRE", m_slapd.TcpUri()};
    ScopedEnv m_ca{"VEILLARD_ANNUAIRE_CA", m_slapd.CaFile().string()};
    ScopedEnv m_secret{"VEILLARD_ANNUAIRE_SECRET",
                       m_slapd.Secret("cn=alice,ou=420,o=MONTVALOR", "mdp-alice").string()};
    ScopedEnv m_user{"PAM_USER", "alice"};
    // CN starts unset, so the user is looked up across the organisation.
    ScopedEnv m_cn{"CN", nullptr};
    std::string m_output;
};

TEST_F(ConnexionTest, OpenAndCloseTheSessionsAddress)
{
    const std::string alice = "cn=alice,ou=420,o=MONTVALOR";
    ASSERT_EQ(Run({"ouvrir"}), 0) << m_output;
    EXPECT_EQ(m_output, "Connexion 127.0.0.1 ouverte pour alice.\n");
    EXPECT_EQ(Connections(alice), (std::vector<std::string>{"13:5003447C4044", "127.0.0.1@"}));
    EXPECT_EQ(Run({"ouvrir", "172.21.1.236"}), 0) << m_output;
    // Opening the same address twice succeeds, and so does closing an address that is already
    // gone.
    EXPECT_EQ(Run({"ouvrir", "172.21.1.236"}), 0) << m_output;
    EXPECT_EQ(Run({"fermer"}), 0) << m_output;
    EXPECT_EQ(m_output, "Connexion 127.0.0.1 ferm\xC3\xA9"
                        "e pour alice.\n");
    EXPECT_EQ(Run({"fermer", "13:5003447C4044"}), 0) << m_output;
    EXPECT_EQ(Run({"fermer", "13:5003447C4044"}), 0) << m_output;
    EXPECT_EQ(Connections(alice), std::vector<std::string>{"172.21.1.236@"});
}

TEST_F(ConnexionTest, RefusesWhatItMayNotOrCannotDo)
{
    // Malformed arguments exit with 2 and usage; refusals by the user lookup or the directory exit
    // with 1.
    const struct
    {
        std::vector<std::string> args;
        const char* user;
        const char* cn;
        int status;
        const char* says;
    } cases[] = {
        {{}, "alice", nullptr, 2, "Usage"},
        {{"entrer"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "1.2.3.4; rm"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", ":::"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", std::string(1000, 'A')}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "13:" + std::string(13, 'A')}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "123456789:5003447C4044"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "1.2.3.256"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "1.2.3"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "1.2.3.4.5"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "::1"}, "alice", nullptr, 2, "Usage"},
        {{"ouvrir", "1.2.3.4"}, " alice", nullptr, 1, "Utilisateur ?alice inconnu"},
        {{"ouvrir", "1.2.3.4"}, "bob", "420.MONTVALOR", 1, "Droits insuffisants"},
        {{"ouvrir", "1.2.3.4"}, "bob", nullptr, 1, "Plusieurs utilisateurs bob"},
        {{"ouvrir", "1.2.3.4"}, "*", nullptr, 1, "Utilisateur ? inconnu"},
        {{"ouvrir", "1.2.3.4"},
         "alice",
         "NULLE.MONTVALOR",
         1,
         "inconnu dans le contexte .NULLE.MONTVALOR"},
    };
    for (const auto& c : cases) {
        const ScopedEnv user("PAM_USER", c.user);
        const ScopedEnv cn("CN", c.cn);
        EXPECT_EQ(Run(c.args), c.status) << m_output;
        EXPECT_NE(m_output.find(c.says), std::string::npos) << m_output;
        // Every outcome prints exactly one line.
        EXPECT_EQ(std::count(m_output.begin(), m_output.end(), '\n'), 1) << m_output;
    }
    // None of the refused attempts changed bob's entry.
    EXPECT_TRUE(Connections("cn=bob,ou=420,o=MONTVALOR").empty());

    // Over the slapd's default URI, the program cannot find the session's address.
    const ScopedEnv local("VEILLARD_ANNUAIRE", m_slapd.Uri());
    EXPECT_EQ(Run({"ouvrir"}), 1);
    EXPECT_NE(m_output.find("Adresse de la session inconnue"), std::string::npos) << m_output;
    m_slapd.Stop();
    EXPECT_EQ(Run({"ouvrir"}), 1);
    EXPECT_NE(m_output.find("Annuaire injoignable"), std::string::npos) << m_output;
}

// A directory that accepts the connection and then never answers.
TEST_F(ConnexionTest, GivesUpOnADirectoryThatDoesNotAnswer)
{
    const ScopedEnv limit("VEILLARD_ANNUAIRE_DELAI_CONNEXION", "0.3");
    // SIGSTOP freezes the server: connections are still accepted but never answered.
    ASSERT_EQ(::kill(m_slapd.Pid(), SIGSTOP), 0);
    const int status = Run({"ouvrir", "172.21.1.236"});
    const int fermer = Run({"fermer", "172.21.1.236"});
    ::kill(m_slapd.Pid(), SIGCONT);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fermer, 1);
    // m_output holds the output of the last run, the close.
    EXPECT_EQ(m_output, "veillard-connexion : pas de r\xC3\xA9ponse de l'annuaire " +
                            m_slapd.TcpUri() +
                            " en 0.3 s, connexion non enregistr\xC3\xA9"
                            "e.\n");
    // The frozen server kept alice's connections unchanged.
    EXPECT_EQ(Connections("cn=alice,ou=420,o=MONTVALOR"),
              std::vector<std::string>{"13:5003447C4044"});
}

} // namespace
