#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How long the program waits for a utility, or for another copy of itself
// that works in the same folder.
inline constexpr std::chrono::milliseconds kDefaultTimeLimit{30000};

// $VEILLARD_DELAI read as seconds: a number greater than 0, with an optional
// decimal part after a point or a comma. Anything else gives nothing.
std::optional<std::chrono::milliseconds> ParseTimeLimit(std::string_view seconds);

// $VEILLARD_DELAI when it is valid, otherwise kDefaultTimeLimit.
std::chrono::milliseconds UtilityTimeLimit();

// The limit as the status line says it: "30 s", "0,5 s".
std::string TimeLimitText(std::chrono::milliseconds limit);

// Calls `done` until it returns true or `limit` has passed, calling
// `whileWaiting` (when set) between two tries; true when `done` said so.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& whileWaiting);
