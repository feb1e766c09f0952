// The track path of a whole chart is simulated up front by the first queries
// of a play: a five-minute chart must stay well inside one frame's budget.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "chart/SplineTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "chart/WorldReferences.h"

namespace {

using engine::Vector3;
using vurn::SplineTrackData;

// Builds a five-minute chart by hand and uses it to time first the simulation of its whole track
// path, then single queries on the finished path. Inputs gathers the chart's lists and tuning into
// the form UpdateData takes, and GetDataUpToTime then runs the simulation. The backgrounds and
// sections hold raw pointers to objects the struct owns, so the chart is declared before the
// spline that uses it and outlives it.
struct FiveMinuteChart {
    std::unique_ptr<vurn::Background> background = std::make_unique<vurn::Background>();
    std::unique_ptr<vurn::SplinePathData> path = std::make_unique<vurn::SplinePathData>();
    std::vector<vurn::BackgroundAtTime> backgrounds;
    std::vector<SplineTrackData::ChartSection> sections;
    std::vector<vurn::TrackSpeedAtTime> speeds{{10.0f, 0.0f, false}, {10.0f, 120.0f, true}, {14.0f, 130.0f, false}};

    FiveMinuteChart() {
        background->wrapAroundSphereOfSize = 80.0f;
        vurn::BackgroundAtTime entry;
        entry.background = background.get();
        backgrounds.push_back(entry);
        path->corkscrewSize = 0.3f;
        // A turn every 15 s, alternating left and right.
        for (int i = 0; i < 20; ++i) {
            // The turns start at 5, 20, 35 seconds and so on up to 290, so the last one still
            // begins before the chart ends at 300.
            path->trackTurns.push_back(
                vurn::TrackTurn{Vector3(0.0f, i % 2 == 0 ? 25.0f : -25.0f, 0.0f), 5.0f + 15.0f * float(i), 4.0f});
        }
        // The two sections meet at 150 seconds without a gap and share one path object.
        sections.push_back(SplineTrackData::ChartSection{0.0f, 150.0f, path.get()});
        sections.push_back(SplineTrackData::ChartSection{150.0f, 300.0f, path.get()});
    }

    SplineTrackData::ChartInputs Inputs() const {
        SplineTrackData::GameplayTuning tuning{vurn::SplineSettings{10.0f, 0.05f, 8.0f, 120.0f}, true, 1.125f};
        return SplineTrackData::ChartInputs{300.0f, backgrounds, sections, speeds, tuning};
    }
};

void BM_SimulateFiveMinuteChart(benchmark::State& state) {
    const FiveMinuteChart chart;
    for (auto _ : state) {
        // A new spline in each iteration, because a kept one would already hold its frames and
        // hide part of the cost.
        SplineTrackData spline;
        spline.UpdateData(chart.Inputs());
        // A time far past the end of the chart, so the whole path is simulated in one call.
        spline.GetDataUpToTime(1e6f);
        benchmark::DoNotOptimize(spline.data.simulatedPoints.back().position.z);
    }
    // Worked out by hand, not read back from the spline: 330 seconds times the frame rate.
    state.counters["frames"] = double((300 + 20 + 10) * SplineTrackData::FramesPerSecond);
}
BENCHMARK(BM_SimulateFiveMinuteChart)->Unit(benchmark::kMillisecond);

// The per-frame queries once the path exists: a point and a lead-in, off the heap.
void BM_PointAndLeadInQueries(benchmark::State& state) {
    const FiveMinuteChart chart;
    SplineTrackData spline;
    spline.UpdateData(chart.Inputs());
    // Simulates everything before the loop, so the queries below find the path ready and their
    // allocation count leaves the simulation out.
    spline.GetDataUpToTime(1e6f);
    float time = 0.0f;
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::Allocations();
        const vurn::OrientedPoint point = vurn::SplineTractDataHelper::GetOriginalPoint(&spline, time);
        const float leadIn = vurn::SplineTractDataHelper::GetLeadInForTime(&spline, time, false);
        benchmark::DoNotOptimize(point.position.x + leadIn);
        // About one frame at 60 per second, so it takes close to 18,000 queries to cross the chart
        // once.
        time += 0.0167f;
        if (time > 300.0f) time = 0.0f;
        allocations += bench::Allocations() - before;
    }
    bench::ReportAllocations(state, allocations, "heap allocation in a path query");
}
BENCHMARK(BM_PointAndLeadInQueries);

}  // namespace

BENCHMARK_MAIN();
