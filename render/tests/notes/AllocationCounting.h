#pragma once
// The calling thread's heap allocations so far (operator new is replaced for the render tests).
namespace vurn::rendertest {
long long Allocations();
} // namespace vurn::rendertest
