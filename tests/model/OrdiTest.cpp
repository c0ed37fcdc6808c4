/*
 * Tests the COrdi address rule: network and host are joined with '.' when the network contains a
 * dot and with ':' otherwise, and both texts are used exactly as given. It also checks that a new
 * workstation is unplaced, unmarked and has no user, and that AssignAddress copies only network
 * and host.
 */
#include "model/Ordi.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char* name;
    const char* reseau;
    const char* hote;
    const char* address;
};

class AddressRule : public testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressRule, JoinsNetworkAndHost)
{
    const AddressCase& c = GetParam();
    // Each case is built from its network and host alone, and the joined text is then compared.
    EXPECT_EQ(COrdi(c.reseau, c.hote).GetAddress(), c.address);
}

// A dot anywhere in the network part means IP; the texts are joined as they are.
const AddressCase kAddressCases[] = {
    {"Ip", "172.21.1", "106", "172.21.1.106"},
    {"Ipx", "20523712", "50047C4522", "20523712:50047C4522"},
    {"IpxTwelveDigits", "13", "5003447C4044", "13:5003447C4044"},
    {"IpNoHost", "172.19.11", "", "172.19.11."},
    {"IpxNoHost", "13", "", "13:"},
    {"Empty", "", "", ":"},
    {"LeadingZerosKept", "172.021.1", "006", "172.021.1.006"},
    {"CaseKept", "20523712", "50047c4522", "20523712:50047c4522"},
    {"DotAtEnd", "13.", "7", "13..7"},
};

// "DotAtEnd" shows that any dot selects '.', even a final one, which gives "13..7".
INSTANTIATE_TEST_SUITE_P(Ordi, AddressRule, testing::ValuesIn(kAddressCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(OrdiTest, ConstructedUnplacedUnmarkedAndEmpty)
{
    const COrdi ordi("172.21.1", "106");
    EXPECT_EQ(ordi.m_strReseau, "172.21.1");
    EXPECT_EQ(ordi.m_strHote, "106");
    EXPECT_EQ(ordi.m_ptPlan, CPoint{});
    EXPECT_FALSE(ordi.m_bMarque);
    EXPECT_TRUE(ordi.m_user.IsEmpty());
    // A default workstation has an empty network, which has no dot, so ':' is the separator.
    EXPECT_EQ(COrdi().GetAddress(), ":");
}

// The source is placed, marked and occupied, while the target has its own position and user. Only
// the address moves, and the target stays unmarked.
TEST(OrdiTest, AssignAddressCopiesAddressOnly)
{
    COrdi source("20523712", "50047C4522");
    source.m_ptPlan = {75, 250};
    source.m_bMarque = true;
    source.m_user.m_strMatricule = "source";

    COrdi target("172.21.1", "106");
    target.m_ptPlan = {25, 50};
    target.m_user.m_strMatricule = "target";

    target.AssignAddress(source);

    EXPECT_EQ(target.GetAddress(), "20523712:50047C4522");
    EXPECT_EQ(target.m_ptPlan, (CPoint{25, 50}));
    EXPECT_FALSE(target.m_bMarque);
    EXPECT_EQ(target.m_user.m_strMatricule, "target");
}

} // namespace
