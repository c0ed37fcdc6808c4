/*
 * Tests the journal. JournalLine builds one entry from a stamp, a matricule and a message,
 * TextAppender appends entries to kJournalFile, LoadJournalText reads them back as CR LF lines,
 * and ClearJournalFile empties the file. SystemClock supplies the stamp as two-digit date and time
 * fields.
 */
#include "netware/Journal.h"
#include "TempDir.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

const LocalStamp kStamp{"12/07/01", "09:05:03"};

TEST(JournalTest, LineAlignsTheMatriculeAndKeepsTheMessage)
{
    // The matricule is right-aligned in seven places, and a longer one is kept whole. Percent
    // signs in the message are copied literally.
    EXPECT_EQ(JournalLine(kStamp, "ab", "salut"), "[12/07/01 09:05:03] <     ab>: salut\r\n");
    EXPECT_EQ(JournalLine(kStamp, "abcdefghij", "100% %s %n"),
              "[12/07/01 09:05:03] <abcdefghij>: 100% %s %n\r\n");
}

TEST(JournalTest, EntriesEndWithCrCrLfAndLoadAsLines)
{
    TempDir dir;
    {
        // Scoped so the appender is gone before the file is read.
        TextAppender journal(kJournalFile);
        ASSERT_TRUE(journal.Write(JournalLine(kStamp, "ab", "salut")));
        ASSERT_TRUE(journal.Write(JournalLine(kStamp, "abcdefghij", "d\xE9j\xE0 100%")));
    }
    // The appender writes a CR before each line feed, so an entry's CR LF ends up as CR CR LF on
    // disk.
    EXPECT_EQ(ReadBytes(kJournalFile), "[12/07/01 09:05:03] <     ab>: salut\r\r\n"
                                       "[12/07/01 09:05:03] <abcdefghij>: d\xE9j\xE0 100%\r\r\n");
    EXPECT_EQ(LoadJournalText(), "[12/07/01 09:05:03] <     ab>: salut\r\n"
                                 "[12/07/01 09:05:03] <abcdefghij>: d\xE9j\xE0 100%\r\n");
}

TEST(JournalTest, LoadSkipsAnUnfinishedLastEntryAndAMissingFile)
{
    TempDir dir;
    EXPECT_EQ(LoadJournalText(), "");
    WriteBytes(kJournalFile, "[a] <     ab>: un\r\r\n[b] <     ab>: deux");
    // A last entry without its line ending is left out, and a missing file reads as empty.
    EXPECT_EQ(LoadJournalText(), "[a] <     ab>: un\r\n");
}

TEST(JournalTest, ClearEmptiesOrCreatesTheFile)
{
    TempDir dir;
    // Succeeds when the file does not exist yet, creating it.
    EXPECT_TRUE(ClearJournalFile());
    EXPECT_TRUE(std::filesystem::exists(kJournalFile));
    WriteBytes(kJournalFile, "[a] <     ab>: un\r\r\n");
    EXPECT_TRUE(ClearJournalFile());
    EXPECT_EQ(ReadBytes(kJournalFile), "");
}

TEST(JournalTest, SystemClockFormats)
{
    const LocalStamp now = SystemClock().Now();
    EXPECT_TRUE(std::regex_match(now.m_strDate, std::regex(R"(\d\d/\d\d/\d\d)"))) << now.m_strDate;
    EXPECT_TRUE(std::regex_match(now.m_strTime, std::regex(R"(\d\d:\d\d:\d\d)"))) << now.m_strTime;
}

} // namespace
