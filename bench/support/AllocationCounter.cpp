// Allocation counting: replacements of the global new and delete that count each thread's allocations.
#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: the frames under measure run on the benchmark's thread, while
// workers (the background writer, asset loads) allocate as they please.
thread_local std::int64_t t_allocations = 0;
}  // namespace

std::int64_t bench::Allocations() { return t_allocations; }

// Counting replacements of the global allocation functions.
void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
