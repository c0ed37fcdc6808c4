#include "Reception.h"
#include "FakeCommandRunner.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceptionTest, PressesAlternateAndShowTheWholeAnswer)
{
    TempDir dir;
    FakeCommandRunner runner;
    runner.m_answer = [](const Command&) {
        return std::string("Premi\x82re ligne\r\nSeconde\r\nsans fin");
    };
    int bReception = 0;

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
        runner.m_outcome = c.outcome;
        int bReception = 0;
        const std::string status = SwitchReception(bReception, runner);
        EXPECT_NE(status.find(c.why), std::string::npos) << status;
        EXPECT_NE(status.find("f:\\public\\send.exe"), std::string::npos) << status;
        EXPECT_EQ(bReception, c.after) << c.why;
    }
}

} // namespace
