#pragma once

#include "netware/Command.h"

#include <functional>
#include <string>
#include <vector>

// Records every command and writes a canned answer into its output file.
class FakeCommandRunner final : public ICommandRunner
{
public:
    RunOutcome Run(const Command& command) override;
    void SetWaitHook(std::function<void()> hook) override { m_waitHook = std::move(hook); }

    std::vector<Command> m_commands;
    // Bytes written to the output file for each run; the command is passed in.
    std::function<std::string(const Command&)> m_answer = [](const Command&) {
        return std::string();
    };
    // When false the run leaves no output file (removing an old one), as a
    // utility whose answer cannot be read.
    bool m_bWriteOutput = true;
    // What each run returns; only after Ran is an answer written.
    RunOutcome m_outcome = RunOutcome::Ran;
    // Called during each run, as a utility that takes its time.
    std::function<void(const Command&)> m_whileRunning;
    std::function<void()> m_waitHook;
};
