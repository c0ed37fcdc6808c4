#pragma once

#include <string>

// Keeps other copies of the program that work in the same folder from
// running a utility while this one runs its own and reads the output file
// back (list.txt, log.txt): an advisory lock on a file of that folder, held
// for the life of the object. Hold it around a run and the reading of its
// output, never around a wait for the user. CommandRunner does not take it.
class WorkingFileLock final
{
public:
    static constexpr const char* kFileName = "veillard.lock";

    // Waits until the lock is held. When the lock file cannot be opened
    // (a read-only folder), goes on without it.
    explicit WorkingFileLock(const std::string& path = kFileName);
    ~WorkingFileLock();
    WorkingFileLock(const WorkingFileLock&) = delete;
    WorkingFileLock& operator=(const WorkingFileLock&) = delete;

    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
