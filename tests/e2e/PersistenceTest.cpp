/*
 * Checks what survives between runs: the panel states in dialog.ini and the favourites in
 * groupe.ini. Each Start builds a fresh window. A test can close one with reset(), which writes
 * dialog.ini, then open another that reads the files back. Favourites reach groupe.ini only
 * through the save button, while dialog.ini is written at every close.
 */
#include "DemoNetwork.h"
#include "LorgneDlgProbe.h"
#include "MainWindowTest.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Favoris.h"
#include "ui/Cp1252.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the user keeps between runs: panel states in dialog.ini, favourites in
// groupe.ini.
class PersistenceTest : public ::testing::Test
{
protected:
    // The window is returned to the caller, so several windows can be made and destroyed in turn
    // within one test.
    std::unique_ptr<CLorgneDlg> Start()
    {
        auto dlg = std::make_unique<CLorgneDlg>(m_services.For(m_runner));
        ShowAndListFirst(*dlg);
        return dlg;
    }

    SmallNetwork m_net;
    CommandRunner m_runner;
    TestServices m_services;
};

TEST_F(PersistenceTest, StoredPanelStatesComeBackAtStart)
{
    struct Case
    {
        int plus;
        int droite;
        QSize size;
    };
    // AffichePlus alone adds height, 337 to 441, and AfficheDroite alone adds width, 558 to 732;
    // with both set the window is 732 by 441.
    const Case cases[] = {
        {0, 0, {558, 337}}, {1, 0, {558, 441}}, {0, 1, {732, 337}}, {1, 1, {732, 441}}};
    for (const Case& c : cases) {
        WriteBytes("dialog.ini", "AffichePlus:" + std::to_string(c.plus) +
                                     "\r\nAfficheDroite:" + std::to_string(c.droite) +
                                     "\r\nTextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n");
        auto dlg = Start();
        EXPECT_EQ(dlg->ModelWindowSize(), c.size);
        EXPECT_EQ(LorgneDlgProbe(*dlg).Prefs().m_bAffichePlus, c.plus);
        EXPECT_EQ(LorgneDlgProbe(*dlg).Prefs().m_bAfficheDroite, c.droite);
        dlg.reset(); // nothing toggled: the same states are written back
        EXPECT_NE(ReadBytes("dialog.ini").find("AffichePlus:" + std::to_string(c.plus) + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(PersistenceTest, FavouritesStayUsableWithTheJournalHidden)
{
    WriteBytes("dialog.ini", "AffichePlus:0\r\nAfficheDroite:1\r\n");
    WriteBytes("groupe.ini", "Coll\xE8gue:prof02:.PROFESSEURS.MONTVALOR\r\n");
    auto dlg = Start();
    ASSERT_EQ(dlg->ModelWindowSize(), QSize(732, 337));
    auto* favoris = dlg->findChild<QListView*>(QStringLiteral("favorisList"));
    // With AfficheDroite set and AffichePlus clear, the favourites show while the journal is
    // hidden.
    ASSERT_TRUE(favoris->isVisible());
    EXPECT_FALSE(dlg->findChild<QWidget*>(QStringLiteral("journalEdit"))->isVisible());

    // A click on the favourite, then "Envoyer", as a user does.
    const QRect item = favoris->visualRect(favoris->model()->index(0, 0));
    // The click must land inside the viewport, or it would select nothing and the send would reach
    // no one.
    ASSERT_TRUE(favoris->viewport()->rect().contains(item.center()));
    QTest::mouseClick(favoris->viewport(), Qt::LeftButton, {}, item.center());
    dlg->findChild<QLineEdit*>(QStringLiteral("messageEdit"))->setText(QStringLiteral("Bonjour"));
    QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("envoyerButton")),
                      Qt::LeftButton);
    EXPECT_NE(m_net.Mailbox("prof02", ".PROFESSEURS.MONTVALOR").find("Bonjour"), std::string::npos);
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetImage(0), kImageDelivered);
}

TEST_F(PersistenceTest, ClosingWritesTheCurrentPanelStates)
{
    auto dlg = Start();
    // One toggle from the default of both panels shown; the expected file keeps AffichePlus at 1,
    // has AfficheDroite at 0 and writes the colours after them.
    LorgneDlgProbe(*dlg).Click("toggleFavorisButton");
    dlg.reset();
    EXPECT_EQ(ReadBytes("dialog.ini"), "AffichePlus:1\r\nAfficheDroite:0\r\n"
                                       "TextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n");
}

TEST_F(PersistenceTest, FavouritesSurviveARestartOnlyWhenSaved)
{
    auto dlg = Start();
    // Index 8 is kTous, listing everyone so that prof02 is at row 1.
    dlg->findChild<QComboBox*>(QStringLiteral("groupeCombo"))->setCurrentIndex(8);
    LorgneDlgProbe(*dlg).Click("miseAJourButton");
    LorgneDlgProbe(*dlg).Users().SelectOnly(1); // prof02
    LorgneDlgProbe(*dlg).Click("addFavorisButton");
    LorgneDlgProbe(*dlg).Click("addFavorisButton"); // duplicates are allowed
    ASSERT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemCount(), 2);
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemText(0, 0), "H\xE9l\xE8ne C\xF4t\xE9");

    // Rename the second one in place, as F2 does, with a colon in the name.
    auto* view = dlg->findChild<QListView*>(QStringLiteral("favorisList"));
    // setData on the model renames the favourite in place; the colon inside the new name must
    // survive the colon-separated line saved later.
    view->model()->setData(view->model()->index(1, 0), QStringLiteral("Radi: Vuvurezu"));
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemText(1, 0), "Radi: Vuvurezu");
    dlg.reset();
    // Without the save button, groupe.ini is never written and the next start has no favourites.
    EXPECT_EQ(LorgneDlgProbe(*Start()).Favoris().GetItemCount(), 0); // not saved

    dlg = Start();
    dlg->findChild<QComboBox*>(QStringLiteral("groupeCombo"))->setCurrentIndex(8);
    LorgneDlgProbe(*dlg).Click("miseAJourButton");
    LorgneDlgProbe(*dlg).Users().SelectOnly(1);
    LorgneDlgProbe(*dlg).Click("addFavorisButton");
    auto* favView = dlg->findChild<QListView*>(QStringLiteral("favorisList"));
    favView->model()->setData(favView->model()->index(0, 0), QStringLiteral("Radi: Vuvurezu"));
    LorgneDlgProbe(*dlg).Click("sauvegarderButton");
    dlg.reset();
    // The saved line holds the name, colon included, then the matricule and the context.
    EXPECT_EQ(ReadBytes("groupe.ini"), "Radi: Vuvurezu:prof02:.PROFESSEURS.MONTVALOR\r\n");

    dlg = Start();
    ASSERT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemCount(), 1);
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemText(0, 0), "Radi: Vuvurezu");
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemText(0, 1), "prof02");
    // Online after the first listing.
    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetImage(0), kImageSelf);
}

TEST_F(PersistenceTest, PlusRefusesAUserGroupeIniCouldNotGiveBack)
{
    auto dlg = Start();
    CUser user;
    // A matricule holding a colon could not be read back from groupe.ini's colon-separated line,
    // so adding this user as a favourite must be refused.
    user.m_strMatricule = "a:b";
    user.m_strNom = "Roy";
    user.m_strPrenom = "Anne";
    user.m_strContexte = ".420.MONTVALOR";
    user.InsertInList(LorgneDlgProbe(*dlg).Users(), 0);
    LorgneDlgProbe(*dlg).Users().SelectOnly(0);
    const int before = LorgneDlgProbe(*dlg).Favoris().GetItemCount();

    LorgneDlgProbe(*dlg).Click("addFavorisButton");

    EXPECT_EQ(LorgneDlgProbe(*dlg).Favoris().GetItemCount(), before);
    // The refusal names the user as a dot, the matricule and the context, giving
    // ".a:b.420.MONTVALOR".
    EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("statusLine"))->text(),
              ToQt(RefusedFavorisStatus({".a:b.420.MONTVALOR"})));
}

} // namespace
