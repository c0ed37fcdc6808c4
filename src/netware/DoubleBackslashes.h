#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Every single backslash of `path` doubled; a pair already doubled stays a
// pair, so applying it twice gives the same result as once.
std::string DoubleBackslashes(std::string_view path);

// The same, in place on the NUL-terminated text of a buffer of `capacity`
// bytes. When the doubled text and its NUL would not fit, the buffer is left
// as it was and the result is false.
bool DoubleBackslashes(char* buffer, std::size_t capacity);
