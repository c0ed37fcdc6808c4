// Sessions that end without a goodbye leave the listings once the limit has
// passed; sessions kept live never do, even across a restart of the server.
// Each test runs veillard-connexion garder as the keeper and a short limit,
// and polls the stand-ins for the outcome, with a bounded wait.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "netware/ConnectionStamp.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kLimit = 3;
const std::string kAlice = "cn=alice,ou=420,o=MONTVALOR";

const char* const kLdif =
    "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
    "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n"
    "dn: cn=alice,ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: alice\nsn: A\nuserPassword: mdp-alice\n\n"
    "dn: cn=bob,ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: bob\nsn: B\nveillardConnexion: 172.21.1.9\n\n";

std::string Program(const char* name)
{
    return (fs::path(VEILLARD_UTILITIES_BIN_DIR) / name).string();
}

// A keeper process, killed with SIGKILL if the test leaves it running.
class Keeper
{
public:
    explicit Keeper(const std::string& address, const fs::path& log)
        : m_pid(StartProgram({Program("veillard-connexion"), "garder", address}, log))
    {
    }
    ~Keeper() { Kill(SIGKILL); }
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    // Sends `signal` and waits for the process; its exit status, -1 when it
    // ended by a signal or was gone.
    int Kill(int signal)
    {
        if (m_pid <= 0)
            return -1;
        ::kill(m_pid, signal);
        const int status = WaitChild(m_pid, kProgramLimit);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid;
};

class SessionExpiryTest : public ::testing::Test
{
protected:
    // The connections nlist lists for the container 420, as report text.
    std::string Listing()
    {
        fs::remove("list.txt");
        RunProgram({Program("nlist"), "user", "show", "/a", "/co", ".420.MONTVALOR"}, "list.txt");
        return ReadBytes("list.txt");
    }
    bool Listed(const std::string& address) { return Listing().find(address) != std::string::npos; }

    // Polls `done` for at most 30 s.
    template <typename Done> bool WaitFor(Done done)
    {
        for (int tries = 0; tries < 300; ++tries) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The time stored with `address` on alice's entry; 0 when none.
    std::time_t Stamp(const std::string& address)
    {
        annuaire::Connection admin({m_slapd.Uri(), "", ""});
        std::time_t seen = 0;
        admin.Search(kAlice, annuaire::Scope::Base, "(objectClass=*)", {annuaire::kConnexion},
                     [&](const annuaire::Entry& e) {
                         for (const std::string& value : e.Values(annuaire::kConnexion)) {
                             const auto connection = ParseConnection(value);
                             if (connection && connection->address == address)
                                 seen = connection->seen.value_or(0);
                         }
                     });
        return seen;
    }

    std::vector<std::string> Stored()
    {
        annuaire::Connection admin({m_slapd.Uri(), "", ""});
        std::vector<std::string> values;
        admin.Search(kAlice, annuaire::Scope::Base, "(objectClass=*)", {annuaire::kConnexion},
                     [&](const annuaire::Entry& e) { values = e.Values(annuaire::kConnexion); });
        return values;
    }

    TempDir m_work;
    PrivateSlapd m_slapd{kLdif};
    ScopedEnv m_uri{"VEILLARD_ANNUAIRE", m_slapd.Uri()};
    ScopedEnv m_secret{"VEILLARD_ANNUAIRE_SECRET", m_slapd.Secret(kAlice, "mdp-alice").string()};
    ScopedEnv m_user{"PAM_USER", "alice"};
    ScopedEnv m_cn{"CN", "420.MONTVALOR"};
    ScopedEnv m_limit{kConnectionLimitVariable, std::to_string(kLimit)};
};

TEST_F(SessionExpiryTest, AbandonedSessionLeavesTheListingOnceTheLimitHasPassed)
{
    Keeper keeper("10.1.1.1", "keeper.log");
    ASSERT_TRUE(WaitFor([&] { return Listed("10.1.1.1"); })) << ReadBytes("keeper.log");
    keeper.Kill(SIGKILL); // no goodbye
    const std::time_t last = Stamp("10.1.1.1");
    ASSERT_NE(last, 0);
    ASSERT_TRUE(WaitFor([&] {
        if (Listed("10.1.1.1"))
            return false;
        // Gone, and not before its last stamp plus the limit.
        EXPECT_GT(std::time(nullptr), last + kLimit);
        return true;
    }));
    EXPECT_NE(Listing().find("172.21.1.9"), std::string::npos) << "a connection without a time";

    fs::remove("log.txt");
    RunProgram({Program("send"), "bonjour", "to", ".alice.420.MONTVALOR"}, "log.txt");
    EXPECT_NE(ReadBytes("log.txt").find("alice n'est pas connect\x82."), std::string::npos)
        << ReadBytes("log.txt");
}

TEST_F(SessionExpiryTest, OfTwoSessionsTheAbandonedOneGoesAndTheOtherStays)
{
    Keeper gone("10.1.1.1", "gone.log");
    Keeper kept("20523712:50047C4522", "kept.log");
    ASSERT_TRUE(WaitFor([&] { return Listed("10.1.1.1") && Listed("20523712"); }));
    gone.Kill(SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return !Listed("10.1.1.1"); }));
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Listed("50047C4522")) << ReadBytes("kept.log");
    // The live keeper pruned the abandoned connection from the entry.
    ASSERT_TRUE(WaitFor([&] { return Stamp("10.1.1.1") == 0; }));

    // A keeper stopped politely says goodbye: its connection goes at once.
    EXPECT_EQ(kept.Kill(SIGTERM), 0) << ReadBytes("kept.log");
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(Listed("50047C4522"));
}

TEST_F(SessionExpiryTest, LiveSessionStaysListedAcrossARestartOfTheServer)
{
    Keeper keeper("10.1.1.1", "keeper.log");
    ASSERT_TRUE(WaitFor([&] { return Listed("10.1.1.1"); }));
    m_slapd.Stop();
    const std::time_t stopped = std::time(nullptr);
    // Down for longer than the limit: the stored time is stale when it is back.
    std::this_thread::sleep_for(std::chrono::seconds(kLimit + 1));
    m_slapd.Restart();
    ASSERT_TRUE(WaitFor([&] { return Stamp("10.1.1.1") > stopped; })) << ReadBytes("keeper.log");
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Listed("10.1.1.1")) << ReadBytes("keeper.log");
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(SessionExpiryTest, OpeningStampsTheConnectionAndClosingRemovesEveryStampOfIt)
{
    const std::vector<std::string> argv = {Program("veillard-connexion"), "ouvrir", "10.1.1.1"};
    ASSERT_EQ(RunProgram(argv, "out.txt"), 0) << ReadBytes("out.txt");
    ASSERT_EQ(RunProgram(argv, "out.txt"), 0) << ReadBytes("out.txt");
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_TRUE(Stored().front().starts_with("10.1.1.1@"));
    EXPECT_TRUE(Listed("10.1.1.1"));
    ASSERT_EQ(RunProgram({Program("veillard-connexion"), "fermer", "10.1.1.1"}, "out.txt"), 0);
    EXPECT_TRUE(Stored().empty());
}

} // namespace
