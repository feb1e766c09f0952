// 500 running tweens stepped as the engine's frame steps them: 300 of objects'
// scales and positions, 100 of plain values with an update callback, and 20
// sequences of 5 tweens each. None ends during the run. "cpu_ms" is the main
// thread's CPU time per frame of the tween step alone; a warm frame must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeadlessEngine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kLong = 1e6f;  // seconds: longer than any run

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_TweensRunning(benchmark::State& state) {
    if (!bench::BootVirtualEngine(state)) return;
    {
        const engine::Ease eases[] = {engine::Ease::OutBack, engine::Ease::InOutQuad, engine::Ease::OutElastic,
                                      engine::Ease::OutBounce, engine::Ease::Linear};
        std::vector<double> values(100 + 100, 0.0);
        double updates = 0;
        int tweens = 0;
        for (int i = 0; i < 150; ++i) {
            auto* go = engine::GameObject::Create("tweened " + std::to_string(i));
            engine::Tween::DOScale(*go->transform(), engine::Vector3(2, 2, 2), kLong)->SetEase(eases[i % 5]);
            engine::Tween::DOLocalMove(*go->transform(), engine::Vector3(5, 1, 0), kLong)
                ->SetEase(eases[(i + 1) % 5])
                .SetUpdate(true);
            tweens += 2;
        }
        for (int i = 0; i < 100; ++i) {
            double* v = &values[i];
            engine::Tween::To([v] { return *v; }, [v](double x) { *v = x; }, 10, kLong)
                ->SetEase(eases[i % 5])
                .OnUpdate([&updates] { ++updates; });
            ++tweens;
        }
        for (int s = 0; s < 20; ++s) {
            auto sequence = engine::Tween::NewSequence();
            for (int i = 0; i < 5; ++i) {
                double* v = &values[100 + s * 5 + i];
                auto tween = engine::Tween::To([v] { return *v; }, [v](double x) { *v = x; }, 1, kLong);
                tween->SetEase(eases[i]);
                if (i == 0) sequence->Append(tween);
                else sequence->Join(tween);
                ++tweens;
            }
        }
        // A first frame moves the sequences' children out of the running list.
        engine::Tween::UpdateAll(1.0f / 60, 1.0f / 60);
        const std::int64_t allocationsBefore = bench::Allocations();
        const double cpuBefore = ThreadSeconds();
        for (auto _ : state) engine::Tween::UpdateAll(1.0f / 60, 1.0f / 60);
        const double cpu = ThreadSeconds() - cpuBefore;
        const std::int64_t allocations = bench::Allocations() - allocationsBefore;
        const double frames = static_cast<double>(state.iterations());
        state.counters["tweens"] = tweens;
        state.counters["running"] = engine::Tween::RunningCount();
        state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / frames);
        if (updates < frames * 100) state.SkipWithError("a value tween was not stepped every frame");
        bench::ReportAllocations(state, allocations, "a warm tween frame allocated");
    }
    engine::Engine::Shutdown();
}

BENCHMARK(BM_TweensRunning)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
