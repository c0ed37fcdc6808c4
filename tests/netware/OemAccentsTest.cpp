/*
 * Checks OemToAnsiAccents, which rewrites a string in place, against a table of cases. The bytes
 * 0x82, 0x85, 0x8A and 0x87 become 0xE9, 0xE0, 0xE8 and 0xE7 wherever they occur, and every other
 * byte is kept. Line feeds become blanks only when the flag is set.
 */
#include "netware/OemAccents.h"

#include <gtest/gtest.h>

namespace {

struct AccentCase
{
    const char* name;
    std::string input;
    bool newlinesToBlanks;
    std::string expected;
};

class OemAccentsTest : public testing::TestWithParam<AccentCase>
{
};

TEST_P(OemAccentsTest, ConvertsTheFourLetters)
{
    // The input is copied because the call changes the string it is given. In LineFeedsToBlanks
    // only the line feed is replaced, so "\r\n" becomes "\r ".
    std::string text = GetParam().input;
    OemToAnsiAccents(text, GetParam().newlinesToBlanks);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OemAccentsTest,
    testing::Values(AccentCase{"Letters", "\x82\x85\x8A\x87", false, "\xE9\xE0\xE8\xE7"},
                    AccentCase{"EveryOccurrence", "\x82t\x82 envoy\x82", false,
                               "\xE9t\xE9 envoy\xE9"},
                    AccentCase{"OtherBytesKept", "\x80\x81\x83\x86\x88\x90\xE9\xFF", false,
                               "\x80\x81\x83\x86\x88\x90\xE9\xFF"},
                    AccentCase{"LineFeedsKept", "a\r\nb\n", false, "a\r\nb\n"},
                    AccentCase{"LineFeedsToBlanks", "un\ndeux\r\n\n", true, "un deux\r  "},
                    AccentCase{"Empty", "", true, ""}),
    [](const testing::TestParamInfo<AccentCase>& param) { return std::string(param.param.name); });

} // namespace
