/*
 * Names and plants three kinds of path that sit where a file is expected but cannot be read as
 * one.
 */
#include "UnreadableFile.h"

#include "TempDir.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

const char* Name(Unreadable kind)
{
    switch (kind) {
    case Unreadable::Folder:
        return "Folder";
    case Unreadable::Fifo:
        return "Fifo";
    case Unreadable::ReadError:
        break;
    }
    // ReadError breaks out of the switch and ends here, and so does any value outside the enum.
    return "ReadError";
}

void Plant(Unreadable kind, const std::string& name)
{
    std::error_code ec;
    // Whatever is at name is removed first, ignoring errors, so the calls below find the name
    // free.
    fs::remove(name, ec);
    switch (kind) {
    case Unreadable::Folder:
        fs::create_directory(name);
        // The folder holds a file, so it is not empty.
        WriteBytes(fs::path(name) / "dedans", "x");
        return;
    case Unreadable::Fifo:
        if (::mkfifo(name.c_str(), 0644) != 0)
            throw std::runtime_error("mkfifo failed");
        return;
    case Unreadable::ReadError:
        fs::create_symlink("/proc/self/mem", name);
        return;
    }
}
