// The whole refresh of a large listing through the real main window on the
// offscreen platform, against merely reading the same list.txt line by line.
// Both runs start with the same runner, which only copies a prepared report
// into list.txt, so the difference is the program's own cost.
// BM_MainWindowRefresh times both, one after the other, and gives the ratio;
// BM_MainWindowMemory gives the peak memory of the process over a listing and
// a sort by a column. The QApplication is main's.
#include "BenchReport.h"
#include "FixedClock.h"
#include "Floor.h"
#include "TempDir.h"
#include "netware/Command.h"
#include "netware/TextFile.h"
#include "ui/Choosers.h"
#include "ui/lorgneDlg.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <optional>
#include <string>

namespace {

// Writes the prepared report into the command's output file, as NLIST would.
class CopyReportRunner final : public ICommandRunner
{
public:
    explicit CopyReportRunner(int users) : m_bytes(ToTextMode(MakeReport(users))) {}

    RunOutcome Run(const Command& command) override
    {
        std::ofstream(command.outputFile, std::ios::binary | std::ios::trunc) << m_bytes;
        return RunOutcome::Ran;
    }

private:
    std::string m_bytes;
};

// Kilobytes of one line of /proc/self/status ("VmHWM:", "VmRSS:").
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

// Starts the peak resident size afresh from the current size, after handing
// back what earlier benchmarks freed.
void ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

Command ListCommand()
{
    return {"nlist", {}, "list.txt", "nlist > list.txt"};
}

// Floor: the runner's copy, then list.txt read back line by line.
void ListingFloor(CopyReportRunner& runner)
{
    runner.Run(ListCommand());
    std::ifstream in("list.txt", std::ios::binary);
    std::string line;
    std::size_t bytes = 0;
    while (std::getline(in, line))
        bytes += line.size();
    benchmark::DoNotOptimize(bytes);
}

void BM_ListingFloor(benchmark::State& state)
{
    const TempDir dir;
    CopyReportRunner runner(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ListingFloor(runner);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A shown main window listing "Tous" (every room) on each "Mise à jour".
class Window
{
public:
    explicit Window(int users) : m_runner(users)
    {
        m_dlg.emplace(LorgneServices{m_runner, m_clock, m_choosers,
                                     [](QDialog&) { return int(QDialog::Rejected); }});
        m_dlg->show();
        QApplication::processEvents();
    }

    void Refresh()
    {
        m_dlg->findChild<QPushButton*>(QStringLiteral("miseAJourButton"))->click();
        QApplication::processEvents();
    }

    QTreeView& Users() const { return *m_dlg->findChild<QTreeView*>(QStringLiteral("userList")); }
    CopyReportRunner& Runner() { return m_runner; }

private:
    CopyReportRunner m_runner;
    FixedClock m_clock;
    QtChoosers m_choosers; // never opened: no dialog is run
    std::optional<CLorgneDlg> m_dlg;
};

// Model signals a view has to handle, per refresh.
class SignalCounter
{
public:
    explicit SignalCounter(const QAbstractItemModel& model)
    {
        const auto count = [this] { ++m_count; };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, count);
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, count);
        QObject::connect(&model, &QAbstractItemModel::dataChanged, count);
        QObject::connect(&model, &QAbstractItemModel::modelReset, count);
    }
    long m_count = 0;
};

void BM_MainWindowRefresh(benchmark::State& state)
{
    const TempDir dir;
    Window window(static_cast<int>(state.range(0)));
    SignalCounter counter(*window.Users().model());
    FloorTimes times;
    for (auto _ : state) {
        const double refresh = Seconds([&] { window.Refresh(); });
        times.Add(state, refresh, Seconds([&] { ListingFloor(window.Runner()); }));
    }
    times.Report(state);
    state.counters["rows"] = window.Users().model()->rowCount();
    state.counters["model_signals_per_refresh"] =
        static_cast<double>(counter.m_count) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MainWindowMemory(benchmark::State& state)
{
    const TempDir dir;
    for (auto _ : state) {
        ResetPeakMemory();
        Window window(static_cast<int>(state.range(0)));
        window.Refresh();
        state.counters["rss_after_listing_MB"] = StatusMegabytes("VmRSS:");
        // Sort by NOM, as a click on its header does.
        emit window.Users().header()->sectionClicked(2);
        QApplication::processEvents();
        state.counters["rss_after_sort_MB"] = StatusMegabytes("VmRSS:");
        state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
    }
}

} // namespace

// Memory first, while the process holds nothing of the other runs.
BENCHMARK(BM_MainWindowMemory)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingFloor)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowRefresh)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
