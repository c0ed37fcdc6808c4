#pragma once

#include <QApplication>

#include <string>

// The application object: runs the main window modally once, then ends.
class CLorgneApp final : public QApplication
{
public:
    CLorgneApp(int& argc, char** argv);

    // Constructs the main window, runs it modally and destroys it (which saves
    // the preferences). Returns false: there is no message loop of our own.
    // `startNote` goes once into the status line.
    bool StartUp(std::string startNote = {});
    // The process exit code.
    int ShutDown();
};
