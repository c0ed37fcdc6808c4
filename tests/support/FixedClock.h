#pragma once

#include "netware/Clock.h"

// A clock that always reads 12/07/01 09:05:03, or the stamp given.
class FixedClock final : public IClock
{
public:
    FixedClock() = default;
    explicit FixedClock(LocalStamp stamp) : m_stamp(std::move(stamp)) {}
    std::time_t Seconds() const override { return 1007715903; } // 2001-12-07 09:05:03 UTC
    LocalStamp Now() const override { return m_stamp; }

private:
    LocalStamp m_stamp{"12/07/01", "09:05:03"};
};
