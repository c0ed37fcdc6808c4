// A stored connection: its address and the time its session last said it
// was live.
#include "netware/ConnectionStamp.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

constexpr std::time_t k2026 = 1797136205; // 2026-12-13 04:30:05 UTC

// A value is an address, optionally followed by '@' and a fourteen-digit UTC stamp ending in a
// capital Z. A malformed stamp rejects the whole value rather than falling back to a bare address,
// and so do an empty address and an empty value.
TEST(ConnectionStampTest, ValuesParseIntoAnAddressAndAnOptionalTime)
{
    const struct
    {
        const char* value;
        bool valid;
        const char* address;
        // Left empty for rejected values, where it is never read.
        std::optional<std::time_t> seen;
    } cases[] = {
        {"172.21.1.236", true, "172.21.1.236", std::nullopt},
        {"20523712:50047C4522@20261213043005Z", true, "20523712:50047C4522", k2026},
        {"172.21.1.236@", false, "", std::nullopt},
        {"172.21.1.236@20261213043005", false, "", std::nullopt},
        {"172.21.1.236@20261213043005z", false, "", std::nullopt},
        {"172.21.1.236@20261313043005Z", false, "", std::nullopt},
        {"172.21.1.236@2026121304300xZ", false, "", std::nullopt},
        {"@20261213043005Z", false, "", std::nullopt},
        {"", false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto connection = ParseConnection(c.value);
        // ASSERT ends the test at the first wrong verdict, so the checks below never read an empty
        // optional.
        ASSERT_EQ(connection.has_value(), c.valid) << c.value;
        if (!connection)
            continue;
        EXPECT_EQ(connection->address, c.address);
        EXPECT_EQ(connection->seen, c.seen) << c.value;
    }
    // Formatting is the inverse: the stamp is written back in the same UTC digits, followed by the
    // capital Z.
    EXPECT_EQ(FormatConnection("13:5003447C4044", k2026), "13:5003447C4044@20261213043005Z");
}

// With a limit of 60 seconds, a connection seen at k2026 is live up to k2026 + 60 inclusive and
// dead from k2026 + 61. A now earlier than the stamp still counts as live, and a connection with
// no stamp is live whatever the time.
TEST(ConnectionStampTest, LiveUntilTheLimitHasPassed)
{
    const StoredConnection stamped{"10.0.0.1", k2026};
    EXPECT_TRUE(IsLive(stamped, k2026 - 100, 60)); // a clock behind the keeper's
    EXPECT_TRUE(IsLive(stamped, k2026 + 60, 60));
    EXPECT_FALSE(IsLive(stamped, k2026 + 61, 60));
    EXPECT_TRUE(IsLive({"10.0.0.1", std::nullopt}, k2026 + 1000000, 60));
}

// The listings' fast rule gives the same answers as the one on parsed times.
TEST(ConnectionStampTest, ListingsKeepTheLiveAddressesOnly)
{
    const struct
    {
        const char* value;
        std::time_t now;
        const char* address; // nullptr: left out
    } cases[] = {
        {"10.0.0.1@20261213043005Z", k2026 + 60, "10.0.0.1"},
        {"10.0.0.1@20261213043005Z", k2026 + 61, nullptr},
        {"10.0.0.1@20261213043005Z", k2026 - 3600, "10.0.0.1"},
        {"13:5003447C4044", k2026, "13:5003447C4044"},
        {"10.0.0.1@20261213243005Z", k2026, nullptr},
        {"10.0.0.1@2026121304300Z", k2026, nullptr},
        {"@20261213043005Z", k2026, nullptr},
    };
    for (const auto& c : cases) {
        const auto address = LiveConnections(c.now, 60).Address(c.value);
        EXPECT_EQ(address.has_value(), c.address != nullptr) << c.value << " at " << c.now;
        EXPECT_EQ(address.value_or("-"), c.address ? c.address : "-");
        const auto parsed = ParseConnection(c.value);
        // Unparsable values count as not live on both sides, so the hour-24 stamp and the
        // thirteen-digit stamp must be left out by both rules.
        EXPECT_EQ(parsed && IsLive(*parsed, c.now, 60), c.address != nullptr) << c.value;
    }
}

// Only a plain positive decimal in range replaces the default; zero, negatives, units, exponents
// and an out-of-range number all fall back to 300 seconds.
TEST(ConnectionStampTest, LimitComesFromTheEnvironmentOrIsFiveMinutes)
{
    const struct
    {
        const char* text;
        std::time_t limit;
    } cases[] = {{nullptr, 300}, {"", 300},   {"30", 30},   {"0", 300},
                 {"-5", 300},    {"5s", 300}, {"1e9", 300}, {"99999999999999999999", 300}};
    for (const auto& c : cases) {
        // The guard holds the variable's value for one pass of the loop; a null text is reported
        // as unset.
        const ScopedEnv limit(kConnectionLimitVariable, c.text);
        EXPECT_EQ(ConnectionLimit(), c.limit) << (c.text ? c.text : "(unset)");
    }
}

} // namespace
