// The receiver over two servers replicating each other: when its server
// goes away it goes on through the other, shows what arrives there, and
// never shows again a message already closed.
#include "ReplicatedSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "recepteur/LdapMailboxSource.h"
#include "recepteur/MessageWindow.h"
#include "recepteur/Receiver.h"

#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

constexpr int kPatience = 15000;
// While no server answered, the receiver asked less and less often (at most
// once a minute): the first look after the outage may come that late.
constexpr int kAfterOutage = 65000;
const std::string kProfs = "ou=PROFESSEURS,o=MONTVALOR";
const std::string k420 = "ou=420,o=MONTVALOR";

std::string UserLdif(const std::string& matricule, const std::string& container)
{
    return "dn: cn=" + matricule + "," + container +
           "\nobjectClass: inetOrgPerson\nobjectClass: veillardUtilisateur\ncn: " + matricule +
           "\nsn: Nom\nuserPassword: mdp-" + matricule + "\nveillardConnexion: 172.21.1.236\n\n";
}

std::string Ldif()
{
    return "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
           "dn: ou=PROFESSEURS,o=MONTVALOR\nobjectClass: organizationalUnit\nou: PROFESSEURS\n\n"
           "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n" +
           UserLdif("prof01", kProfs) + UserLdif("ab001", k420);
}

class ReplicatedReceiverTest : public testing::Test
{
protected:
    std::string Secret(const std::string& dn, const std::string& password)
    {
        return m_pair.Server(0).Secret(dn, password).string();
    }
    // `send` as prof01 to ab001 through the servers `uris`.
    bool Deliver(const std::string& uris, const std::string& text)
    {
        const ScopedEnv directory("VEILLARD_ANNUAIRE", uris);
        const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET",
                               Secret("cn=prof01," + kProfs, "mdp-prof01"));
        const ScopedEnv logon("USERNAME", "prof01");
        const ScopedEnv context("CN", "PROFESSEURS.MONTVALOR");
        CommandRunner().Run(SendCommand(text, "ab001", ".420.MONTVALOR"));
        return ReadBytes("log.txt").find("\x82t\x82 envoy\x82") != std::string::npos;
    }
    bool Holds(int server, const std::string& text)
    {
        try {
            annuaire::Connection admin({m_pair.Server(server).Uri(), "", ""});
            for (const annuaire::Message& m : annuaire::ReadMessages(admin, "cn=ab001," + k420))
                if (m.text == text)
                    return true;
        } catch (const annuaire::Error&) {
        }
        return false;
    }
    QString Text() const
    {
        return m_window.findChild<QTextEdit*>(QStringLiteral("messageText"))->toPlainText();
    }
    bool WaitForText(const QString& text, int patience = kPatience)
    {
        return QTest::qWaitFor([&] { return m_window.isVisible() && Text() == text; }, patience);
    }

    TempDir m_dir;
    ScopedEnv m_public{"VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR};
    ReplicatedSlapd m_pair{Ldif()};
    LdapMailboxSource m_source{
        {m_pair.Uris(), "", Secret("cn=ab001," + k420, "mdp-ab001")}, "ab001", "420.MONTVALOR"};
    MessageWindow m_window;
    Receiver m_receiver{m_source, m_window};
};

TEST_F(ReplicatedReceiverTest, GoesOnThroughTheOtherServerAndShowsNothingTwice)
{
    m_receiver.Refresh();
    ASSERT_TRUE(Deliver(m_pair.Uris(), "avant"));
    ASSERT_TRUE(WaitForText(QStringLiteral("avant")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Holds(1, "avant"); }, kPatience));

    // Closed through the first server while the second is down: the second
    // still holds it when the first goes away in turn.
    m_pair.Server(1).Kill();
    QTest::keyClick(&m_window, Qt::Key_Return);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Holds(0, "avant"); }, kPatience));
    m_pair.Server(0).Kill();
    m_pair.Server(1).Start();
    ASSERT_TRUE(Holds(1, "avant"));

    ASSERT_TRUE(Deliver(m_pair.Uris(), "pendant"));
    EXPECT_TRUE(WaitForText(QStringLiteral("pendant"), kAfterOutage));
    EXPECT_EQ(m_receiver.Queued(), 1u);
    QTest::keyClick(&m_window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Holds(1, "pendant"); }, kPatience));

    // The first back: it catches up, and nothing closed comes back.
    m_pair.Server(0).Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Holds(1, "avant"); }, kPatience));
    ASSERT_TRUE(Deliver(m_pair.Uris(), "apres"));
    EXPECT_TRUE(WaitForText(QStringLiteral("apres")));
    EXPECT_EQ(m_receiver.Queued(), 1u);
}

} // namespace
