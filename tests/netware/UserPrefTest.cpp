/*
 * Tests CUserPref's reading and writing of dialog.ini, or of a file named to its constructor. A
 * missing file gives the defaults. A present file is matched item by item, and its two panel flags
 * come back inverted. Several tests read the file only after the object's scope has ended, because
 * leaving scope is what writes it.
 */
#include "netware/UserPref.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Bytes expected after a first run once both flags are toggled to 1. Text colour 0 is written as
// "0 0 0 0" and the background default 0xFFFFFFFF as "255 255 255 255". No image line follows,
// since the path is empty.
const std::string kFourLines =
    "AffichePlus:1\r\nAfficheDroite:1\r\nTextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\n";

// What the two start-up toggles do to the flags.
void ToggleBothPanels(CUserPref& prefs)
{
    // Flips each flag, so a flag loaded as 0 is saved as 1 and one loaded as 1 is saved as 0.
    prefs.m_bAffichePlus = !prefs.m_bAffichePlus;
    prefs.m_bAfficheDroite = !prefs.m_bAfficheDroite;
}

class UserPrefTest : public ::testing::Test
{
protected:
    TempDir m_dir;
};

} // namespace

TEST_F(UserPrefTest, FirstRunShowsBothPanelsAndSavesFourLines)
{
    {
        CUserPref prefs;
        EXPECT_EQ(prefs.m_bAffichePlus, 0);
        EXPECT_EQ(prefs.m_bAfficheDroite, 0);
        EXPECT_EQ(prefs.m_crTextColor, 0U);
        // These are the no-file defaults. An empty file is not treated the same way: it gives
        // flags of 1 and both colours 0, as the damaged-file table shows.
        EXPECT_EQ(prefs.m_crTextBkColor, 0xFFFFFFFFU);
        EXPECT_STREQ(prefs.m_szImageFond, "");
        ToggleBothPanels(prefs);
    }
    // The object has gone out of scope here, and its destruction is expected to have written these
    // four lines.
    EXPECT_EQ(ReadBytes("dialog.ini"), kFourLines);
}

TEST_F(UserPrefTest, StoredPanelStatesComeBackInvertedUntilToggled)
{
    for (int plus : {0, 1}) {
        for (int droite : {0, 1}) {
            SCOPED_TRACE(testing::Message() << plus << droite);
            const std::string file =
                "AffichePlus:" + std::to_string(plus) +
                "\r\nAfficheDroite:" + std::to_string(droite) +
                "\r\nTextBkColor:0 255 0 0\r\nTextColor:0 0 0 255\r\nC:\\\\fond.bmp";
            WriteBytes("dialog.ini", file);
            {
                CUserPref prefs;
                // A stored 1 loads as 0 and a stored 0 as 1. After one toggle the saved file
                // matches the input byte for byte, doubled backslashes of the image line included.
                EXPECT_EQ(prefs.m_bAffichePlus, 1 - plus);
                EXPECT_EQ(prefs.m_bAfficheDroite, 1 - droite);
                ToggleBothPanels(prefs);
            }
            EXPECT_EQ(ReadBytes("dialog.ini"), file);
        }
    }
}

TEST_F(UserPrefTest, LoadMatchesDamagedFilesItemByItem)
{
    const std::string longPath(300, 'p');
    // Colours pack four numbers, keeping the low eight bits of each: the first goes to the top
    // byte, the second to the low byte, the third above it and the fourth above that. For "1 300
    // 513 1000" the bytes 0x01, 0x2C, 0x01, 0xE8 give 0x01E8012C. Any nonzero flag, 2 or -1, loads
    // as 0. Matching stops at the first item that does not fit, and what is left of that line
    // becomes the image path, with "\r\n" ending as "\n". Numbers never reached keep the previous
    // read's value, so "9 8" after "1 2 3 4" gives 0x09040308.
    const struct
    {
        const char* name;
        std::string bytes;
        int plus;
        int droite;
        std::uint32_t bk;
        std::uint32_t text;
        std::string image;
    } cases[] = {
        {"empty file", "", 1, 1, 0, 0, ""},
        {"first line missing",
         "AfficheDroite:0\r\nTextBkColor:255 255 255 255\r\nTextColor:0 0 0 0\r\nimg.bmp", 1, 1, 0,
         0, "Droite:0\n"},
        {"numbers over 255",
         "AffichePlus:1\r\nAfficheDroite:2\r\nTextBkColor:1 300 513 1000\r\nTextColor:0 256 0 "
         "0\r\n",
         0, 0, 0x01E8012C, 0, ""},
        {"signs",
         "AffichePlus:-1\r\nAfficheDroite:+0\r\nTextBkColor:+0 -1 +2 0\r\nTextColor:-0 0 0 "
         "-255\r\n",
         0, 1, 0x000002FF, 0x00010000, ""},
        {"lone sign stops the matching", "AffichePlus:-\r\nAfficheDroite:0\r\n", 1, 1, 0, 0, "\n"},
        {"working integers carry over",
         "AffichePlus:0\r\nAfficheDroite:0\r\nTextBkColor:1 2 3 4\r\nTextColor:9 8\r\n", 1, 1,
         0x01040302, 0x09040308, ""},
        {"white space and blank lines swallowed",
         "AffichePlus: \t0 \r\n\r\n\r\nAfficheDroite:\t1\r\nTextBkColor: 0  1\t2 "
         "3\r\n\r\nTextColor:0 0 0 0\r\n\r\nimg",
         1, 0, 0x00030201, 0, "img"},
        {"image path cut to 253 characters",
         "AffichePlus:0\r\nAfficheDroite:0\r\nTextBkColor:0 0 0 0\r\nTextColor:0 0 0 0\r\n" +
             longPath,
         1, 1, 0, 0, longPath.substr(0, 253)},
        {"image path keeps its line feed",
         "AffichePlus:0\r\nAfficheDroite:0\r\nTextBkColor:0 0 0 0\r\nTextColor:0 0 0 "
         "0\r\nimg.bmp\r\nautre",
         1, 1, 0, 0, "img.bmp\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("dialog.ini", c.bytes);
        CUserPref prefs;
        EXPECT_EQ(prefs.m_bAffichePlus, c.plus);
        EXPECT_EQ(prefs.m_bAfficheDroite, c.droite);
        EXPECT_EQ(prefs.m_crTextBkColor, c.bk);
        EXPECT_EQ(prefs.m_crTextColor, c.text);
        EXPECT_EQ(prefs.m_szImageFond, c.image);
    }
}

TEST_F(UserPrefTest, ImagePathKeptWhenTheFileHasNone)
{
    WriteBytes("dialog.ini", kFourLines);
    CUserPref prefs;
    // The file has no image line, so Load leaves the path set before it.
    ASSERT_TRUE(prefs.SetImageFond("fond.bmp"));
    prefs.Load();
    EXPECT_STREQ(prefs.m_szImageFond, "fond.bmp");
}

// Every path accepted comes back whole from dialog.ini at the next start.
TEST_F(UserPrefTest, ImagePathStoredDoubledOrRefusedAndReadBackWhole)
{
    // fits follows the length of the stored form, at most 253 characters. A lone backslash is held
    // doubled: 251 letters and one backslash make 253 and fit, while 252 letters and one backslash
    // make 254 and do not. Three backslashes are held as four. readsBack rejects a leading space,
    // a line feed or a tab, but a trailing space passes.
    const struct
    {
        std::string path;
        bool fits;
        bool readsBack;
        std::string stored;
    } cases[] = {
        {"C:\\images\\fond.bmp", true, true, "C:\\\\images\\\\fond.bmp"},
        {std::string(253, 'a'), true, true, std::string(253, 'a')},
        {std::string(254, 'a'), false, true, "avant"},
        {std::string(255, 'a'), false, true, "avant"},
        {std::string(251, 'a') + "\\", true, true, std::string(251, 'a') + "\\\\"},
        {std::string(252, 'a') + "\\", false, true, "avant"},
        {std::string(249, 'a') + "\\\\\\", true, true, std::string(249, 'a') + "\\\\\\\\"},
        {"/tmp/mon fond.png ", true, true, "/tmp/mon fond.png "},
        {"", true, true, ""},
        {" /tmp/fond.png", true, false, "avant"},
        {"/tmp/fond\n.png", true, false, "avant"},
        {"/tmp/fond\t.png", true, false, "avant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.size());
        SCOPED_TRACE(c.path.substr(0, 20));
        {
            CUserPref prefs("ailleurs.ini");
            ASSERT_TRUE(prefs.SetImageFond("avant"));
            EXPECT_EQ(CUserPref::ImagePathFits(c.path), c.fits);
            EXPECT_EQ(CUserPref::ImagePathReadsBack(c.path), c.readsBack);
            EXPECT_EQ(prefs.SetImageFond(c.path), c.fits && c.readsBack);
            // A refused path leaves "avant" in memory, and in ailleurs.ini for the next object.
            EXPECT_EQ(prefs.m_szImageFond, c.stored);
        }
        // A new object on the same file reads back exactly what the previous one kept.
        const CUserPref next("ailleurs.ini");
        EXPECT_EQ(next.m_szImageFond, c.stored);
    }
}

TEST_F(UserPrefTest, OtherFileIsUsedWhenNamed)
{
    WriteBytes("autre.ini", "AffichePlus:1\r\n");
    {
        CUserPref prefs("autre.ini");
        // The named file is read, its stored 1 coming back as 0, and dialog.ini is never created.
        EXPECT_EQ(prefs.m_bAffichePlus, 0);
    }
    EXPECT_FALSE(std::filesystem::exists("dialog.ini"));
}
