// A whole play as the play command runs it: a generated chart of notes of
// every kind (on the built-in song's clip timing) at one density, a note every
// 30 ms, so 10,000 notes last five minutes, loaded through the game's
// start-up, the track-load request and the load-into-play state, then played
// by the conductor frame by frame at 60 frames per second of virtual time on
// the silent audio device. Twice for each size: with the computer player, and
// with that play's recorded input played back (judged as a player's input,
// every judging rule). Only the frames of the play are timed.
// Reported: the real-time factor (seconds of music per second of CPU), the
// per-frame cost at the median and the 99th percentile, the heap the play
// held at its peak, and the allocations after the first second and the frames
// that made them (the aim is none; frames that send an analytics event are
// reported apart, since an event's properties allocate).
// The first second holds the chart's load into the play: the factor and the
// cost of the frames after it are reported on their own too, and under
// callgrind its counts are zeroed there and dumped when the play ends
// (tools/frame-instructions.sh reads them).
// A play that does not complete, or leaves notes unjudged, fails the run.
// A frame's work is bounded by the notes near the line, so the factor holds
// from 1,000 to 100,000 notes; the best peer measured here runs about 26,000x
// (0.6 us a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "app/PlaySession.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/GeneratedNotes.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/TrackData.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"
#include "judging/WheelInputFrameState.h"
#include "play/ITrackAnalytics.h"

namespace {

constexpr float kFirstNote = 2.0f;
// 10,000 notes in five minutes, a note about every 30 ms.
constexpr float kNoteStep = (300.0f - kFirstNote - 1.0f) / 9999.0f;
// The built-in clip timing: 128 BPM in 4/4 from 0.5 s, so a bar is 1.875 s.
constexpr float kBarSeconds = 1.875f;

float ChartSeconds(int notes) { return kFirstNote + static_cast<float>(notes - 1) * kNoteStep + 1.0f; }

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The generated chart of each size, written once as a chart file of this
// process and removed when the process ends; kept in the folder named by
// VURN_BENCH_KEEP_CHARTS, to time or measure a play of it as a process
// (`vurn --headless --play --computer-player --track <file>`).
const char* KeptChartsFolder() { return std::getenv("VURN_BENCH_KEEP_CHARTS"); }

struct GeneratedChart {
    std::string path;
    ~GeneratedChart() {
        std::error_code ignored;
        if (!path.empty() && !KeptChartsFolder()) std::filesystem::remove(path, ignored);
    }
};

const std::string& ChartPath(int notes) {
    static std::map<int, GeneratedChart> charts;
    GeneratedChart& chart = charts[notes];
    if (!chart.path.empty()) return chart.path;
    vurn::TrackData data("Generated Whole Play");
    data.clipInfoAssetReferences.push_back(
        std::make_shared<vurn::ClipInfoAssetReference>("common/tracks_b", "Built In Song Clip Info"));
    vurn::TrackData::ClipData entry;
    entry.startBar = 0;
    entry.endBar = static_cast<int>(std::ceil(ChartSeconds(notes) / kBarSeconds)) + 2;
    data.clipData.push_back(entry);
    data.notes = bench::GeneratedNotes(notes, kFirstNote, kNoteStep);
    const char* kept = KeptChartsFolder();
    const std::string file =
        kept ? (std::filesystem::path(kept) / ("whole-play-" + std::to_string(notes) + ".json")).string()
             : (std::filesystem::temp_directory_path() /
                ("vurn-bench-whole-play-" + std::to_string(::getpid()) + "-" + std::to_string(notes) + ".json"))
                   .string();
    if (engine::FileSystem::WriteAllText(file, engine::WriteAssetJson(data))) chart.path = file;
    return chart.path;
}

// The computer player's input of each size, recorded by its run, played back by the second.
std::shared_ptr<const std::vector<vurn::WheelInputFrameState>>& RecordedInput(int notes) {
    static std::map<int, std::shared_ptr<const std::vector<vurn::WheelInputFrameState>>> frames;
    return frames[notes];
}

// An analytics event builds its properties (JSON) as it is sent, which
// allocates: a frame that sends one (a checkpoint's difficulty end and start)
// is counted apart from the frames that must allocate nothing.
class EventCountingAnalytics final : public vurn::ITrackAnalytics {
public:
    explicit EventCountingAnalytics(vurn::ITrackAnalytics& front) : m_front(front) {}
    void Analytics(const std::string& event, const vurn::PlayState* playState, const std::string& endType,
                   const std::string& scene) override {
        ++events;
        m_front.Analytics(event, playState, endType, scene);
    }
    void TutorialSection(bool started, const vurn::PlayState& playState, const vurn::TrackData* chart,
                         int rewinds) override {
        ++events;
        m_front.TutorialSection(started, playState, chart, rewinds);
    }
    void PlayingFrame() override { m_front.PlayingFrame(); }
    int events = 0;

private:
    vurn::ITrackAnalytics& m_front;
};

struct PlayFigures {
    double musicSeconds = 0;
    double cpuSeconds = 0;
    // From the end of the first second, when the chart has loaded into the play.
    double cpuSecondsAfterFirstSecond = 0;
    std::vector<double> frameMicroseconds;
    std::int64_t peakHeapBytes = 0;
    std::int64_t allocationsAfterFirstSecond = 0;
    int framesAfterFirstSecond = 0;
    int allocatingFrames = 0;
    // Frames that sent an analytics event, and what they allocated.
    int analyticsFrames = 0;
    std::int64_t analyticsAllocations = 0;
    vurn::PlayResult result;
    std::string error;
};

PlayFigures PlayOnce(int notes, vurn::PlaySession::Options options) {
    PlayFigures figures;
    options.track = ChartPath(notes);
    const std::int64_t heapBefore = bench::HeapBytes();
    bench::ResetPeakHeapBytes();
    vurn::PlaySession session(options);
    if (engine::Status started = session.Start(); !started) {
        figures.error = "the play did not start: " + started.message;
        return figures;
    }
    vurn::ITrackAnalytics& front = engine::ProcessInstance<vurn::ITrackAnalytics>::GetOrBase();
    const auto analytics = std::make_shared<EventCountingAnalytics>(front);
    engine::ProcessInstance<vurn::ITrackAnalytics>::Install(analytics);
    const float seconds = ChartSeconds(notes) + 120.0f;
    figures.frameMicroseconds.reserve(static_cast<std::size_t>(seconds) * vurn::PlaySession::FramesPerSecond);
    const int limit = static_cast<int>(seconds) * vurn::PlaySession::FramesPerSecond;
    const double cpuStart = CpuSeconds();
    double cpuAtFirstSecond = 0;
    bool running = true;
    // VURN_BENCH_TRAP=1 prints the call stack of each allocation after the first second.
    const bool trap = std::getenv("VURN_BENCH_TRAP") != nullptr;
    while (running && session.PlayFrames() < limit) {
        if (session.PlayFrames() == vurn::PlaySession::FramesPerSecond) {
            CALLGRIND_ZERO_STATS;
            cpuAtFirstSecond = CpuSeconds();
            if (trap) bench::TrapAllocations(true, 20);
        }
        const std::int64_t allocationsBefore = bench::Allocations();
        const int eventsBefore = analytics->events;
        const auto frameStart = std::chrono::steady_clock::now();
        running = session.StepFrame();
        const auto frameEnd = std::chrono::steady_clock::now();
        figures.frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(frameEnd - frameStart).count());
        if (session.PlayFrames() > vurn::PlaySession::FramesPerSecond && running) {
            const std::int64_t allocations = bench::Allocations() - allocationsBefore;
            if (analytics->events != eventsBefore) {
                ++figures.analyticsFrames;
                figures.analyticsAllocations += allocations;
            } else {
                figures.allocationsAfterFirstSecond += allocations;
                if (allocations > 0) ++figures.allocatingFrames;
            }
            ++figures.framesAfterFirstSecond;
        }
    }
    if (trap) bench::TrapAllocations(false);
    engine::ProcessInstance<vurn::ITrackAnalytics>::Remove(analytics.get());
    const double cpuEnd = CpuSeconds();
    CALLGRIND_DUMP_STATS_AT("the frames after the first second");
    figures.cpuSeconds = cpuEnd - cpuStart;
    if (cpuAtFirstSecond > 0) figures.cpuSecondsAfterFirstSecond = cpuEnd - cpuAtFirstSecond;
    figures.musicSeconds = session.PlayFrames() * vurn::PlaySession::FrameSeconds;
    figures.result = session.Result();
    figures.peakHeapBytes = bench::PeakHeapBytes() - heapBefore;
    if (options.record)
        RecordedInput(notes) =
            std::make_shared<const std::vector<vurn::WheelInputFrameState>>(session.RecordedFrames());
    if (running) figures.error = "the play did not end";
    return figures;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

void Report(benchmark::State& state, int notes, const PlayFigures& figures) {
    state.counters["realtime_factor"] = figures.cpuSeconds > 0 ? figures.musicSeconds / figures.cpuSeconds : 0;
    const double steadyMusic = figures.musicSeconds - 1.0;
    state.counters["realtime_factor_after_1s"] =
        figures.cpuSecondsAfterFirstSecond > 0 ? steadyMusic / figures.cpuSecondsAfterFirstSecond : 0;
    state.counters["first_second_cpu_ms"] = 1000.0 * (figures.cpuSeconds - figures.cpuSecondsAfterFirstSecond);
    state.counters["frame_median_us"] = Percentile(figures.frameMicroseconds, 0.5);
    state.counters["frame_p99_us"] = Percentile(figures.frameMicroseconds, 0.99);
    state.counters["music_s"] = figures.musicSeconds;
    state.counters["notes"] = figures.result.notes;
    state.counters["judged"] = figures.result.judged;
    state.counters["score"] = figures.result.score;
    state.counters["peak_heap_MiB"] = static_cast<double>(figures.peakHeapBytes) / (1024.0 * 1024.0);
    // Refused: after the first second a play's frames allocate nothing.
    state.counters["allocations_after_1s"] = static_cast<double>(figures.allocationsAfterFirstSecond);
    state.counters["allocating_frames"] = figures.allocatingFrames;
    state.counters["analytics_frames"] = figures.analyticsFrames;
    state.counters["analytics_allocations"] = static_cast<double>(figures.analyticsAllocations);
    state.counters["frames"] = static_cast<double>(figures.frameMicroseconds.size());
    state.counters["frames_after_1s"] = static_cast<double>(figures.frameMicroseconds.size()) -
                                        static_cast<double>(vurn::PlaySession::FramesPerSecond);
    if (figures.allocationsAfterFirstSecond > 0)
        state.SkipWithError((std::to_string(figures.allocationsAfterFirstSecond) + " allocations in " +
                             std::to_string(figures.allocatingFrames) + " frames after the first second of the play")
                                .c_str());
    // A whole play completes with every note judged; anything less ended early.
    std::string failure = figures.error;
    if (failure.empty() && !figures.result.completed)
        failure = (figures.result.failed ? "the play failed after " : "the play neither completed nor failed after ") +
                  std::to_string(figures.musicSeconds) + " s";
    else if (failure.empty() && figures.result.notes != notes)
        failure = "the play did not hold every generated note";
    else if (failure.empty() && figures.result.judged != figures.result.notes)
        failure = "the play left " + std::to_string(figures.result.notes - figures.result.judged) + " notes unjudged";
    if (!failure.empty()) state.SkipWithError(failure.c_str());
}

void BM_WholePlayComputerPlayer(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int notes = static_cast<int>(state.range(0));
    if (ChartPath(notes).empty()) state.SkipWithError("the generated chart could not be written");
    for (auto _ : state) {
        vurn::PlaySession::Options options;
        options.computerPlayer = true;
        options.record = true;
        Report(state, notes, PlayOnce(notes, options));
    }
}
BENCHMARK(BM_WholePlayComputerPlayer)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WholePlayRecordedInput(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const int notes = static_cast<int>(state.range(0));
    if (!RecordedInput(notes)) {
        vurn::PlaySession::Options recording;
        recording.computerPlayer = true;
        recording.record = true;
        (void)PlayOnce(notes, recording);
    }
    for (auto _ : state) {
        vurn::PlaySession::Options options;
        options.playback = RecordedInput(notes);
        Report(state, notes, PlayOnce(notes, options));
    }
    state.counters["recorded_frames"] = RecordedInput(notes) ? static_cast<double>(RecordedInput(notes)->size()) : 0;
}
BENCHMARK(BM_WholePlayRecordedInput)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
