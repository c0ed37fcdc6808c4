/*
 * Benchmarks report parsing and column sorting, each timed next to a floor doing the least work on
 * the same data. The floor is timed in the same iteration, right after the work.
 * BM_ReadReportLines is a floor reported on its own.
 */
#include "BenchReport.h"
#include "Floor.h"
#include "MemoryListView.h"
#include "model/User.h"
#include "netware/ReportParser.h"
#include "netware/UserListSort.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Floor: merely reading the report line by line.
void BM_ReadReportLines(benchmark::State& state)
{
    // The report is built once, outside the loop, so only the scan is timed.
    const std::string report = MakeReport(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t lines = 0;
        std::string_view rest = report;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            // Each slice keeps its '\n'. Without the +1, find would return 0 again and the loop
            // would never advance.
            std::string_view line =
                rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
            benchmark::DoNotOptimize(line.data());
            rest.remove_prefix(line.size());
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    // The items are users, not lines, so the rate reads as users a second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Floor: the report read line by line into a string, as getline does.
void GetlineReport(const std::string& report)
{
    std::istringstream in(report);
    std::string line;
    std::size_t bytes = 0;
    // getline drops the '\n', so bytes counts line contents only.
    while (std::getline(in, line))
        bytes += line.size();
    benchmark::DoNotOptimize(bytes);
}

// Against its floor, GetlineReport.
void BM_ParseReport(benchmark::State& state)
{
    const std::string report = MakeReport(static_cast<int>(state.range(0)));
    const std::string context = ".420.MONTVALOR";
    const std::string login = "u42";
    FloorTimes times;
    for (auto _ : state) {
        const double parse = Seconds([&] {
            std::size_t bytes = 0;
            ParseReport(report, context, login,
                        [&bytes](const CUser& user) { bytes += user.m_strNode.size(); });
            benchmark::DoNotOptimize(bytes);
        });
        times.Add(state, parse, Seconds([&] { GetlineReport(report); }));
    }
    times.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

MemoryListView MakeUserList(int rows)
{
    std::mt19937 rng(7);
    // For 1000 rows, values fall in 0..251, so each name appears about four times and the sort
    // meets many ties.
    std::uniform_int_distribution<int> pick(0, rows / 4 + 1);
    MemoryListView list;
    for (int r = 0; r < rows; ++r) {
        CUser u;
        u.m_strMatricule = "u" + std::to_string(pick(rng));
        u.m_strNom = "Nom" + std::to_string(pick(rng));
        u.m_strPrenom = "Prenom" + std::to_string(pick(rng));
        // Only the node is distinct per row.
        u.m_strNode = "172.21.1." + std::to_string(r);
        u.InsertInList(list, r);
    }
    return list;
}

// Against its floor: a stable sort of the column's texts alone.
void BM_SortUsersByColumn(benchmark::State& state)
{
    const MemoryListView list = MakeUserList(static_cast<int>(state.range(0)));
    std::vector<std::string> texts;
    for (int r = 0; r < list.GetItemCount(); ++r)
        texts.push_back(list.GetItemText(r, kColNom));
    FloorTimes times;
    for (auto _ : state) {
        // A fresh unsorted copy is made each iteration, outside the timed lambda. Sorting in place
        // would otherwise hand the next iteration sorted input.
        MemoryListView copy = list;
        const double sort = Seconds([&] { SortUsersByColumn(copy, kColNom); });
        benchmark::DoNotOptimize(copy.m_rows.data());
        std::vector<std::string> column = texts;
        // The floor uses stable_sort so that, like the column sort it stands beside, equal names
        // keep their order.
        times.Add(state, sort, Seconds([&] { std::stable_sort(column.begin(), column.end()); }));
        benchmark::DoNotOptimize(column.data());
    }
    times.Report(state);
}

} // namespace

BENCHMARK(BM_ReadReportLines)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000);
BENCHMARK(BM_ParseReport)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->UseManualTime();
BENCHMARK(BM_SortUsersByColumn)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime();
