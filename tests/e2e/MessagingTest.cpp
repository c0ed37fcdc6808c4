/*
 * Sends messages through the main window with everyone listed. It checks delivery, the journal
 * file and panel, which list supplies the recipients, the Enter key, the reception switch and
 * workstation lookup. Select replaces the user list's selection with the rows of the given
 * matricules. Send types into the message field and clicks the send button. Results are read back
 * from row icons, from m_net's mailboxes and from journal.log.
 */
#include "MainWindowTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window with everyone listed.
class MessagingTest : public MainWindowTest
{
protected:
    void SetUp() override { StartListingEveryone(); }

    // The selection is cleared first so each call stands alone, and whole rows are selected as a
    // click would select them.
    void Select(std::initializer_list<const char*> matricules)
    {
        auto* selection = Probe().Users().View()->selectionModel();
        selection->clearSelection();
        for (const char* m : matricules)
            selection->select(Probe().Users().View()->model()->index(RowOf(m), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void Send(const char* message)
    {
        Find<QLineEdit>("messageEdit")->setText(QString::fromLatin1(message));
        QTest::mouseClick(Find<QPushButton>("envoyerButton"), Qt::LeftButton);
    }
};

TEST_F(MessagingTest, SendsToEachSelectedUserAndJournalsEveryAttempt)
{
    Select({"prof02", "4200001", "4200002"});
    // Focus in the user list makes its selection the recipients of Send.
    Probe().FocusIn("userList");
    Send("Salut");

    IListView& users = Probe().Users();
    EXPECT_EQ(users.GetImage(RowOf("prof02")), kImageDelivered);
    EXPECT_EQ(users.GetImage(RowOf("4200001")), kImageDelivered);
    EXPECT_EQ(users.GetImage(RowOf("4200002")), kImageNotConfirmed); // refuses messages
    EXPECT_EQ(users.GetItemText(RowOf("4200002"), kColImage), "1");
    EXPECT_EQ(users.GetSelectedRows().size(), 3u);

    EXPECT_NE(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR").find("Salut"), std::string::npos);
    EXPECT_NE(m_net.Mailbox("4200001", ".420.MONTVALOR").find("Salut"), std::string::npos);
    EXPECT_EQ(m_net.Mailbox("4200002", ".420.MONTVALOR"), "");

    // In row order: the teachers' container is listed first.
    EXPECT_EQ(ReadBytes("journal.log"), "[12/07/01 09:05:03] < prof02>: Salut\r\r\n"
                                        "[12/07/01 09:05:03] <4200001>: Salut\r\r\n"
                                        "[12/07/01 09:05:03] <4200002>: Salut\r\r\n");
    EXPECT_EQ(Find<QPlainTextEdit>("journalEdit")->blockCount(),
              4); // three lines and an empty last
    // The field is emptied after sending, ready for the next message.
    EXPECT_TRUE(Find<QLineEdit>("messageEdit")->text().isEmpty());
    // The status is the last recipient's answer: a refusal.
    EXPECT_FALSE(Status().empty());
    EXPECT_FALSE(Find<QLabel>("statusLine")->text().contains(QStringLiteral("été envoyé")));
}

TEST_F(MessagingTest, RecipientsComeFromTheListThatLastHadTheFocus)
{
    Select({"prof02"});
    // A favourite is made from 4200001, then the user list moves to prof02 and favourite 0 is
    // selected, so each list points to a different recipient.
    Probe().Users().SelectOnly(RowOf("4200001"));
    Probe().Click("addFavorisButton");
    Probe().Users().SelectOnly(RowOf("prof02"));
    Probe().Favoris().SelectOnly(0);

    // With the favourites focused, only the favourite gets the message and prof02's mailbox stays
    // empty.
    Find<QWidget>("favorisList")->setFocus();
    ASSERT_FALSE(Probe().FocusUsers());
    Send("Vers les favoris");
    EXPECT_EQ(Probe().Favoris().GetImage(0), kImageDelivered);
    EXPECT_EQ(Probe().Favoris().GetItemText(0, 0), "Zo\xE9 Gagn\xE9");
    EXPECT_EQ(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR"), "");

    // Moving the focus back makes the user list's selection the recipients again.
    Find<QWidget>("userList")->setFocus();
    ASSERT_TRUE(Probe().FocusUsers());
    Send("Vers la liste");
    EXPECT_NE(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR").find("Vers la liste"),
              std::string::npos);
}

TEST_F(MessagingTest, HiddenJournalPanelReloadsTheFileWhenOpened)
{
    // Hiding the journal panel clears m_bAffichePlus and takes 104 pixels off the height, from 441
    // to 337.
    QTest::mouseClick(Find<QPushButton>("toggleJournalButton"), Qt::LeftButton);
    ASSERT_EQ(Probe().Prefs().m_bAffichePlus, 0);
    EXPECT_EQ(m_dlg->ModelWindowSize(), QSize(732, 337));
    Select({"prof02"});
    Send("Cach\xE9");
    // Sending while the panel is hidden leaves it empty; the file is read only when the panel is
    // shown again.
    EXPECT_TRUE(Probe().Journal().empty());
    QTest::mouseClick(Find<QPushButton>("toggleJournalButton"), Qt::LeftButton);
    EXPECT_EQ(m_dlg->ModelWindowSize(), QSize(732, 441));
    // The file's \r\r\n line end comes back as \r\n once loaded into the panel.
    EXPECT_EQ(Probe().Journal(), "[12/07/01 09:05:03] < prof02>: Cach\xE9\r\n");

    // Clearing empties both the panel and the file.
    QTest::mouseClick(Find<QPushButton>("clearJournalButton"), Qt::LeftButton);
    EXPECT_TRUE(Probe().Journal().empty());
    EXPECT_EQ(ReadBytes("journal.log"), "");
}

TEST_F(MessagingTest, EnterSendsFromTheMessageFieldOnly)
{
    Select({"prof02"});
    auto* edit = Find<QLineEdit>("messageEdit");
    edit->setText(QStringLiteral("Par Entr\u00E9e"));
    // With focus on the find button, Enter presses that button instead of sending: the status
    // shows prof02's workstation and the journal stays empty.
    Find<QPushButton>("trouverButton")->setFocus();
    QTest::keyClick(Find<QPushButton>("trouverButton"), Qt::Key_Return);
    EXPECT_EQ(ReadBytes("journal.log"), ""); // Enter pressed "Trouver"
    EXPECT_EQ(Status(), "WKS-D247-002");

    edit->setFocus();
    // Enter pressed in the message field sends to the selection.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ReadBytes("journal.log"), "[12/07/01 09:05:03] < prof02>: Par Entr\xE9"
                                        "e\r\r\n");
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(MessagingTest, ClearOnAMissingJournalCreatesItEmpty)
{
    // Clearing must create the journal when it is missing, leaving an empty file.
    std::filesystem::remove("journal.log");
    Probe().Click("clearJournalButton");
    EXPECT_TRUE(std::filesystem::exists("journal.log"));
    EXPECT_EQ(ReadBytes("journal.log"), "");
}

// The switch starts from the logon's real setting (prof01 accepts messages),
// and the count stays in the status line.
TEST_F(MessagingTest, ReceptionStartsFromTheRealSettingAndSwitchesTwice)
{
    auto* button = Find<QPushButton>("receptionButton");
    EXPECT_EQ(Probe().Reception(), 1);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(Status().starts_with("Nombre d'utilisateur(s)")) << Status();
    // The first press turns reception off, and the status then holds a message on a single line.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Probe().Reception(), 0);
    EXPECT_FALSE(button->isChecked());
    const QString refusing = Find<QLabel>("statusLine")->text();
    EXPECT_FALSE(refusing.isEmpty());
    EXPECT_FALSE(refusing.contains(u'\n'));

    // A message being typed survives the switch.
    Find<QLineEdit>("messageEdit")->setText(QStringLiteral("en cours"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Find<QLineEdit>("messageEdit")->text(), QStringLiteral("en cours"));
    EXPECT_EQ(Probe().Reception(), 1);
    EXPECT_TRUE(button->isChecked());
    EXPECT_NE(Find<QLabel>("statusLine")->text(), refusing);

    // The next start reads the setting left by the last press.
    QTest::mouseClick(button, Qt::LeftButton);
    // Closing and starting again reads reception back from the logon, which the third press left
    // off.
    m_dlg.reset();
    Start();
    EXPECT_EQ(Probe().Reception(), 0);
    EXPECT_FALSE(Find<QPushButton>("receptionButton")->isChecked());
}

TEST_F(MessagingTest, TrouverNamesEachSelectedWorkstation)
{
    struct Case
    {
        std::initializer_list<const char*> users;
        const char* status;
    };
    // The cases run in order on one status line, so the empty selection keeps the previous case's
    // workstation name.
    const Case cases[] = {
        {{"prof01"}, "WKS-D247-001"},
        {{"4200003"}, "Pas trouvé"},
        {{"prof02", "4200003"}, "Pas trouvé"}, // the last selected row wins
        {{"4200001"}, "WKS-C246-001"},
        {{}, "WKS-C246-001"}, // nothing selected: status kept
    };
    for (const Case& c : cases) {
        Select(c.users);
        QTest::mouseClick(Find<QPushButton>("trouverButton"), Qt::LeftButton);
        EXPECT_EQ(Find<QLabel>("statusLine")->text(), QString::fromUtf8(c.status));
    }
}

} // namespace
