/*
 * Runs external programs with standard output sent to a file and times each one from spawn to the
 * end of its wait. PeakMegabytes runs the same command under the VEILLARD_PEAK_RSS program and
 * reads a peak size in kilobytes from a side file. FloorTimes keeps one work time and one floor
 * time per iteration. Report then turns their medians into the benchmark's counters.
 */
#include "Floor.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ProgramRun RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& out)
{
    std::vector<char*> args;
    // posix_spawn takes non-const char*, so writable copies are kept alive until the spawn
    // returns.
    std::vector<std::string> copies(argv);
    for (std::string& arg : copies)
        args.push_back(arg.data());
    // posix_spawn needs the argument list to end with a null pointer.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output opens on `out`, which is emptied first.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn, ok stays false and seconds stays 0.
    if (error != 0)
        return run;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return run;
    // The time includes the spawn and process start-up, not just the program's own work.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A program killed by a signal counts as failed, just like a nonzero exit.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double PeakMegabytes(const std::vector<std::string>& argv, const std::filesystem::path& out)
{
    // The side file sits next to the output, e.g. list.txt gives list.txt.peak.
    const std::filesystem::path peak = out.string() + ".peak";
    std::vector<std::string> measured = {VEILLARD_PEAK_RSS, peak.string()};
    measured.insert(measured.end(), argv.begin(), argv.end());
    if (!RunMeasured(measured, out).ok)
        return 0;
    std::ifstream in(peak);
    double kilobytes = 0;
    in >> kilobytes;
    // For example, 51200 kilobytes gives 50 MB; an unreadable file leaves 0.
    return kilobytes / 1024.0;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // {1,3,5} gives 3; {1,3,5,7} gives (3+5)/2 = 4.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void FloorTimes::Add(benchmark::State& state, double workSeconds, double floorSeconds)
{
    state.SetIterationTime(workSeconds);
    m_work.push_back(workSeconds);
    m_floor.push_back(floorSeconds);
}

void FloorTimes::Report(benchmark::State& state) const
{
    const double floor = Median(m_floor);
    state.counters["floor_ms"] = floor * 1e3;
    // With no iterations, both medians are 0, so the ratio is 0 rather than a division by zero.
    state.counters["ratio"] = floor > 0 ? Median(m_work) / floor : 0;
}
