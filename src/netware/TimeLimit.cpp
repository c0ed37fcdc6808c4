/*
 * Turns the VEILLARD_DELAI text into a bounded millisecond limit, formats a limit for the status
 * line, and polls a condition until it holds or the limit runs out. ParseTimeLimit caps every
 * value at a day, so its own sums and WaitUntil's deadline stay in range. UtilityTimeLimit falls
 * back to kDefaultTimeLimit when the variable is absent or invalid. WaitUntil sleeps between
 * tries, and the pause doubles from 1 ms up to 20 ms.
 */
#include "netware/TimeLimit.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// A day: longer limits are taken as a day, so the sums below never overflow.
constexpr long long kMaxMilliseconds = 24LL * 3600 * 1000;

// Between two tries: short at first, for utilities that end at once.
constexpr std::chrono::milliseconds kFirstPause{1};
constexpr std::chrono::milliseconds kLongestPause{20};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::chrono::milliseconds> ParseTimeLimit(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    long long ms = 0;
    std::size_t i = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ms = std::min(ms * 10 + (text[i] - '0'), kMaxMilliseconds);
    const std::size_t wholeDigits = i;
    ms *= 1000;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        // The first decimal digit is worth 100 ms, the second 10 and the third 1; after that scale
        // is 0, so "1.2345" gives 1000 + 200 + 30 + 4 = 1234 ms.
        long long scale = 100;
        const std::size_t first = i;
        for (; i < text.size() && IsDigit(text[i]); ++i, scale /= 10)
            ms += (text[i] - '0') * scale;
        // A separator with no digit after it ("5.") is refused, while ".5" is accepted because the
        // missing whole part is refused only when no separator follows.
        if (i == first)
            return std::nullopt;
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    // Trailing text is refused, and so is zero, including a fraction below a millisecond such as
    // "0.0004".
    if (i != text.size() || ms <= 0)
        return std::nullopt;
    return std::chrono::milliseconds(std::min(ms, kMaxMilliseconds));
}

std::chrono::milliseconds UtilityTimeLimit()
{
    const char* text = std::getenv("VEILLARD_DELAI");
    return text ? ParseTimeLimit(text).value_or(kDefaultTimeLimit) : kDefaultTimeLimit;
}

std::string TimeLimitText(std::chrono::milliseconds limit)
{
    const long long ms = limit.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        // Adding 1000 keeps the leading zeros of the fraction: 1050 ms gives "1050", then "050",
        // and after trimming "05", so the result is "1,05 s".
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.back() == '0')
            fraction.pop_back();
        text += ',' + fraction;
    }
    return text + " s";
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& whileWaiting)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause = kFirstPause;
    for (;;) {
        if (done())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        if (whileWaiting)
            whileWaiting();
        // The sleep is cut to the time left, so the last try comes at the deadline and not after
        // it.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        // The pauses run 1, 2, 4, 8, 16, then 20 ms from then on.
        pause = std::min(pause * 2, kLongestPause);
    }
}
