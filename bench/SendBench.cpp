// Sending to many recipients waits for `send` once per recipient; the work
// around each run (journal, answer, row marks) must cost nothing next to it:
// BM_SendHandler's floor is the same 200 runs of the stand-in, bare.
// BM_RunnerNotices runs one utility through the runner against a plain
// blocking wait for it; BM_OneSend sends one message on a network of 200,000
// users against the same on one of 200.
#include "Floor.h"
#include "MemoryListView.h"
#include "TempDir.h"
#include "model/User.h"
#include "netware/CommandRunner.h"
#include "netware/Commands.h"
#include "netware/MessageSender.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kRecipients = 200;
const std::string kContext = ".420.MONTVALOR";
const std::string kMessage = "R\xE9union du d\xE9partement \xE0 10 h au local D247";

std::string Matricule(int i)
{
    return "42" + std::to_string(10000 + i);
}

// A network of 200 logged-in users who accept messages, in a fresh folder.
class BenchNetwork
{
public:
    BenchNetwork()
    {
        std::string text = "[420.MONTVALOR]\n";
        for (int i = 0; i < kRecipients; ++i) {
            text += Matricule(i) + " | Pr\xC3\xA9nom | Nom" + std::to_string(i) +
                    " | oui | 172.30." + std::to_string(i / 250) + "." +
                    std::to_string(i % 250 + 1) + "\n";
        }
        std::filesystem::create_directory("reseau");
        WriteBytes("reseau/reseau.txt", text);
        // Start without the disk writes an earlier benchmark left behind.
        ::sync();
        ::setenv("VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR, 1);
        ::setenv("VEILLARD_NETWORK", (m_dir.Path() / "reseau").c_str(), 1);
        ::setenv("USERNAME", "prof01", 1);
    }
    ~BenchNetwork()
    {
        ::unsetenv("VEILLARD_NETWORK");
        ::unsetenv("VEILLARD_PUBLIC");
    }
    BenchNetwork(const BenchNetwork&) = delete;
    BenchNetwork& operator=(const BenchNetwork&) = delete;

private:
    TempDir m_dir;
};

void BM_SendHandler(benchmark::State& state)
{
    BenchNetwork network;
    CommandRunner runner;
    SystemClock clock;
    const MessageSender sender(
        runner, clock, [](const std::string& status) { benchmark::DoNotOptimize(status.data()); });
    MemoryListView users;
    std::vector<Command> commands;
    for (int i = 0; i < kRecipients; ++i) {
        CUser user;
        user.m_strMatricule = Matricule(i);
        user.m_strNom = "Nom" + std::to_string(i);
        user.m_strPrenom = "Pr\xE9nom";
        user.m_strContexte = kContext;
        user.InsertInList(users, i);
        users.Select(i);
        commands.push_back(SendCommand(kMessage, Matricule(i), kContext));
    }
    std::string journal;
    // One untimed pass creates the mailboxes and shows that the stand-in delivers.
    const SendOutcome first = sender.Send(users, true, kMessage, true, journal);
    if (users.GetImage(kRecipients - 1) != kImageDelivered)
        state.SkipWithError(("not delivered: " + first.m_strStatus.value_or("")).c_str());
    // Floor: the same 200 runs of the stand-in, bare.
    FloorTimes times;
    for (auto _ : state) {
        const double handler = Seconds([&] {
            const SendOutcome out = sender.Send(users, true, kMessage, true, journal);
            benchmark::DoNotOptimize(out.m_strStatus);
        });
        journal.clear();
        times.Add(state, handler, Seconds([&] {
                      for (const Command& command : commands)
                          runner.Run(command);
                  }));
    }
    times.Report(state);
    state.SetItemsProcessed(state.iterations() * kRecipients);
}

// A folder network of `users` logged-in users of 420.MONTVALOR.
class SendNetwork
{
public:
    explicit SendNetwork(int users)
    {
        std::string text = "[MONTVALOR]\n[420.MONTVALOR]\n";
        for (int i = 0; i < users; ++i)
            text += Matricule(i) + " | Pr\xC3\xA9nom | Nom" + std::to_string(i) +
                    " | oui | 172.30." + std::to_string(i / 250 % 250) + "." +
                    std::to_string(i % 250 + 1) + "\n";
        std::filesystem::create_directory(Folder());
        WriteBytes(Folder() / "reseau.txt", text);
    }
    std::filesystem::path Folder() const { return m_dir.Path() / "reseau"; }

    // One message to the user `i` (from the last ones: those are found last).
    ProgramRun Send(int i) const
    {
        ::setenv("VEILLARD_NETWORK", Folder().c_str(), 1);
        return RunMeasured({(std::filesystem::path(VEILLARD_UTILITIES_BIN_DIR) / "send").string(),
                            kMessage, "to", "." + Matricule(i) + kContext},
                           m_dir.Path() / "answer.txt");
    }

private:
    TempDir m_dir;
};

void BM_OneSend(benchmark::State& state)
{
    const int users = static_cast<int>(state.range(0));
    const SendNetwork large(users);
    const SendNetwork small(kRecipients);
    ::setenv("USERNAME", "prof01", 1);
    FloorTimes times;
    int i = 0;
    for (auto _ : state) {
        const ProgramRun run = large.Send(users - 1 - i % 100);
        const ProgramRun floor = small.Send(kRecipients - 1 - i % 100);
        ++i;
        if (!run.ok || !floor.ok) {
            state.SkipWithError("send failed");
            break;
        }
        times.Add(state, run.seconds, floor.seconds);
    }
    times.Report(state);
    ::unsetenv("VEILLARD_NETWORK");
}

void BM_RunnerNotices(benchmark::State& state)
{
    const TempDir dir;
    ::setenv("VEILLARD_PUBLIC", VEILLARD_UTILITIES_BIN_DIR, 1);
    CommandRunner runner;
    // send without arguments: its usage, at once.
    const Command usage{"send", {}, "answer.txt", "send > answer.txt"};
    const std::string program =
        (std::filesystem::path(VEILLARD_UTILITIES_BIN_DIR) / "send").string();
    FloorTimes times;
    for (auto _ : state) {
        const double run = Seconds([&] { runner.Run(usage); });
        const ProgramRun floor = RunMeasured({program}, "floor.txt");
        times.Add(state, run, floor.seconds);
    }
    times.Report(state);
    ::unsetenv("VEILLARD_PUBLIC");
}

} // namespace

BENCHMARK(BM_OneSend)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerNotices)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendHandler)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
