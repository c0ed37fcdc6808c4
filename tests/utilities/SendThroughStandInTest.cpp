/*
 * Runs MessageSender through CommandRunner against the real `send` utility, over a small network
 * file written to a temporary directory. It checks the command lines, the image and status of each
 * user, the journal, and the mailbox files the utility writes. ScopedEnv members point the utility
 * at its folder, at the network folder and at a sender name. The second test pushes a hand-written
 * listing report through ListUsers, so that matricules carrying a NUL or a control byte reach the
 * user list, and then checks that nobody gets a message under those names.
 */
#include "MemoryComboBox.h"
#include "MemoryListView.h"
#include "ReportLines.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "model/Cegep.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Journal.h"
#include "netware/Listing.h"
#include "netware/MessageSender.h"
#include "netware/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Forwards to the real runner and remembers the command lines.
class RecordingRunner final : public ICommandRunner
{
public:
    RunOutcome Run(const Command& command) override
    {
        // The text is recorded before forwarding, so a command appears in m_texts however the run
        // ends.
        m_texts.push_back(command.text);
        return m_runner.Run(command);
    }

    CommandRunner m_runner;
    std::vector<std::string> m_texts;
};

// Three logged-in users of a small network; Luc Dupont refuses messages.
const char kNetwork[] = "[420.MONTVALOR]\n"
                        "ab001 | \xC3\x89milie | Tremblay | oui | 172.21.1.236\n"
                        "ab002 | Luc | Dupont | non | 172.21.1.87\n"
                        "ab003 | Fran\xC3\xA7ois | Gagnon | oui | 13:5003447C4044\n";

class SendThroughStandInTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // This relative folder is the one m_network names under m_dir, and the mailbox checks
        // under m_dir.Path() depend on that.
        std::filesystem::create_directory("reseau");
        WriteBytes("reseau/reseau.txt", kNetwork);
        const char* users[][3] = {{"ab001", "Tremblay", "\xC9milie"},
                                  {"ab002", "Dupont", "Luc"},
                                  {"ab003", "Gagnon", "Fran\xE7ois"}};
        // All three users get the same context and are each selected, so Send goes to every one of
        // them.
        for (int i = 0; i < 3; ++i) {
            CUser user;
            user.m_strMatricule = users[i][0];
            user.m_strNom = users[i][1];
            user.m_strPrenom = users[i][2];
            user.m_strContexte = ".420.MONTVALOR";
            user.InsertInList(m_users, i);
            m_users.Select(i);
        }
    }

    TempDir m_dir;
    ScopedEnv m_public{"VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR};
    // m_dir must be declared before this member because its initializer reads m_dir.Path().
    ScopedEnv m_network{"VEILLARD_NETWORK", (m_dir.Path() / "reseau").string()};
    ScopedEnv m_sender{"USERNAME", "prof01"};
    MemoryListView m_users;
};

TEST_F(SendThroughStandInTest, DeliversToThoseWhoAcceptMessages)
{
    RecordingRunner runner;
    SystemClock clock;
    const MessageSender sender(runner, clock);
    std::string journal;

    const SendOutcome out = sender.Send(m_users, true, "R\xE9union \xE0 10 h", true, journal);

    // Send issues one command per selected user, addressed as the matricule followed by the
    // context, with the message passed in its single-byte form and the answer sent to log.txt.
    EXPECT_EQ(runner.m_texts,
              (std::vector<std::string>{
                  "send \"R\xE9union \xE0 10 h\" to .ab001.420.MONTVALOR > log.txt",
                  "send \"R\xE9union \xE0 10 h\" to .ab002.420.MONTVALOR > log.txt",
                  "send \"R\xE9union \xE0 10 h\" to .ab003.420.MONTVALOR > log.txt"}));
    EXPECT_EQ(m_users.GetImage(0), kImageDelivered);
    // Dupont's row in the network file says "non", so his image stays not confirmed while the
    // other two are delivered.
    EXPECT_EQ(m_users.GetImage(1), kImageNotConfirmed);
    EXPECT_EQ(m_users.GetImage(2), kImageDelivered);
    EXPECT_EQ(m_users.GetItemText(1, kColImage), "1");
    EXPECT_EQ(out.m_strStatus, "Le message a \xE9t\xE9 envoy\xE9 \xE0 ab003. ");

    const std::string text = LoadJournalText();
    // The journal file holds three line ends, and the text Send returned through `journal` matches
    // it byte for byte.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(journal, text);

    const std::filesystem::path boxes = m_dir.Path() / "reseau" / "boites";
    // The mailbox keeps the message converted to UTF-8, not in the single-byte form that was sent.
    EXPECT_NE(ReadBytes(boxes / "ab001.420.montvalor.txt").find("R\xC3\xA9union \xC3\xA0 10 h"),
              std::string::npos);
    EXPECT_NE(ReadBytes(boxes / "ab003.420.montvalor.txt").find("R\xC3\xA9union \xC3\xA0 10 h"),
              std::string::npos);
    // The refusing user's mailbox reads back empty.
    EXPECT_EQ(ReadBytes(boxes / "ab002.420.montvalor.txt"), "");
}

// The listing comes from a report of our own; `send` is the real stand-in.
class ListedReportRunner final : public ICommandRunner
{
public:
    explicit ListedReportRunner(std::string report) : m_report(std::move(report)) {}

    RunOutcome Run(const Command& command) override
    {
        // Only a command whose output file is list.txt is intercepted. It gets the canned report,
        // converted by ToTextMode, in place of a real listing, and every other command, `send`
        // included, goes to the real runner.
        if (command.outputFile != "list.txt")
            return m_runner.Run(command);
        WriteBytes(command.outputFile, ToTextMode(m_report));
        return RunOutcome::Ran;
    }

    std::string m_report;
    CommandRunner m_runner;
};

TEST(SendThroughStandInCutNames, ControlCharacterInAListedMatriculeReachesNobody)
{
    TempDir dir;
    std::filesystem::create_directory("reseau");
    // The network knows only ab001 in 420 and prof02 under PROFESSEURS. The report, however, lists
    // three users in 420, two of them with names the network does not hold.
    WriteBytes("reseau/reseau.txt", "[420.MONTVALOR]\n"
                                    "ab001 | Anne | Roy | oui | 172.21.1.236\n"
                                    "[PROFESSEURS.MONTVALOR]\n"
                                    "prof02 | Luc | Dupont | oui | 172.21.1.87\n");
    const ScopedEnv publicDir("VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR);
    const ScopedEnv network("VEILLARD_NETWORK", (dir.Path() / "reseau").string());
    const ScopedEnv sender("USERNAME", "prof01");
    // A name cut short would be looked for in the sender's own context.
    const ScopedEnv senderContext("CN", ".PROFESSEURS.MONTVALOR");
    using namespace listtxt;
    // Giving the length keeps all ten bytes, including the NUL and the "zzz" after it.
    const std::string withNul("prof02\0zzz", 10);
    ListedReportRunner runner(Context("420.MONTVALOR") + User(withNul) + Nom("Dupont") + Adresse() +
                              Ip("172.21.1.87") + Blank() +
                              User("ab\x01"
                                   "cd") +
                              Nom("Cyr") + Adresse() + Ip("172.21.1.88") + Blank() + User("ab001") +
                              Nom("Roy") + Adresse() + Ip("172.21.1.236") + Blank());
    // A single group entry, selected, so ListUsers has a group to list.
    MemoryComboBox groupes({"(420) Informatique"});
    groupes.SetCurSel(0);
    CCegep cegep;
    std::string strGroupe;
    const Listing listing = ListUsers({.comboGroupe = groupes,
                                       .room = 0,
                                       .allRooms = 0,
                                       .favoris = {},
                                       .login = "prof01",
                                       .ownContext = ".PROFESSEURS.MONTVALOR"},
                                      cegep, strGroupe, runner);
    MemoryListView users;
    // As the window shows them.
    for (const ListRow& row : listing.rows) {
        const int at =
            users.InsertItem(users.GetItemCount(), std::string(row.cells[0]), row.image, row.data);
        for (int column = 1; column < kUserColumnCount; ++column)
            users.SetItemText(at, column, std::string(row.cells[static_cast<std::size_t>(column)]));
    }
    ASSERT_EQ(users.GetItemCount(), 3);
    // The NUL and the bytes after it survive into the list cell.
    ASSERT_EQ(users.GetItemText(0, kColMatricule), withNul);
    for (int row = 0; row < 3; ++row)
        users.Select(row);

    SystemClock clock;
    std::string journal;
    const SendOutcome out =
        MessageSender(runner, clock).Send(users, true, "Bonjour", true, journal);

    // Neither odd name is delivered; only ab001, the one valid name, is.
    EXPECT_EQ(users.GetImage(0), kImageNotConfirmed);
    EXPECT_EQ(users.GetImage(1), kImageNotConfirmed);
    EXPECT_EQ(users.GetImage(2), kImageDelivered);
    const std::filesystem::path boxes = dir.Path() / "reseau" / "boites";
    // Cut at its NUL, the first name would be prof02, and the context check shows it was never
    // looked up in the sender's PROFESSEURS context.
    EXPECT_EQ(ReadBytes(boxes / "prof02.professeurs.montvalor.txt"), "");
    EXPECT_NE(ReadBytes(boxes / "ab001.420.montvalor.txt").find("Bonjour"), std::string::npos);
    ASSERT_TRUE(out.m_strStatus);
    // The status lists both undelivered addresses with each NUL or control byte printed as '?'.
    EXPECT_NE(
        out.m_strStatus->find("non envoy\xE9 \xE0 .prof02?zzz.420.MONTVALOR, .ab?cd.420.MONTVALOR"),
        std::string::npos)
        << *out.m_strStatus;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 1);
}

} // namespace
