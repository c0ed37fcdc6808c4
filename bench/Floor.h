#pragma once

// Benchmarks measured side by side with a floor: the least any program could
// spend on the same job (copying the same report, reading the same entries).
// Each iteration times the work and the floor one after the other, so that
// both see the same machine; the benchmark's time is the work's, and its
// counters give the floor's median time and the ratio of the two medians.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// A program run to its end.
struct ProgramRun
{
    bool ok = false;    // ran and exited with 0
    double seconds = 0; // from start to the end being noticed
};

// Runs `argv` (a program path first) with standard output into `out`.
ProgramRun RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& out);
// The peak resident size of one more such run, in megabytes; 0 when it failed.
double PeakMegabytes(const std::vector<std::string>& argv, const std::filesystem::path& out);

// Seconds taken by `work`.
template <typename Work> double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values);

// Collects the work's and the floor's times of each iteration; Report sets
// the counters "floor_ms" and "ratio" (work / floor, by medians).
class FloorTimes
{
public:
    void Add(benchmark::State& state, double workSeconds, double floorSeconds);
    void Report(benchmark::State& state) const;

private:
    std::vector<double> m_work;
    std::vector<double> m_floor;
};
