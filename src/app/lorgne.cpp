#include "lorgne.h"

#include "lorgneDlg.h"

#include <memory>

CLorgneApp::CLorgneApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("lorgne"));
    setApplicationDisplayName(QStringLiteral("lorgne"));
}

bool CLorgneApp::StartUp()
{
    auto dlg = std::make_unique<CLorgneDlg>();
    dlg->exec();
    return false;
}

int CLorgneApp::ShutDown()
{
    return 0;
}
