/*
 * Exercises the favourites list. AddFavoris copies the selected rows of a user list into it as
 * name, matricule and context columns, EndLabelEditFavoris renames one row and RemoveFavoris
 * deletes the selected rows. SaveFavoris and LoadFavoris write and read groupe.ini, named relative
 * to the working directory, as one name:matricule:context line per row ending in CR LF. Edits only
 * change the list in memory; nothing reaches the file until a save. Each fixture test gets its own
 * TempDir and an empty favourites list.
 */
#include "netware/Favoris.h"
#include "MemoryListView.h"
#include "TempDir.h"
#include "model/User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One favourite as its three text columns; defaulted equality lets whole lists be compared at
// once.
struct Fav
{
    std::string nom;
    std::string matricule;
    std::string contexte;
    bool operator==(const Fav&) const = default;
};

// GoogleTest finds this overload by argument lookup and uses it to print rows in failure messages.
void PrintTo(const Fav& f, std::ostream* os)
{
    *os << '{' << f.nom << '|' << f.matricule << '|' << f.contexte << '}';
}

// Reads only the three text columns, in row order; images and item data are checked separately.
std::vector<Fav> Rows(const MemoryListView& list)
{
    std::vector<Fav> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        rows.push_back({list.GetItemText(row, kFavorisColNom),
                        list.GetItemText(row, kFavorisColMatricule),
                        list.GetItemText(row, kFavorisColContexte)});
    }
    return rows;
}

// A user list as the listing fills it.
MemoryListView Users(const std::vector<CUser>& users)
{
    MemoryListView list;
    for (const CUser& user : users)
        user.InsertInList(list, list.GetItemCount());
    return list;
}

// The node is the same for every user and does not appear among the favourites columns.
CUser Listed(std::string matricule, std::string nom, std::string prenom, std::string contexte)
{
    CUser user;
    user.m_strMatricule = std::move(matricule);
    user.m_strNom = std::move(nom);
    user.m_strPrenom = std::move(prenom);
    user.m_strNode = "172.21.1.10";
    user.m_strContexte = std::move(contexte);
    return user;
}

class FavorisTest : public ::testing::Test
{
protected:
    TempDir m_dir;
    MemoryListView m_favoris;
};

} // namespace

TEST_F(FavorisTest, SaveWritesLinesThatLoadBackAsWritten)
{
    MemoryListView users = Users({Listed("jvuvurezu", "Vuvurezu", "Radi", ".420.MONTVALOR"),
                                  Listed("hcote", "C\xF4t\xE9", "H\xE9l\xE8ne", ".241.MONTVALOR"),
                                  Listed("", "Roy", "Marie", ".999.MONTVALOR")});
    for (int row : {0, 1, 2})
        users.Select(row);
    // A user with an empty matricule is refused and reported as a dot, the matricule and the
    // context, here ..999.MONTVALOR. The other two users are appended as given name, then surname.
    EXPECT_EQ(AddFavoris(m_favoris, users), std::vector<std::string>{"..999.MONTVALOR"});
    users.SelectOnly(0);
    // Adding the first user again makes a second row, since duplicates are kept.
    AddFavoris(m_favoris, users);
    // The new label contains a colon. The save keeps it, and the load restores it because lines
    // are split at their last two colons.
    EndLabelEditFavoris(m_favoris, 0, "Radi: Vuvurezu");

    ASSERT_EQ(SaveFavoris(m_favoris), SaveResult::Saved);
    // Names are written in the same Windows-1252 bytes the user list holds, in list order.
    EXPECT_EQ(ReadBytes("groupe.ini"), "Radi: Vuvurezu:jvuvurezu:.420.MONTVALOR\r\n"
                                       "H\xE9l\xE8ne C\xF4t\xE9:hcote:.241.MONTVALOR\r\n"
                                       "Radi Vuvurezu:jvuvurezu:.420.MONTVALOR\r\n");

    MemoryListView loaded;
    LoadFavoris(loaded);
    EXPECT_EQ(Rows(loaded), Rows(m_favoris));
    // Rows read from the file carry the loaded image, unlike the added image given to rows made by
    // AddFavoris.
    for (int row = 0; row < loaded.GetItemCount(); ++row)
        EXPECT_EQ(loaded.GetImage(row), kFavorisImageLoaded);
}

TEST_F(FavorisTest, EmptyListSavesEmptyFile)
{
    // A save truncates an existing file, so an empty list leaves the file empty rather than
    // untouched.
    WriteBytes("groupe.ini", "a:b:c\r\n");
    ASSERT_EQ(SaveFavoris(m_favoris), SaveResult::Saved);
    EXPECT_EQ(ReadBytes("groupe.ini"), "");
    LoadFavoris(m_favoris);
    EXPECT_EQ(m_favoris.GetItemCount(), 0);
}

// What follows the second-to-last colon splits into matricule and context, so names may hold
// colons. A line is skipped when its matricule is empty or it has fewer than two colons, but an
// empty name is kept, as with :m:.c. Text after the last line break is never used, a 300-character
// line loads whole, and a bare LF ends a line just as CR LF does.
TEST_F(FavorisTest, LoadReadsEachLineByItsLastTwoColons)
{
    const std::string longName(300, 'x');
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<Fav> expected;
    } cases[] = {
        {"plain line",
         "Radi Vuvurezu:jvuvurezu:.420.MONTVALOR\r\n",
         {{"Radi Vuvurezu", "jvuvurezu", ".420.MONTVALOR"}}},
        {"colon in the name",
         "Radi: Vuvurezu:jvuvurezu:.420.MONTVALOR\r\n",
         {{"Radi: Vuvurezu", "jvuvurezu", ".420.MONTVALOR"}}},
        {"empty matricule skipped",
         "Marie Roy::.999.MONTVALOR\r\n::.999.MONTVALOR\r\n:m:.c\r\n",
         {{"", "m", ".c"}}},
        {"fewer than two colons skipped",
         "sans champs\r\n\r\n:\r\nun:deux\r\na:b:c\r\n",
         {{"a", "b", "c"}}},
        {"text after the last line break unused", "a:b:c\r\nd:e:f", {{"a", "b", "c"}}},
        {"line longer than one read",
         longName + ":m:.c\r\na:b:c\r\n",
         {{longName, "m", ".c"}, {"a", "b", "c"}}},
        {"bare line feeds", "a:b:c\nd:e:f\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("groupe.ini", c.bytes);
        MemoryListView favoris;
        LoadFavoris(favoris);
        EXPECT_EQ(Rows(favoris), c.expected);
    }
}

TEST_F(FavorisTest, MissingFileLoadsNothing)
{
    LoadFavoris(m_favoris);
    EXPECT_EQ(m_favoris.GetItemCount(), 0);
}

TEST_F(FavorisTest, AddAppendsSelectedUsersGivenNameFirst)
{
    MemoryListView users =
        Users({Listed("a1", "Alpha", "Ann", ".1"), Listed("b2", "Bravo", "Bob", ".2"),
               Listed("c3", "Charlie", "Cid", ".3")});
    // With nothing selected, nothing is added.
    AddFavoris(m_favoris, users);
    EXPECT_EQ(m_favoris.GetItemCount(), 0);

    users.Select(2);
    users.Select(0);
    // Rows 2 and then 0 were selected, yet the favourites follow the user list's row order.
    AddFavoris(m_favoris, users);
    EXPECT_EQ(Rows(m_favoris),
              (std::vector<Fav>{{"Ann Alpha", "a1", ".1"}, {"Cid Charlie", "c3", ".3"}}));
    EXPECT_EQ(m_favoris.GetImage(1), kFavorisImageAdded);
    // The item data is 2, the row of the user list this favourite came from.
    EXPECT_EQ(m_favoris.GetItemData(1), 2);
}

// A colon in the matricule or the context is refused, and so is a tab, NUL or CR in either.
// Refusals are reported with each control character shown as '?'. Control characters in the
// surname or given name are not refused; each becomes a space, so the sixth user becomes Fay  Fox
// trot.
TEST_F(FavorisTest, AddRefusesWhatGroupeIniCouldNotGiveBack)
{
    // Built with an explicit length so the NUL stays inside the string.
    const std::string withNul("a\0b", 3);
    MemoryListView users =
        Users({Listed("a:b", "Alpha", "Ann", ".1"), Listed("b2", "Bravo", "Bob", ".2:x"),
               Listed("c\tc", "Charlie", "Cid", ".3"), Listed(withNul, "Delta", "Dan", ".4"),
               Listed("e5", "Echo", "Eve", ".5\r"), Listed("f6", "Fox\ttrot", "Fay\n", ".6")});
    for (int row = 0; row < users.GetItemCount(); ++row)
        users.Select(row);

    const std::vector<std::string> refused = AddFavoris(m_favoris, users);

    EXPECT_EQ(refused,
              (std::vector<std::string>{".a:b.1", ".b2.2:x", ".c?c.3", ".a?b.4", ".e5.5?"}));
    // Names go on one line.
    EXPECT_EQ(Rows(m_favoris), (std::vector<Fav>{{"Fay  Fox trot", "f6", ".6"}}));
    // The status puts a fixed French message first, then the refused entries joined by a comma and
    // a space.
    EXPECT_EQ(
        RefusedFavorisStatus({".a:b.1", ".b2.2:x"}),
        "Pas ajout\xE9 aux favoris (matricule vide, \xAB : \xBB ou caract\xE8re de contr\xF4le) : "
        ".a:b.1, .b2.2:x");
    ASSERT_EQ(SaveFavoris(m_favoris), SaveResult::Saved);
    MemoryListView loaded;
    LoadFavoris(loaded);
    // Whatever was accepted survives a save and a load unchanged.
    EXPECT_EQ(Rows(loaded), Rows(m_favoris));
}

TEST_F(FavorisTest, RemoveDeletesEverySelectedFavourite)
{
    for (const char* nom : {"a", "b", "c", "d", "e"})
        m_favoris.InsertItem(m_favoris.GetItemCount(), nom, kFavorisImageLoaded, 0);
    // Without a selection, no row is removed.
    RemoveFavoris(m_favoris);
    EXPECT_EQ(m_favoris.GetItemCount(), 5);

    for (int row : {0, 2, 4})
        m_favoris.Select(row);
    // Rows 0, 2 and 4 all go, although each deletion shifts the rows after it.
    RemoveFavoris(m_favoris);
    EXPECT_EQ(Rows(m_favoris), (std::vector<Fav>{{"b", "", ""}, {"d", "", ""}}));
}

TEST_F(FavorisTest, LabelEditChangesOnlyTheLabel)
{
    m_favoris.InsertItem(0, "Radi Vuvurezu", kFavorisImageLoaded, 0);
    m_favoris.SetItemText(0, kFavorisColMatricule, "jvuvurezu");
    m_favoris.SetItemText(0, kFavorisColContexte, ".420.MONTVALOR");

    // A null label, as from a cancelled edit, and a row past the end both leave the list as it
    // was.
    EndLabelEditFavoris(m_favoris, 0, std::nullopt);
    EndLabelEditFavoris(m_favoris, 1, "hors liste");
    EXPECT_EQ(Rows(m_favoris),
              (std::vector<Fav>{{"Radi Vuvurezu", "jvuvurezu", ".420.MONTVALOR"}}));

    EndLabelEditFavoris(m_favoris, 0, "Radi");
    EXPECT_EQ(Rows(m_favoris), (std::vector<Fav>{{"Radi", "jvuvurezu", ".420.MONTVALOR"}}));
    // Editing never saves: the file is still absent.
    EXPECT_FALSE(std::filesystem::exists("groupe.ini"));
}

// Each CR, LF or tab typed into a label becomes one space, so a CR LF gives two spaces. A colon
// with spaces around it is kept, and the stored label reads back the same.
TEST_F(FavorisTest, EditedLabelStaysOnOneLineThroughTheFile)
{
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Chef\nAdjoint", "Chef Adjoint"},
        {"Chef\r\nAdjoint", "Chef  Adjoint"},
        {"\tChef\r", " Chef "},
        {"Chef : Adjoint", "Chef : Adjoint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MemoryListView favoris;
        favoris.InsertItem(0, "avant", kFavorisImageLoaded, 0);
        favoris.SetItemText(0, kFavorisColMatricule, "jvuvurezu");
        favoris.SetItemText(0, kFavorisColContexte, ".420.MONTVALOR");
        EndLabelEditFavoris(favoris, 0, std::string(c.typed));
        ASSERT_EQ(SaveFavoris(favoris), SaveResult::Saved);
        MemoryListView loaded;
        LoadFavoris(loaded);
        EXPECT_EQ(Rows(loaded), (std::vector<Fav>{{c.stored, "jvuvurezu", ".420.MONTVALOR"}}));
    }
}
