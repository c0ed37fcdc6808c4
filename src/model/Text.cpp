/*
 * Byte-level helpers for Windows-1252 text: case folding through LowerCp1252, prefix search built
 * on it, a lenient decimal parser, and control-character tests and replacements. LowerCase and
 * StartsWithNoCase fold accented letters as well, while EqualNoCase folds ASCII only.
 */
#include "model/Text.h"

#include "model/ListView.h"

#include <algorithm>
#include <charconv>

char LowerCp1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // From 0xC0 to 0xDE each capital sits 0x20 below its small form; 0xD7 is the multiplication
    // sign, which has no lower case.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    // These four capitals lie outside that range, so each one is mapped to its small form by hand.
    switch (u) {
    case 0x8A:
        return static_cast<char>(0x9A); // Š
    case 0x8C:
        return static_cast<char>(0x9C); // Œ
    case 0x8E:
        return static_cast<char>(0x9E); // Ž
    case 0x9F:
        return static_cast<char>(0xFF); // Ÿ
    default:
        return c;
    }
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = LowerCp1252(c);
    return lower;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The sizes are compared first because std::equal with three iterators reads as many bytes of
    // b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerCp1252(text[i]) != LowerCp1252(prefix[i]))
            return false;
    }
    return true;
}

int FindLabelPrefix(const IListView& list, std::string_view prefix)
{
    return FindPrefixNoCase(
        list.GetItemCount(), [&list](int row) { return list.GetItemText(row, 0); }, prefix);
}

std::optional<int> ParseDecimal(std::string_view text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // Blanks and one plus sign are skipped here because from_chars accepts neither; a minus sign
    // is left for from_chars. " +42x" gives 42, with the x ignored, while "abc", "" or a value out
    // of int range gives nullopt.
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    if (std::from_chars(first, last, value).ec != std::errc())
        return std::nullopt;
    return value;
}

bool IsControlChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool HasControlChar(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), IsControlChar);
}

namespace {

std::string ReplaceControlChars(std::string_view text, char by)
{
    std::string out(text);
    // replace_if keeps the length, so positions in the output match those in the input.
    std::replace_if(out.begin(), out.end(), IsControlChar, by);
    return out;
}

} // namespace

std::string ToOneLine(std::string_view text)
{
    return ReplaceControlChars(text, ' ');
}

std::string MarkControlChars(std::string_view text)
{
    return ReplaceControlChars(text, '?');
}
