#pragma once

#include "netware/Command.h"

#include <filesystem>
#include <functional>

// Runs the utilities as separate programs, never through a shell: the
// program gets the command's arguments one by one, its standard output goes
// into the command's output file of the current directory (created anew, never
// through a symbolic link), and Run returns once it has ended, whatever its
// exit status. When the program cannot be found or started, the output file
// holds one line naming it, so the caller's status line shows why.
//
// A run is bounded by UtilityTimeLimit(): past it the program and everything
// it started are asked to end, then killed.
class CommandRunner final : public ICommandRunner
{
public:
    // f:\public\ is $VEILLARD_PUBLIC when set, otherwise `fallbackPublicDir`.
    explicit CommandRunner(const std::filesystem::path& fallbackPublicDir);
    // Falls back on the stand-ins shipped with the program (DefaultPublicDir).
    CommandRunner();

    RunOutcome Run(const Command& command) override;
    void SetWaitHook(std::function<void()> hook) override { m_waitHook = std::move(hook); }

    const std::filesystem::path& PublicDir() const { return m_publicDir; }

private:
    std::filesystem::path m_publicDir;
    std::function<void()> m_waitHook;
};
