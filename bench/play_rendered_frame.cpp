// A whole rendered frame of a play: the game's frame (logic, judging, the track renderer's registrations)
// and the building and submitting of every draw of every camera, with at least 2,000 notes in view: a
// chart of notes of every kind 0.5 ms apart, played by the computer player, timed from 4 s to 10 s of
// play. The notes the note renderer batches a frame are counted (a batch holds up to 1,023 notes and
// a kind takes as many batches as it needs).
// On the recording backend (which keeps every draw as data, so its frames allocate by design; it is reset
// each frame) and on offscreen OpenGL (EGL on Mesa), where the driver's time (a one-pixel read-back that
// waits for the frame) is reported apart from the CPU's.
// Reported: CPU microseconds a frame at the median and the 99th percentile, the notes drawn a frame (the
// fewest and the median), allocations a frame after the first second of play (GL), the
// time from boot to the play running, and the longest stall of the play: from its first frame, how far
// the slowest frame ran over the median (what loading during the play costs the main thread at worst,
// as decodes and loads run on workers); frames whose stall passes 1 ms are counted.
// (On a surfaceless context the read-back may not wait for the GPU; the driver figure is then a floor.)
// VURN_ALLOCATION_TRAP=<n> prints the call stacks of the first n allocations of the measured GL frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "render/notes/NoteRenderingValues.h"

namespace {

constexpr float kFirstNote = 2.0f;
constexpr float kNoteStep = 0.0005f;
constexpr int kNotes = 24000;
constexpr int kFirstSecond = vurn::PlaySession::FramesPerSecond;
// VURN_BENCH_SMOKE (the test run) times a quarter second from 2.5 s, enough to see it work.
bool Smoke() { return std::getenv("VURN_BENCH_SMOKE") != nullptr; }
const int kFromFrame = Smoke() ? vurn::PlaySession::FramesPerSecond * 5 / 2 : 4 * vurn::PlaySession::FramesPerSecond;
const int kToFrame = Smoke() ? kFromFrame + vurn::PlaySession::FramesPerSecond / 4 : 10 * vurn::PlaySession::FramesPerSecond;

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
        options.drawn = true;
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
        std::vector<double> cpu, driver, notes, played;
        for (auto* v : {&cpu, &driver, &notes, &played}) v->reserve(kToFrame);
        std::int64_t allocations = 0;
        int allocatingFrames = 0, afterFirstSecond = 0, lastAllocating = 0;
        const char* trap = std::getenv("VURN_ALLOCATION_TRAP");
        while (session.PlayFrames() < kToFrame) {
            if (recorder) recorder->Reset();
            if (gl && trap && session.PlayFrames() == kFromFrame) bench::TrapAllocations(true, std::atoi(trap));
            const std::int64_t notesBefore = vurn::NoteRenderingValues::NotesBatched();
            const std::int64_t allocationsBefore = bench::Allocations();
            const auto start = Clock::now();
            const bool running = session.StepFrame();
            engine::RenderPipeline::RenderCameras();
            const auto submitted = Clock::now();
            // The frame's own allocations: the read-back below is the benchmark's, not the game's.
            const std::int64_t made = bench::Allocations() - allocationsBefore;
            if (gl) (void)backend->ReadPixels(nullptr, engine::RectInt(0, 0, 1, 1));
            const auto finished = Clock::now();
            if (!running) break;
            if (session.PlayFrames() <= 0) continue;
            played.push_back(Microseconds(start, submitted));
            if (gl && session.PlayFrames() > kFirstSecond) {
                allocations += made;
                allocatingFrames += made > 0;
                if (made > 0) lastAllocating = session.PlayFrames();
                ++afterFirstSecond;
            }
            if (session.PlayFrames() <= kFromFrame) continue;
            cpu.push_back(Microseconds(start, submitted));
            driver.push_back(Microseconds(submitted, finished));
            notes.push_back(static_cast<double>(vurn::NoteRenderingValues::NotesBatched() - notesBefore));
        }
        bench::TrapAllocations(false);
        // The stall: a play frame's CPU time over the play's median frame.
        const double median = Percentile(played, 0.5);
        double longestStall = 0;
        int stalledFrames = 0;
        for (double frame : played) {
            longestStall = std::max(longestStall, frame - median);
            stalledFrames += frame - median > 1000.0;
        }
        engine::Graphics::Remove(backend.get());
        backend.reset();
        recorder.reset();
        state.counters["frame_cpu_median_us"] = Percentile(cpu, 0.5);
        state.counters["frame_cpu_p99_us"] = Percentile(cpu, 0.99);
        state.counters["frames"] = static_cast<double>(cpu.size());
        state.counters["notes_drawn_min"] = notes.empty() ? 0 : *std::min_element(notes.begin(), notes.end());
        state.counters["notes_drawn_median"] = Percentile(notes, 0.5);
        state.counters["start_to_play_ms"] = loadMs;
        state.counters["longest_stall_us"] = longestStall;
        state.counters["frames_stalled_over_1ms"] = stalledFrames;
        if (gl) {
            state.counters["driver_median_us"] = Percentile(driver, 0.5);
            state.counters["allocations_per_frame_after_1s"] =
                afterFirstSecond > 0 ? static_cast<double>(allocations) / afterFirstSecond : 0;
            state.counters["allocating_frames"] = allocatingFrames;
            state.counters["last_allocating_frame"] = lastAllocating;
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
