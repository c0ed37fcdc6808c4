/*
 * Opens only regular files without ever blocking on the open, restores blocking mode afterwards,
 * and writes a buffer completely despite partial writes.
 */
#include "netware/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

Descriptor OpenRegularFile(const std::string& path, int flags, mode_t mode)
{
    // Non-blocking here so opening a FIFO with no writer returns at once instead of waiting.
    Descriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode));
    struct stat st
    {
    };
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Descriptor();
    // A regular file from here on: reads and writes may wait for the disk.
    const int status = ::fcntl(fd.Get(), F_GETFL);
    if (status >= 0)
        ::fcntl(fd.Get(), F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A short write drops only what was written, and the loop retries the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
