/*
 * Plants each kind of path in kUnreadableKinds. Readers must treat it as a file that cannot be
 * opened, and data-file loaders must fall back to their defaults. Journal writers must refuse
 * folders and fifos. Each parameterized test gets a fresh temporary folder from the fixture.
 */
#include "UnreadableFile.h"
#include "MemoryListView.h"
#include "TempDir.h"
#include "netware/DialogIni.h"
#include "netware/Favoris.h"
#include "netware/Journal.h"
#include "netware/TextFile.h"
#include "netware/Utility.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class UnreadableFileTest : public ::testing::TestWithParam<Unreadable>
{
protected:
    TempDir m_dir;
};

TEST_P(UnreadableFileTest, ReadsAsAFileThatCannotBeOpened)
{
    Plant(GetParam(), "f");
    EXPECT_EQ(ReadFileBytes("f"), std::nullopt);
    EXPECT_EQ(ReadTextFile("f"), std::nullopt);
    EXPECT_EQ(ReadLinePieces("f"), std::nullopt);
    // Unlike the other readers, ReadLineText gives an empty string rather than nullopt.
    EXPECT_EQ(ReadLineText("f"), "");
}

// Each data file gives what the program does when it cannot be opened.
TEST_P(UnreadableFileTest, DataFilesFallBackToTheirDefaults)
{
    Plant(GetParam(), "dialog.ini");
    // Starts from values unlike the defaults. After the failed load, m_bAffichePlus reads 0,
    // m_bAfficheDroite reads 1, and the background image is kept.
    DialogIniValues prefs{1, 1, 5, 6, "image"};
    LoadDialogIni("dialog.ini", prefs);
    EXPECT_EQ(prefs.m_bAffichePlus, 0);
    EXPECT_EQ(prefs.m_bAfficheDroite, 1);
    EXPECT_EQ(prefs.m_strImageFond, "image");

    Plant(GetParam(), kGroupeIni);
    MemoryListView favoris;
    LoadFavoris(favoris);
    EXPECT_EQ(favoris.GetItemCount(), 0);

    Plant(GetParam(), kJournalFile);
    EXPECT_EQ(LoadJournalText(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableFileTest, ::testing::ValuesIn(kUnreadableKinds),
                         [](const auto& p) { return std::string(Name(p.param)); });

// Writers refuse what is not a regular file instead of blocking on it or
// writing into it.
TEST(UnwritableFileTest, AppendingAndEmptyingRefuseFoldersAndFifos)
{
    for (const Unreadable kind : {Unreadable::Folder, Unreadable::Fifo}) {
        SCOPED_TRACE(Name(kind));
        const TempDir dir;
        Plant(kind, kJournalFile);
        EXPECT_FALSE(TextAppender(kJournalFile).IsOpen());
        EXPECT_FALSE(TextAppender(kJournalFile).Write("x\n"));
        EXPECT_FALSE(ClearJournalFile());
        // A folder is left as it was, so emptying the journal does not remove it.
        EXPECT_EQ(fs::is_directory(kJournalFile), kind == Unreadable::Folder);
    }
}

TEST(UnreadableFileTest, OutputFilesAreNotReadThroughALink)
{
    const TempDir dir;
    WriteBytes("ailleurs.txt", "Utilisateur: intrus\r\n");
    fs::create_symlink("ailleurs.txt", "list.txt");
    // NoFollow refuses the link, while the default follows it. The "\r\n" read back as "\n" shows
    // that ReadTextFile drops carriage returns.
    EXPECT_EQ(ReadTextFile("list.txt", Links::NoFollow), std::nullopt);
    EXPECT_EQ(ReadTextFile("list.txt"), "Utilisateur: intrus\n");
}

} // namespace
