#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// A connection as the directory and the network folder store it: its
// address, as the report writes it, then optionally "@" and the time its
// session last said it was alive, in generalized time UTC:
//     172.21.1.236                        always live (the demo network)
//     172.21.1.236@20261213043005Z        live until the limit has passed
// A session that ends without a goodbye stops refreshing its time, and the
// utilities then ignore it.
struct StoredConnection
{
    std::string address;
    std::optional<std::time_t> seen; // none: always live
};

// The default limit, in seconds, and the variable that changes it.
inline constexpr std::time_t kDefaultConnectionLimit = 300;
inline constexpr const char* kConnectionLimitVariable = "VEILLARD_CONNEXION_DUREE";

// nullopt when `value` has an "@" not followed by a valid time, or no address.
// The address itself is not checked here.
std::optional<StoredConnection> ParseConnection(std::string_view value);
std::string FormatConnection(std::string_view address, std::time_t seen);

// Seconds a connection stays live after its last refresh:
// $VEILLARD_CONNEXION_DUREE (a whole number of seconds, at least 1), else
// five minutes.
std::time_t ConnectionLimit();
// A time within the second of the refresh is live until the limit has
// passed: expired once `now` is more than `limit` seconds after it.
bool IsLive(const StoredConnection& connection, std::time_t now, std::time_t limit);

// The same rule for many stored values at one moment, without converting
// each time: generalized times of one width compare as text.
class LiveConnections final
{
public:
    LiveConnections(std::time_t now, std::time_t limit);
    // The address of `value` when it is well formed and live; a view into it.
    std::optional<std::string_view> Address(std::string_view value) const;

private:
    std::string m_oldest; // the earliest time still live
};
