/*
 * Tests SwitchReception and ReadReception through a FakeCommandRunner in a temporary folder.
 * SwitchReception runs send.exe with /a or /a=n according to the current flag and returns the
 * answer as a one-line status. It flips the flag unless another copy of the program holds the
 * folder. ReadReception runs send.exe /etat once and reads the setting from the answer.
 */
#include "netware/Reception.h"
#include "FakeCommandRunner.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ReceptionTest, PressesAlternateAndShowTheWholeAnswer)
{
    TempDir dir;
    FakeCommandRunner runner;
    runner.m_answer = [](const Command&) {
        return std::string("Premi\x82re ligne\r\nSeconde\r\nsans fin");
    };
    // The flag is an int, where 0 means off. The first call sends /a and sets it to 1; the second
    // sends /a=n and sets it back to 0.
    int bReception = 0;

    // Accents are converted, and each "\r\n" gives a single blank. The last piece has no line end,
    // so it is left out and the status stops at "Seconde ".
    EXPECT_EQ(SwitchReception(bReception, runner), "Premi\xE9re ligne Seconde ");
    EXPECT_EQ(bReception, 1);
    EXPECT_EQ(SwitchReception(bReception, runner), "Premi\xE9re ligne Seconde ");
    EXPECT_EQ(bReception, 0);
    ASSERT_EQ(runner.m_commands.size(), 2u);
    EXPECT_EQ(runner.m_commands[0].text, "f:\\public\\send.exe /a > log.txt");
    EXPECT_EQ(runner.m_commands[1].text, "f:\\public\\send.exe /a=n > log.txt");
}

TEST(ReceptionTest, NoAnswerStillSwitches)
{
    TempDir dir;
    // An old log.txt is planted while the fake writes nothing. The empty status shows that the old
    // answer is not read back as the new one.
    WriteBytes("log.txt", "ancienne r\x82ponse\r\n");
    FakeCommandRunner runner;
    runner.m_bWriteOutput = false;
    int bReception = 0;
    EXPECT_EQ(SwitchReception(bReception, runner), "");
    EXPECT_EQ(bReception, 1);
}

// A run stopped or never started still switches; one that another copy of
// the program kept from running does not.
TEST(ReceptionTest, RunWithoutAnswerSaysWhy)
{
    TempDir dir;
    FakeCommandRunner runner;
    struct Case
    {
        RunOutcome outcome;
        int after;
        const char* why;
    };
    const Case cases[] = {
        {RunOutcome::TimedOut, 1, "n'a pas r\xE9pondu"},
        {RunOutcome::NoOutputFile, 1, "log.txt n'a pas pu \xEAtre cr\xE9\xE9"},
        {RunOutcome::FolderBusy, 0, "une autre copie de Veillard"},
    };
    for (const Case& c : cases) {
        // For each outcome, the status must give the reason and name the utility's path. The flag
        // is only left unchanged when another copy holds the folder.
        runner.m_outcome = c.outcome;
        int bReception = 0;
        const std::string status = SwitchReception(bReception, runner);
        EXPECT_NE(status.find(c.why), std::string::npos) << status;
        EXPECT_NE(status.find("f:\\public\\send.exe"), std::string::npos) << status;
        EXPECT_EQ(bReception, c.after) << c.why;
    }
}

} // namespace

namespace {

// At start the setting is asked for without changing it; an answer that
// does not tell it, or no answer, leaves it unknown.
TEST(ReceptionTest, SettingAtStartIsReadFromTheAnswerOrUnknown)
{
    TempDir dir;
    FakeCommandRunner runner;
    const struct
    {
        const char* answer;
        RunOutcome outcome;
        std::optional<bool> setting;
    } cases[] = {
        {"R\x82"
         "ception des messages activ\x82"
         "e pour prof01.\r\n",
         RunOutcome::Ran, true},
        {"R\x82"
         "ception des messages d\x82"
         "sactiv\x82"
         "e pour prof01.\r\n",
         RunOutcome::Ran, false},
        {"Usage : send \"message\" to .utilisateur.contexte\r\n", RunOutcome::Ran, std::nullopt},
        {"", RunOutcome::Ran, std::nullopt},
        {"R\x82"
         "ception des messages activ\x82"
         "e pour prof01.\r\n",
         RunOutcome::TimedOut, std::nullopt},
        {"R\x82"
         "ception des messages activ\x82"
         "e pour prof01.\r\n",
         RunOutcome::FolderBusy, std::nullopt},
    };
    for (const auto& c : cases) {
        runner.m_commands.clear();
        runner.m_outcome = c.outcome;
        runner.m_answer = [&c](const Command&) { return std::string(c.answer); };
        // Any outcome other than Ran gives no setting, even when the answer would tell it.
        EXPECT_EQ(ReadReception(runner), c.setting) << c.answer;
        ASSERT_EQ(runner.m_commands.size(), 1u);
        EXPECT_EQ(runner.m_commands[0].text, "f:\\public\\send.exe /etat > log.txt");
    }
}

} // namespace
