// Per-frame text work must not touch the heap: splitting a sheet into lines and
// cells, the cached HUD number texts once warm, and profiling scopes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "core/text/StringUtils.h"
#include "core/threading/ProfilerBlock.h"

namespace {

using bench::Allocations;

// Times three kinds of text work and counts the heap allocations made inside each loop. Every
// benchmark reads the counter before and after the work of an iteration, adds up the differences
// and passes the sum to Report. Whatever is built only once, such as the sheet or the cached
// number texts, has to be ready before the loop, or it would be counted as per-frame work.
void Report(benchmark::State& state, std::int64_t allocations) {
    bench::ReportAllocations(state, allocations, "heap allocation in per-frame text work");
}

// Built on the first call and kept for the life of the process, so string views into it stay
// valid. Each of the 64 rows has four tab-separated cells and ends in a carriage return and a line
// feed.
const std::string& Sheet() {
    static const std::string sheet = [] {
        std::string text;
        for (int row = 0; row < 64; ++row) text += "Device\tQuality " + std::to_string(row) + "\t1\t0\r\n";
        return text;
    }();
    return sheet;
}

void BM_SplitSheet(benchmark::State& state) {
    const std::string& sheet = Sheet();
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        // Summing the cell sizes makes the loop use every piece, so the splitting cannot be
        // optimised away.
        std::size_t cells = 0;
        for (std::string_view line : vurn::StringUtils::SplitLines(sheet))
            for (std::string_view cell : vurn::StringUtils::SplitWithChar(line, U'\t')) cells += cell.size();
        allocations += Allocations() - before;
        benchmark::DoNotOptimize(cells);
    }
    Report(state, allocations);
}
BENCHMARK(BM_SplitSheet);

void BM_CachedNumberTexts(benchmark::State& state) {
    // Asks for all numbers from 0 to 999 once, so the loop below meets only texts that were
    // requested before.
    for (int n = 0; n < 1000; ++n) benchmark::DoNotOptimize(vurn::StringUtils::GetTextForNumberBelow1000(n));
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        // Steps of 7 touch 143 numbers, from 0 to 994, with one, two and three digits.
        for (int n = 0; n < 1000; n += 7) {
            benchmark::DoNotOptimize(vurn::StringUtils::GetTextForNumberBelow1000(n).data());
            benchmark::DoNotOptimize(vurn::StringUtils::GetTextForDigit(n).data());
        }
        allocations += Allocations() - before;
    }
    Report(state, allocations);
}
BENCHMARK(BM_CachedNumberTexts);

void BM_ProfilerBlock(benchmark::State& state) {
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        auto outer = vurn::ProfilerBlock::Start("Track_UpdateEditor");
        {
            auto inner = vurn::ProfilerBlock::Start(std::string_view("Wheel_UpdateWheel"));
            benchmark::DoNotOptimize(&inner);
        }
        // Closed by hand before the counter is read, so the cost of ending the outer scope is
        // counted too; the inner one ends with its braces.
        outer.Dispose();
        allocations += Allocations() - before;
    }
    Report(state, allocations);
}
BENCHMARK(BM_ProfilerBlock);

}  // namespace

BENCHMARK_MAIN();
