// Delay from `send` to the message on the recipient's screen, on the folder
// network with file notifications. Each iteration runs the stand-in send as
// a separate program, then waits for the receiver's window to show the
// message; the counter after_send is the part spent after send returned.
#include "MailNetwork.h"
#include "directory/Mailbox.h"
#include "directory/Network.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "recepteur/FolderMailboxSource.h"
#include "recepteur/MessageWindow.h"
#include "recepteur/Receiver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

bool Shows(const MessageWindow& window, const QString& text)
{
    return window.isVisible() &&
           window.findChild<QTextEdit*>(QStringLiteral("messageText"))->toPlainText() == text;
}

void BM_SendToWindow(benchmark::State& state)
{
    MailNetwork net;
    Network network = *Network::Load(net.Dir());
    FolderMailboxSource source(network, *network.FindUser("ab001", "420.MONTVALOR"));
    MessageWindow window;
    Receiver receiver(source, window);
    receiver.Refresh();
    CommandRunner runner;
    double afterSend = 0;
    int i = 0;
    for (auto _ : state) {
        const std::string text = "Message " + std::to_string(++i);
        QElapsedTimer clock;
        clock.start();
        runner.Run(SendCommand(text, "ab001", ".420.MONTVALOR"));
        const qint64 sent = clock.nsecsElapsed();
        while (!Shows(window, QString::fromStdString(text)) && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        const qint64 shown = clock.nsecsElapsed();
        if (!Shows(window, QString::fromStdString(text))) {
            state.SkipWithError("the message never appeared");
            break;
        }
        state.SetIterationTime(static_cast<double>(shown) / 1e9);
        afterSend += static_cast<double>(shown - sent) / 1e9;
        window.accept();
    }
    state.counters["after_send"] =
        benchmark::Counter(afterSend, benchmark::Counter::kAvgIterations);
}

// Messages that waited while no receiver ran, shown and closed one after the
// other: reading and recording them must cost the same for each, however many
// wait (items per second).
void BM_DrainWaiting(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        MailNetwork net;
        std::string lines;
        for (int i = 0; i < count; ++i)
            lines += FormatMailboxLine(NewMessageId(), "2026-12-12 19:26:32", "prof02",
                                       "message " + std::to_string(i));
        std::filesystem::create_directories(net.Mailbox().parent_path());
        WriteBytes(net.Mailbox(), lines);
        Network network = *Network::Load(net.Dir());
        state.ResumeTiming();
        FolderMailboxSource source(network, *network.FindUser("ab001", "420.MONTVALOR"));
        MessageWindow window;
        Receiver receiver(source, window);
        receiver.Refresh();
        while (window.isVisible()) {
            window.accept();
            QCoreApplication::processEvents();
        }
        if (receiver.Queued() != 0)
            state.SkipWithError("messages left");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The offscreen platform says it cannot raise the window, at every message.
void DropRaiseWarning(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.contains(QStringLiteral("support raise()")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

BENCHMARK(BM_SendToWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK(BM_DrainWaiting)->Unit(benchmark::kMillisecond)->Arg(500)->Arg(5000)->Iterations(2);

int main(int argc, char** argv)
{
    qInstallMessageHandler(DropRaiseWarning);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
