// Beat lookups on a clip with many tempo changes: each must be a table lookup
// plus a step or two, whatever the position in the clip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "chart/ClipInfo.h"

namespace {

constexpr int kMarkers = 500;
constexpr int kConversions = 1000000;

// 500 fixed markers four beats apart, the tempo alternating between 120 and 150 BPM.
void FillMarkers(vurn::ClipInfo& clip) {
    float time = 0.0f;
    for (int i = 0; i < kMarkers; ++i) {
        const float beatLength = i % 2 == 0 ? 0.5f : 0.4f;
        clip.bpmMarkers.push_back({beatLength, time, vurn::ClipInfo::BPMMarkerType::Fixed});
        time += beatLength * 4.0f;
    }
}

void BM_GetBeatAtTime(benchmark::State& state) {
    vurn::ClipInfo clip("bench");
    FillMarkers(clip);
    const float length = clip.bpmMarkers.back().clipTime;

    // Times spread over the whole clip in no particular order.
    std::vector<float> times(4096);
    std::uint32_t seed = 12345u;
    for (float& time : times) {
        seed = seed * 1664525u + 1013904223u;
        time = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * length;
    }
    // Builds the caches once; every conversion after this is a lookup.
    const float firstMarkerBeat = clip.GetBeatAtTime(clip.bpmMarkers[1].clipTime);
    if (std::fabs(firstMarkerBeat - 4.0f) > 0.001f) state.SkipWithError("wrong beat for the second marker");

    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip.GetBeatAtTime(times[next]));
        next = (next + 1) & (times.size() - 1);
    }
    state.counters["markers"] = kMarkers;
}
BENCHMARK(BM_GetBeatAtTime)->Iterations(kConversions);

}  // namespace

BENCHMARK_MAIN();
