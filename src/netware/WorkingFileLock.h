#pragma once

#include "netware/Descriptor.h"
#include "netware/TimeLimit.h"

#include <chrono>
#include <functional>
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

    enum class State {
        Held,
        Busy,        // another holder kept it for the whole time limit
        Unavailable, // the folder allows no lock: no lock file, or no locking
    };

    // Waits at most `limit` for the lock, calling `whileWaiting` meanwhile.
    // The lock file is created when missing; one this user may not write (a
    // read-only file, another user's, a folder) is locked all the same.
    explicit WorkingFileLock(const std::string& path = kFileName,
                             std::chrono::milliseconds limit = UtilityTimeLimit(),
                             const std::function<void()>& whileWaiting = {});

    State GetState() const { return m_state; }
    bool IsHeld() const { return m_state == State::Held; }

private:
    Descriptor m_fd; // closing the last descriptor releases the lock
    State m_state = State::Unavailable;
};
