/*
 * Tests LowerCase, which folds ASCII and Windows-1252 capitals byte by byte, and FindPrefixNoCase.
 * That function takes a count and an index accessor and returns the first index whose text starts
 * with the prefix ignoring case, or -1.
 */
#include "model/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextTest, LowerCaseFoldsAsciiAndWindows1252Capitals)
{
    // É, Ç, Œ, Š, Ÿ fold; × (0xD7) and ß (0xDF) have no lower-case form here.
    EXPECT_EQ(LowerCase("AbC-9 \xC9\xC7\x8C\x8A\x9F"), "abc-9 \xE9\xE7\x9C\x9A\xFF");
    // Bytes with no lower-case form, and bytes that are already lower case, pass through
    // unchanged.
    EXPECT_EQ(LowerCase("\xD7\xDF\xE9"), "\xD7\xDF\xE9");
    EXPECT_EQ(LowerCase(""), "");
}

struct PrefixCase
{
    const char* name;
    std::vector<std::string> texts;
    const char* prefix;
    int found;
};

class PrefixSearch : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(PrefixSearch, FindsTheFirstTextThatBeginsWithThePrefix)
{
    const PrefixCase& c = GetParam();
    // The accessor lets the search work over any indexed source; here it returns a copy of the
    // vector element.
    const auto at = [&c](int i) { return c.texts[static_cast<std::size_t>(i)]; };
    EXPECT_EQ(FindPrefixNoCase(static_cast<int>(c.texts.size()), at, c.prefix), c.found);
}

// "PrefixOfLonger" gives 0 because both texts start with 4200 and the first wins. An empty prefix
// matches the first text. A prefix longer than the text, or an empty list, gives -1.
const PrefixCase kPrefixCases[] = {
    {"Exact", {"alpha", "beta"}, "beta", 1},
    {"PrefixOfLonger", {"4200001", "42000"}, "4200", 0},
    {"IgnoresCase", {"x", "H\xC9L\xC8NE"}, "h\xE9l", 1},
    {"LongerThanText", {"ab"}, "abc", -1},
    {"EmptyPrefixFirstText", {"a", "b"}, "", 0},
    {"NoTexts", {}, "a", -1},
    {"NotFound", {"alpha"}, "b", -1},
};

INSTANTIATE_TEST_SUITE_P(Text, PrefixSearch, testing::ValuesIn(kPrefixCases),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
