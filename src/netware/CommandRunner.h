#pragma once

#include "Command.h"

#include <filesystem>

// Runs the utilities as separate programs, never through a shell: the
// program gets the command's arguments one by one, its standard output goes
// into the command's output file of the current directory (created or
// emptied first), and Run returns once it has ended, whatever its exit status.
// When the program cannot be found or started, the output file holds one
// line naming it, so the caller's status line shows why.
class CommandRunner final : public ICommandRunner
{
public:
    // f:\public\ is $VEILLARD_PUBLIC when set, otherwise `fallbackPublicDir`.
    explicit CommandRunner(const std::filesystem::path& fallbackPublicDir);
    // Falls back on the stand-ins shipped with the program (DefaultPublicDir).
    CommandRunner();

    void Run(const Command& command) override;

    const std::filesystem::path& PublicDir() const { return m_publicDir; }

private:
    std::filesystem::path m_publicDir;
};
