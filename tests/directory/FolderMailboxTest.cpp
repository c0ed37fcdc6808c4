// Mailboxes of the folder network, read from where the receiver last stopped.
#include "MailNetwork.h"
#include "OtherAccount.h"
#include "directory/Mailbox.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

// Readable failures for the message tables.
void PrintTo(const MailboxMessage& m, std::ostream* out)
{
    *out << '{' << m.id << '|' << m.date << '|' << m.sender << '|' << m.text << '|' << m.start
         << '-' << m.end << '}';
}

namespace {

// One table row: bytes read from the mailbox at a file offset, and the messages ParseMailbox must
// return, whose start and end are absolute positions, so the offset is added to both.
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

// Only lines ended by a line feed count; a trailing partial line is left for a later read from the
// last returned end.
TEST_P(ParseMailboxTest, WholeLinesOnly)
{
    EXPECT_EQ(ParseMailbox(GetParam().bytes, GetParam().offset), GetParam().expected);
}

const std::string kId = "1765600000-9f3a0c1b2d4e5f60";
const std::string kLine = kId + " | 2026-12-12 19:26:32 | prof01 | Bonjour\r\n";
const std::string kOldLine = "2026-12-12 19:26:32 | prof01 | Bonjour\r\n";

// AfterAnOffset shifts 0..70 to 100..170. A first field without the id's shape is read as the
// date. The text keeps any further " | ". A line with no separator is all text. A half-written
// tail is dropped. Blank lines yield nothing, but the next message starts after them, at 6 (2 plus
// 4 bytes).
INSTANTIATE_TEST_SUITE_P(
    Table, ParseMailboxTest,
    testing::Values(
        ParseCase{
            "AsSendWritesIt", kLine, 0, {{kId, "2026-12-12 19:26:32", "prof01", "Bonjour", 0, 70}}},
        ParseCase{"AfterAnOffset",
                  kLine,
                  100,
                  {{kId, "2026-12-12 19:26:32", "prof01", "Bonjour", 100, 170}}},
        ParseCase{"WrittenWithoutAnId",
                  kOldLine,
                  0,
                  {{"", "2026-12-12 19:26:32", "prof01", "Bonjour", 0, 40}}},
        ParseCase{"NotAnIdIsTheDate",
                  "12-9f3a0c1b2d4e5f6 | s | t\n",
                  0,
                  {{"", "12-9f3a0c1b2d4e5f6", "s", "t", 0, 27}}},
        ParseCase{"BareLineFeeds",
                  "d | s | un\nd | s | deux\n",
                  0,
                  {{"", "d", "s", "un", 0, 11}, {"", "d", "s", "deux", 11, 24}}},
        ParseCase{"SeparatorInTheText", "d | s | a | b\r\n", 0, {{"", "d", "s", "a | b", 0, 15}}},
        ParseCase{"IdAndSeparatorInTheText",
                  kId + " | d | s | a | b\n",
                  0,
                  {{kId, "d", "s", "a | b", 0, 44}}},
        ParseCase{"NoSeparatorKeepsTheLineAsText",
                  "texte libre\r\n",
                  0,
                  {{"", "", "", "texte libre", 0, 13}}},
        ParseCase{"LineStillBeingWritten",
                  kLine + kId + " | 2026-12-12 19:26:33 | prof01 | Sal",
                  0,
                  {{kId, "2026-12-12 19:26:32", "prof01", "Bonjour", 0, 70}}},
        ParseCase{"BlankLinesSkipped", "\r\n  \r\nd | s | t\r\n", 0, {{"", "d", "s", "t", 6, 17}}},
        ParseCase{"Empty", "", 0, {}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(MailboxLineTest, EachDeliveryHasItsOwnId)
{
    const std::string first = NewMessageId();
    const std::string second = NewMessageId();
    EXPECT_NE(first, second);
    // FormatMailboxLine turns the newline in the sender and the tab in the text into spaces, so a
    // delivery stays on one line and its given id parses back.
    const auto parsed = ParseMailbox(FormatMailboxLine(first, "d", "s\n", "a\tb"), 0);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].id, first);
    EXPECT_EQ(parsed[0].sender, "s ");
    EXPECT_EQ(parsed[0].text, "a b");
}

// Keeps only the texts, in order, so message lists compare against short string tables.
std::vector<std::string> Texts(const std::vector<MailboxMessage>& messages)
{
    std::vector<std::string> texts;
    for (const MailboxMessage& message : messages)
        texts.push_back(message.text);
    return texts;
}

using TextList = std::vector<std::string>;

// Waiting never moves the position; only MarkShown does, and it stores the position where a new
// FolderMailbox over the same path finds it, which is why box can be const.
TEST(FolderMailboxTest, ReadsOnFromTheLastMessageShown)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    EXPECT_TRUE(box.Waiting().empty()); // nothing delivered yet: no file

    ASSERT_TRUE(net.Send("un"));
    // The single bytes sent here come back as two-byte sequences, so the stored text differs in
    // bytes from what Send was given.
    ASSERT_TRUE(net.Send("d\xE9j\xE0 deux", ".ab001.420.MONTVALOR", "prof02"));
    const auto waiting = box.Waiting();
    EXPECT_EQ(Texts(waiting), (TextList{"un", "d\xC3\xA9j\xC3\xA0 deux"}));
    EXPECT_EQ(waiting[0].sender, "prof01");
    EXPECT_EQ(waiting[1].sender, "prof02");
    // 19 bytes is the length of a date written like "2026-12-12 19:26:32".
    EXPECT_EQ(waiting[0].date.size(), 19u);

    ASSERT_TRUE(box.MarkShown(waiting[0]));
    // A receiver started again reads on from there.
    EXPECT_EQ(Texts(FolderMailbox(net.Mailbox()).Waiting()), (TextList{"d\xC3\xA9j\xC3\xA0 deux"}));
    // Marking the first message leaves the second waiting, so a message sent afterwards is listed
    // behind it.
    ASSERT_TRUE(net.Send("trois"));
    const auto later = box.Waiting();
    EXPECT_EQ(Texts(later), (TextList{"d\xC3\xA9j\xC3\xA0 deux", "trois"}));

    // Marking the last waiting message shown empties the list.
    ASSERT_TRUE(box.MarkShown(later[1]));
    EXPECT_TRUE(box.Waiting().empty());
}

// Whatever happened to the mailbox or the position beside it, no message is
// skipped: a doubtful position means reading the mailbox from its start.
struct DamageCase
{
    const char* name;
    // Changes the files after "un" was marked shown; expected holds the texts that must then be
    // waiting.
    void (*damage)(const FolderMailbox& box, MailNetwork& net);
    std::vector<std::string> expected;
};

class MailboxDamageTest : public testing::TestWithParam<DamageCase>
{
};

// Every case starts from two messages with the first marked shown, so "deux" alone is what an
// untouched mailbox yields.
TEST_P(MailboxDamageTest, NothingSkipped)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    ASSERT_TRUE(net.Send("un"));
    ASSERT_TRUE(net.Send("deux"));
    ASSERT_TRUE(box.MarkShown(box.Waiting().at(0)));

    GetParam().damage(box, net);
    EXPECT_EQ(Texts(box.Waiting()), GetParam().expected);
}

// A record that is not a number, is empty, is removed or is a folder sends reading back to the
// start, giving both messages; a mailbox that is a folder or is emptied gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, MailboxDamageTest,
    testing::Values(
        DamageCase{"Untouched", [](const FolderMailbox&, MailNetwork&) {}, {"deux"}},
        DamageCase{
            "PositionNotANumber",
            [](const FolderMailbox& box, MailNetwork&) { WriteBytes(box.RecordPath(), "abc\r\n"); },
            {"un", "deux"}},
        DamageCase{"PositionEmpty",
                   [](const FolderMailbox& box, MailNetwork&) { WriteBytes(box.RecordPath(), ""); },
                   {"un", "deux"}},
        DamageCase{"PositionRemoved",
                   [](const FolderMailbox& box, MailNetwork&) { fs::remove(box.RecordPath()); },
                   {"un", "deux"}},
        DamageCase{"PositionIsAFolder",
                   [](const FolderMailbox& box, MailNetwork&) {
                       fs::remove(box.RecordPath());
                       // With the file removed, a folder takes the record's name and cannot be
                       // read as a position.
                       fs::create_directories(box.RecordPath());
                   },
                   {"un", "deux"}},
        DamageCase{"MailboxIsAFolder",
                   [](const FolderMailbox& box, MailNetwork&) {
                       fs::remove(box.Path());
                       // The file is removed first so that a folder can take the mailbox's name.
                       fs::create_directory(box.Path());
                   },
                   {}},
        DamageCase{"MailboxEmptied",
                   [](const FolderMailbox& box, MailNetwork&) { WriteBytes(box.Path(), ""); },
                   {}},
        // Emptied, then longer than before by the time the receiver looks.
        DamageCase{"MailboxReplaced",
                   [](const FolderMailbox& box, MailNetwork& net) {
                       // The new mailbox grows past the old recorded end, so an offset alone would
                       // land inside the first new line; both new texts must come back.
                       fs::remove(box.Path());
                       net.Send("un message plus long que le premier");
                       net.Send("et un autre");
                   },
                   {"un message plus long que le premier", "et un autre"}},
        // The new line ends where the one shown ended: only its id tells them apart.
        DamageCase{"EmptiedThenAMessageOfTheSameLength",
                   [](const FolderMailbox& box, MailNetwork& net) {
                       // Expecting {"un"} means that a matching end offset alone does not make the
                       // new line count as shown.
                       WriteBytes(box.Path(), "");
                       net.Send("un");
                   },
                   {"un"}},
        DamageCase{"EarlierLinesTakenOut",
                   [](const FolderMailbox& box, MailNetwork&) {
                       const std::string bytes = ReadBytes(box.Path());
                       // Cutting through the first line feed drops "un" and moves "deux" to offset
                       // 0; it must still be given, though it no longer sits after the recorded
                       // offset.
                       WriteBytes(box.Path(), bytes.substr(bytes.find('\n') + 1));
                   },
                   {"deux"}}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST(FolderMailboxTest, PositionThatCannotBeWrittenIsReported)
{
    MailNetwork net;
    const FolderMailbox box(net.Mailbox());
    ASSERT_TRUE(net.Send("un"));
    fs::create_directories(box.RecordPath()); // a folder where the file should go
    // Writing the record into a folder fails, so MarkShown returns false and the message stays
    // waiting.
    EXPECT_FALSE(box.MarkShown(box.Waiting().at(0)));
    EXPECT_EQ(Texts(box.Waiting()), (TextList{"un"}));
}

// The mailbox holds lines without ids, and beside it, with the .lu extension, sits a record of 17
// (the byte length of "d | prof01 | un\r\n") followed by that line, so reading resumes at "deux".
TEST(FolderMailboxTest, LinesAndRecordOfAnEarlierVersionAreReadOn)
{
    MailNetwork net;
    fs::create_directories(net.Mailbox().parent_path());
    WriteBytes(net.Mailbox(), "d | prof01 | un\r\nd | prof01 | deux\r\n");
    fs::path beside = net.Mailbox();
    WriteBytes(beside.replace_extension(".lu"), "17\r\nd | prof01 | un\r\n");
    const FolderMailbox box(net.Mailbox());
    const auto waiting = box.Waiting();
    EXPECT_EQ(Texts(waiting), (TextList{"deux"}));
    ASSERT_TRUE(box.MarkShown(waiting.at(0)));
    ASSERT_TRUE(net.Send("trois"));
    // After MarkShown the position lives in RecordPath, so a new receiver sees only "trois" while
    // the .lu file still points after "un".
    EXPECT_EQ(Texts(FolderMailbox(net.Mailbox()).Waiting()), (TextList{"trois"}));
    // The old record is only read.
    EXPECT_EQ(ReadBytes(beside), "17\r\nd | prof01 | un\r\n");
    // The new record is a plain file under the network's state folder, not beside the mailbox.
    EXPECT_TRUE(fs::is_regular_file(box.RecordPath()));
    EXPECT_TRUE(box.RecordPath().string().starts_with(net.StateDir().string()));
}

// Each message is given once, however often the receiver looks.
TEST(FolderMailboxTest, ArrivedGivesOnlyWhatIsNew)
{
    MailNetwork net;
    // Not const: each Arrived call changes what the next one returns, unlike Waiting.
    FolderMailbox box(net.Mailbox());
    ASSERT_TRUE(net.Send("un"));
    ASSERT_TRUE(net.Send("deux"));
    EXPECT_EQ(Texts(box.Arrived()), (TextList{"un", "deux"}));
    EXPECT_TRUE(box.Arrived().empty());
    ASSERT_TRUE(net.Send("trois"));
    EXPECT_EQ(Texts(box.Arrived()), (TextList{"trois"}));
    // Replaced: what it holds now is new.
    fs::remove(net.Mailbox());
    ASSERT_TRUE(net.Send("quatre"));
    // Once removed and sent to again, the mailbox holds only "quatre", and Arrived gives it even
    // though its earlier position lay further on.
    EXPECT_EQ(Texts(box.Arrived()), (TextList{"quatre"}));
}

TEST(SendLimitTest, LongerTextIsRefused)
{
    MailNetwork net;
    // 1024 bytes is the largest text accepted; one byte more is refused.
    EXPECT_TRUE(net.Send(std::string(1024, 'a')));
    EXPECT_FALSE(net.Send(std::string(1025, 'a')));
    // Counted as stored: an accented letter takes two bytes.
    EXPECT_FALSE(net.Send(std::string(513, '\xE9')));
    // 513 such bytes take 1026 bytes stored, over 1024. The refusal is written to log.txt with the
    // limit, and only the 1024-byte text was delivered.
    EXPECT_NE(ReadBytes("log.txt").find("1024 octets"), std::string::npos) << ReadBytes("log.txt");
    EXPECT_EQ(Texts(FolderMailbox(net.Mailbox()).Waiting()), (TextList{std::string(1024, 'a')}));
}

// Another account plants a symbolic link where the victim's programs will
// write or read: nothing is written to or read from where it leads.
constexpr const char* kCannotPlant = "this system lets no other account plant a link";

// Where the link is planted: the mailbox, the .lu file beside it, the user's own record, the
// log.txt output file or the groupe.ini settings file.
enum class Planted { Mailbox, RecordBesideMailbox, Record, OutputFile, SettingsFile };

struct LinkAttack
{
    const char* name;
    Planted where;
};

class LinkAttackTest : public testing::TestWithParam<LinkAttack>
{
protected:
    // Gives the other account access through OpenTo to the mailbox folder and the working folder,
    // then writes the victim file readable and writable by its owner alone.
    void SetUp() override
    {
        fs::create_directories(m_net.Mailbox().parent_path());
        other_account::OpenTo(Top(), m_net.Mailbox().parent_path(), true);
        other_account::OpenTo(Top(), Top(), true); // the working folder, where log.txt goes
        WriteBytes(m_victim, kSecret);
        fs::permissions(m_victim, fs::perms::owner_read | fs::perms::owner_write);
    }
    // The working folder is the network folder's parent; log.txt, groupe.ini and the victim file
    // sit there.
    fs::path Top() const { return m_net.Dir().parent_path(); }
    // Plants the link as the other account; false when that cannot be done here.
    bool Plant(const fs::path& link) { return other_account::PlantLink(m_victim, link); }

    // Shaped like a mailbox line, so any reading through a link into the victim would show
    // "secret" among the texts.
    static constexpr const char* kSecret = "1765600000-9f3a0c1b2d4e5f60 | d | x | secret\n";
    MailNetwork m_net;
    fs::path m_victim = m_net.Dir().parent_path() / "victime.txt";
};

TEST_P(LinkAttackTest, VictimFileUnchanged)
{
    FolderMailbox box(m_net.Mailbox());
    fs::path beside = m_net.Mailbox();
    beside.replace_extension(".lu");
    switch (GetParam().where) {
    case Planted::Mailbox:
        if (!Plant(m_net.Mailbox()))
            GTEST_SKIP() << kCannotPlant;
        // With the mailbox a link, Send fails, and the receiver lists nothing and names the link
        // in Refusal.
        EXPECT_FALSE(m_net.Send("un"));
        EXPECT_TRUE(box.Waiting().empty());
        EXPECT_NE(box.Refusal().find("lien symbolique"), std::string::npos) << box.Refusal();
        break;
    case Planted::RecordBesideMailbox:
        if (!Plant(beside))
            GTEST_SKIP() << kCannotPlant;
        // Messages are read and marked as if no link were there.
        ASSERT_TRUE(m_net.Send("un"));
        EXPECT_EQ(Texts(box.Waiting()), (TextList{"un"}));
        EXPECT_TRUE(box.MarkShown(box.Waiting().at(0)));
        EXPECT_TRUE(box.Waiting().empty());
        break;
    case Planted::Record:
        // Only the user may write there: the link is the user's own mistake.
        ASSERT_TRUE(m_net.Send("un"));
        // The record's folder may not exist before the first MarkShown, so it is created to hold
        // the link.
        fs::create_directories(box.RecordPath().parent_path());
        fs::create_symlink(m_victim, box.RecordPath());
        // MarkShown reports failure with the link in place, and the message stays waiting.
        EXPECT_FALSE(box.MarkShown(box.Waiting().at(0)));
        EXPECT_EQ(Texts(box.Waiting()), (TextList{"un"}));
        break;
    case Planted::OutputFile:
        if (!Plant(Top() / "log.txt"))
            GTEST_SKIP() << kCannotPlant;
        // The link is replaced by the answer.
        EXPECT_TRUE(m_net.Send("un"));
        // Send still succeeds, and log.txt is afterwards a plain entry, not the link.
        EXPECT_FALSE(fs::is_symlink(Top() / "log.txt"));
        break;
    case Planted::SettingsFile:
        // The user's own links are followed on purpose.
        if (!other_account::IsOther())
            GTEST_SKIP() << "a link of another account needs the test to run as root";
        if (!Plant(Top() / "groupe.ini"))
            GTEST_SKIP() << kCannotPlant;
        // WriteTextFileAtomic reports Failed rather than writing through another account's link.
        EXPECT_EQ(WriteTextFileAtomic((Top() / "groupe.ini").string(), "[x]\n"),
                  SaveResult::Failed);
        break;
    }
    // Every case that is not skipped ends by checking that the victim still holds kSecret byte for
    // byte.
    EXPECT_EQ(ReadBytes(m_victim), kSecret);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkAttackTest,
    testing::Values(LinkAttack{"Mailbox", Planted::Mailbox},
                    LinkAttack{"RecordBesideMailbox", Planted::RecordBesideMailbox},
                    LinkAttack{"Record", Planted::Record},
                    LinkAttack{"OutputFile", Planted::OutputFile},
                    LinkAttack{"SettingsFile", Planted::SettingsFile}),
    [](const testing::TestParamInfo<LinkAttack>& param) { return std::string(param.param.name); });

TEST(FolderMailboxTest, MailboxWithASecondNameIsRefused)
{
    MailNetwork net;
    ASSERT_TRUE(net.Send("un"));
    const fs::path other = net.Dir() / "ailleurs.txt";
    // A hard link gives the mailbox a second name in the same folder; Send then refuses, and the
    // receiver lists nothing and names the cause in Refusal.
    fs::create_hard_link(net.Mailbox(), other);
    EXPECT_FALSE(net.Send("deux"));
    const FolderMailbox box(net.Mailbox());
    EXPECT_TRUE(box.Waiting().empty());
    EXPECT_NE(box.Refusal().find("plusieurs noms"), std::string::npos) << box.Refusal();
}

} // namespace
