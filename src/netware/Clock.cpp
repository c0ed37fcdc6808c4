/*
 * Splits an instant into fields with gmtime_r or localtime_r, then formats them with strftime into
 * a 64-byte buffer.
 */
#include "netware/Clock.h"

std::string FormatTime(std::time_t when, const char* format, bool utc)
{
    std::tm parts{};
    if (utc)
        gmtime_r(&when, &parts);
    else
        localtime_r(&when, &parts);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &parts);
    return text;
}
