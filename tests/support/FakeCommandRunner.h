#pragma once

#include "Command.h"

#include <functional>
#include <string>
#include <vector>

// Records every command and writes a canned answer into its output file.
class FakeCommandRunner final : public ICommandRunner
{
public:
    void Run(const Command& command) override;

    std::vector<Command> m_commands;
    // Bytes written to the output file for each run; the command is passed in.
    std::function<std::string(const Command&)> m_answer = [](const Command&) { return std::string(); };
    // When false the output file is not touched (as if it could not be created).
    bool m_bWriteOutput = true;
};
