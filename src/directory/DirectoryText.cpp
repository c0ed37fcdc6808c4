/*
 * Converts text between the network's UTF-8 and the program's Windows-1252 one character at a
 * time, using the code page tables. It also checks the names and addresses that the directories
 * take from files or a server before they reach a report. DecodeUtf8 does the decoding for
 * Utf8ToCp1252, and AppendUtf8 does the encoding for Cp1252ToUtf8. The other functions are string
 * tests that keep no state.
 */
#include "directory/DirectoryText.h"

#include "netware/CodePages.h"

#include <algorithm>

namespace {

// Writes one, two or three bytes. For example, U+00E9 is below 0x800, so it becomes 0xC0|0x03 and
// 0x80|0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Bytes of the UTF-8 sequence that `lead` opens; 0 for a byte that opens none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    // A lead byte of 0xF0 to 0xF7 opens four bytes; continuation bytes (0x80 to 0xBF) and bytes of
    // 0xF8 and above open none.
    return (lead >> 3) == 0x1E ? 4 : 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char LowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t len = SequenceLength(lead);
    if (len == 0 || len > text.size())
        return 0;
    // 0x7F >> len keeps only the payload bits of the lead byte. With C3 A9, 0xC3 & 0x1F is 3, and
    // the loop then gives (3 << 6) | 0x29 = 0xE9.
    code = len == 1 ? lead : lead & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return len;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t len = DecodeUtf8(text, code);
        // A broken sequence costs one '?' and one byte, so decoding resumes at the next byte and
        // the loop always moves forward.
        out += len > 0 ? UnicodeToCp1252(code) : '?';
        text.remove_prefix(len > 0 ? len : 1);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        AppendUtf8(out, Cp1252ToUnicode(u));
    }
    return out;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto pos = text.find(separator);
        // Adjacent separators still mark boundaries: "a,,b" gives a, an empty piece, then b, and
        // an empty text gives one empty piece.
        pieces.push_back(text.substr(0, pos));
        if (pos == std::string_view::npos)
            return pieces;
        text.remove_prefix(pos + 1);
    }
}

std::string SafeName(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!ok)
            c = '?';
    }
    return out;
}

std::string_view WithoutDot(std::string_view context)
{
    return !context.empty() && context.front() == '.' ? context.substr(1) : context;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerChar(c);
    return out;
}

bool IsName(std::string_view text, bool dots)
{
    // SafeName leaves the text unchanged only when every byte is a letter, a digit, '-', '_' or
    // '.'.
    return !text.empty() && SafeName(text) == text &&
           (dots || text.find('.') == std::string_view::npos) && text.front() != '.' &&
           text.back() != '.';
}

bool IsAddress(std::string_view text)
{
    return !text.empty() &&
           text.find_first_not_of("0123456789abcdefABCDEF.:") == std::string_view::npos;
}

namespace {

bool IsDecimalByte(std::string_view text)
{
    // At most three digits are allowed, so std::stoi cannot overflow here.
    return !text.empty() && text.size() <= 3 &&
           text.find_first_not_of("0123456789") == std::string_view::npos &&
           std::stoi(std::string(text)) <= 255;
}

bool IsHex(std::string_view text, std::size_t longest)
{
    return !text.empty() && text.size() <= longest &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

} // namespace

bool IsSessionAddress(std::string_view text)
{
    const auto colon = text.find(':');
    if (colon != std::string_view::npos)
        return IsHex(text.substr(0, colon), 8) && IsHex(text.substr(colon + 1), 12);
    int parts = 0;
    for (std::size_t start = 0; start <= text.size(); ++parts) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        if (!IsDecimalByte(text.substr(start, dot - start)))
            return false;
        start = dot + 1;
    }
    return parts == 4;
}

std::vector<std::string> LiveAddresses(const std::vector<std::string>& connections,
                                       const LiveConnections& live)
{
    std::vector<std::string> addresses;
    for (const std::string& value : connections)
        if (const auto address = live.Address(value); address && IsAddress(*address))
            addresses.emplace_back(*address);
    return addresses;
}

bool IsPersonName(std::string_view text)
{
    return text.find(':') == std::string_view::npos;
}
