// Counts the global heap allocations of the calling thread, so a benchmark can
// prove that warm per-frame code never touches the heap, whatever worker
// threads do meanwhile.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// The calling thread's allocations so far.
std::int64_t Allocations();

// Records the count and fails the benchmark when anything was allocated.
inline void ReportAllocations(benchmark::State& state, std::int64_t allocations, const char* failure) {
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError(failure);
}

}  // namespace bench
