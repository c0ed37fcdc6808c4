#pragma once

#include <ctime>
#include <string>

// Local date and time as the journal writes them.
struct LocalStamp
{
    std::string m_strDate; // MM/DD/YY
    std::string m_strTime; // HH:MM:SS, 24-hour clock
};

class IClock
{
public:
    virtual ~IClock() = default;
    // Date and time of one instant, so the two never straddle midnight.
    virtual LocalStamp Now() const = 0;
};

class SystemClock final : public IClock
{
public:
    LocalStamp Now() const override
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char date[16] = {};
        char time[16] = {};
        std::strftime(date, sizeof date, "%m/%d/%y", &local);
        std::strftime(time, sizeof time, "%H:%M:%S", &local);
        return {date, time};
    }
};
