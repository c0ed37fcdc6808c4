#pragma once

#include <string>
#include <vector>

// One run of an outside utility. `text` is the command line as the program
// shows it; the utility itself is started with `program` and `args`, never
// through a shell, so no text in an argument can start anything else.
struct Command
{
    std::string program;            // as named in the text: "f:\public\nlist.exe" or "send"
    std::vector<std::string> args;  // each one whole, bytes as given
    std::string outputFile;         // standard output goes here, created or emptied first
    std::string text;               // the command-line text, byte for byte
};

// Runs a command and returns when it has ended; its exit status is not looked at.
class ICommandRunner
{
public:
    virtual ~ICommandRunner() = default;
    virtual void Run(const Command& command) = 0;
};
