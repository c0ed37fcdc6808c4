#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

// An open file descriptor, closed when it goes.
class Descriptor final
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    void Reset() { Close(); }
    // Closes it now; false when closing reports an error (data not written).
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};

// Opens `path` with `flags` (and `mode` when it is created) without ever
// blocking: a FIFO or a device is opened non-blocking and then refused, as is
// anything else that is not a regular file. Not open when refused.
Descriptor OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

// Writes all of `bytes`; false on a write error (a full disk).
bool WriteAll(int fd, std::string_view bytes);
