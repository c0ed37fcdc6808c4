#include "netware/DialogIni.h"

#include "netware/TextFile.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One continuous stream matched the way scanf matches it: what matched is
// consumed, and the first character that does not match is left for the next
// pattern.
class ScanStream final
{
public:
    explicit ScanStream(std::string_view text) : m_text(text) {}

    bool Literal(std::string_view label)
    {
        for (char c : label) {
            if (AtEnd() || Peek() != c)
                return false;
            ++m_nPos;
        }
        return true;
    }

    // An optionally signed decimal after optional white space. A sign with no
    // digit after it is consumed and the match fails. Too many digits wrap
    // around rather than overflow.
    bool Number(int& value)
    {
        SkipSpace();
        bool negative = false;
        if (!AtEnd() && (Peek() == '+' || Peek() == '-')) {
            negative = Peek() == '-';
            ++m_nPos;
        }
        if (AtEnd() || !IsDigit(Peek()))
            return false;
        std::uint32_t magnitude = 0;
        while (!AtEnd() && IsDigit(Peek()))
            magnitude = magnitude * 10U + static_cast<std::uint32_t>(m_text[m_nPos++] - '0');
        value = static_cast<int>(negative ? 0U - magnitude : magnitude);
        return true;
    }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek()))
            ++m_nPos;
    }

    // One line read: up to `maxChars` characters, stopping after a line feed,
    // which is kept; nothing when the stream is at its end.
    std::optional<std::string> ReadLine(std::size_t maxChars)
    {
        if (AtEnd())
            return std::nullopt;
        const std::string_view line = BoundedLine(m_text.substr(m_nPos), maxChars);
        m_nPos += line.size();
        return std::string(line);
    }

private:
    bool AtEnd() const { return m_nPos >= m_text.size(); }
    char Peek() const { return m_text[m_nPos]; }

    std::string_view m_text;
    std::size_t m_nPos = 0;
};

// The label, the numbers, then any white space. The item ends at the first
// mismatch; the numbers read before it keep their new values.
void MatchItem(ScanStream& in, std::string_view label, std::initializer_list<int*> numbers)
{
    if (!in.Literal(label))
        return;
    for (int* number : numbers) {
        if (!in.Number(*number))
            return;
    }
    in.SkipSpace();
}

int Inverted(int flag)
{
    return flag == 0 ? 1 : 0;
}

// Each part taken modulo 256, as the byte it ends up in.
std::uint32_t Colour(int marker, int red, int green, int blue)
{
    const auto byte = [](int part) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(part));
    };
    return byte(red) | byte(green) << 8 | byte(blue) << 16 | byte(marker) << 24;
}

std::string ColourItem(std::string_view label, std::uint32_t colour)
{
    const auto part = [colour](int shift) { return std::to_string((colour >> shift) & 0xFFU); };
    return std::string(label) + part(24) + ' ' + part(0) + ' ' + part(8) + ' ' + part(16) + '\n';
}

} // namespace

void LoadDialogIni(const std::string& path, DialogIniValues& values)
{
    values.m_bAffichePlus = 0;
    if (const std::optional<std::string> bytes = ReadFileBytes(path))
        ReadDialogIni(*bytes, values);
}

void ReadDialogIni(std::string_view fileBytes, DialogIniValues& values)
{
    int marker = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    values.m_bAffichePlus = 0;
    const std::string text = FromTextMode(fileBytes);
    ScanStream in(text);

    MatchItem(in, "AffichePlus:", {&values.m_bAffichePlus});
    values.m_bAffichePlus = Inverted(values.m_bAffichePlus);
    MatchItem(in, "AfficheDroite:", {&values.m_bAfficheDroite});
    values.m_bAfficheDroite = Inverted(values.m_bAfficheDroite);

    // The working integers carry over from one colour item to the next.
    MatchItem(in, "TextBkColor:", {&marker, &red, &green, &blue});
    values.m_crTextBkColor = Colour(marker, red, green, blue);
    MatchItem(in, "TextColor:", {&marker, &red, &green, &blue});
    values.m_crTextColor = Colour(marker, red, green, blue);

    if (std::optional<std::string> image = in.ReadLine(kImagePathMax))
        values.m_strImageFond = std::move(*image);
}

std::string FormatDialogIni(const DialogIniValues& values)
{
    return "AffichePlus:" + std::to_string(values.m_bAffichePlus) + '\n' +
           "AfficheDroite:" + std::to_string(values.m_bAfficheDroite) + '\n' +
           ColourItem("TextBkColor:", values.m_crTextBkColor) +
           ColourItem("TextColor:", values.m_crTextColor) + values.m_strImageFond;
}

SaveResult SaveDialogIni(const std::string& path, const DialogIniValues& values)
{
    return WriteTextFileAtomic(path, FormatDialogIni(values));
}
