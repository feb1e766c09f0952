// Counts the global heap allocations of the calling thread, so a benchmark can
// prove that warm per-frame code never touches the heap, whatever worker
// threads do meanwhile; and the bytes the process holds, for memory figures.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// The calling thread's allocations so far.
std::int64_t Allocations();

// While on, each allocation of the calling thread writes its call stack to
// stderr (at most `limit` stacks), to find what a warm frame allocates:
// resolve the addresses with `addr2line -f -C -s -e <binary>`.
void TrapAllocations(bool on, int limit = 50);

// Bytes of heap held by the whole process now, and the most held since the
// last ResetPeakHeapBytes (what a play's memory figure is read from).
std::int64_t HeapBytes();
std::int64_t PeakHeapBytes();
void ResetPeakHeapBytes();

// Records the count and fails the benchmark when anything was allocated.
inline void ReportAllocations(benchmark::State& state, std::int64_t allocations, const char* failure) {
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError(failure);
}

}  // namespace bench
