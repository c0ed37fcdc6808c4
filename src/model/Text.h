#pragma once

#include <optional>
#include <string>
#include <string_view>

// Single-byte text helpers (Windows-1252).

// Lower-cases ASCII and the accented capitals of Windows-1252.
char LowerCp1252(char c);

// True when `text` begins with `prefix`, ignoring case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Row of the first label that begins with `prefix`, ignoring case; -1 when none.
class IListView;
int FindLabelPrefix(const IListView& list, std::string_view prefix);

// The number a "%d" read takes from the start of `text` (blanks, an optional
// sign, digits); nothing when it holds no number.
std::optional<int> ParseDecimal(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}
