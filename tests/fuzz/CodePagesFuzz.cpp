// Conversions between the utilities' code page 850 and Windows-1252.
#include "FuzzCheck.h"
#include "netware/CodePages.h"
#include "netware/OemAccents.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzer's bytes are copied into a string so that both conversions see the same input,
// embedded NUL bytes included.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string ansi = Cp850ToCp1252(bytes);
    const std::string oem = Cp1252ToCp850(bytes);
    // Both conversions map byte for byte: each result is exactly as long as the input, so position
    // i of either result comes from input byte i.
    FUZZ_CHECK(ansi.size() == bytes.size() && oem.size() == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Bytes below 0x80 pass through both conversions unchanged, so 'A' (0x41) stays 0x41
        // either way.
        if (byte < 0x80) {
            FUZZ_CHECK(ansi[i] == bytes[i] && oem[i] == bytes[i]);
        }
        // Every Windows-1252 byte has its own Unicode character.
        FUZZ_CHECK(UnicodeToCp1252(Cp1252ToUnicode(byte)) == bytes[i]);
    }

    // OemToAnsiAccents edits in place, so each flag setting works on a fresh copy of the input.
    for (const bool blanks : {false, true}) {
        std::string text = bytes;
        OemToAnsiAccents(text, blanks);
        FUZZ_CHECK(text.size() == bytes.size());
        // After the conversion, none of these four bytes may remain anywhere in the text.
        for (const char oemLetter : {'\x82', '\x85', '\x8A', '\x87'})
            FUZZ_CHECK(text.find(oemLetter) == std::string::npos);
        // With blanks set, the result must hold no line feed at all, whatever the input held.
        if (blanks) {
            FUZZ_CHECK(text.find('\n') == std::string::npos);
        }
    }
    return 0;
}
