/*
 * Checks both forms of DoubleBackslashes: one returns the converted string, the other rewrites a
 * NUL-terminated buffer in place and reports whether the result fits. A lone backslash becomes two
 * while an existing pair is kept, so a run of three becomes four, and converting twice gives the
 * same text as converting once.
 */
#include "netware/DoubleBackslashes.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DoubleBackslashesTest, DoublesSingleBackslashesOnly)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"image.bmp", "image.bmp"},
        {"\\", "\\\\"},
        {"C:\\images\\fond.bmp", "C:\\\\images\\\\fond.bmp"},
        {"C:\\\\images\\\\fond.bmp", "C:\\\\images\\\\fond.bmp"},
        {"a\\\\\\b", "a\\\\\\\\b"},
        {"C:\\images\\", "C:\\\\images\\\\"},
        {"\\\\serveur\\partage\\x.bmp", "\\\\serveur\\\\partage\\\\x.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DoubleBackslashes(c.in), c.out);
        EXPECT_EQ(DoubleBackslashes(DoubleBackslashes(c.in)), c.out);

        char buffer[64] = {};
        std::strcpy(buffer, c.in);
        EXPECT_TRUE(DoubleBackslashes(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.out);
    }
}

// The size argument counts the terminating NUL, and it is what limits the result, not the array.
// With 7, the seven doubled characters of tooLong need 8 bytes and are refused, leaving the text
// unchanged, while exact needs just 7.
TEST(DoubleBackslashesTest, BufferTooSmallIsLeftAlone)
{
    char tooLong[8] = "a\\b\\c"; // doubled: 7 characters and the NUL
    char exact[8] = "a\\b\\";    // doubled: 6 characters and the NUL
    EXPECT_FALSE(DoubleBackslashes(tooLong, 7));
    EXPECT_STREQ(tooLong, "a\\b\\c");
    EXPECT_TRUE(DoubleBackslashes(exact, 7));
    EXPECT_STREQ(exact, "a\\\\b\\\\");
}
