#include "lorgne.h"

#include "Choosers.h"
#include "Clock.h"
#include "CommandRunner.h"
#include "QtTranslations.h"
#include "lorgneDlg.h"

#include <memory>

CLorgneApp::CLorgneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The window class; the desktop entry's StartupWMClass names it too.
    setApplicationName(QStringLiteral(VEILLARD_WM_CLASS));
    // The menu entry's name, which Wayland compositors match windows with.
    setDesktopFileName(QStringLiteral("veillard"));
    InstallQtTranslations(*this);
}

bool CLorgneApp::StartUp()
{
    CommandRunner runner;
    SystemClock clock;
    QtChoosers choosers;
    auto dlg = std::make_unique<CLorgneDlg>(LorgneServices{runner, clock, choosers});
    setWindowIcon(dlg->Icon());
    dlg->exec();
    // Destroying the window saves the preferences.
    dlg.reset();
    return false;
}

int CLorgneApp::ShutDown()
{
    return 0;
}
