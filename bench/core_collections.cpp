// Per-frame containers must not touch the heap once they are warm: a list
// borrowed from a warm pool, and a bag that has reached its working size.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "core/collections/ListPool.h"
#include "core/collections/UnorderedArray.h"

namespace {

using bench::Allocations;

void Report(benchmark::State& state, std::int64_t allocations) {
    bench::ReportAllocations(state, allocations, "heap allocation after warm-up");
}

void FillBorrowed() {
    auto outer = vurn::ListPool<int>::GetBorrowBlock();
    auto* inner = vurn::ListPool<int>::Borrow();
    for (int i = 0; i < 64; ++i) {
        outer.Add(i);
        inner->push_back(i);
    }
    benchmark::DoNotOptimize(outer.list->data());
    benchmark::DoNotOptimize(inner->data());
    vurn::ListPool<int>::Return(inner);
}

void BM_ListPoolBorrowReturn(benchmark::State& state) {
    FillBorrowed();  // warm-up: two pooled lists grown to their working size
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        FillBorrowed();
        auto onDemand = vurn::ListPool<int>::OnDemand();
        onDemand.Add(1);
        benchmark::DoNotOptimize(onDemand.Count());
        onDemand.Dispose();
        allocations += Allocations() - before;
    }
    Report(state, allocations);
}
BENCHMARK(BM_ListPoolBorrowReturn);

void AddAndRemoveAll(vurn::UnorderedArray<int>& bag) {
    for (int i = 0; i < 100; ++i) bag.Add(i);
    bag.Remove(50);
    bag.RemoveAt(3);
    benchmark::DoNotOptimize(bag.Pop());
    for (auto e = bag.GetEnumerator().Reversed(); e.MoveNext();) bag.RemoveAt(e.CurrentIndex());
}

void BM_UnorderedArrayAddRemove(benchmark::State& state) {
    vurn::UnorderedArray<int> bag;
    AddAndRemoveAll(bag);  // warm-up: the backing array reaches its working size
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        AddAndRemoveAll(bag);
        allocations += Allocations() - before;
    }
    if (bag.Length != 0) state.SkipWithError("bag not emptied");
    Report(state, allocations);
}
BENCHMARK(BM_UnorderedArrayAddRemove);

}  // namespace

BENCHMARK_MAIN();
