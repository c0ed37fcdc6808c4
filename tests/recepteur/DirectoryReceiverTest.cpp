// The receiver over the LDAP directory: messages delivered as entries below
// the recipient, read with the recipient's own credentials, deleted once
// closed.
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "ldap/Annuaire.h"
#include "ldap/LdapNames.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "recepteur/LdapMailboxSource.h"
#include "recepteur/MessageWindow.h"
#include "recepteur/Receiver.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Milliseconds each wait allows for the directory and the receiver to react.
constexpr int kPatience = 10000;

// One LDIF entry for a user under `container`, with the program's own object class, a password of
// "mdp-" plus the matricule, and a connection address. `names` supplies the sn and givenName
// lines, each ending in a line feed.
std::string UserLdif(const std::string& matricule, const std::string& container,
                     const std::string& names)
{
    return "dn: cn=" + matricule + "," + container +
           "\nobjectClass: inetOrgPerson\nobjectClass: " + annuaire::kUserClass +
           "\ncn: " + matricule + "\n" + names + "userPassword: mdp-" + matricule +
           "\nveillardConnexion: 172.21.1.236\n\n";
}

const std::string kProfs = "ou=PROFESSEURS,o=MONTVALOR";
const std::string k420 = "ou=420,o=MONTVALOR";

// The seeded directory: one organisation with units PROFESSEURS and 420, prof01 in the first, and
// ab001 and ab002 in the second. ab001's given name uses LDIF's base64 form, and ab002 has none.
std::string BaseLdif()
{
    return "dn: o=MONTVALOR\nobjectClass: organization\no: MONTVALOR\n\n"
           "dn: ou=PROFESSEURS,o=MONTVALOR\nobjectClass: organizationalUnit\nou: PROFESSEURS\n\n"
           "dn: ou=420,o=MONTVALOR\nobjectClass: organizationalUnit\nou: 420\n\n" +
           UserLdif("prof01", kProfs, "sn: Professeur\ngivenName: Demo\n") +
           UserLdif("ab001", k420, "sn: Tremblay\ngivenName:: w4ltaWxpZQ==\n") +
           UserLdif("ab002", k420, "sn: Dupont\n");
}

class DirectoryReceiverTest : public testing::Test
{
protected:
    // Settings that bind as that user, through a secret file holding the user's DN and password.
    annuaire::Settings As(const std::string& matricule, const std::string& container) const
    {
        return {m_slapd.Uri(), "",
                m_slapd.Secret("cn=" + matricule + "," + container, "mdp-" + matricule).string()};
    }
    // Runs a stand-in over the directory as `user` of `container`, with
    // that user's own credentials; its answer is in log.txt.
    std::string Run(const Command& command, const std::string& user, const std::string& container)
    {
        const ScopedEnv directory("VEILLARD_ANNUAIRE", m_slapd.Uri());
        const ScopedEnv secret("VEILLARD_ANNUAIRE_SECRET", As(user, container).secretFile);
        const ScopedEnv logon("USERNAME", user);
        // The context names the unit in dotted form, and only the two units used here are told
        // apart.
        const ScopedEnv context("CN",
                                container == kProfs ? "PROFESSEURS.MONTVALOR" : "420.MONTVALOR");
        // Runs the command in this process with the environment set above; each ScopedEnv is
        // undone when Run returns.
        CommandRunner().Run(command);
        return ReadBytes("log.txt");
    }
    // `send` as prof01; true when the answer says it was delivered. The text
    // is Windows-1252, as the program passes it.
    bool Deliver(const std::string& text, const std::string& to = "ab001")
    {
        // Sent as prof01 to the user named by `to` in 420.MONTVALOR, ab001 unless another is
        // given.
        const std::string answer = Run(SendCommand(text, to, ".420.MONTVALOR"), "prof01", kProfs);
        return answer.find("\x82t\x82 envoy\x82") != std::string::npos; // code page 850
    }
    std::size_t Stored(const std::string& matricule = "ab001")
    {
        // A connection with empty credentials counts the message entries below the recipient,
        // apart from the receiver under test.
        annuaire::Connection admin({m_slapd.Uri(), "", ""});
        return annuaire::ReadMessages(admin, "cn=" + matricule + "," + k420).size();
    }

    TempDir m_dir;
    ScopedEnv m_public{"VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR};
    PrivateSlapd m_slapd{BaseLdif()};
};

// A receiver for ab001 with ab001's credentials.
class DirectoryReceiver
{
public:
    // The first Refresh starts a look at the mailbox as soon as the receiver exists.
    explicit DirectoryReceiver(annuaire::Settings settings)
        : m_source(std::move(settings), "ab001", "420.MONTVALOR"), m_receiver(m_source, m_window)
    {
        m_receiver.Refresh();
    }
    QString Text() const
    {
        return m_window.findChild<QTextEdit*>(QStringLiteral("messageText"))->toPlainText();
    }
    QString Sender() const
    {
        return m_window.findChild<QLabel*>(QStringLiteral("senderLabel"))->text();
    }
    bool WaitForText(const QString& text)
    {
        return QTest::qWaitFor([&] { return m_window.isVisible() && Text() == text; }, kPatience);
    }
    // Has the receiver look at the directory, and waits until it has read
    // what is there now (a look asked earlier may still be under way).
    bool LookNow()
    {
        // Two looked signals in a row: if the first came from a look already under way, the second
        // answers the Refresh asked here.
        for (int look = 0; look < 2; ++look) {
            QSignalSpy looked(&m_source, &LdapMailboxSource::looked);
            m_receiver.Refresh();
            if (!looked.wait(kPatience))
                return false;
        }
        return true;
    }
    bool WaitForError()
    {
        return QTest::qWaitFor([&] { return !m_source.LastError().empty(); }, kPatience);
    }

    // Declared in construction order: the receiver is built last, since it is handed the source
    // and the window.
    LdapMailboxSource m_source;
    MessageWindow m_window;
    Receiver m_receiver;
};

TEST_F(DirectoryReceiverTest, DeliveredMessageAppearsOnceAndIsDeletedWhenClosed)
{
    DirectoryReceiver receiver(As("ab001", k420));
    EXPECT_FALSE(receiver.m_window.isVisible());
    ASSERT_TRUE(Deliver("R\xE9union \xE0 10 h"));
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("Réunion à 10 h")));
    EXPECT_EQ(receiver.Sender(), QStringLiteral("Demo Professeur (prof01)"));
    EXPECT_EQ(Stored(), 1u); // not gone before it is closed

    QTest::keyClick(&receiver.m_window, Qt::Key_Return);
    EXPECT_FALSE(receiver.m_window.isVisible());
    // Deletion follows the close without holding it up, so the stored count is polled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Stored() == 0u; }, kPatience));
    // A fresh look finds nothing left to show.
    ASSERT_TRUE(receiver.LookNow());
    EXPECT_FALSE(receiver.m_window.isVisible());
}

// With the server's change notifications the receiver looks only now and
// then on its own: a message shows at once only because it was announced.
TEST_F(DirectoryReceiverTest, ServerAnnouncesNewMessages)
{
    DirectoryReceiver receiver(As("ab001", k420));
    // Delivery waits until the source watches, so the message can arrive by notification rather
    // than by an occasional look.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.m_source.IsWatching(); }, kPatience));
    ASSERT_TRUE(Deliver("annonc\xE9"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("annoncé")));
    QTest::keyClick(&receiver.m_window, Qt::Key_Return);
    ASSERT_TRUE(Deliver("et encore"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("et encore")));
}

TEST_F(DirectoryReceiverTest, StartedAfterTwoDeliveriesShowsBothInOrderAndARestartNeither)
{
    ASSERT_TRUE(Deliver("premier"));
    // Markup and a control byte: this message is expected literally, with the control shown as a
    // space.
    ASSERT_TRUE(Deliver("<b>second</b>\x01"));
    {
        DirectoryReceiver receiver(As("ab001", k420));
        ASSERT_TRUE(receiver.WaitForText(QStringLiteral("premier")));
        QTest::keyClick(&receiver.m_window, Qt::Key_Escape);
        ASSERT_TRUE(receiver.WaitForText(QStringLiteral("<b>second</b> ")));
        QTest::keyClick(&receiver.m_window, Qt::Key_Escape);
    }
    // Both entries were deleted when closed, so a new receiver finds nothing.
    DirectoryReceiver restarted(As("ab001", k420));
    ASSERT_TRUE(restarted.LookNow());
    EXPECT_FALSE(restarted.m_window.isVisible());
    EXPECT_EQ(restarted.m_receiver.Queued(), 0u);
}

TEST_F(DirectoryReceiverTest, OnlyTheRecipientsMessagesAreShown)
{
    ASSERT_TRUE(Deliver("pour ab002", "ab002"));
    ASSERT_TRUE(Deliver("pour ab001"));
    DirectoryReceiver receiver(As("ab001", k420));
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("pour ab001")));
    // Queued counts the message on screen, here the only one addressed to ab001.
    EXPECT_EQ(receiver.m_receiver.Queued(), 1u);
}

TEST_F(DirectoryReceiverTest, NothingArrivesWhileReceptionIsOff)
{
    DirectoryReceiver receiver(As("ab001", k420));
    // ab001 turns reception off with its own credentials; delivery then fails and no entry is
    // stored.
    Run(ReceptionCommand(false), "ab001", k420);
    EXPECT_FALSE(Deliver("refus\xE9"));
    ASSERT_TRUE(receiver.LookNow());
    EXPECT_FALSE(receiver.m_window.isVisible());
    EXPECT_EQ(Stored(), 0u);
}

TEST_F(DirectoryReceiverTest, UnreachableServerShowsNothingAndIsReported)
{
    ASSERT_TRUE(Deliver("avant la panne"));
    DirectoryReceiver receiver(As("ab001", k420));
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("avant la panne")));
    // The server stops while the message is on screen, so closing cannot delete its entry.
    m_slapd.Stop();
    QTest::keyClick(&receiver.m_window, Qt::Key_Return);
    // Closed, but the entry could not be deleted: not shown again meanwhile.
    EXPECT_FALSE(receiver.m_window.isVisible());
    EXPECT_TRUE(receiver.WaitForError());
    // A look still completes with the server gone, and the undeleted message stays hidden.
    ASSERT_TRUE(receiver.LookNow());
    EXPECT_FALSE(receiver.m_window.isVisible());
}

TEST_F(DirectoryReceiverTest, WrongCredentialsShowNothing)
{
    annuaire::Settings settings = As("ab001", k420);
    // Same DN with a wrong password: the bind fails, an error is recorded, and the delivered entry
    // stays stored.
    settings.secretFile = m_slapd.Secret("cn=ab001," + k420, "faux").string();
    ASSERT_TRUE(Deliver("secret"));
    DirectoryReceiver receiver(settings);
    ASSERT_TRUE(receiver.WaitForError());
    EXPECT_FALSE(receiver.m_window.isVisible());
    EXPECT_EQ(Stored(), 1u);
}

} // namespace
