#include "app/lorgne.h"

#include "netware/Clock.h"
#include "netware/CommandRunner.h"
#include "ui/Choosers.h"
#include "ui/QtTranslations.h"
#include "ui/lorgneDlg.h"

#include <QAccessibleObject>

#include <memory>

namespace {

// The program as screen readers list it: by its name, whatever the window
// class the application name gives.
class ProgramAccessible final : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Veillard")
                                      : QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* ProgramAccessibleFactory(const QString&, QObject* object)
{
    return object && object == QCoreApplication::instance() ? new ProgramAccessible : nullptr;
}

} // namespace

CLorgneApp::CLorgneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    QAccessible::installFactory(ProgramAccessibleFactory);
    // The window class; the desktop entry's StartupWMClass names it too.
    setApplicationName(QStringLiteral(VEILLARD_WM_CLASS));
    // The menu entry's name, which Wayland compositors match windows with.
    setDesktopFileName(QStringLiteral("veillard"));
    InstallQtTranslations(*this);
}

bool CLorgneApp::StartUp(std::string startNote)
{
    CommandRunner runner;
    SystemClock clock;
    QtChoosers choosers;
    LorgneServices services{runner, clock, choosers};
    services.startNote = std::move(startNote);
    auto dlg = std::make_unique<CLorgneDlg>(std::move(services));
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
