// Allocation counting: replacements of the global new and delete that count
// each thread's allocations and the process's heap bytes.
#include "bench/support/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Per thread: the frames under measure run on the benchmark's thread, while
// workers (the background writer, asset loads) allocate as they please.
thread_local std::int64_t t_allocations = 0;
// Bytes are the whole process's: a play's memory is wherever it was allocated.
std::atomic<std::int64_t> g_heapBytes{0};
std::atomic<std::int64_t> g_peakHeapBytes{0};

void* Allocate(std::size_t size) noexcept {
    ++t_allocations;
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
