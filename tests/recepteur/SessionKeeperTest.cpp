// The receiver keeps its logon's session live: the connection is stamped
// again and again, and once more as soon as a restarted server is back.
#include "recepteur/SessionKeeper.h"
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "ldap/Annuaire.h"
#include "netware/ConnectionStamp.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr int kPatience = 20000;
const std::string kAlice = "cn=alice,ou=420,o=MONTVALOR";

const char* const kLdif =
    "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
    "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n"
    "dn: cn=alice,ou=420,o=MONTVALOR\nobjectClass: inetOrgPerson\n"
    "objectClass: veillardUtilisateur\ncn: alice\nsn: A\nuserPassword: mdp-alice\n"
    "veillardConnexion: 127.0.0.1@20000101000000Z\nveillardConnexion: 10.9.9.9\n\n";

class SessionKeeperTest : public testing::Test
{
protected:
    // The times stored with 127.0.0.1 on alice's entry, and how many values
    // it holds in all.
    std::pair<std::vector<std::time_t>, std::size_t> Stamps()
    {
        std::vector<std::time_t> stamps;
        std::size_t values = 0;
        try {
            annuaire::Connection admin({m_slapd.Uri(), "", ""});
            admin.Search(kAlice, annuaire::Scope::Base, "(objectClass=*)", {annuaire::kConnexion},
                         [&](const annuaire::Entry& e) {
                             values = e.Values(annuaire::kConnexion).size();
                             for (const std::string& value : e.Values(annuaire::kConnexion)) {
                                 const auto connection = ParseConnection(value);
                                 if (connection && connection->address == "127.0.0.1")
                                     stamps.push_back(connection->seen.value_or(0));
                             }
                         });
        } catch (const annuaire::Error&) {
        }
        return {stamps, values};
    }
    // True once 127.0.0.1 holds one stamp, later than `after`.
    bool StampedAfter(std::time_t after)
    {
        return QTest::qWaitFor(
            [&] {
                const auto [stamps, values] = Stamps();
                return stamps.size() == 1 && stamps.front() > after;
            },
            kPatience);
    }

    PrivateSlapd m_slapd{kLdif, PrivateSlapd::Listen::Tls};
    ScopedEnv m_limit{kConnectionLimitVariable, "2"};
};

TEST_F(SessionKeeperTest, StampsTheSessionAgainAndAfterARestartOfTheServer)
{
    const annuaire::Settings settings{m_slapd.TcpUri(), "",
                                      m_slapd.Secret(kAlice, "mdp-alice").string(),
                                      m_slapd.CaFile().string()};
    SessionKeeper keeper(settings, "alice", "420.MONTVALOR");
    const std::time_t started = std::time(nullptr);
    ASSERT_TRUE(StampedAfter(started - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keeper.Address() == "127.0.0.1"; }, kPatience));
    EXPECT_EQ(Stamps().second, 2u) << "the old stamp gave way, the timeless one stayed";
    ASSERT_TRUE(StampedAfter(Stamps().first.front()));

    m_slapd.Stop();
    const std::time_t stopped = std::time(nullptr);
    // Down for longer than the limit.
    QTest::qWait(3000);
    m_slapd.Restart();
    EXPECT_TRUE(StampedAfter(stopped));
}

} // namespace

namespace {

// Over a local socket the session has no address the report can carry:
// the keeper says so once and stops trying.
TEST_F(SessionKeeperTest, WithoutAnAddressItGivesUp)
{
    SessionKeeper keeper({m_slapd.Uri(), "", ""}, "alice", "420.MONTVALOR");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keeper.IsActive(); }, kPatience));
    EXPECT_TRUE(keeper.Address().empty());
    EXPECT_EQ(Stamps().second, 2u); // nothing changed
}

} // namespace
