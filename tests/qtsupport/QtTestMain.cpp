// main() for widget tests: a QApplication on the offscreen platform, created
// only when tests run (test discovery lists them without a display).
#include <QApplication>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

QtMessageHandler g_previousHandler = nullptr;

void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says so for every window shown or raised.
    if (message.contains(QStringLiteral("propagateSizeHints")) ||
        message.contains(QStringLiteral("support raise()")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // The receiver's and the end-to-end tests talk to directory servers they
    // kill mid-way: a lost server must fail a call, as in the programs.
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        g_previousHandler = qInstallMessageHandler(FilterMessages);
        app.emplace(argc, argv);
    }
    return RUN_ALL_TESTS();
}
