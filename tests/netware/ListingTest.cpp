/*
 * Checks that ListUsers turns the report from the command runner into a Listing. The tests cover
 * the room filter, the mark on the logged-in row, where users are stored among the rooms'
 * workstations, the favourites' icons, the exact command text, and the status when no report or
 * only a utility message comes back. The fixture fills two combos, a two-room CCegep and a
 * five-user report answered by a FakeCommandRunner. Each test sets the combo selections, calls
 * Run, then inspects the returned Listing together with the combos, the model and the runner's
 * recorded commands. The last tests exercise the favourites helpers on their own.
 */
#include "netware/Listing.h"
#include "FakeCommandRunner.h"
#include "MemoryComboBox.h"
#include "MemoryListView.h"
#include "ReportLines.h"
#include "TempDir.h"
#include "model/Cegep.h"
#include "model/Local.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace listtxt;

namespace {

// Passed as request.login: the row with this matricule gets image 3 and every other row image 2,
// as AllRoomsListsEveryConnection checks.
const std::string kLogin = "jdoe";

// Two rooms: room 0 holds 172.21.1.1 and .2, room 1 the IPX workstation 13:A1.
// Five users are connected, two of them in room 0.
class ListingTest : public testing::Test
{
protected:
    // The room combo has ten entries and Run passes GetCount() - 1 = 9 as allRooms, so selecting
    // index 9 ("Tous") lists every room. Indexes 2 to 8 are free slots that tests can fill with
    // SetRoom, as the shared-address test does with room 5.
    ListingTest()
        : m_comboGroupe({"(420) Informatique", "Professeurs", "Tous"}),
          m_comboLocal({"D253", "Biblio", "", "", "", "", "", "", "", "Tous"})
    {
        CLocal d253("D253", "172.21.1", 1);
        d253.SetWorkstation(0, "1", 10, 10);
        d253.SetWorkstation(1, "2", 20, 10);
        m_cegep.SetRoom(0, d253);
        // The workstation "A1" in this room is what the listing later shows as node "13:A1" for
        // the third user.
        CLocal biblio("Biblio", "13", 0);
        biblio.SetWorkstation(0, "A1", 10, 10);
        m_cegep.SetRoom(1, biblio);

        // Blank() closes each user. Users before the Context line carry no context and get the own
        // context; the last two take the PROFESSEURS one. The 10.9.9.x addresses match no room, so
        // those users are counted and listed but stored at no workstation.
        const std::string report = User("jdoe") + Nom("Doe") + Prenom("John") + Adresse() +
                                   Ip("172.21.1.1") + Blank() + User("amartin") + Nom("Martin") +
                                   Adresse() + Ip("172.21.1.2") + Blank() + User("bleduc") +
                                   Nom("Leduc") + Adresse() + Reseau("13") + Noeud("A1") + Blank() +
                                   Context("PROFESSEURS.MONTVALOR") + User("cprof") + Nom("Prof") +
                                   Adresse() + Ip("10.9.9.9") + Blank() + User("dprof") +
                                   Nom("Prof") + Adresse() + Ip("10.9.9.8") + Blank();
        // As written on disk: CR LF line ends.
        m_runner.m_answer = [report](const Command&) { return ToTextMode(report); };

        // One favourite per icon case: "AMAR" is a case-insensitive prefix of a listed matricule
        // (icon 3), "zoe" matches nobody, and the empty one must find nobody either (both icon 4).
        m_favoris = {"AMAR", "zoe", ""};
    }

    // Builds the request from the fixture's current state, so a test only has to change selections
    // before calling it.
    Listing Run(const std::string& ownContext = ".420.MONTVALOR")
    {
        const ListingRequest request{.comboGroupe = m_comboGroupe,
                                     .room = m_comboLocal.GetCurSel(),
                                     .allRooms = m_comboLocal.GetCount() - 1,
                                     .favoris = m_favoris,
                                     .login = kLogin,
                                     .ownContext = ownContext};
        // m_strGroupe is passed as an out value; CommandLinesByteForByte shows it holding the
        // chosen group's text after the run.
        return ListUsers(request, m_cegep, m_strGroupe, m_runner);
    }

    TempDir m_dir;
    MemoryComboBox m_comboGroupe;
    MemoryComboBox m_comboLocal;
    std::vector<std::string> m_favoris;
    CCegep m_cegep;
    // Records each Command in m_commands and answers with m_answer; m_outcome and m_bWriteOutput
    // let tests make the run fail or leave no file.
    FakeCommandRunner m_runner;
    std::string m_strGroupe;
};

// Collects the matricule cell of each row, in listing order, so the tests can compare whole
// orderings at once.
std::vector<std::string> Matricules(const Listing& listing)
{
    std::vector<std::string> matricules;
    for (const ListRow& row : listing.rows)
        matricules.emplace_back(row.cells[kColMatricule]);
    return matricules;
}

TEST_F(ListingTest, AllRoomsListsEveryConnection)
{
    m_comboLocal.SetCurSel(9);
    const Listing r = Run();
    EXPECT_EQ(r.Status(), "Nombre d'utilisateur(s): 5 / 5");
    EXPECT_FALSE(r.unreadable);
    EXPECT_EQ(Matricules(r),
              (std::vector<std::string>{"jdoe", "amartin", "bleduc", "cprof", "dprof"}));
    // Row 0 is the login's own row, hence 3; the other users get 2.
    EXPECT_EQ(r.rows[0].image, 3);
    EXPECT_EQ(r.rows[1].image, 2);
    EXPECT_EQ(r.rows[2].cells[kColNode], "13:A1");
    EXPECT_EQ(r.rows[3].cells[kColContexte], ".PROFESSEURS.MONTVALOR");
    // Own group chosen at the first run, listed in its context.
    EXPECT_EQ(m_comboGroupe.GetCurSel(), 0);
    // The first three users had no Context line in the report, so they appear under the own
    // context passed to Run.
    EXPECT_EQ(r.rows[0].cells[kColContexte], ".420.MONTVALOR");
    // The third user's node matched the Biblio room's only workstation, so the model now records
    // them there.
    EXPECT_EQ(m_cegep.m_locaux[1].Ordis()[0].m_user.m_strMatricule, "bleduc");
    // Icons follow m_favoris order: "AMAR" matches the second listed user, "zoe" and "" match
    // nobody.
    EXPECT_EQ(r.favoriteIcons, (std::vector<int>{3, 4, 4})); // an empty matricule finds nobody
}

TEST_F(ListingTest, RoomFilterShowsOnlyThatRoom)
{
    m_comboLocal.SetCurSel(0);
    const Listing r = Run();
    // Shown / connected: room 0 holds two of the five users.
    EXPECT_EQ(r.Status(), "Nombre d'utilisateur(s): 2 / 5");
    EXPECT_EQ(Matricules(r), (std::vector<std::string>{"jdoe", "amartin"}));
    // Users outside the room are still stored at their workstation.
    EXPECT_EQ(m_cegep.m_locaux[1].Ordis()[0].m_user.m_strMatricule, "bleduc");
}

// The room combo is left at its initial selection, which matches no room, so nothing is shown but
// all five users are still counted.
TEST_F(ListingTest, NoRoomSelectedShowsNobody)
{
    const Listing r = Run();
    EXPECT_EQ(r.Status(), "Nombre d'utilisateur(s): 0 / 5");
    EXPECT_EQ(r.Shown(), 0);
    EXPECT_EQ(r.connected, 5);
    // Even "AMAR" gets 4 here, so favourites are matched only against shown rows, not against
    // every connected user.
    EXPECT_EQ(r.favoriteIcons, (std::vector<int>{4, 4, 4}));
}

// A room that shares an address with an earlier room still shows its user,
// who is stored at the earlier room's workstation only.
TEST_F(ListingTest, SharedAddressStoredAtTheFirstRoomAndShownInBoth)
{
    // Prefix 172.21.1 plus workstation "2" repeats room 0's second address, 172.21.1.2.
    CLocal copy("Copie", "172.21.1", 0);
    copy.SetWorkstation(0, "2", 10, 10);
    m_cegep.SetRoom(5, copy);
    m_comboLocal.SetCurSel(5);
    EXPECT_EQ(Matricules(Run()), std::vector<std::string>{"amartin"});
    EXPECT_EQ(m_cegep.m_locaux[0].Ordis()[1].m_user.m_strMatricule, "amartin");
    // The user found at the shared address is not copied into the later room's workstation.
    EXPECT_TRUE(m_cegep.m_locaux[5].Ordis()[0].m_user.IsEmpty());
}

// Two runs with different groups; each issues one command, and the texts are compared byte for
// byte, including the non-ASCII bytes and the doubled space before /s.
TEST_F(ListingTest, CommandLinesByteForByte)
{
    m_comboLocal.SetCurSel(9);
    m_comboGroupe.SetCurSel(1);
    Run();
    m_comboGroupe.SetCurSel(2);
    Run();
    ASSERT_EQ(m_runner.m_commands.size(), 2u);
    // A specific group lists its context with /co only.
    EXPECT_EQ(m_runner.m_commands[0].text,
              "f:\\public\\nlist.exe user show \"Pr\xE9nom\" \"Nom de famille\" \"Adresse de "
              "r\xE9seau\" /a /co \".PROFESSEURS.MONTVALOR\" > list.txt");
    // "Tous" adds /s, a subtree search from the root context, instead.
    EXPECT_EQ(m_runner.m_commands[1].text,
              "f:\\public\\nlist.exe user show \"Pr\xE9nom\" \"Nom de famille\" \"Adresse de "
              "r\xE9seau\" /a  /s /co \".montvalor\" > list.txt");
    EXPECT_EQ(m_strGroupe, "Tous");
}

// A run that leaves no report to read lists nobody and says why, at once and
// after the counts; an earlier list.txt never passes for this run's.
TEST_F(ListingTest, NoReportGivesAnEmptyListingThatSaysWhy)
{
    // One failing run: what the runner reports, whether it still writes list.txt, and the reason
    // expected after the counts.
    struct Case
    {
        RunOutcome outcome;
        bool output;
        std::string why;
    };
    const Case cases[] = {
        {RunOutcome::Ran, false, "Erreur d'ouverture !"},
        {RunOutcome::NoOutputFile, true,
         "list.txt n'a pas pu \xEAtre cr\xE9\xE9 : f:\\public\\nlist.exe n'a pas \xE9t\xE9 "
         "lanc\xE9."},
        {RunOutcome::TimedOut, true,
         "f:\\public\\nlist.exe n'a pas r\xE9pondu en 30 s et a \xE9t\xE9 arr\xEAt\xE9."},
        {RunOutcome::FolderBusy, true,
         "f:\\public\\nlist.exe n'a pas \xE9t\xE9 lanc\xE9 : une autre copie de Veillard utilise "
         "ce dossier."},
    };
    m_comboLocal.SetCurSel(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        m_runner.m_outcome = RunOutcome::Ran;
        m_runner.m_bWriteOutput = true;
        // A successful run first leaves a valid list.txt, so the failing run passes only if that
        // file is not read again.
        Run(); // leaves a list.txt of five users
        m_runner.m_outcome = c.outcome;
        m_runner.m_bWriteOutput = c.output;
        const Listing r = Run();
        // Only a run that claims success yet writes no file is flagged unreadable; the other
        // outcomes explain themselves.
        EXPECT_EQ(r.unreadable, c.outcome == RunOutcome::Ran);
        // Counts drop to 0 / 0 and the reason follows " - ".
        EXPECT_EQ(r.Status(), "Nombre d'utilisateur(s): 0 / 0 - " + c.why);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.favoriteIcons, (std::vector<int>{4, 4, 4}));
    }
}

// A report that holds no listing at all is a message from the utility: its
// first line follows the counts. A listing that finds nobody is just empty.
TEST_F(ListingTest, MessageInsteadOfAListingFollowsTheCounts)
{
    struct Case
    {
        std::string report;
        std::string status;
    };
    // Cases one and two show the utility's message taking the first non-blank line, converted
    // rather than copied (byte 0x82 in the report becomes 0xE9 in the status). The other four are
    // listings that find nobody: a context header with no users, a lone user line, an empty file
    // and blank lines only, and none of them adds text after the counts.
    const Case cases[] = {
        {"Le contexte .999.MONTVALOR n'existe pas dans l'annuaire.\r\n",
         "Nombre d'utilisateur(s): 0 / 0 - Le contexte .999.MONTVALOR n'existe pas dans "
         "l'annuaire."},
        {"\r\n  \r\nProgramme introuvable : f:\\public\\nlist.exe (cherch\x82 dans "
         "/x)\r\nsuite\r\n",
         "Nombre d'utilisateur(s): 0 / 0 - Programme introuvable : f:\\public\\nlist.exe "
         "(cherch\xE9 dans /x)"},
        {"Contexte actuel : 999.MONTVALOR\r\n\r\nAucun utilisateur trouv\x82.\r\n",
         "Nombre d'utilisateur(s): 0 / 0"},
        {"Utilisateur: seul\r\n", "Nombre d'utilisateur(s): 0 / 0"},
        {"", "Nombre d'utilisateur(s): 0 / 0"},
        {"\r\n\r\n", "Nombre d'utilisateur(s): 0 / 0"},
    };
    m_comboLocal.SetCurSel(9);
    for (const Case& c : cases) {
        // Captures c by reference, which is valid because cases outlives every Run in the loop.
        m_runner.m_answer = [&c](const Command&) { return c.report; };
        EXPECT_EQ(Run().Status(), c.status) << c.report;
    }
}

struct FavouriteCase
{
    const char* name;
    const char* favourite;
    int icon;
};

class FavouriteIcons : public testing::TestWithParam<FavouriteCase>
{
};

// A favourite is online when its matricule begins a listed matricule, in any case.
TEST_P(FavouriteIcons, PrefixOfAListedMatriculeIgnoringCase)
{
    // One plain matricule and one with non-ASCII letters, so case folding is checked on accented
    // bytes too.
    const std::vector<ListRow> rows = {{{"4200001"}, 2, 0}, {{"H\xE9L\xE8ne"}, 2, 1}};
    EXPECT_EQ(RefreshFavouriteIcons({GetParam().favourite}, rows),
              std::vector<int>{GetParam().icon});
}

// Exact and prefix matches give 3; a favourite longer than the listed matricule, or differing in
// its last digit, gives 4.
const FavouriteCase kFavouriteCases[] = {
    {"Exact", "4200001", 3},   {"Prefix", "42000", 3},  {"Accents", "h\xC9l\xC8NE", 3},
    {"Longer", "42000011", 4}, {"Other", "4200002", 4},
};

// The case name becomes the test-name suffix, so failures say which case broke.
INSTANTIATE_TEST_SUITE_P(Listing, FavouriteIcons, testing::ValuesIn(kFavouriteCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ListingFavourites, MatriculesReadAndIconsWrittenByRow)
{
    MemoryListView favoris;
    for (const char* matricule : {"a1", "b2"}) {
        // Column 0 holds a name and column 1 the matricule, which FavoriteMatricules reads back.
        const int row = favoris.InsertItem(favoris.GetItemCount(), "Nom", 2, 0);
        favoris.SetItemText(row, 1, matricule);
    }
    EXPECT_EQ(FavoriteMatricules(favoris), (std::vector<std::string>{"a1", "b2"}));
    // Icons are written in row order: the first value goes to row 0.
    SetFavoriteIcons(favoris, {4, 3});
    EXPECT_EQ(favoris.GetImage(0), 4);
    EXPECT_EQ(favoris.GetImage(1), 3);
}

TEST_F(ListingTest, UnknownOwnContextSaysHowToSetIt)
{
    // No CN: the own context is "." until the user picks a group.
    m_comboLocal.SetCurSel(9);
    // With own context "." the status carries instructions instead of counts.
    EXPECT_EQ(Run(".").Status(), "Contexte inconnu : d\xE9"
                                 "finissez CN (ex. CN=420.MONTVALOR) et relancez Veillard");
    ASSERT_EQ(m_runner.m_commands.size(), 1u);
    // The command still ran with "." as its context.
    EXPECT_NE(m_runner.m_commands[0].text.find("/co \".\" > list.txt"), std::string::npos);
    // A group picked afterwards lists as usual.
    EXPECT_EQ(Run(".").Status(), "Nombre d'utilisateur(s): 5 / 5");
}

} // namespace
