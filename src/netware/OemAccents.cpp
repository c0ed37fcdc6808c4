#include "netware/OemAccents.h"

#include <algorithm>
#include <utility>

namespace {

// Code page 850 byte and its Windows-1252 letter.
constexpr std::pair<char, char> kLetters[] = {
    {'\x82', '\xE9'}, // é
    {'\x85', '\xE0'}, // à
    {'\x8A', '\xE8'}, // è
    {'\x87', '\xE7'}, // ç
};

} // namespace

void OemToAnsiAccents(std::string& text, bool newlinesToBlanks)
{
    for (const auto& [oem, ansi] : kLetters)
        std::replace(text.begin(), text.end(), oem, ansi);
    if (newlinesToBlanks)
        std::replace(text.begin(), text.end(), '\n', ' ');
}
