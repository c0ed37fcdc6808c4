// Mailboxes of the folder network, read from where the receiver last stopped.
#include "MailNetwork.h"
#include "Mailbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Readable failures for the message tables.
void PrintTo(const MailboxMessage& m, std::ostream* out)
{
    *out << '{' << m.date << '|' << m.sender << '|' << m.text << '|' << m.end << '}';
}

namespace {

// One parse: the bytes as found at file position offset, and the expected messages, where each end
// is the position just past that line's break.
struct ParseCase
{
    const char* name;
    std::string bytes;
    std::uint64_t offset;
    std::vector<MailboxMessage> expected;
};

class ParseMailboxTest : public testing::TestWithParam<ParseCase>
{
};

// Only lines ended by a line feed become messages.
TEST_P(ParseMailboxTest, WholeLinesOnly)
{
    EXPECT_EQ(ParseMailbox(GetParam().bytes, GetParam().offset), GetParam().expected);
}

// Forty bytes including its CR LF, hence the ends 40 and 140.
const std::string kLine = "2026-12-12 19:26:32 | prof01 | Bonjour\r\n";

// Fields are split at ' | ' into date, sender and text, and the text keeps any later separators; a
// line with no separator has an empty date and sender. Blank or space-only lines give no message
// but still advance the end, as 2 + 4 + 11 = 17 in BlankLinesSkipped.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseMailboxTest,
    testing::Values(
        ParseCase{"AsSendWritesIt", kLine, 0, {{"2026-12-12 19:26:32", "prof01", "Bonjour", 40}}},
        ParseCase{"AfterAnOffset", kLine, 100, {{"2026-12-12 19:26:32", "prof01", "Bonjour", 140}}},
        ParseCase{"BareLineFeeds",
                  "d | s | un\nd | s | deux\n",
                  0,
                  {{"d", "s", "un", 11}, {"d", "s", "deux", 24}}},
        ParseCase{"SeparatorInTheText", "d | s | a | b\r\n", 0, {{"d", "s", "a | b", 15}}},
        ParseCase{
            "NoSeparatorKeepsTheLineAsText", "texte libre\r\n", 0, {{"", "", "texte libre", 13}}},
        ParseCase{"LineStillBeingWritten",
                  kLine + "2026-12-12 19:26:33 | prof01 | Sal",
                  0,
                  {{"2026-12-12 19:26:32", "prof01", "Bonjour", 40}}},
        ParseCase{"BlankLinesSkipped", "\r\n  \r\nd | s | t\r\n", 0, {{"d", "s", "t", 17}}},
        ParseCase{"Empty", "", 0, {}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

// Keeps only the text of each message, in order.
std::vector<std::string> Texts(const std::vector<MailboxMessage>& messages)
{
    std::vector<std::string> texts;
    for (const MailboxMessage& message : messages)
        texts.push_back(message.text);
    return texts;
}

using TextList = std::vector<std::string>;

// Send without a sender uses prof01, and a text sent in Windows-1252 is read back in UTF-8.
// MarkShown stores the message's end beside the mailbox, so the same or a new FolderMailbox on
// that mailbox returns only later messages.
TEST(FolderMailboxTest, ReadsOnFromTheLastMessageShown)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    EXPECT_TRUE(box.Waiting().empty()); // nothing delivered yet: no file

    ASSERT_TRUE(net.Send("un"));
    ASSERT_TRUE(net.Send("d\xE9j\xE0 deux", ".ab001.420.MONTVALOR", "prof02"));
    const auto waiting = box.Waiting();
    EXPECT_EQ(Texts(waiting), (TextList{"un", "d\xC3\xA9j\xC3\xA0 deux"}));
    EXPECT_EQ(waiting[0].sender, "prof01");
    EXPECT_EQ(waiting[1].sender, "prof02");
    // The date has 19 characters, as in 2026-12-12 19:26:32.
    EXPECT_EQ(waiting[0].date.size(), 19u);

    ASSERT_TRUE(box.MarkShown(waiting[0]));
    // A receiver started again reads on from there.
    EXPECT_EQ(Texts(FolderMailbox(net.Mailbox()).Waiting()), (TextList{"d\xC3\xA9j\xC3\xA0 deux"}));
    ASSERT_TRUE(net.Send("trois"));
    const auto later = box.Waiting();
    EXPECT_EQ(Texts(later), (TextList{"d\xC3\xA9j\xC3\xA0 deux", "trois"}));

    ASSERT_TRUE(box.MarkShown(later[1]));
    EXPECT_TRUE(box.Waiting().empty());
}

// Whatever happened to the mailbox or the position beside it, no message is
// skipped: a doubtful position means reading the mailbox from its start.
struct DamageCase
{
    const char* name;
    void (*damage)(const FolderMailbox& box, MailNetwork& net);
    std::vector<std::string> expected;
};

class MailboxDamageTest : public testing::TestWithParam<DamageCase>
{
};

TEST_P(MailboxDamageTest, NothingSkipped)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    ASSERT_TRUE(net.Send("un"));
    ASSERT_TRUE(net.Send("deux"));
    // The stored position is now the end of un, so an untouched mailbox shows only deux.
    ASSERT_TRUE(box.MarkShown(box.Waiting().at(0)));

    GetParam().damage(box, net);
    EXPECT_EQ(Texts(box.Waiting()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MailboxDamageTest,
    testing::Values(
        DamageCase{"Untouched", [](const FolderMailbox&, MailNetwork&) {}, {"deux"}},
        DamageCase{"PositionNotANumber",
                   [](const FolderMailbox& box, MailNetwork&) {
                       // A position that is not a number, is empty, was removed or was replaced by
                       // a folder means reading from the start.
                       WriteBytes(box.PositionPath(), "abc\r\n");
                   },
                   {"un", "deux"}},
        DamageCase{
            "PositionEmpty",
            [](const FolderMailbox& box, MailNetwork&) { WriteBytes(box.PositionPath(), ""); },
            {"un", "deux"}},
        DamageCase{"PositionRemoved",
                   [](const FolderMailbox& box, MailNetwork&) { fs::remove(box.PositionPath()); },
                   {"un", "deux"}},
        DamageCase{"PositionIsAFolder",
                   [](const FolderMailbox& box, MailNetwork&) {
                       fs::remove(box.PositionPath());
                       fs::create_directory(box.PositionPath());
                   },
                   {"un", "deux"}},
        DamageCase{"MailboxIsAFolder",
                   [](const FolderMailbox& box, MailNetwork&) {
                       // A mailbox that is a folder, or one emptied below the stored position,
                       // yields no message.
                       fs::remove(box.Path());
                       fs::create_directory(box.Path());
                   },
                   {}},
        DamageCase{"MailboxEmptied",
                   [](const FolderMailbox& box, MailNetwork&) { WriteBytes(box.Path(), ""); },
                   {}},
        // Emptied, then longer than before by the time the receiver looks.
        DamageCase{"MailboxReplaced",
                   [](const FolderMailbox& box, MailNetwork& net) {
                       // The stored position falls inside the new first line, yet both new
                       // messages are returned.
                       fs::remove(box.Path());
                       net.Send("un message plus long que le premier");
                       net.Send("et un autre");
                   },
                   {"un message plus long que le premier", "et un autre"}}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// MarkShown reports false when the position file cannot be written, and the message then stays
// waiting.
TEST(FolderMailboxTest, PositionThatCannotBeWrittenIsReported)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    ASSERT_TRUE(net.Send("un"));
    fs::create_directory(box.PositionPath()); // a folder where the file should go
    EXPECT_FALSE(box.MarkShown(box.Waiting().at(0)));
    EXPECT_EQ(Texts(box.Waiting()), (TextList{"un"}));
}

} // namespace
