// Finding one player value among the save file's many: a lookup by key must
// cost the same however many values the file holds, and allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "playerdata/save/SaveDataContainers.h"

namespace {

constexpr int kValues = 10000;

// Per-track keys of the shape the game stores ("TrackData.<track>.<field>").
std::string KeyOf(int i) { return "TrackData.track_" + std::to_string(i) + ".highScore"; }

void BM_FindPlayerValueAmong10000(benchmark::State& state) {
    vurn::PlayerValuesInFileContainer container;
    for (int i = 0; i < kValues; ++i) container.GetValue(KeyOf(i), nullptr);

    // Keys spread over the whole file in no particular order.
    std::vector<std::string> keys;
    std::uint32_t seed = 12345u;
    for (int i = 0; i < 1024; ++i) {
        seed = seed * 1664525u + 1013904223u;
        keys.push_back(KeyOf(static_cast<int>(seed % kValues)));
    }
    if (!container.GetValue(keys[0])) state.SkipWithError("a stored key was not found");

    std::size_t next = 0;
    const std::int64_t before = bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.GetValue(keys[next]));
        next = (next + 1) & (keys.size() - 1);
    }
    bench::ReportAllocations(state, bench::Allocations() - before, "a lookup allocated");
    state.counters["values"] = kValues;
}
BENCHMARK(BM_FindPlayerValueAmong10000);

} // namespace

BENCHMARK_MAIN();
