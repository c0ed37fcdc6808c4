#pragma once

#include <functional>
#include <string>
#include <vector>

// One run of an outside utility. `text` is the command line as the program
// shows it; the utility itself is started with `program` and `args`, never
// through a shell, so no text in an argument can start anything else.
struct Command
{
    std::string program;           // as named in the text: "f:\public\nlist.exe" or "send"
    std::vector<std::string> args; // each one whole, bytes as given
    std::string outputFile;        // standard output goes here, created or emptied first
    std::string text;              // the command-line text, byte for byte
};

// How a run ended. Only after Ran does the output file hold an answer to read.
enum class RunOutcome {
    Ran,          // it ended, whatever its exit status; a program that could
                  // not be found or started left a line saying so
    NoOutputFile, // the output file could not be created: nothing ran
    TimedOut,     // it did not end within the time limit and was stopped
    FolderBusy,   // another copy of the program kept the working folder: nothing ran
};

// Runs a command and returns when it has ended or was stopped.
class ICommandRunner
{
public:
    virtual ~ICommandRunner() = default;
    virtual RunOutcome Run(const Command& command) = 0;
    // `hook` is called again and again while a run waits, so that the window
    // can repaint meanwhile. Runners that never wait may ignore it.
    virtual void SetWaitHook(std::function<void()> hook) { static_cast<void>(hook); }
};
