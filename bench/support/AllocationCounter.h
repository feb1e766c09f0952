// Counts every global heap allocation of the benchmark process, so a benchmark
// can prove that warm per-frame code never touches the heap.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::int64_t Allocations();

// Records the count and fails the benchmark when anything was allocated.
inline void ReportAllocations(benchmark::State& state, std::int64_t allocations, const char* failure) {
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError(failure);
}

}  // namespace bench
