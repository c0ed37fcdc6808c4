#pragma once

#include <ctime>
#include <string>

// Local date and time as the journal writes them.
struct LocalStamp
{
    std::string m_strDate; // MM/DD/YY
    std::string m_strTime; // HH:MM:SS, 24-hour clock
};

// `when` as strftime writes it with `format`, in local time or in UTC.
std::string FormatTime(std::time_t when, const char* format, bool utc = false);

// The wall clock: every reading of the date and time goes through one.
class IClock
{
public:
    virtual ~IClock() = default;
    // The instant now.
    virtual std::time_t Seconds() const = 0;
    // Date and time of one instant, so the two never straddle midnight.
    virtual LocalStamp Now() const
    {
        const std::time_t now = Seconds();
        return {FormatTime(now, "%m/%d/%y"), FormatTime(now, "%H:%M:%S")};
    }
};

class SystemClock final : public IClock
{
public:
    std::time_t Seconds() const override { return std::time(nullptr); }
};
