/*
 * Tests CLocal, a room with workstations numbered 0 to m_nDernier, so a room built with 25 holds
 * 26. Building a room or calling SetNameAndNetwork copies a non-empty network into every
 * workstation. SetWorkstation sets the host and plan position at one index and ignores indices out
 * of range. FindWorkstation compares the whole address text. AssignAddresses copies name, network
 * and addresses but not positions, marks or users.
 */
#include "model/Local.h"

#include <gtest/gtest.h>

namespace {

// Collects each workstation's own network, which can differ from the room's.
std::vector<std::string> Networks(const CLocal& room)
{
    std::vector<std::string> networks;
    for (const COrdi& ordi : room.Ordis())
        networks.push_back(ordi.m_strReseau);
    return networks;
}

// Last index 0 means one workstation, and its empty network and host give ":".
TEST(LocalTest, DefaultRoomHasOneUnidentifiedWorkstation)
{
    const CLocal room;
    EXPECT_EQ(room.m_nDernier, 0u);
    EXPECT_EQ(room.m_strLocal, "");
    EXPECT_EQ(room.m_strReseau, "");
    EXPECT_EQ(room.m_pOrdis[0].GetAddress(), ":");
}

// 25 is the last index, so there are 26 workstations; seat 0 has no host, so its address ends with
// the dot.
TEST(LocalTest, ConstructionGivesEveryWorkstationTheNetwork)
{
    const CLocal room("C246", "172.19.11", 25);
    EXPECT_EQ(room.m_strLocal, "C246");
    ASSERT_EQ(room.Ordis().size(), 26u);
    for (const COrdi& ordi : room.Ordis()) {
        EXPECT_EQ(ordi.m_strReseau, "172.19.11");
        EXPECT_EQ(ordi.m_strHote, "");
        EXPECT_EQ(ordi.m_ptPlan, CPoint{});
    }
    EXPECT_EQ(room.m_pOrdis[0].GetAddress(), "172.19.11.");
}

// An empty network at construction leaves seats empty. "13" is then pushed to all three seats and,
// having no dot, joins with ':'. Renaming with an empty network changes the room fields but leaves
// the seats on "13".
TEST(LocalTest, EmptyNetworkLeavesWorkstationNetworks)
{
    CLocal room("D319", "", 2);
    EXPECT_EQ(Networks(room), std::vector<std::string>(3, ""));
    room.SetNameAndNetwork("D319", "13");
    EXPECT_EQ(Networks(room), std::vector<std::string>(3, "13"));
    room.SetWorkstation(1, "5003447C4044", 0, 0);
    EXPECT_EQ(room.m_pOrdis[1].GetAddress(), "13:5003447C4044");
    room.SetNameAndNetwork("Autre", "");
    EXPECT_EQ(room.m_strLocal, "Autre");
    EXPECT_EQ(room.m_strReseau, "");
    EXPECT_EQ(Networks(room), std::vector<std::string>(3, "13"));
}

// SetWorkstation writes only the host and position, so seat 1's own network 172.21.2, its mark and
// its user survive.
TEST(LocalTest, SetWorkstationKeepsNetworkMarkAndUser)
{
    CLocal room("C254", "172.21.1", 2);
    room.m_pOrdis[1].m_strReseau = "172.21.2";
    room.m_pOrdis[1].m_bMarque = true;
    room.m_pOrdis[1].m_user.m_strMatricule = "jdoe";
    room.SetWorkstation(1, "41", 75, 150);
    const COrdi& ordi = room.m_pOrdis[1];
    EXPECT_EQ(ordi.GetAddress(), "172.21.2.41");
    EXPECT_EQ(ordi.m_ptPlan, (CPoint{75, 150}));
    EXPECT_TRUE(ordi.m_bMarque);
    EXPECT_EQ(ordi.m_user.m_strMatricule, "jdoe");
}

// -1 is below the range and 3 is past the last index 2, so neither call changes any seat.
TEST(LocalTest, SetWorkstationOutsideTheRoomIsIgnored)
{
    CLocal room("C254", "172.21.1", 2);
    room.SetWorkstation(-1, "1", 10, 10);
    room.SetWorkstation(3, "3", 10, 10);
    for (const COrdi& ordi : room.Ordis()) {
        EXPECT_EQ(ordi.m_strHote, "");
        EXPECT_EQ(ordi.m_ptPlan, CPoint{});
    }
}

struct FindCase
{
    const char* name;
    const char* address;
    int index;
};

class FindWorkstation : public testing::TestWithParam<FindCase>
{
protected:
    // Seats 1 and 3 share host 106 to show that the lower index wins. Seat 4 gets a dotless
    // network so that its address uses ':'. Seat 0 keeps no host.
    void SetUp() override
    {
        m_room.SetWorkstation(1, "106", 0, 0);
        m_room.SetWorkstation(2, "1", 0, 0);
        m_room.SetWorkstation(3, "106", 0, 0);
        m_room.m_pOrdis[4].m_strReseau = "20523712";
        m_room.SetWorkstation(4, "50047C4522", 0, 0);
    }

    // Last index 4 gives seats 0 to 4.
    CLocal m_room{"C246", "172.21.1", 4};
};

TEST_P(FindWorkstation, WholeTextFirstMatch)
{
    EXPECT_EQ(m_room.FindWorkstation(GetParam().address), GetParam().index);
}

const FindCase kFindCases[] = {
    {"LowerIndexOfTwo", "172.21.1.106", 1},
    {"NoPrefixMatch", "172.21.1.10", -1},
    {"ShortHost", "172.21.1.1", 2},
    {"Unidentified", "172.21.1.", 0},
    {"Ipx", "20523712:50047C4522", 4},
    {"IpxLowerCase", "20523712:50047c4522", -1},
    {"TrailingBlank", "172.21.1.106 ", -1},
    {"LeadingZero", "172.21.1.0106", -1},
    {"Empty", "", -1},
};

// The last argument turns each case's name field into the test name.
INSTANTIATE_TEST_SUITE_P(Local, FindWorkstation, testing::ValuesIn(kFindCases),
                         [](const auto& c) { return std::string(c.param.name); });

// A placed, marked, occupied room with one workstation on another network.
class UsedRoom : public testing::Test
{
protected:
    // Seats 0 to 3 get host 100+i, position (25i, 50), a mark and a user; seat 2 is then moved to
    // network 172.21.2.
    void SetUp() override
    {
        for (int i = 0; i <= 3; ++i) {
            m_room.SetWorkstation(i, std::to_string(100 + i), 25 * i, 50);
            m_room.m_pOrdis[i].m_bMarque = true;
            m_room.m_pOrdis[i].m_user.m_strMatricule = "user" + std::to_string(i);
        }
        m_room.m_pOrdis[2].m_strReseau = "172.21.2";
    }

    CLocal m_room{"D247", "172.21.1", 3};
};

// The copy starts as a 28-seat room with a mark on seat 0. Afterwards it has last index 3, seat 2
// keeps the source's per-seat network, and every position, mark and user is reset.
TEST_F(UsedRoom, AssignAddressesCopiesAddressesAndResetsTheRest)
{
    CLocal copy("Biblio", "13", 27);
    copy.m_pOrdis[0].m_bMarque = true;
    copy.AssignAddresses(m_room);

    EXPECT_EQ(copy.m_strLocal, "D247");
    EXPECT_EQ(copy.m_strReseau, "172.21.1");
    ASSERT_EQ(copy.m_nDernier, 3u);
    for (unsigned i = 0; i <= 3; ++i) {
        const COrdi& ordi = copy.m_pOrdis[i];
        EXPECT_EQ(ordi.GetAddress(), m_room.m_pOrdis[i].GetAddress());
        EXPECT_EQ(ordi.m_ptPlan, CPoint{});
        EXPECT_FALSE(ordi.m_bMarque);
        EXPECT_TRUE(ordi.m_user.IsEmpty());
    }
    EXPECT_EQ(copy.m_pOrdis[2].GetAddress(), "172.21.2.102");
}

// Assigning a room from itself must not wipe it: seat 3 keeps its address and its plan position
// (75, 50).
TEST_F(UsedRoom, AssignAddressesFromItselfKeepsTheRoom)
{
    CLocal& same = m_room;
    m_room.AssignAddresses(same);
    ASSERT_EQ(m_room.m_nDernier, 3u);
    EXPECT_EQ(m_room.m_pOrdis[3].GetAddress(), "172.21.1.103");
    EXPECT_EQ(m_room.m_pOrdis[3].m_ptPlan, (CPoint{75, 50}));
}

// Only the users are emptied; marks, hosts and plan positions stay as SetUp left them.
TEST_F(UsedRoom, ClearUsersKeepsMarksHostsAndPositions)
{
    m_room.ClearUsers();
    for (unsigned i = 0; i <= 3; ++i) {
        const COrdi& ordi = m_room.m_pOrdis[i];
        EXPECT_TRUE(ordi.m_user.IsEmpty());
        EXPECT_TRUE(ordi.m_bMarque);
        EXPECT_EQ(ordi.m_strHote, std::to_string(100 + i));
        EXPECT_EQ(ordi.m_ptPlan, (CPoint{25 * static_cast<int>(i), 50}));
    }
}

} // namespace
