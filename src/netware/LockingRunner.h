#pragma once

#include "netware/Command.h"
#include "netware/WorkingFileLock.h"

#include <functional>
#include <optional>
#include <string>

// Status-line warning when the working folder allows no lock: no lock file
// can be created or opened, or the file system offers no locks.
inline constexpr char kNoLockWarning[] = "Pas de verrou possible dans ce dossier : une autre copie "
                                         "de Veillard pourrait y m\xEAler ses r\xE9ponses "
                                         "\xE0 celles-ci.";

// Runs the utilities of one action (a listing, a message to several users, a
// reception switch) under the working-file lock, so that another copy of the
// program in the same folder never mixes its list.txt or log.txt with this
// one's. The lock is taken at the first run, waited for at most the time
// limit, and held until the object goes.
class LockingRunner final : public ICommandRunner
{
public:
    explicit LockingRunner(ICommandRunner& runner, std::function<void()> whileWaiting = {},
                           std::string lockPath = WorkingFileLock::kFileName);

    // FolderBusy, with nothing run or touched, when another copy kept the lock.
    RunOutcome Run(const Command& command) override;

    // True once a run went on without a lock because the folder allows none.
    bool RanWithoutLock() const;

private:
    ICommandRunner& m_runner;
    std::function<void()> m_whileWaiting;
    std::string m_strLockPath;
    std::optional<WorkingFileLock> m_lock;
};
