#pragma once

#include <string>

// Keeps a second receiver for the same mailbox from starting in the same
// session, which would show every message twice: an advisory lock on a file,
// taken without waiting and held for the life of the object.
class InstanceLock final
{
public:
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another receiver holds it. When the file cannot be opened,
    // the receiver goes on without the lock.
    bool HeldElsewhere() const { return m_heldElsewhere; }

private:
    int m_fd = -1;
    bool m_heldElsewhere = false;
};
