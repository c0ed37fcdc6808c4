/*
 * Renders program icons at 16 and 32 pixels and checks the fill sampled at the figure's chest,
 * along with transparent corners. It also checks the icon counts of the two image lists, and that
 * the striped favourites show their green or red stripes.
 */
#include "ui/Icons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The fill at the person's chest, in the 16-unit design grid.
QColor Chest(IconId id, int size)
{
    const QImage image = ProgramIcon(id).pixmap(QSize(size, size)).toImage();
    // Samples halfway across and 13/16 of the way down: pixel (8, 13) at 16 pixels, and (16, 26)
    // at 32.
    return image.pixelColor(size / 2, size * 13 / 16);
}

TEST(IconsTest, FiguresKeepTheirColoursAtOneAndTwoTimes)
{
    struct Case
    {
        IconId id;
        QColor fill;
    };
    const Case cases[] = {
        {kIconGreen, QColor(40, 170, 60)},
        {kIconRed, QColor(215, 45, 45)},
        {kIconGrey, QColor(160, 160, 160)},
    };
    for (const Case& c : cases) {
        for (int size : {16, 32}) {
            EXPECT_EQ(Chest(c.id, size), c.fill) << c.id << " at " << size;
            const QImage image = ProgramIcon(c.id).pixmap(QSize(size, size)).toImage();
            // Pixel (0, 0) must have an alpha of 0 at both sizes.
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "corner is transparent";
        }
    }
}

TEST(IconsTest, ImageListsHoldTheirIconsInOrder)
{
    EXPECT_EQ(UserListIcons().size(), 4u);
    EXPECT_EQ(FavorisIcons().size(), 5u);
    // Striped favourites are grey figures with coloured stripes: not plain grey.
    const QImage green = FavorisIcons()[3].pixmap(QSize(32, 32)).toImage();
    const QImage red = FavorisIcons()[4].pixmap(QSize(32, 32)).toImage();
    // Icon 3 counts pixels where green beats red by more than 40, and icon 4 counts pixels where
    // red beats green. Each needs over ten of the 280 pixels in rows 16 to 29 and columns 6 to 25.
    int greenish = 0;
    int reddish = 0;
    for (int y = 16; y < 30; ++y) {
        for (int x = 6; x < 26; ++x) {
            const QColor g = green.pixelColor(x, y);
            const QColor r = red.pixelColor(x, y);
            greenish += g.green() > g.red() + 40;
            reddish += r.red() > r.green() + 40;
        }
    }
    EXPECT_GT(greenish, 10);
    EXPECT_GT(reddish, 10);
}

} // namespace
