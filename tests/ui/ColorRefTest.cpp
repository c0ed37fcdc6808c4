/*
 * Checks that a packed colour keeps red in its low byte, and that its top byte is ignored both
 * ways.
 */
#include "ui/ColorRef.h"

#include <gtest/gtest.h>

TEST(ColorRef, RedIsTheLowByteAndTheMarkerIsDropped)
{
    EXPECT_EQ(ColorFromRef(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromRef(0xFF804020), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(RefFromColor(QColor(0x20, 0x40, 0x80)), 0x00804020u);
}
