// Poses are composed per note, per path step and per background object every
// frame: a composition, an inverse and a wrap onto the world sphere must stay
// cheap and never touch the heap.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "chart/OrientedPoint.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void BM_OrientedScaledPointComposeInvertWrap(benchmark::State& state) {
    const vurn::OrientedScaledPoint parent(
        vurn::OrientedPoint(Vector3(1.0f, 2.0f, 30.0f), Quaternion::Euler(5.0f, 20.0f, 0.0f)), Vector3(2.0f, 2.0f, 2.0f));
    vurn::OrientedScaledPoint local(Vector3(0.5f, 0.0f, 1.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f));
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::Allocations();
        const vurn::OrientedScaledPoint world = parent.TransformPoint(local);
        const vurn::OrientedScaledPoint back = parent.InverseTransformPoint(world);
        const vurn::OrientedScaledPoint wrapped = world.WrappedAroundSphere(vurn::SphereSizeSettings::Default);
        benchmark::DoNotOptimize(back.point.position.x + wrapped.point.position.y);
        local.point.position.z += 0.001f;
        allocations += bench::Allocations() - before;
    }
    bench::ReportAllocations(state, allocations, "heap allocation composing poses");
}
BENCHMARK(BM_OrientedScaledPointComposeInvertWrap);

}  // namespace

BENCHMARK_MAIN();
