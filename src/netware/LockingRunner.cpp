/*
 * Wraps another runner so that runs only go ahead under the working-file lock. The lock is made at
 * the first Run and kept for the object's lifetime, and a busy lock turns the run into FolderBusy.
 */
#include "netware/LockingRunner.h"

#include <utility>

LockingRunner::LockingRunner(ICommandRunner& runner, std::function<void()> whileWaiting,
                             std::string lockPath)
    : m_runner(runner), m_whileWaiting(std::move(whileWaiting)), m_strLockPath(std::move(lockPath))
{
}

RunOutcome LockingRunner::Run(const Command& command)
{
    // Built only at the first run; later runs reuse its state instead of trying to lock again.
    if (!m_lock)
        m_lock.emplace(m_strLockPath, UtilityTimeLimit(), m_whileWaiting);
    if (m_lock->GetState() == WorkingFileLock::State::Busy)
        return RunOutcome::FolderBusy;
    return m_runner.Run(command);
}

bool LockingRunner::RanWithoutLock() const
{
    return m_lock && m_lock->GetState() == WorkingFileLock::State::Unavailable;
}
