// Counts this thread's heap allocations for the tests that prove a warm frame allocates nothing.
#include <cstdlib>
#include <new>

#include "progression/tests/topbar/CounterAllocations.h"

namespace vurn::progression_testing {
thread_local long long t_counterAllocations = 0;
long long CounterAllocations() { return t_counterAllocations; }
} // namespace vurn::progression_testing

void* operator new(std::size_t size) {
    ++vurn::progression_testing::t_counterAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too, so every allocation these deletes free came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++vurn::progression_testing::t_counterAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
