// A whole rendered frame of a play: the game's frame (logic, judging, the track renderer's registrations)
// and the building and submitting of every draw of every camera, with about 2,000 notes in view: a chart
// of notes of every kind 4 ms apart, played by the computer player, timed from 4 s to 10 s of play. Each
// rendering set's batch holds at most 128 notes, so the notes drawn a frame are reported as counted.
// On the recording backend (which keeps every draw as data, so its frames allocate by design; it is reset
// each frame) and on offscreen OpenGL (EGL on Mesa), where the driver's time (a one-pixel read-back that
// waits for the frame) is reported apart from the CPU's.
// Reported: CPU microseconds a frame at the median and the 99th percentile, the notes drawn a frame,
// allocations a frame after the first second of play (GL), the time from boot to the play running, and
// the longest frame of the play (what loading during the play costs the main thread at worst).
// (On a surfaceless context the read-back may not wait for the GPU; the driver figure is then a floor.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/PlaySession.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/GeneratedNotes.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/TrackData.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

constexpr float kFirstNote = 2.0f;
constexpr float kNoteStep = 0.004f;
constexpr int kNotes = 3000;
constexpr int kFromFrame = 4 * vurn::PlaySession::FramesPerSecond;
constexpr int kToFrame = 10 * vurn::PlaySession::FramesPerSecond;

const std::string& ChartPath() {
    static std::string path;
    if (!path.empty()) return path;
    vurn::TrackData data("Dense Rendered Play");
    data.clipInfoAssetReferences.push_back(
        std::make_shared<vurn::ClipInfoAssetReference>("common/tracks_b", "Built In Song Clip Info"));
    vurn::TrackData::ClipData entry;
    entry.startBar = 0;
    entry.endBar = 16;
    data.clipData.push_back(entry);
    data.notes = bench::GeneratedNotes(kNotes, kFirstNote, kNoteStep);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vurn-bench-rendered-" + std::to_string(::getpid()) + ".json")).string();
    if (engine::FileSystem::WriteAllText(file, engine::WriteAssetJson(data))) path = file;
    return path;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

using Clock = std::chrono::steady_clock;
double Microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

void RenderedFrames(benchmark::State& state, bool gl) {
    std::unique_ptr<engine::OffscreenGlContext> context;
    std::shared_ptr<engine::RenderBackend> backend;
    std::shared_ptr<engine::RecordingRenderBackend> recorder;
    if (gl) {
        auto made = engine::OffscreenGlContext::Create();
        if (!made.Ok()) {
            // Not an error: a machine without EGL measures the recording backend only.
            state.counters["gl_available"] = 0;
            return;
        }
        context = std::move(made.value);
    }
    for (auto _ : state) {
        vurn::PlaySession::Options options;
        options.track = ChartPath();
        options.computerPlayer = true;
        vurn::PlaySession session(options);
        // From the boot to the play running: the start-up, the chart's load and the load into the play.
        const auto loadStart = Clock::now();
        if (engine::Status started = session.Start(); !started) {
            state.SkipWithError(("the play did not start: " + started.message).c_str());
            return;
        }
        const double loadMs = Microseconds(loadStart, Clock::now()) / 1000.0;
        if (gl) {
            auto created = engine::GlRenderBackend::Create();
            if (!created.Ok()) {
                state.SkipWithError(created.status.message.c_str());
                return;
            }
            backend = created.value;
        } else {
            recorder = std::make_shared<engine::RecordingRenderBackend>();
            backend = recorder;
        }
        engine::Graphics::Install(backend);
        std::vector<double> cpu, driver;
        double longestPlayFrame = 0, notesDrawn = 0;
        std::int64_t allocations = 0;
        int allocatingFrames = 0, measured = 0;
        while (session.PlayFrames() < kToFrame) {
            if (recorder) recorder->Reset();
            const std::int64_t allocationsBefore = bench::Allocations();
            const auto start = Clock::now();
            const bool running = session.StepFrame();
            engine::RenderPipeline::RenderCameras();
            const auto submitted = Clock::now();
            if (gl) (void)backend->ReadPixels(nullptr, engine::RectInt(0, 0, 1, 1));
            const auto finished = Clock::now();
            if (!running) break;
            longestPlayFrame = std::max(longestPlayFrame, Microseconds(start, finished));
            if (session.PlayFrames() <= kFromFrame) continue;
            cpu.push_back(Microseconds(start, submitted));
            driver.push_back(Microseconds(submitted, finished));
            if (gl) {
                const std::int64_t made = bench::Allocations() - allocationsBefore;
                allocations += made;
                allocatingFrames += made > 0;
            }
            if (recorder) {
                int instances = 0;
                for (const engine::RecordedDraw& draw : recorder->draws()) instances += draw.instanceCount();
                notesDrawn += instances;
            }
            ++measured;
        }
        engine::Graphics::Remove(backend.get());
        backend.reset();
        recorder.reset();
        state.counters["frame_cpu_median_us"] = Percentile(cpu, 0.5);
        state.counters["frame_cpu_p99_us"] = Percentile(cpu, 0.99);
        state.counters["frames"] = measured;
        state.counters["start_to_play_ms"] = loadMs;
        state.counters["longest_play_frame_us"] = longestPlayFrame;
        if (gl) {
            state.counters["driver_median_us"] = Percentile(driver, 0.5);
            state.counters["allocations_after_1s"] = static_cast<double>(allocations);
            state.counters["allocating_frames"] = allocatingFrames;
        } else {
            state.counters["instances_per_frame"] = measured > 0 ? notesDrawn / measured : 0;
        }
    }
}

void BM_RenderedFrameRecording(benchmark::State& state) { RenderedFrames(state, false); }
void BM_RenderedFrameGl(benchmark::State& state) { RenderedFrames(state, true); }

}  // namespace

BENCHMARK(BM_RenderedFrameRecording)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedFrameGl)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(ChartPath());
    return 0;
}
