/*
 * Runs MessageSender end to end with the real CommandRunner. Environment variables point it at the
 * simulated utilities in VEILLARD_SIM_BIN_DIR and at a network folder in a temporary directory.
 * The fixture writes a network description and fills a MemoryListView with three selected users.
 * The test then checks the command lines, the icons, the status, the journal, and the mailbox
 * files the simulated send writes.
 */
#include "CommandRunner.h"
#include "Journal.h"
#include "MemoryListView.h"
#include "MessageSender.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Forwards to the real runner and remembers the command lines.
class RecordingRunner final : public ICommandRunner
{
public:
    void Run(const Command& command) override
    {
        // Recorded before running, so a command whose run fails still appears.
        m_texts.push_back(command.text);
        m_runner.Run(command);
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
        std::filesystem::create_directory("reseau");
        // One section per context. Each row gives matricule, given name, name, whether messages
        // are accepted, and address. The names here are UTF-8, while the list holds single-byte
        // names.
        WriteBytes("reseau/reseau.txt", kNetwork);
        const char* users[][3] = {{"ab001", "Tremblay", "\xC9milie"},
                                  {"ab002", "Dupont", "Luc"},
                                  {"ab003", "Gagnon", "Fran\xE7ois"}};
        for (int i = 0; i < 3; ++i) {
            CUser user;
            user.m_strMatricule = users[i][0];
            user.m_strNom = users[i][1];
            user.m_strPrenom = users[i][2];
            user.m_strContexte = ".420.MONTVALOR";
            // Each user is inserted at its index and then selected, so Send addresses all three.
            user.InsertInList(m_users, i);
            m_users.Select(i);
        }
    }

    TempDir m_dir;
    ScopedEnv m_public{"VEILLARD_PUBLIC", VEILLARD_SIM_BIN_DIR};
    // This member uses m_dir.Path(), which works because members are built in declaration order
    // and m_dir comes first.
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

    // The message is given in single-byte encoding. The checks below find it in UTF-8 in the
    // mailboxes.
    const SendOutcome out = sender.Send(m_users, true, "R\xE9union \xE0 10 h", true, journal);

    EXPECT_EQ(runner.m_texts,
              (std::vector<std::string>{
                  "send \"R\xE9union \xE0 10 h\" to .ab001.420.MONTVALOR > log.txt",
                  "send \"R\xE9union \xE0 10 h\" to .ab002.420.MONTVALOR > log.txt",
                  "send \"R\xE9union \xE0 10 h\" to .ab003.420.MONTVALOR > log.txt"}));
    EXPECT_EQ(m_users.GetImage(0), kImageDelivered);
    // The user who refuses messages gets kImageNotConfirmed as icon, while the IMAGE column text
    // reads "1".
    EXPECT_EQ(m_users.GetImage(1), kImageNotConfirmed);
    EXPECT_EQ(m_users.GetImage(2), kImageDelivered);
    EXPECT_EQ(m_users.GetItemText(1, kColImage), "1");
    EXPECT_EQ(out.m_strStatus, "Le message a \xE9t\xE9 envoy\xE9 \xE0 ab003. ");

    const std::string text = LoadJournalText();
    // One journal line per command, and the text returned through journal matches the file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(journal, text);

    const std::filesystem::path boxes = m_dir.Path() / "reseau" / "boites";
    EXPECT_NE(ReadBytes(boxes / "ab001.420.montvalor.txt").find("R\xC3\xA9union \xC3\xA0 10 h"),
              std::string::npos);
    EXPECT_NE(ReadBytes(boxes / "ab003.420.montvalor.txt").find("R\xC3\xA9union \xC3\xA0 10 h"),
              std::string::npos);
    // The mailbox of the user who refuses messages exists but stays empty.
    EXPECT_EQ(ReadBytes(boxes / "ab002.420.montvalor.txt"), "");
}

} // namespace
