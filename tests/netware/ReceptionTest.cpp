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

} // namespace
