/*
 * Exercises the campus model: nine room slots, SetRoom bounds, address lookup that scans rooms in
 * index order, user location at the first matching workstation, and an AddressIndex that must
 * answer exactly as those scans do. The SmallCampus fixture gives one address to two rooms, so its
 * tests show that the lower room index always wins. The tests read and write the public members
 * m_locaux and m_pOrdis directly, so they check stored state rather than only return values.
 */
#include "model/Cegep.h"

#include "MemoryComboBox.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Builds a non-empty user with image 3, not the default 2, so a copy stored by LocateUser can be
// told apart from an untouched seat.
CUser User(const std::string& matricule)
{
    CUser user;
    user.m_strMatricule = matricule;
    user.m_strNom = "Nom " + matricule;
    user.m_nImage = 3;
    return user;
}

// A default room has last index 0, so it holds one workstation whose empty network and host join
// to ":".
TEST(CegepTest, StartsWithNineDefaultRooms)
{
    const CCegep cegep;
    for (const CLocal& room : cegep.m_locaux) {
        EXPECT_EQ(room.m_strLocal, "");
        EXPECT_EQ(room.m_strReseau, "");
        EXPECT_EQ(room.m_nDernier, 0u);
        EXPECT_EQ(room.m_pOrdis[0].GetAddress(), ":");
    }
}

// With every room default, only ":" matches, and the name is built from the empty room name and
// seat 0, which gives two dashes. Any other address, the empty one included, yields the empty
// string that means not found.
TEST(CegepTest, EmptyCampusNamesOnlyTheEmptyAddress)
{
    const CCegep cegep;
    EXPECT_EQ(cegep.GetWorkstationName(":"), "WKS--000");
    for (const char* address : {"", ".", "172.21.1.236", "13:"})
        EXPECT_EQ(cegep.GetWorkstationName(address), "") << address;
}

struct SetRoomCase
{
    unsigned index;
    bool stored;
};

class SetRoom : public testing::TestWithParam<SetRoomCase>
{
};

// Indices 0 to 8 are stored and the rest are rejected; the loop then proves that exactly one slot
// changed and that it is the requested one.
TEST_P(SetRoom, StoresOnlyWithinTheNineRooms)
{
    CCegep cegep;
    EXPECT_EQ(cegep.SetRoom(GetParam().index, CLocal("D253", "172.21.1", 23)), GetParam().stored);
    // Default rooms have empty names, so counting named rooms shows whether SetRoom wrote anywhere
    // other than the given index.
    int stored = 0;
    for (std::size_t k = 0; k < cegep.m_locaux.size(); ++k) {
        if (cegep.m_locaux[k].m_strLocal.empty())
            continue;
        ++stored;
        EXPECT_EQ(k, GetParam().index);
        EXPECT_EQ(cegep.m_locaux[k].m_nDernier, 23u);
    }
    EXPECT_EQ(stored, GetParam().stored ? 1 : 0);
}

// 0 and 8 are the two edges of the nine slots, 9 is just past them, and UINT_MAX checks that a
// huge index is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Cegep, SetRoom,
                         testing::Values(SetRoomCase{0, true}, SetRoomCase{8, true},
                                         SetRoomCase{9, false}, SetRoomCase{UINT_MAX, false}));

// Two rooms share the address 172.21.1.87; room 7 also holds an IPX workstation.
class SmallCampus : public testing::Test
{
protected:
    void SetUp() override
    {
        m_cegep.SetRoom(2, CLocal("D247", "172.21.1", 5));
        m_cegep.m_locaux[2].SetWorkstation(5, "87", 0, 0);
        m_cegep.SetRoom(7, CLocal("D253", "172.21.1", 130));
        m_cegep.m_locaux[7].SetWorkstation(3, "87", 0, 0);
        m_cegep.m_locaux[7].SetWorkstation(27, "27", 0, 0);
        m_cegep.m_locaux[7].SetWorkstation(123, "123", 0, 0);
        m_cegep.SetRoom(8, CLocal("Biblio", "20523712", 1));
        m_cegep.m_locaux[8].SetWorkstation(1, "50047C4522", 0, 0);
    }

    // Gives tests read access to the user stored at one seat, with no bounds check of its own.
    const CUser& UserAt(std::size_t room, std::size_t ordi) const
    {
        return m_cegep.m_locaux[room].m_pOrdis[ordi].m_user;
    }

    CCegep m_cegep;
};

struct NameCase
{
    const char* address;
    const char* name;
};

class WorkstationName : public SmallCampus, public testing::WithParamInterface<NameCase>
{
};

// Each address must name the first seat that matches in room order, then seat order.
TEST_P(WorkstationName, FirstMatchInScanOrder)
{
    EXPECT_EQ(m_cegep.GetWorkstationName(GetParam().address), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cegep, WorkstationName,
                         testing::Values(NameCase{"172.21.1.87", "WKS-D247-005"},
                                         NameCase{"172.21.1.27", "WKS-D253-027"},
                                         NameCase{"172.21.1.123", "WKS-D253-123"},
                                         NameCase{"20523712:50047C4522", "WKS-Biblio-001"},
                                         NameCase{"172.21.1.", "WKS-D247-000"},
                                         NameCase{":", "WKS--000"}, NameCase{"172.21.1.8", ""},
                                         NameCase{"20523712:50047c4522", ""}));

// IsInRoom looks only at the given room, so .87 is in rooms 2 and 7 but not in 8. Room numbers
// outside 0 to 8 give false instead of indexing out of bounds.
TEST_F(SmallCampus, IsInRoomChecksOneRoomWithinBounds)
{
    EXPECT_TRUE(m_cegep.IsInRoom("172.21.1.87", 2));
    EXPECT_TRUE(m_cegep.IsInRoom("172.21.1.87", 7));
    EXPECT_FALSE(m_cegep.IsInRoom("172.21.1.87", 8));
    EXPECT_TRUE(m_cegep.IsInRoom(":", 0));
    EXPECT_FALSE(m_cegep.IsInRoom(":", 2));
    for (int outside : {-1, 9, INT_MIN, INT_MAX})
        EXPECT_FALSE(m_cegep.IsInRoom("172.21.1.87", outside)) << outside;
}

// Only room 2 seat 5 receives the user, and room 7 seat 3 stays empty. A second call for the same
// address overwrites that seat rather than moving on to the next match.
TEST_F(SmallCampus, LocateUserStoresAtTheFirstMatchOnly)
{
    m_cegep.LocateUser("172.21.1.87", User("premier"));
    EXPECT_EQ(UserAt(2, 5).m_strMatricule, "premier");
    EXPECT_EQ(UserAt(2, 5).m_nImage, 3);
    EXPECT_TRUE(UserAt(7, 3).IsEmpty());

    m_cegep.LocateUser("172.21.1.87", User("second"));
    EXPECT_EQ(UserAt(2, 5).m_strMatricule, "second");
    EXPECT_EQ(UserAt(2, 5).m_strNom, "Nom second");
}

// An address that matches no seat must leave every user in every room empty.
TEST_F(SmallCampus, LocateUserWithUnknownAddressChangesNothing)
{
    m_cegep.LocateUser("172.21.1.99", User("perdu"));
    for (const CLocal& room : m_cegep.m_locaux) {
        for (const COrdi& ordi : room.Ordis())
            EXPECT_TRUE(ordi.m_user.IsEmpty());
    }
}

// SetRoom replaces the slot with a fresh room, so the user located at seat 5 is lost even though
// the name, network and size are the same.
TEST_F(SmallCampus, SetRoomForgetsLocatedUsers)
{
    m_cegep.LocateUser("172.21.1.87", User("premier"));
    const CLocal replacement("D247", "172.21.1", 5);
    m_cegep.SetRoom(2, replacement);
    EXPECT_TRUE(UserAt(2, 5).IsEmpty());
}

// The index must give the answers of the scans it stands in for, shared
// addresses and room bounds included.
TEST_F(SmallCampus, AddressIndexAnswersAsTheScans)
{
    // The index is built from the campus as it is now and is compared against live scans for every
    // address below, misses included.
    const AddressIndex index(m_cegep);
    for (const char* address :
         {"172.21.1.87", "172.21.1.27", "172.21.1.123", "20523712:50047C4522", "172.21.1.",
          "20523712:", ":", "172.21.1.8", "20523712:50047c4522", ""}) {
        // Running from -1 to NB_LOCAUX covers one step past each bound of the room range.
        for (int room = -1; room <= NB_LOCAUX; ++room)
            EXPECT_EQ(index.IsInRoom(address, room), m_cegep.IsInRoom(address, room))
                << address << " " << room;
        // A seat must be found exactly when the scan finds a name; rebuilding the name from the
        // seat with the same "WKS-%s-%03zu" pattern shows that both point at the same room and
        // seat.
        const std::optional<AddressIndex::Seat> seat = index.FirstSeat(address);
        const std::string name = m_cegep.GetWorkstationName(address);
        ASSERT_EQ(seat.has_value(), !name.empty()) << address;
        if (seat) {
            char expected[32];
            std::snprintf(expected, sizeof expected, "WKS-%s-%03zu",
                          m_cegep.m_locaux[seat->room].m_strLocal.c_str(), seat->ordi);
            EXPECT_EQ(name, expected);
        }
    }
    // The loop stops at -1, so the most negative room number is checked separately.
    EXPECT_FALSE(index.IsInRoom("172.21.1.87", INT_MIN));
}

TEST_F(SmallCampus, LocateUserThroughTheIndexStoresAtTheFirstMatchOnly)
{
    // The index is built before any user is located; LocateUser with the index must still store
    // only at the first match and ignore an unknown address.
    const AddressIndex index(m_cegep);
    m_cegep.LocateUser(index, "172.21.1.87", User("premier"));
    m_cegep.LocateUser(index, "172.21.1.99", User("perdu"));
    EXPECT_EQ(UserAt(2, 5).m_strMatricule, "premier");
    EXPECT_TRUE(UserAt(7, 3).IsEmpty());
    const AddressIndex::Seat seat = *index.FirstSeat("172.21.1.87");
    EXPECT_EQ(seat.room, 2u);
    EXPECT_EQ(seat.ordi, 5u);
}

// Every room adds one item in slot order, empty names included, so combo position k always names
// room k.
TEST_F(SmallCampus, FillRoomComboPutsRoomKAtPositionK)
{
    MemoryComboBox combo;
    m_cegep.FillRoomCombo(combo);
    EXPECT_EQ(combo.m_items,
              (std::vector<std::string>{"", "", "D247", "", "", "", "", "D253", "Biblio"}));
}

} // namespace
