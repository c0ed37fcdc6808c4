/*
 * Doubles lone backslashes so that repeated calls give the same text, either into a new string or
 * in place within a fixed buffer.
 */
#include "netware/DoubleBackslashes.h"

#include <cstring>

std::string DoubleBackslashes(std::string_view path)
{
    std::string out;
    out.reserve(path.size() + path.size() / 8);
    for (std::size_t i = 0; i < path.size(); ++i) {
        out += path[i];
        if (path[i] != '\\')
            continue;
        // Example: a\b gives a\\b, and a\\b stays a\\b, because the second backslash is skipped
        // and the one added below replaces it.
        if (i + 1 < path.size() && path[i + 1] == '\\')
            ++i; // a pair already doubled: keep it, resume after it
        out += '\\';
    }
    return out;
}

bool DoubleBackslashes(char* buffer, std::size_t capacity)
{
    if (capacity == 0)
        return false;
    const std::string doubled =
        DoubleBackslashes(std::string_view(buffer, ::strnlen(buffer, capacity)));
    // The result must be shorter than the capacity, leaving room for its NUL.
    if (doubled.size() >= capacity)
        return false;
    std::memcpy(buffer, doubled.c_str(), doubled.size() + 1);
    return true;
}
