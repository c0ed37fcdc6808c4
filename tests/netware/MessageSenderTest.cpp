/*
 * Checks MessageSender::Send on a list view. It sends the message once per selected row through a
 * command runner, reads each answer to set that row's icon, journals every attempt to a file and,
 * when shown, to a panel string, and returns a SendOutcome. That outcome carries the status line,
 * the per-row answers and flags telling the caller whether to clear the message and scroll the
 * journal. The fixture lists four users and answers every send as delivered except to xy. A fixed
 * clock keeps journal timestamps constant, and the progress callback collects one line per send.
 */
#include "netware/MessageSender.h"
#include "FakeCommandRunner.h"
#include "MemoryListView.h"
#include "TempDir.h"
#include "model/Text.h"
#include "model/User.h"
#include "netware/Journal.h"

#include "FixedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The start of a delivered answer in code page 850; the recipient follows.
const std::string kDeliveredAnswer = "Envoi\r\nLe message a \x82t\x82 envoy\x82 \x85 ";

CUser Listed(const std::string& matricule, const std::string& family, const std::string& given)
{
    // Every listed user shares one node and one context, so only the matricule and names vary
    // between rows.
    CUser u;
    u.m_strMatricule = matricule;
    u.m_strNom = family;
    u.m_strPrenom = given;
    u.m_strNode = "172.21.1.236";
    u.m_strContexte = ".420.MONTVALOR";
    return u;
}

// A favourites list of one selected favourite of the 420 group.
MemoryListView SelectedFavourite(const std::string& label, const std::string& matricule)
{
    // Favourites keep the label in column 0, the matricule in 1 and the context in 2; the
    // recipient is built from columns 1 and 2.
    MemoryListView favourites;
    favourites.InsertItem(0, label, 2, 0);
    favourites.SetItemText(0, 1, matricule);
    favourites.SetItemText(0, 2, ".420.MONTVALOR");
    favourites.Select(0);
    return favourites;
}

class MessageSenderTest : public testing::Test
{
protected:
    // m_runner, m_clock and m_progress are declared before m_sender, so they are already
    // constructed when the sender takes references to them here.
    MessageSenderTest()
        : m_sender(m_runner, m_clock, [this](const std::string& s) { m_progress.push_back(s); })
    {
        const CUser users[] = {
            Listed("ab", "Tremblay", "\x90milie"), Listed("cdupont", "Dupont", "Luc"),
            Listed("abcdefghij", "Gagnon", "Fran\x87ois"), Listed("xy", "Roy", "Anne")};
        for (int i = 0; i < 4; ++i)
            users[i].InsertInList(m_users, i);
        // Delivered unless the recipient is xy, who refuses messages.
        m_runner.m_answer = [](const Command& c) {
            // args.at(2) is the recipient ".matricule.context"; rfind(..., 0) == 0 is a
            // starts-with test.
            const std::string& to = c.args.at(2);
            if (to.rfind(".xy.", 0) == 0)
                return "Envoi\r\n" + to + " refuse les messages. Message non envoy\x82.\r\n";
            return kDeliveredAnswer + to + "\r\n";
        };
    }

    // true selects the users list's columns; the favourites tests call Send directly with false.
    SendOutcome Send(const std::string& message, bool bJournalShown = true)
    {
        return m_sender.Send(m_users, true, message, bJournalShown, m_strJournal);
    }

    TempDir m_dir;
    FakeCommandRunner m_runner;
    FixedClock m_clock;
    std::vector<std::string> m_progress;
    MessageSender m_sender;
    MemoryListView m_users;
    // Starts non-empty so the tests can check that entries are appended after it.
    std::string m_strJournal = "ancien\r\n";
};

TEST_F(MessageSenderTest, SendsToEachSelectedRowInOrder)
{
    for (int row : {0, 2, 3})
        m_users.Select(row);

    // One command per selected row, in row order; the progress line adds the family and given
    // names in parentheses.
    const SendOutcome out = Send("Bonjour \xE0 100%");

    ASSERT_EQ(m_runner.m_commands.size(), 3u);
    EXPECT_EQ(m_runner.m_commands[0].text,
              "send \"Bonjour \xE0 100%\" to .ab.420.MONTVALOR > log.txt");
    EXPECT_EQ(m_runner.m_commands[1].args.at(2), ".abcdefghij.420.MONTVALOR");
    EXPECT_EQ(m_runner.m_commands[2].args.at(2), ".xy.420.MONTVALOR");
    EXPECT_EQ(m_progress,
              (std::vector<std::string>{m_runner.m_commands[0].text + " (Tremblay \x90milie)",
                                        m_runner.m_commands[1].text + " (Gagnon Fran\x87ois)",
                                        m_runner.m_commands[2].text + " (Roy Anne)"}));

    // The file and the panel keep the bytes as typed.
    const std::string entries = "[12/07/01 09:05:03] <     ab>: Bonjour \xE0 100%\r\n"
                                "[12/07/01 09:05:03] <abcdefghij>: Bonjour \xE0 100%\r\n"
                                "[12/07/01 09:05:03] <     xy>: Bonjour \xE0 100%\r\n";
    // The file itself ends lines with "\r\r\n" (see HiddenPanelOnlyWritesTheFile), so
    // LoadJournalText must turn each of those back into "\r\n".
    EXPECT_EQ(LoadJournalText(), entries);
    EXPECT_EQ(m_strJournal, "ancien\r\n" + entries);

    // Delivered rows are marked delivered, the refused xy row not confirmed, and the unselected
    // cdupont keeps its original icon; the image column text mirrors the icon.
    const int images[] = {kImageDelivered, kImageOther, kImageDelivered, kImageNotConfirmed};
    const char* labels[] = {"ab", "cdupont", "abcdefghij", "xy"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(m_users.GetImage(row), images[row]);
        EXPECT_EQ(m_users.GetItemText(row, kColImage), std::to_string(images[row]));
        EXPECT_EQ(m_users.GetItemText(row, kColMatricule), labels[row]);
    }
    EXPECT_EQ(m_users.GetSelectedRows(), (std::vector<int>{0, 2, 3}));

    EXPECT_TRUE(out.m_bClearMessage);
    EXPECT_TRUE(out.m_bScrollJournal);
    EXPECT_TRUE(out.m_bJournalWritten);
    // The status is the refusal line from the answer, converted and followed by a space.
    EXPECT_EQ(out.m_strStatus, ".xy.420.MONTVALOR refuse les messages. Message non envoy\xE9. ");
    // Each marked row with the answer that decided its mark.
    ASSERT_EQ(out.m_answers.size(), 3u);
    // Only the three sent rows appear, each with its row index; the last answer is the one that
    // set the status.
    EXPECT_EQ(out.m_answers[1].first, 2);
    EXPECT_EQ(out.m_answers[2], (std::pair<int, std::string>(3, *out.m_strStatus)));
}

TEST_F(MessageSenderTest, HiddenPanelOnlyWritesTheFile)
{
    m_users.Select(0);
    // With the panel hidden, the file still gets the entry and the panel string is left alone.
    const SendOutcome out = Send("salut", false);
    EXPECT_EQ(m_strJournal, "ancien\r\n");
    EXPECT_FALSE(out.m_bScrollJournal);
    EXPECT_EQ(ReadBytes(kJournalFile), "[12/07/01 09:05:03] <     ab>: salut\r\r\n");
}

TEST_F(MessageSenderTest, EmptyMessageDoesNothing)
{
    m_users.Select(0);
    // An empty message sends nothing, creates no journal file, keeps the row's icon and leaves the
    // message to be typed again.
    const SendOutcome out = Send("");
    EXPECT_FALSE(out.m_bClearMessage);
    EXPECT_FALSE(out.m_strStatus);
    EXPECT_TRUE(m_runner.m_commands.empty());
    EXPECT_FALSE(std::filesystem::exists(kJournalFile));
    EXPECT_EQ(m_users.GetImage(0), kImageOther);
}

TEST_F(MessageSenderTest, NoSelectionOnlyCreatesTheJournal)
{
    // With no row selected nothing is sent, yet the message is cleared and an empty journal file
    // is created.
    const SendOutcome out = Send("salut");
    EXPECT_TRUE(m_runner.m_commands.empty());
    EXPECT_TRUE(out.m_bClearMessage);
    EXPECT_FALSE(out.m_strStatus);
    EXPECT_TRUE(std::filesystem::exists(kJournalFile));
    EXPECT_EQ(ReadBytes(kJournalFile), "");
    EXPECT_EQ(m_strJournal, "ancien\r\n");
}

TEST_F(MessageSenderTest, UnwritableJournalStillSendsAndSaysSo)
{
    // A directory at the journal's path makes writing fail; both rows are still sent and the
    // status ends with kJournalNotWritten.
    std::filesystem::create_directory(kJournalFile);
    m_users.Select(0);
    m_users.Select(1);
    const SendOutcome out = Send("salut");
    EXPECT_EQ(m_runner.m_commands.size(), 2u);
    EXPECT_EQ(m_users.GetImage(1), kImageDelivered);
    EXPECT_FALSE(out.m_bJournalWritten);
    EXPECT_EQ(out.m_strStatus, "Le message a \xE9t\xE9 envoy\xE9 \xE0 .cdupont.420.MONTVALOR " +
                                   std::string(kJournalNotWritten));
}

TEST_F(MessageSenderTest, FavouritesUseTheirOwnColumns)
{
    MemoryListView favourites = SelectedFavourite("Tremblay \x90milie", "ab");

    m_sender.Send(favourites, false, "salut", true, m_strJournal);

    ASSERT_EQ(m_runner.m_commands.size(), 1u);
    EXPECT_EQ(m_runner.m_commands[0].text, "send \"salut\" to .ab.420.MONTVALOR > log.txt");
    EXPECT_EQ(m_progress.at(0), m_runner.m_commands[0].text + " (Tremblay \x90milie)");
    EXPECT_EQ(favourites.GetImage(0), kImageDelivered);
    EXPECT_EQ(favourites.GetItemText(0, 0), "Tremblay \x90milie");
    // Column 4 of the favourites list is not written, unlike the image column of the users list.
    EXPECT_EQ(favourites.GetItemText(0, 4), "");
}

TEST_F(MessageSenderTest, JournalKeepsTheTypedBytes)
{
    // "…" and "Š" are also the code page 850 bytes of "à" and "è".
    m_users.Select(0);
    Send("Suite\x85 \x8Apela 100%");
    EXPECT_EQ(ReadBytes(kJournalFile),
              "[12/07/01 09:05:03] <     ab>: Suite\x85 \x8Apela 100%\r\r\n");
    EXPECT_EQ(m_strJournal, "ancien\r\n[12/07/01 09:05:03] <     ab>: Suite\x85 \x8Apela 100%\r\n");
}

TEST_F(MessageSenderTest, MessageGoesOnOneLine)
{
    m_users.Select(0);
    // Each control character becomes one space: "\n" gives one, "\r\n" two, and "\r\n\t" gives the
    // three spaces before "fin".
    Send("Bonjour\nsuite\r\n\tfin");
    ASSERT_EQ(m_runner.m_commands.size(), 1u);
    EXPECT_EQ(m_runner.m_commands[0].args.at(0), "Bonjour suite   fin");
    EXPECT_EQ(ReadBytes(kJournalFile), "[12/07/01 09:05:03] <     ab>: Bonjour suite   fin\r\r\n");
}

// A row whose matricule or context would not reach the utility whole.
TEST_F(MessageSenderTest, RecipientWithAControlCharacterIsNotSentTo)
{
    // The length argument keeps the embedded NUL, which a C-string constructor would cut off.
    const std::string withNul("prof02\0zzz", 10);
    struct Case
    {
        const char* name;
        std::string matricule;
        std::string contexte;
    };
    const Case cases[] = {
        {"NUL in the matricule", withNul, ".420.MONTVALOR"},
        {"tab in the matricule", "ab\tcd", ".420.MONTVALOR"},
        {"line feed in the context", "ab", ".420\n.MONTVALOR"},
        {"DEL in the context", "ab", ".420.MONT\x7FVALOR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so the journal holds only that case's single entry.
        TempDir dir;
        MemoryListView users;
        CUser bad = Listed(c.matricule, "Roy", "Anne");
        bad.m_strContexte = c.contexte;
        bad.InsertInList(users, 0);
        Listed("cdupont", "Dupont", "Luc").InsertInList(users, 1);
        users.Select(0);
        users.Select(1);
        // Clearing the commands makes the size check count only this case's sends.
        m_runner.m_commands.clear();
        std::string journal;

        const SendOutcome out = m_sender.Send(users, true, "salut", true, journal);

        ASSERT_EQ(m_runner.m_commands.size(), 1u);
        EXPECT_EQ(m_runner.m_commands[0].args.at(2), ".cdupont.420.MONTVALOR");
        EXPECT_EQ(users.GetImage(0), kImageNotConfirmed);
        EXPECT_EQ(users.GetItemText(0, kColImage), "1");
        EXPECT_EQ(users.GetImage(1), kImageDelivered);
        EXPECT_EQ(ReadBytes(kJournalFile), "[12/07/01 09:05:03] <cdupont>: salut\r\r\n");
        // The status shows the refused recipient with its control characters marked; the favourite
        // test shows "\x01" appearing as "?".
        const std::string shown = MarkControlChars("." + c.matricule + c.contexte);
        EXPECT_EQ(
            out.m_strStatus,
            "Le message a \xE9t\xE9 envoy\xE9 \xE0 .cdupont.420.MONTVALOR [non envoy\xE9 \xE0 " +
                shown + " : caract\xE8re de contr\xF4le dans le nom]");
        // The refused row is answered too, with the control-character reason, ahead of the
        // delivered row.
        ASSERT_EQ(out.m_answers.size(), 2u);
        EXPECT_EQ(out.m_answers[0],
                  (std::pair<int, std::string>(
                      0, "non envoy\xE9 : caract\xE8re de contr\xF4le dans le nom")));
    }
}

TEST_F(MessageSenderTest, FavouriteWithAControlCharacterIsNotSentTo)
{
    MemoryListView favourites = SelectedFavourite("Anne Roy", "a\x01");

    const SendOutcome out = m_sender.Send(favourites, false, "salut", true, m_strJournal);

    // No command is run and the panel gets no entry; the status holds only the bracketed refusal.
    EXPECT_TRUE(m_runner.m_commands.empty());
    EXPECT_EQ(favourites.GetImage(0), kImageNotConfirmed);
    EXPECT_EQ(favourites.GetItemText(0, 0), "Anne Roy");
    EXPECT_EQ(out.m_strStatus,
              "[non envoy\xE9 \xE0 .a?.420.MONTVALOR : caract\xE8re de contr\xF4le dans le nom]");
    EXPECT_EQ(m_strJournal, "ancien\r\n");
}

// The answer left in log.txt decides the row's icon and the status line.
struct AnswerCase
{
    const char* name;
    std::optional<std::string> answer; // none: the utility leaves no log.txt
    int image;
    std::string status;
};

class DeliveryTest : public MessageSenderTest, public testing::WithParamInterface<AnswerCase>
{
};

TEST_P(DeliveryTest, LastLineDecides)
{
    const AnswerCase& c = GetParam();
    // An answer left by an earlier run must not count for this one.
    WriteBytes("log.txt", kDeliveredAnswer + "avant\r\n");
    // With the answer unset the runner writes no log.txt at all.
    m_runner.m_bWriteOutput = c.answer.has_value();
    m_runner.m_answer = [&c](const Command&) { return *c.answer; };
    m_users.Select(1);

    const SendOutcome out = Send("salut");

    EXPECT_EQ(m_users.GetImage(1), c.image);
    EXPECT_EQ(out.m_strStatus, c.status);
}

// Only a delivery line that is the last line and ends with a line break counts as delivered. A
// delivery on an earlier line, a last line without a break, or an empty file leaves the row not
// confirmed, while a missing file leaves its icon unchanged with an empty status.
INSTANTIATE_TEST_SUITE_P(
    Table, DeliveryTest,
    testing::Values(AnswerCase{"OnLastLine", kDeliveredAnswer + "cdupont\r\n", kImageDelivered,
                               "Le message a \xE9t\xE9 envoy\xE9 \xE0 cdupont "},
                    AnswerCase{"OnlyOnEarlierLine",
                               kDeliveredAnswer + "cdupont\r\nD\x82"
                                                  "connect\x82.\r\n",
                               kImageNotConfirmed,
                               "D\xE9"
                               "connect\xE9. "},
                    AnswerCase{"LastLineWithoutBreak", kDeliveredAnswer + "cdupont",
                               kImageNotConfirmed, "Envoi "},
                    AnswerCase{"EmptyFile", "", kImageNotConfirmed, ""},
                    AnswerCase{"MissingFile", std::nullopt, kImageOther, ""}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

// A run that gave no answer: the recipient is not confirmed, the attempt is
// journalled, the next recipient is still tried, and the status says why.
TEST_F(MessageSenderTest, RunWithoutAnswerIsNotConfirmed)
{
    const std::string journalBefore = m_strJournal;
    // For both outcomes both rows are tried, so four commands and four new journal lines in all,
    // and each status explains the failure.
    for (const RunOutcome outcome : {RunOutcome::TimedOut, RunOutcome::NoOutputFile}) {
        m_users.Select(0);
        m_users.Select(1);
        m_runner.m_outcome = outcome;
        const SendOutcome out = Send("salut");
        EXPECT_EQ(m_users.GetImage(0), kImageNotConfirmed);
        EXPECT_EQ(m_users.GetImage(1), kImageNotConfirmed);
        EXPECT_TRUE(out.m_bClearMessage);
        ASSERT_TRUE(out.m_strStatus);
        EXPECT_NE(out.m_strStatus->find("send n'a pas"), std::string::npos) << *out.m_strStatus;
    }
    EXPECT_EQ(m_runner.m_commands.size(), 4u);
    // Counting newlines checks that each failed attempt was still journalled in the panel.
    EXPECT_EQ(std::count(m_strJournal.begin(), m_strJournal.end(), '\n') -
                  std::count(journalBefore.begin(), journalBefore.end(), '\n'),
              4);
}

// Another copy of the program keeps the folder: nothing is sent or journalled,
// the message stays for another try.
TEST_F(MessageSenderTest, BusyFolderSendsNothing)
{
    m_users.Select(0);
    m_users.Select(1);
    m_runner.m_outcome = RunOutcome::FolderBusy;
    const std::string journalBefore = m_strJournal;
    // The first send stops the loop: one command, icons unchanged, an empty journal file, the
    // panel untouched and the message kept.
    const SendOutcome out = Send("salut");
    EXPECT_FALSE(out.m_bClearMessage);
    ASSERT_TRUE(out.m_strStatus);
    EXPECT_NE(out.m_strStatus->find("une autre copie de Veillard utilise ce dossier"),
              std::string::npos);
    EXPECT_EQ(m_runner.m_commands.size(), 1u);
    EXPECT_EQ(m_users.GetImage(0), kImageOther);
    EXPECT_EQ(m_strJournal, journalBefore);
    EXPECT_EQ(ReadBytes(kJournalFile), "");
}

} // namespace
