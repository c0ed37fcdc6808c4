#pragma once

#include <optional>
#include <string>
#include <string_view>

// Single-byte text helpers (Windows-1252).

// Lower-cases ASCII and the accented capitals of Windows-1252.
char LowerCp1252(char c);
std::string LowerCase(std::string_view text);

// True when `a` and `b` differ at most in the case of ASCII letters: for
// names and keywords, whatever their encoding.
bool EqualNoCase(std::string_view a, std::string_view b);

// True when `text` begins with `prefix`, ignoring case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Index of the first of `count` texts, read through `textAt(index)`, that
// begins with `prefix`, ignoring case; -1 when none does.
template <class TextAt> int FindPrefixNoCase(int count, TextAt&& textAt, std::string_view prefix)
{
    for (int i = 0; i < count; ++i) {
        if (StartsWithNoCase(textAt(i), prefix))
            return i;
    }
    return -1;
}

// Row of the first label that begins with `prefix`, ignoring case; -1 when none.
class IListView;
int FindLabelPrefix(const IListView& list, std::string_view prefix);

// The number a "%d" read takes from the start of `text` (blanks, an optional
// sign, digits); nothing when it holds no number.
std::optional<int> ParseDecimal(std::string_view text);

// C0 control characters and DEL: they cannot go into a command argument (NUL
// ends it) nor into a line of a data file.
bool IsControlChar(char c);
bool HasControlChar(std::string_view text);

// `text` on one line: every control character, CR, LF and tab included,
// becomes a blank, so the length stays the same.
std::string ToOneLine(std::string_view text);

// `text` for the status line: every control character shown as '?'.
std::string MarkControlChars(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}
