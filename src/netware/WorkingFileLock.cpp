/*
 * Takes an exclusive flock on a lock file shared by copies of the program that work in one folder,
 * waiting up to a limit while another copy holds it. The constructor settles on Held, which keeps
 * the descriptor and with it the lock; on Busy, when the lock is still taken at the limit; or on
 * Unavailable, when there is no file or no locking. In the last two cases the descriptor is
 * released.
 */
#include "netware/WorkingFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>

namespace {

// A lock works on a descriptor opened for reading just as well, so a lock
// file that may not be written is opened that way.
Descriptor OpenLockFile(const std::string& path)
{
    // O_NONBLOCK keeps open from blocking when the path is a FIFO.
    const int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | flags, 0666));
    if (!fd.IsOpen())
        fd = Descriptor(::open(path.c_str(), O_RDONLY | flags));
    return fd;
}

enum class Attempt { Got, Taken, NoLocking };

Attempt TryLock(int fd)
{
    // EINTR retries the call, EWOULDBLOCK means another holder has the lock, and any other error
    // means locking cannot be used.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Attempt::Taken;
        if (errno != EINTR)
            return Attempt::NoLocking;
    }
    return Attempt::Got;
}

} // namespace

WorkingFileLock::WorkingFileLock(const std::string& path, std::chrono::milliseconds limit,
                                 const std::function<void()>& whileWaiting)
    : m_fd(OpenLockFile(path))
{
    if (!m_fd.IsOpen())
        return;
    Attempt attempt = TryLock(m_fd.Get());
    if (attempt == Attempt::Taken) {
        // The lambda stores each try in attempt, so after the wait it holds the last result; Got
        // or NoLocking ends the wait early.
        WaitUntil([&] { return (attempt = TryLock(m_fd.Get())) != Attempt::Taken; }, limit,
                  whileWaiting);
    }
    m_state = attempt == Attempt::Got     ? State::Held
              : attempt == Attempt::Taken ? State::Busy
                                          : State::Unavailable;
    if (m_state != State::Held)
        m_fd.Reset();
}
