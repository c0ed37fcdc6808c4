#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PiecesCase
{
    const char* name;
    std::string text;
    std::size_t max;
    std::vector<std::string> pieces;
};

class LineReads : public testing::TestWithParam<PiecesCase>
{
};

// A loop of bounded line reads: long lines come in pieces, and the read that
// meets the end of the text ends the loop, so a last line without a line feed
// is not taken unless it fills a whole read.
TEST_P(LineReads, PiecesAsALoopOfReadsTakesThem)
{
    EXPECT_EQ(ReadPieces(GetParam().text, GetParam().max), GetParam().pieces);
}

const PiecesCase kPiecesCases[] = {
    {"Lines", "ab\ncd\n", 5, {"ab\n", "cd\n"}},
    {"LongLineInPieces", "abcdefg\n", 3, {"abc", "def", "g\n"}},
    {"ExactFit", "abc\n", 3, {"abc", "\n"}},
    {"LastLineWithoutFeedDropped", "ab\ncd", 5, {"ab\n"}},
    {"LastFullReadWithoutFeedKept", "ab\ncde", 3, {"ab\n", "cde"}},
    {"EmptyLines", "\n\n", 5, {"\n", "\n"}},
    {"Empty", "", 5, {}},
    {"NoRoom", "ab\n", 0, {}},
};

INSTANTIATE_TEST_SUITE_P(TextFile, LineReads, testing::ValuesIn(kPiecesCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(LineReadTest, OneBoundedReadStopsAfterTheFeedTheLimitOrTheEnd)
{
    EXPECT_EQ(BoundedLine("ab\ncd", 10), "ab\n");
    EXPECT_EQ(BoundedLine("abcdef", 4), "abcd");
    EXPECT_EQ(BoundedLine("ab", 10), "ab");
    EXPECT_EQ(BoundedLine("", 10), "");
}

} // namespace
