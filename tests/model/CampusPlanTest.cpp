/*
 * Checks that BuildCampusPlan fills a CCegep and a combo box with a fixed site plan.
 * kExpectedRooms gives each room's name, network and last workstation index, and kExpectedOrdis
 * lists every workstation that has a host or a position. Any index up to a room's last that the
 * table leaves out must be empty, unplaced and on the room's network. The fixture builds the plan
 * afresh in SetUp before each test. The other tests check how addresses are named, that addresses
 * and positions are distinct, the filter's items and selection, and that a rebuild clears users
 * and marks.
 */
#include "model/CampusPlan.h"

#include "MemoryComboBox.h"
#include "model/Cegep.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// One room as the plan must build it. `last` is the highest workstation index; it is compared with
// m_nDernier and used as an inclusive bound.
struct ExpectedRoom
{
    const char* name;
    const char* network;
    unsigned last;
};

// Indexed by room number in m_locaux order, which is also the order of the filter's items.
const ExpectedRoom kExpectedRooms[NB_LOCAUX] = {
    {"C246", "172.19.11", 25}, {"C254", "172.21.1", 12}, {"D247", "172.21.1", 25},
    {"D341", "172.19.11", 25}, {"A312", "20523712", 24}, {"D125", "205237111", 12},
    {"D319", "13", 22},        {"D253", "172.21.1", 23}, {"Biblio", "172.21.1", 27},
};

// Every workstation with a host or a position; all others are empty and unplaced.
// An empty network means the room's.
struct ExpectedOrdi
{
    // No row uses index 0, so the final sweep expects workstation 0 of every room to be empty and
    // unplaced.
    unsigned room;
    unsigned index;
    const char* host;
    int x;
    int y;
    // Defaults to "" so most rows leave it out. A value here overrides the room's network for that
    // one workstation, as with room 0, index 25.
    const char* network = "";
};

// Rows at position 0,0 have a host but no place on the plan. Rows with an empty host, as in room
// 8, have a place but no host. Each (room, index) pair may appear only once.
const ExpectedOrdi kExpectedOrdis[] = {
    {0, 1, "44", 25, 250},
    {0, 2, "149", 75, 250},
    {0, 3, "55", 125, 250},
    {0, 4, "95", 175, 250},
    {0, 5, "106", 225, 250},
    {0, 6, "148", 275, 250},
    {0, 7, "67", 300, 175},
    {0, 8, "75", 250, 175},
    {0, 9, "49", 200, 175},
    {0, 10, "48", 150, 175},
    {0, 11, "54", 100, 175},
    {0, 12, "22", 50, 175},
    {0, 13, "203", 50, 125},
    {0, 14, "234", 100, 125},
    {0, 15, "93", 150, 125},
    {0, 16, "19", 200, 125},
    {0, 17, "154", 250, 125},
    {0, 18, "164", 300, 125},
    {0, 19, "34", 275, 50},
    {0, 20, "182", 225, 50},
    {0, 21, "180", 175, 50},
    {0, 22, "233", 125, 50},
    {0, 23, "210", 75, 50},
    {0, 24, "45", 25, 50},
    {0, 25, "25", 350, 150, "172.19.246"},
    {1, 1, "250", 225, 25},
    {1, 2, "190", 275, 25},
    {1, 4, "20", 175, 25},
    {1, 5, "112", 330, 75},
    {1, 6, "215", 330, 125},
    {1, 7, "194", 330, 175},
    {1, 8, "197", 330, 225},
    {1, 9, "135", 25, 210},
    {1, 10, "151", 125, 25},
    {1, 11, "41", 75, 150, "172.21.2"},
    {1, 12, "89", 75, 200},
    {2, 1, "236", 75, 275},
    {2, 2, "227", 125, 275},
    {2, 3, "230", 175, 275},
    {2, 4, "66", 225, 225},
    {2, 5, "58", 175, 225, "172.21.2"},
    {2, 6, "67", 125, 225, "172.21.2"},
    {2, 7, "11", 75, 225},
    {2, 8, "5", 75, 150},
    {2, 9, "26", 125, 150, "172.21.2"},
    {2, 10, "60", 175, 150, "172.21.2"},
    {2, 11, "139", 225, 150},
    {2, 12, "28", 275, 150},
    {2, 13, "140", 275, 100},
    {2, 14, "205", 225, 100},
    {2, 15, "245", 175, 100},
    {2, 16, "108", 125, 100},
    {2, 17, "196", 75, 100},
    {2, 18, "107", 75, 25},
    {2, 19, "96", 125, 25},
    {2, 20, "202", 175, 25},
    {2, 21, "167", 225, 25},
    {2, 22, "63", 275, 25},
    {2, 23, "110", 325, 25},
    {2, 24, "217", 375, 25},
    {2, 25, "235", 25, 125},
    {3, 1, "242", 375, 50},
    {3, 2, "129", 325, 50},
    {3, 3, "178", 275, 50},
    {3, 4, "92", 225, 50},
    {3, 5, "195", 175, 50},
    {3, 6, "230", 125, 50},
    {3, 7, "151", 75, 50},
    {3, 8, "61", 75, 100},
    {3, 9, "15", 125, 100},
    {3, 10, "207", 175, 100},
    {3, 11, "165", 225, 100},
    {3, 12, "150", 275, 100},
    {3, 13, "147", 325, 100},
    {3, 14, "200", 375, 100},
    {3, 15, "144", 475, 175},
    {3, 16, "219", 425, 175},
    {3, 17, "222", 375, 175},
    {3, 18, "88", 325, 175},
    {3, 19, "26", 275, 175},
    {3, 20, "218", 225, 175},
    {3, 21, "205", 175, 175},
    {3, 22, "229", 125, 175},
    {3, 23, "43", 75, 175},
    {3, 24, "143", 25, 175},
    {3, 25, "12", 20, 75},
    {4, 1, "50047C4522", 0, 0},
    {4, 2, "50047C449E", 0, 0},
    {4, 3, "50047C4511", 0, 0},
    {4, 4, "50047C44F6", 0, 0},
    {4, 5, "50047C44E3", 0, 0},
    {4, 6, "50047C44E0", 0, 0},
    {4, 7, "50047C4510", 0, 0},
    {4, 8, "50047C44F4", 0, 0},
    {4, 9, "50047C4520", 0, 0},
    {4, 10, "50047B00C9", 0, 0},
    {4, 11, "50047C4515", 0, 0},
    {4, 12, "50047C450F", 0, 0},
    {4, 13, "50047C451E", 0, 0},
    {4, 14, "50047C4496", 0, 0},
    {4, 15, "50047B00CA", 0, 0},
    {4, 16, "50047C450C", 0, 0},
    {4, 17, "50047C4521", 0, 0},
    {4, 18, "50047C44AA", 0, 0},
    {4, 19, "50047C2D70", 0, 0},
    {4, 20, "50047C44F5", 0, 0},
    {4, 21, "50047C2D87", 0, 0},
    {4, 22, "50047C451F", 0, 0},
    {4, 23, "50047C44CE", 0, 0},
    {4, 24, "50047C4517", 0, 0},
    {5, 1, "5004746CD3", 0, 0},
    {5, 2, "5004109137", 0, 0},
    {5, 3, "5004107CE8", 0, 0},
    {5, 4, "5004109445", 0, 0},
    {5, 5, "500410943E", 0, 0},
    {5, 6, "50041094E7", 0, 0},
    {5, 7, "104B6294A8", 0, 0},
    {5, 8, "104B6294C7", 0, 0},
    {5, 9, "105A1D91A4", 0, 0},
    {5, 10, "104B63E705", 0, 0},
    {5, 11, "104B732704", 0, 0},
    {5, 12, "104B62948D", 0, 0},
    {6, 1, "50047C4498", 0, 0},
    {6, 2, "50047B0000", 0, 0},
    {6, 3, "50047C4487", 0, 0},
    {6, 4, "50047C449C", 0, 0},
    {6, 5, "50047C44FD", 0, 0},
    {6, 6, "50047C2DAB", 0, 0},
    {6, 7, "50047C44FA", 0, 0},
    {6, 8, "50047C44FB", 0, 0},
    {6, 9, "50047AFFFF", 0, 0},
    {6, 10, "50047C44A5", 0, 0},
    {6, 11, "50047C44F7", 0, 0},
    {6, 12, "50047C2D95", 0, 0},
    {6, 13, "50047C2DA9", 0, 0},
    {6, 14, "50047C44E4", 0, 0},
    {6, 15, "50047B00FA", 0, 0},
    {6, 16, "50047B0002", 0, 0},
    {6, 17, "50047C44E2", 0, 0},
    {6, 18, "50047AFFE3", 0, 0},
    {6, 19, "50047C44F9", 0, 0},
    {6, 20, "50047C2DB0", 0, 0},
    {6, 21, "50047C44B6", 0, 0},
    {6, 22, "5003447C4044", 0, 0},
    {7, 23, "87", 275, 25},
    {8, 3, "", 350, 50},
    {8, 4, "44", 400, 75},
    {8, 5, "123", 75, 250},
    {8, 6, "121", 400, 25},
    {8, 7, "", 350, 235},
    {8, 8, "", 300, 235},
    {8, 9, "", 275, 185},
    {8, 10, "", 325, 150},
    {8, 11, "", 375, 185},
    {8, 13, "161", 125, 290},
    {8, 15, "98", 100, 200},
    {8, 16, "249", 150, 200},
    {8, 18, "97", 175, 250},
    {8, 19, "", 250, 100},
    {8, 20, "", 250, 50},
    {8, 21, "", 200, 25},
    {8, 22, "", 150, 50},
    {8, 23, "", 150, 100},
    {8, 24, "", 200, 125},
    {8, 25, "218", 25, 100},
    {8, 26, "27", 75, 120, "172.21.2"},
    {8, 27, "14", 25, 150, "172.21.2"},
};

class CampusPlan : public testing::Test
{
protected:
    // Each test starts from a plan freshly built into m_cegep and m_combo.
    void SetUp() override { BuildCampusPlan(m_cegep, m_combo); }

    // Indexes m_pOrdis directly with no bounds check, so callers keep `index` at or below the
    // room's m_nDernier.
    const COrdi& Ordi(unsigned room, unsigned index) const
    {
        return m_cegep.m_locaux[room].m_pOrdis[index];
    }

    CCegep m_cegep;
    MemoryComboBox m_combo;
};

TEST_F(CampusPlan, RoomsHaveTheirNamesNetworksAndSizes)
{
    for (unsigned k = 0; k < NB_LOCAUX; ++k) {
        const CLocal& room = m_cegep.m_locaux[k];
        EXPECT_EQ(room.m_strLocal, kExpectedRooms[k].name);
        EXPECT_EQ(room.m_strReseau, kExpectedRooms[k].network);
        EXPECT_EQ(room.m_nDernier, kExpectedRooms[k].last);
    }
}

TEST_F(CampusPlan, WorkstationsMatchTheSitePlan)
{
    // Records each (room, index) checked by the first loop, so the second loop checks only the
    // rest. A failed emplace flags a duplicate table row.
    std::set<std::pair<unsigned, unsigned>> listed;
    for (const ExpectedOrdi& e : kExpectedOrdis) {
        SCOPED_TRACE(testing::Message() << "room " << e.room << " workstation " << e.index);
        // An ASSERT, so an index past the room's last ends the case before Ordi reads out of
        // range.
        ASSERT_LE(e.index, m_cegep.m_locaux[e.room].m_nDernier);
        const COrdi& ordi = Ordi(e.room, e.index);
        EXPECT_EQ(ordi.m_strHote, e.host);
        EXPECT_EQ(ordi.m_ptPlan, (CPoint{e.x, e.y}));
        // An empty network resolves to the room's. For example, room 0, index 25 expects
        // 172.19.246, while index 1 expects 172.19.11.
        const std::string network = *e.network ? e.network : kExpectedRooms[e.room].network;
        EXPECT_EQ(ordi.m_strReseau, network);
        EXPECT_TRUE(listed.emplace(e.room, e.index).second);
    }
    for (unsigned k = 0; k < NB_LOCAUX; ++k) {
        const CLocal& room = m_cegep.m_locaux[k];
        // An inclusive bound covers index 0 and every unlisted index. Room 1 has last 12 and no
        // row for 3, so its workstation 3 must be empty and on 172.21.1.
        for (unsigned i = 0; i <= room.m_nDernier; ++i) {
            if (listed.contains({k, i}))
                continue;
            SCOPED_TRACE(testing::Message() << "room " << k << " workstation " << i);
            EXPECT_EQ(Ordi(k, i).m_strHote, "");
            EXPECT_EQ(Ordi(k, i).m_ptPlan, CPoint{});
            EXPECT_EQ(Ordi(k, i).m_strReseau, room.m_strReseau);
        }
    }
}

TEST_F(CampusPlan, NoMarksAndNoUsers)
{
    for (const CLocal& room : m_cegep.m_locaux) {
        for (const COrdi& ordi : room.Ordis()) {
            EXPECT_FALSE(ordi.m_bMarque);
            EXPECT_TRUE(ordi.m_user.IsEmpty());
        }
    }
}

TEST_F(CampusPlan, NamesKnownAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"172.21.1.236", "WKS-D247-001"},
        {"172.19.246.25", "WKS-C246-025"},
        {"20523712:50047C4522", "WKS-A312-001"},
        {"13:5003447C4044", "WKS-D319-022"},
        {"172.21.1.87", "WKS-D253-023"},
        {"172.21.2.14", "WKS-Biblio-027"},
        {"205237111:104B62948D", "WKS-D125-012"},
        {"172.19.11.25", ""},
        {"172.21.1.41", ""},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(m_cegep.GetWorkstationName(address), name) << address;
}

// Hosts repeat across rooms, such as "67" in rooms 0 and 2, or "230" in rooms 2 and 3. Only their
// differing networks keep their addresses apart. Workstations without a host are skipped.
TEST_F(CampusPlan, IdentifiedWorkstationsHaveDistinctAddresses)
{
    std::set<std::string> addresses;
    for (const CLocal& room : m_cegep.m_locaux) {
        for (const COrdi& ordi : room.Ordis()) {
            if (ordi.m_strHote.empty())
                continue;
            EXPECT_TRUE(addresses.insert(ordi.GetAddress()).second) << ordi.GetAddress();
        }
    }
}

TEST_F(CampusPlan, PlacedWorkstationsOfARoomHaveDistinctPositions)
{
    for (const CLocal& room : m_cegep.m_locaux) {
        std::set<std::pair<int, int>> positions;
        for (const COrdi& ordi : room.Ordis()) {
            // Position (0,0), the default CPoint, counts as unplaced and is skipped. The rooms
            // whose rows are all at 0,0 therefore pass without any comparison.
            if (ordi.m_ptPlan == CPoint{})
                continue;
            EXPECT_TRUE(positions.emplace(ordi.m_ptPlan.x, ordi.m_ptPlan.y).second)
                << room.m_strLocal << " " << ordi.m_ptPlan.x << "," << ordi.m_ptPlan.y;
        }
    }
}

TEST_F(CampusPlan, RoomFilterListsTheRoomsThenTousSelected)
{
    // The rooms come in kExpectedRooms order, then "Tous", selected at index 9, one past the nine
    // rooms.
    EXPECT_EQ(m_combo.m_items,
              (std::vector<std::string>{"C246", "C254", "D247", "D341", "A312", "D125", "D319",
                                        "D253", "Biblio", "Tous"}));
    EXPECT_EQ(m_combo.GetCurSel(), 9);
}

TEST_F(CampusPlan, RebuildingResetsUsersAndMarks)
{
    m_cegep.m_locaux[2].m_pOrdis[1].m_user.m_strMatricule = "jdoe";
    m_cegep.m_locaux[2].m_pOrdis[1].m_bMarque = true;
    MemoryComboBox other;
    // A second build into the same CCegep, with a fresh combo, must clear the user and mark set
    // just above. It must also restore that workstation's plan position.
    BuildCampusPlan(m_cegep, other);
    EXPECT_TRUE(Ordi(2, 1).m_user.IsEmpty());
    EXPECT_FALSE(Ordi(2, 1).m_bMarque);
    EXPECT_EQ(Ordi(2, 1).m_ptPlan, (CPoint{75, 275}));
}

} // namespace
