#include "CommandRunner.h"
#include "Cp1252.h"
#include "DemoNetwork.h"
#include "Favoris.h"
#include "User.h"
#include "lorgneDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the user keeps between runs: panel states in dialog.ini, favourites in
// groupe.ini.
class PersistenceTest : public ::testing::Test
{
protected:
    std::unique_ptr<CLorgneDlg> Start()
    {
        LorgneServices services;
        services.runner = &m_runner;
        return std::make_unique<CLorgneDlg>(nullptr, services);
    }

    SmallNetwork m_net;
    CommandRunner m_runner;
};

TEST_F(PersistenceTest, StoredPanelStatesComeBackAtStart)
{
    struct Case { int plus; int droite; QSize size; };
    const Case cases[] = {
        {0, 0, {558, 337}}, {1, 0, {558, 441}}, {0, 1, {732, 337}}, {1, 1, {732, 441}}};
    for (const Case& c : cases) {
        WriteBytes("dialog.ini", "AffichePlus:" + std::to_string(c.plus) + "\r\nAfficheDroite:"
                                     + std::to_string(c.droite)
                                     + "\r\nTextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n");
        auto dlg = Start();
        EXPECT_EQ(dlg->ModelWindowSize(), c.size);
        EXPECT_EQ(dlg->m_prefs.m_bAffichePlus, c.plus);
        EXPECT_EQ(dlg->m_prefs.m_bAfficheDroite, c.droite);
        dlg.reset(); // nothing toggled: the same states are written back
        EXPECT_NE(ReadBytes("dialog.ini").find("AffichePlus:" + std::to_string(c.plus) + "\r\n"),
                  std::string::npos);
    }
}

TEST_F(PersistenceTest, ClosingWritesTheCurrentPanelStates)
{
    auto dlg = Start();
    dlg->OnToggleFavoris();
    dlg.reset();
    EXPECT_EQ(ReadBytes("dialog.ini"), "AffichePlus:1\r\nAfficheDroite:0\r\n"
                                       "TextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n");
}

TEST_F(PersistenceTest, FavouritesSurviveARestartOnlyWhenSaved)
{
    auto dlg = Start();
    dlg->findChild<QComboBox*>(QStringLiteral("groupeCombo"))->setCurrentIndex(8);
    dlg->OnMiseAJour();
    dlg->m_listUsers.SelectOnly(1); // prof02
    dlg->OnAddFavoris();
    dlg->OnAddFavoris(); // duplicates are allowed
    ASSERT_EQ(dlg->m_listFavoris.GetItemCount(), 2);
    EXPECT_EQ(dlg->m_listFavoris.GetItemText(0, 0), "H\xE9l\xE8ne C\xF4t\xE9");

    // Rename the second one in place, as F2 does, with a colon in the name.
    auto* view = dlg->findChild<QListView*>(QStringLiteral("favorisList"));
    view->model()->setData(view->model()->index(1, 0), QStringLiteral("Radi: Vuvurezu"));
    EXPECT_EQ(dlg->m_listFavoris.GetItemText(1, 0), "Radi: Vuvurezu");
    dlg.reset();
    EXPECT_EQ(Start()->m_listFavoris.GetItemCount(), 0); // not saved

    dlg = Start();
    dlg->findChild<QComboBox*>(QStringLiteral("groupeCombo"))->setCurrentIndex(8);
    dlg->OnMiseAJour();
    dlg->m_listUsers.SelectOnly(1);
    dlg->OnAddFavoris();
    auto* favView = dlg->findChild<QListView*>(QStringLiteral("favorisList"));
    favView->model()->setData(favView->model()->index(0, 0), QStringLiteral("Radi: Vuvurezu"));
    dlg->OnSauvegarder();
    dlg.reset();
    EXPECT_EQ(ReadBytes("groupe.ini"), "Radi: Vuvurezu:prof02:.PROFESSEURS.MONTVALOR\r\n");

    dlg = Start();
    ASSERT_EQ(dlg->m_listFavoris.GetItemCount(), 1);
    EXPECT_EQ(dlg->m_listFavoris.GetItemText(0, 0), "Radi: Vuvurezu");
    EXPECT_EQ(dlg->m_listFavoris.GetItemText(0, 1), "prof02");
    EXPECT_EQ(dlg->m_listFavoris.GetImage(0), kImageSelf); // online after the first listing
}

TEST_F(PersistenceTest, PlusRefusesAUserGroupeIniCouldNotGiveBack)
{
    auto dlg = Start();
    CUser user;
    user.m_strMatricule = "a:b";
    user.m_strNom = "Roy";
    user.m_strPrenom = "Anne";
    user.m_strContexte = ".420.MONTVALOR";
    user.InsertInList(dlg->m_listUsers, 0);
    dlg->m_listUsers.SelectOnly(0);
    const int before = dlg->m_listFavoris.GetItemCount();

    dlg->OnAddFavoris();

    EXPECT_EQ(dlg->m_listFavoris.GetItemCount(), before);
    EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("statusLine"))->text(),
              ToQt(RefusedFavorisStatus({".a:b.420.MONTVALOR"})));
}

} // namespace
