#include "Cegep.h"
#include "FakeCommandRunner.h"
#include "Listing.h"
#include "Local.h"
#include "MemoryComboBox.h"
#include "MemoryListView.h"
#include "ReportLines.h"
#include "TempDir.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace report;

namespace {

const std::string kLogin = "jdoe";

// Two rooms: room 0 holds 172.21.1.1 and .2, room 1 the IPX workstation 13:A1.
// Five users are connected, two of them in room 0.
class ListingTest : public testing::Test
{
protected:
    ListingTest()
        : m_comboGroupe({"(420) Informatique", "Professeurs", "Tous"}),
          m_comboLocal({"D253", "Biblio", "", "", "", "", "", "", "", "Tous"})
    {
        CLocal d253("D253", "172.21.1", 1);
        d253.SetWorkstation(0, "1", 10, 10);
        d253.SetWorkstation(1, "2", 20, 10);
        m_cegep.SetRoom(0, d253);
        CLocal biblio("Biblio", "13", 0);
        biblio.SetWorkstation(0, "A1", 10, 10);
        m_cegep.SetRoom(1, biblio);

        const std::string report =
            User("jdoe") + Nom("Doe") + Prenom("John") + Adresse() + Ip("172.21.1.1") + Blank() +
            User("amartin") + Nom("Martin") + Adresse() + Ip("172.21.1.2") + Blank() +
            User("bleduc") + Nom("Leduc") + Adresse() + Reseau("13") + Noeud("A1") + Blank() +
            Context("PROFESSEURS.MONTVALOR") + User("cprof") + Nom("Prof") + Adresse() +
            Ip("10.9.9.9") + Blank() + User("dprof") + Nom("Prof") + Adresse() + Ip("10.9.9.8") +
            Blank();
        // As written on disk: CR LF line ends.
        m_runner.m_answer = [report](const Command&) { return ToTextMode(report); };

        m_favoris.InsertItem(0, "Anne", 0, 0);
        m_favoris.SetItemText(0, 1, "AMAR");
        m_favoris.InsertItem(1, "Zoe", 0, 1);
        m_favoris.SetItemText(1, 1, "zoe");
    }

    ListingResult Run(const std::string& ownContext = ".420.MONTVALOR")
    {
        const ListingWidgets w{m_users, m_favoris, m_comboGroupe, m_comboLocal};
        return ListUsers(w, m_cegep, kLogin, ownContext, m_strGroupe, m_runner,
                         [this](const std::string& s) { m_statuses.push_back(s); });
    }

    TempDir m_dir;
    MemoryComboBox m_comboGroupe;
    MemoryComboBox m_comboLocal;
    MemoryListView m_users;
    MemoryListView m_favoris;
    CCegep m_cegep;
    FakeCommandRunner m_runner;
    std::string m_strGroupe;
    std::vector<std::string> m_statuses;
};

TEST_F(ListingTest, AllRoomsListsEveryConnection)
{
    m_comboLocal.SetCurSel(9);
    const ListingResult r = Run();
    EXPECT_EQ(r.status, "Nombre d'utilisateur(s): 5 / 5");
    EXPECT_TRUE(m_statuses.empty());
    ASSERT_EQ(m_users.GetItemCount(), 5);
    EXPECT_EQ(m_users.GetImage(0), 3);
    EXPECT_EQ(m_users.GetImage(1), 2);
    EXPECT_EQ(m_users.GetItemText(2, kColNode), "13:A1");
    EXPECT_EQ(m_users.GetItemText(3, kColContexte), ".PROFESSEURS.MONTVALOR");
    EXPECT_EQ(m_users.GetItemData(4), 4);
    // Own group chosen at the first run, listed in its context.
    EXPECT_EQ(m_comboGroupe.GetCurSel(), 0);
    EXPECT_EQ(m_users.GetItemText(0, kColContexte), ".420.MONTVALOR");
    EXPECT_EQ(m_cegep.m_locaux[1].Ordis()[0].m_user.m_strMatricule, "bleduc");
    EXPECT_EQ(m_favoris.GetImage(0), 3);
    EXPECT_EQ(m_favoris.GetImage(1), 4);
}

TEST_F(ListingTest, RoomFilterShowsOnlyThatRoom)
{
    m_comboLocal.SetCurSel(0);
    EXPECT_EQ(Run().status, "Nombre d'utilisateur(s): 2 / 5");
    ASSERT_EQ(m_users.GetItemCount(), 2);
    EXPECT_EQ(m_users.GetItemText(1, kColMatricule), "amartin");
    // Users outside the room are still stored at their workstation.
    EXPECT_EQ(m_cegep.m_locaux[1].Ordis()[0].m_user.m_strMatricule, "bleduc");
}

TEST_F(ListingTest, NoRoomSelectedShowsNobody)
{
    const ListingResult r = Run();
    EXPECT_EQ(r.status, "Nombre d'utilisateur(s): 0 / 5");
    EXPECT_EQ(r.shown, 0);
    EXPECT_EQ(r.connected, 5);
    EXPECT_EQ(m_users.GetItemCount(), 0);
    EXPECT_EQ(m_favoris.GetImage(0), 4);
}

TEST_F(ListingTest, CommandLinesByteForByte)
{
    m_comboLocal.SetCurSel(9);
    m_comboGroupe.SetCurSel(1);
    Run();
    m_comboGroupe.SetCurSel(2);
    m_users.DeleteAllItems();
    Run();
    ASSERT_EQ(m_runner.m_commands.size(), 2u);
    EXPECT_EQ(m_runner.m_commands[0].text,
              "f:\\public\\nlist.exe user show \"Pr\xE9nom\" \"Nom de famille\" \"Adresse de "
              "r\xE9seau\" /a /co \".PROFESSEURS.MONTVALOR\" > list.txt");
    EXPECT_EQ(m_runner.m_commands[1].text,
              "f:\\public\\nlist.exe user show \"Pr\xE9nom\" \"Nom de famille\" \"Adresse de "
              "r\xE9seau\" /a  /s /co \".montvalor\" > list.txt");
    EXPECT_EQ(m_strGroupe, "Tous");
}

TEST_F(ListingTest, MissingListFileReportsErrorThenEmptyListing)
{
    m_comboLocal.SetCurSel(9);
    Run(); // leaves a list.txt that must not pass for the next listing
    m_statuses.clear();
    m_runner.m_bWriteOutput = false;
    EXPECT_EQ(Run().status, "Nombre d'utilisateur(s): 0 / 0");
    EXPECT_EQ(m_statuses, std::vector<std::string>{"Erreur d'ouverture !"});
    EXPECT_EQ(m_favoris.GetImage(1), 4);
}

} // namespace

TEST_F(ListingTest, UnknownOwnContextSaysHowToSetIt)
{
    // No CN: the own context is "." until the user picks a group.
    m_comboLocal.SetCurSel(9);
    EXPECT_EQ(Run(".").status,
              "Contexte inconnu : d\xE9" "finissez CN (ex. CN=420.MONTVALOR) et relancez Veillard");
    ASSERT_EQ(m_runner.m_commands.size(), 1u);
    EXPECT_NE(m_runner.m_commands[0].text.find("/co \".\" > list.txt"), std::string::npos);
    // A group picked afterwards lists as usual.
    m_users.DeleteAllItems();
    EXPECT_EQ(Run(".").status, "Nombre d'utilisateur(s): 5 / 5");
}
