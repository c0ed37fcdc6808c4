/*
 * Checks what the user list shows after the first listing and after each refresh. That covers the
 * group chosen at start, the status line's count of shown over listed users, icons, text columns,
 * the favourites' online state and sorting by header. Update sets the group and room combos by
 * index and clicks the refresh button, so every case reaches the directory along the same path a
 * user takes.
 */
#include "MainWindowTest.h"
#include "ScopedEnv.h"
#include "UiTestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ListingTest : public MainWindowTest
{
protected:
    void Update(int groupe, int local)
    {
        Find<QComboBox>("groupeCombo")->setCurrentIndex(groupe);
        Find<QComboBox>("localCombo")->setCurrentIndex(local);
        QTest::mouseClick(Find<QPushButton>("miseAJourButton"), Qt::LeftButton);
    }
};

// Indices into localCombo: kNoRoom keeps every listed user, 5 of 5 for everyone, while kD247 keeps
// only those in that room, 2 of 5.
constexpr int kD247 = 2;
constexpr int kNoRoom = 9;

TEST_F(ListingTest, StartListsTheOwnGroup)
{
    Start();
    EXPECT_EQ(Find<QComboBox>("groupeCombo")->currentText(), QStringLiteral("Professeurs"));
    EXPECT_EQ(Status(), "Nombre d'utilisateur(s): 2 / 2");
    IListView& users = Probe().Users();
    ASSERT_EQ(users.GetItemCount(), 2);
    EXPECT_EQ(users.GetItemText(0, kColMatricule), "prof01");
    EXPECT_EQ(users.GetImage(0), kImageSelf);
    EXPECT_EQ(users.GetImage(1), kImageOther);
    // Names arrive in code page 850 and are shown in Windows-1252.
    EXPECT_EQ(users.GetItemText(1, kColPrenom), "H\xE9l\xE8ne");
    EXPECT_EQ(users.GetItemText(1, kColNom), "C\xF4t\xE9");
    EXPECT_EQ(users.GetItemText(1, kColContexte), ".PROFESSEURS.MONTVALOR");
}

TEST_F(ListingTest, GroupsAndRoomFilter)
{
    Start();
    struct Case
    {
        int groupe;
        int local;
        int rows;
        const char* status;
    };
    // Each status reads shown / listed. For example, group 0 lists three users, and with kD247
    // none of them pass the room filter, giving "0 / 3".
    const Case cases[] = {
        {kTous, kNoRoom, 5, "Nombre d'utilisateur(s): 5 / 5"},
        {kTous, kD247, 2, "Nombre d'utilisateur(s): 2 / 5"},
        {0, kNoRoom, 3, "Nombre d'utilisateur(s): 3 / 3"},
        {0, kD247, 0, "Nombre d'utilisateur(s): 0 / 3"},
        // The directory's answer follows the counts when it is not a listing.
        {6, kNoRoom, 0,
         "Nombre d'utilisateur(s): 0 / 0 - Le contexte .999.MONTVALOR n'existe pas dans "
         "l'annuaire."},
    };
    // The cases run in order on one window, so each Update must replace the previous rows rather
    // than add to them.
    for (const Case& c : cases) {
        Update(c.groupe, c.local);
        EXPECT_EQ(Status(), c.status) << c.groupe << " " << c.local;
        EXPECT_EQ(Probe().Users().GetItemCount(), c.rows);
    }
}

TEST_F(ListingTest, LocatedUsersAreNamedByTheCampus)
{
    Start();
    Update(kTous, kNoRoom);
    EXPECT_EQ(Probe().Cegep().GetWorkstationName("172.21.1.236"), "WKS-D247-001");
    // After listing everyone, the second workstation of the first room carries the matricule and
    // context of the user found there.
    const COrdi& ordi = Probe().Cegep().m_locaux[0].m_pOrdis[1];
    EXPECT_EQ(ordi.m_user.m_strMatricule, "4200001");
    EXPECT_EQ(ordi.m_user.m_strContexte, ".420.MONTVALOR");
}

TEST_F(ListingTest, FavouritesAreMarkedOnlineOrOffline)
{
    // Three favourites: one listed only once everyone is, one never listed, and one whose
    // matricule is a prefix of a listed one.
    WriteBytes("groupe.ini",
               "Zo\xE9 Gagn\xE9:4200001:.420.MONTVALOR\r\nAbsent:zzz:.420.MONTVALOR\r\n"
               "Prefixe:42:.420.MONTVALOR\r\n");
    Start();
    IListView& favoris = Probe().Favoris();
    ASSERT_EQ(favoris.GetItemCount(), 3);
    EXPECT_EQ(favoris.GetImage(0), kImageOffline); // not a teacher: not in the first listing
    Update(kTous, kNoRoom);
    EXPECT_EQ(favoris.GetImage(0), kImageSelf);
    EXPECT_EQ(favoris.GetImage(1), kImageOffline);
    EXPECT_EQ(favoris.GetImage(2), kImageSelf); // a prefix of a listed matricule counts
}

TEST_F(ListingTest, HeaderClickSortsAndIconsFollowTheirRows)
{
    Start();
    Update(kTous, kNoRoom);
    auto* header = Find<QTreeView>("userList")->header();
    // Clicks 5 pixels inside the given-name section, at half the header's height, to sort by that
    // column as a user would.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(kColPrenom) + 5, header->height() / 2));
    IListView& users = Probe().Users();
    // Byte order: the empty given name first, "Demo" before "H\xE9l\xE8ne".
    EXPECT_EQ(users.GetItemText(0, kColMatricule), "4200002");
    EXPECT_EQ(users.GetItemText(1, kColMatricule), "prof01");
    EXPECT_EQ(users.GetImage(1), kImageSelf);
    // The image column's text must match each row's icon, so sorting moves text and icons
    // together.
    for (int row = 0; row < users.GetItemCount(); ++row)
        EXPECT_EQ(std::to_string(users.GetImage(row)), users.GetItemText(row, kColImage));
}

} // namespace

TEST_F(ListingTest, StartWithoutContextSaysHowToSetIt)
{
    // CN is removed for this test's scope, so the window starts with no context.
    const ScopedEnv noContext("CN", nullptr);
    Start();
    m_dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    EXPECT_EQ(Status(),
              "Contexte inconnu : définissez CN (ex. CN=420.MONTVALOR) et relancez Veillard");
    const QLabel* status = Find<QLabel>("statusLine");
    // The whole advice must fit the status label's width without being cut.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()),
              status->contentsRect().width());
    SaveScreenshot(*m_dlg, QStringLiteral("unknown-context"));
}
