/*
 * Reads and writes stored connections of the form address or address@stamp, where the stamp is a
 * UTC time written as 14 digits and a Z. It also decides whether a connection is still live within
 * a limit in seconds. IsLive compares time_t values, while LiveConnections compares stamps as text
 * against the stamp of now minus the limit.
 */
#include "netware/ConnectionStamp.h"

#include "netware/Clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits)
{
    int n = 0;
    for (const char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

// "20261213043005Z"; nullopt unless it is one, fields in range.
std::optional<std::tm> ParseFields(std::string_view text)
{
    // Only exactly 14 digits followed by Z pass this check.
    if (text.size() != 15 || text.back() != 'Z' || !AllDigits(text.substr(0, 14)))
        return std::nullopt;
    std::tm utc{};
    utc.tm_year = Number(text.substr(0, 4)) - 1900;
    utc.tm_mon = Number(text.substr(4, 2)) - 1;
    utc.tm_mday = Number(text.substr(6, 2));
    utc.tm_hour = Number(text.substr(8, 2));
    utc.tm_min = Number(text.substr(10, 2));
    utc.tm_sec = Number(text.substr(12, 2));
    // A seconds value of 60 is allowed for a leap second, and the day is checked against 31 only,
    // not against the month's length.
    if (utc.tm_year < 0 || utc.tm_mon < 0 || utc.tm_mon > 11 || utc.tm_mday < 1 ||
        utc.tm_mday > 31 || utc.tm_hour > 23 || utc.tm_min > 59 || utc.tm_sec > 60)
        return std::nullopt;
    return utc;
}

std::optional<std::time_t> ParseTime(std::string_view text)
{
    auto fields = ParseFields(text);
    if (!fields)
        return std::nullopt;
    // timegm reads the fields as UTC, where mktime would apply the local zone.
    return ::timegm(&*fields);
}

std::string TimeText(std::time_t time)
{
    return FormatTime(time, "%Y%m%d%H%M%SZ", true);
}

} // namespace

std::optional<StoredConnection> ParseConnection(std::string_view value)
{
    const auto at = value.find('@');
    // With no '@', substr(0, npos) takes the whole value and seen stays nullopt.
    StoredConnection connection{std::string(value.substr(0, at)), std::nullopt};
    if (connection.address.empty())
        return std::nullopt;
    if (at != std::string_view::npos) {
        connection.seen = ParseTime(value.substr(at + 1));
        // A stamp that is present but malformed rejects the whole value rather than leaving it
        // unstamped.
        if (!connection.seen)
            return std::nullopt;
    }
    return connection;
}

std::string FormatConnection(std::string_view address, std::time_t seen)
{
    return std::string(address) + "@" + TimeText(seen);
}

std::time_t ConnectionLimit()
{
    const char* text = std::getenv(kConnectionLimitVariable);
    if (!text || !*text)
        return kDefaultConnectionLimit;
    char* end = nullptr;
    const long long seconds = std::strtoll(text, &end, 10);
    // A year at most, so that adding it to a time never overflows.
    if (*end != '\0' || seconds < 1 || seconds > 366LL * 24 * 3600)
        return kDefaultConnectionLimit;
    return static_cast<std::time_t>(seconds);
}

bool IsLive(const StoredConnection& connection, std::time_t now, std::time_t limit)
{
    // An unstamped connection is live whatever the time. With seen 1000 and limit 300 it is live
    // up to now 1300, but not at 1301.
    return !connection.seen || now - *connection.seen <= limit;
}

LiveConnections::LiveConnections(std::time_t now, std::time_t limit)
    : m_oldest(TimeText(now - limit))
{
}

std::optional<std::string_view> LiveConnections::Address(std::string_view value) const
{
    const auto at = value.find('@');
    const std::string_view address = value.substr(0, at);
    if (address.empty())
        return std::nullopt;
    if (at == std::string_view::npos)
        return address;
    const std::string_view seen = value.substr(at + 1);
    // Fixed-width stamps compare as text in time order, so one below m_oldest is older than the
    // limit; a malformed stamp is dropped too. The returned view points into value.
    if (!ParseFields(seen) || seen < m_oldest)
        return std::nullopt;
    return address;
}
