/*
 * Tests CUser: which fields decide emptiness, what Clear resets, and the round trip through one
 * list-view row with InsertInList and ReadFromList. MemoryListView stands in for the list control
 * so that cells can be read back.
 */
#include "model/User.h"
#include "MemoryListView.h"

#include <gtest/gtest.h>

namespace {

// Fills every field that the row and the emptiness checks look at, with an image other than the
// default.
CUser Listed()
{
    CUser u;
    u.m_nImage = 3;
    u.m_strMatricule = "jdoe";
    u.m_strNom = "Doe";
    u.m_strPrenom = "John";
    u.m_strNode = "172.21.1.236";
    u.m_strContexte = ".420.MONTVALOR";
    return u;
}

} // namespace

// Context and image do not count towards emptiness. Each of matricule, nom, prenom and node on its
// own makes a user non-empty, which the member-pointer loop checks one field at a time.
TEST(UserTest, EmptinessIgnoresContextAndImage)
{
    CUser u;
    EXPECT_TRUE(u.IsEmpty());
    EXPECT_EQ(u.m_nImage, 2);
    u.m_strContexte = ".420.MONTVALOR";
    u.m_nImage = 3;
    EXPECT_TRUE(u.IsEmpty());
    for (std::string CUser::*field :
         {&CUser::m_strMatricule, &CUser::m_strNom, &CUser::m_strPrenom, &CUser::m_strNode}) {
        CUser v;
        v.*field = "x";
        EXPECT_FALSE(v.IsEmpty());
    }
}

TEST(UserTest, ClearResetsImage)
{
    CUser u = Listed();
    u.Clear();
    EXPECT_TRUE(u.IsEmpty());
    EXPECT_EQ(u.m_nImage, 2);
    EXPECT_TRUE(u.m_strContexte.empty());
}

// InsertInList writes nom and prenom into their own columns, but ReadFromList reads them back
// swapped. Node is not shown in any checked column, yet it comes back intact.
TEST(UserTest, RowRoundTripSwapsNames)
{
    MemoryListView list;
    Listed().InsertInList(list, 0);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetImage(0), 3);
    EXPECT_EQ(list.GetItemData(0), 0);
    EXPECT_EQ(list.GetItemText(0, kColMatricule), "jdoe");
    EXPECT_EQ(list.GetItemText(0, kColPrenom), "John");
    EXPECT_EQ(list.GetItemText(0, kColNom), "Doe");
    EXPECT_EQ(list.GetItemText(0, kColImage), "3");
    EXPECT_EQ(list.GetItemText(0, kColContexte), ".420.MONTVALOR");

    CUser back;
    back.ReadFromList(list, 0);
    EXPECT_EQ(back.m_strNom, "John");
    EXPECT_EQ(back.m_strPrenom, "Doe");
    EXPECT_EQ(back.m_nImage, 3);
    EXPECT_EQ(back.m_strNode, "172.21.1.236");
}

// Reading row 1 of a one-row list, or a row whose image text is not a number, leaves the image at
// the 1 set before.
TEST(UserTest, ReadPastTheEndOrWithoutImageKeepsFields)
{
    MemoryListView list;
    Listed().InsertInList(list, 0);
    CUser u = Listed();
    u.m_nImage = 1;
    u.ReadFromList(list, 1);
    EXPECT_EQ(u.m_nImage, 1);
    list.SetItemText(0, kColImage, "x");
    u.ReadFromList(list, 0);
    EXPECT_EQ(u.m_nImage, 1);
}

// A 300-character name is stored as 255 characters in its cell.
TEST(UserTest, CellsHoldAtMost255Characters)
{
    CUser u = Listed();
    u.m_strNom = std::string(300, 'n');
    MemoryListView list;
    u.InsertInList(list, 0);
    EXPECT_EQ(list.GetItemText(0, kColNom).size(), 255u);
}
