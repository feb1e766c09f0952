// Allocation counting: replacements of the global new and delete that count
// each thread's allocations and the process's heap bytes.
#include "bench/support/AllocationCounter.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Per thread: the frames under measure run on the benchmark's thread, while
// workers (the background writer, asset loads) allocate as they please.
thread_local std::int64_t t_allocations = 0;
// Bytes are the whole process's: a play's memory is wherever it was allocated.
std::atomic<std::int64_t> g_heapBytes{0};
std::atomic<std::int64_t> g_peakHeapBytes{0};

thread_local bool t_trapped = false;
thread_local bool t_inTrap = false;
thread_local int t_trapsLeft = 0;

void Trap(std::size_t size) noexcept {
    if (t_inTrap || t_trapsLeft <= 0) return;
    t_inTrap = true;
    --t_trapsLeft;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (n > 0) (void)!::write(STDERR_FILENO, line, static_cast<std::size_t>(n));
    void* frames[96];
    backtrace_symbols_fd(frames, backtrace(frames, 96), STDERR_FILENO);
    t_inTrap = false;
}

void* Allocate(std::size_t size) noexcept {
    ++t_allocations;
    if (t_trapped) Trap(size);
    void* p = std::malloc(size != 0 ? size : 1);
    if (p) {
        const auto bytes = static_cast<std::int64_t>(malloc_usable_size(p));
        const std::int64_t held = g_heapBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
        std::int64_t peak = g_peakHeapBytes.load(std::memory_order_relaxed);
        while (held > peak && !g_peakHeapBytes.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
        }
    }
    return p;
}

void Free(void* p) noexcept {
    if (!p) return;
    g_heapBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

std::int64_t bench::Allocations() { return t_allocations; }

void bench::TrapAllocations(bool on, int limit) {
    // The first backtrace loads the unwinder; do it before the trap is armed.
    void* frame[1];
    (void)backtrace(frame, 1);
    t_trapsLeft = limit;
    t_trapped = on;
}
std::int64_t bench::HeapBytes() { return g_heapBytes.load(std::memory_order_relaxed); }
std::int64_t bench::PeakHeapBytes() { return g_peakHeapBytes.load(std::memory_order_relaxed); }
void bench::ResetPeakHeapBytes() { g_peakHeapBytes.store(HeapBytes(), std::memory_order_relaxed); }

// Counting replacements of the global allocation functions. (Memory the C
// libraries take with malloc directly is not counted.)
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
