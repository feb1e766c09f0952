#pragma once
// The calling thread's heap allocations so far (operator new is replaced for the progression tests).
namespace vurn::progression_testing {
long long CounterAllocations();
} // namespace vurn::progression_testing
