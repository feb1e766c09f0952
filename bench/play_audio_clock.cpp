// The smoothed audio clock against the true sample clock over 60 s of play:
// backward steps of the smoothed time and its error at the 99th percentile
// (target: none, and under 1 ms). On the sound card when one opens (in real
// time), else on the null device stepped by a jittered timer: frames of
// 16.7 ms give or take 4 ms, buffers of 256 frames at 48 kHz whose reports
// arrive up to 0.4 ms late.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/NullAudioBackend.h"
#include "play/Track.h"

namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 256;
constexpr double kSeconds = 60.0;

struct ClockQuality {
    std::vector<double> errors;  // |smoothed - true| per frame, seconds
    int backwardSteps = 0;
};

void Report(benchmark::State& state, ClockQuality& q, bool device) {
    std::sort(q.errors.begin(), q.errors.end());
    const double p99 = q.errors.empty() ? 0 : q.errors[static_cast<std::size_t>(0.99 * (q.errors.size() - 1))];
    state.counters["p99_error_ms"] = p99 * 1000.0;
    state.counters["max_error_ms"] = q.errors.empty() ? 0 : q.errors.back() * 1000.0;
    state.counters["backward_steps"] = q.backwardSteps;
    state.counters["s_lastDspDesync"] = vurn::TrackAudioClock::s_lastDspDesync;
    state.counters["sound_card"] = device ? 1 : 0;
    if (q.backwardSteps > 0) state.SkipWithError("the smoothed clock stepped back under steady reports");
    else if (p99 >= 0.001) state.SkipWithError("the smoothed clock's 99th percentile error is 1 ms or more");
}

// Simulated time: the true sample clock is the simulated time itself.
ClockQuality RunNull(std::uint32_t seed) {
    ClockQuality q;
    vurn::FakeTime time;
    vurn::Time::SetCurrentImplementationForTests(&time);
    vurn::TrackAudioClock::s_lastDspDesync = 0;
    {
        vurn::Track track;
        double frameReal = 0;
        track.clock().stopwatchOverride = [&frameReal] { return frameReal; };
        auto* device = engine::AudioSettings::nullBackend();
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> frameJitter(-0.004, 0.004), reportDelay(0.0, 0.0004);
        const double bufferSeconds = double(kBuffer) / kRate;
        const double dspAtStart = engine::AudioSettings::dspTime();
        double now = 0;
        std::int64_t mixed = 0;
        double nextReport = bufferSeconds + reportDelay(random);
        double previous = 0;
        bool first = true;
        while (now < kSeconds) {
            frameReal = 1.0 / 60.0 + frameJitter(random);
            now += frameReal;
            time.Advance(static_cast<float>(frameReal));
            while (nextReport <= now) {
                device->Step(1);
                ++mixed;
                nextReport = (mixed + 1) * bufferSeconds + reportDelay(random);
            }
            engine::AudioSettings::Update();
            track.UpdateDSP(false);
            const double smoothed = track.clock().SmoothedDspTime - dspAtStart;
            if (!first) {
                if (smoothed < previous) ++q.backwardSteps;
                q.errors.push_back(std::fabs(smoothed - now));
            }
            first = false;
            previous = smoothed;
        }
    }
    vurn::Time::SetCurrentImplementationForTests(nullptr);
    return q;
}

// Real time on the sound card: the true clock is the first report carried on
// by the monotonic clock, so a constant start offset is taken out.
ClockQuality RunDevice() {
    ClockQuality q;
    vurn::TrackAudioClock::s_lastDspDesync = 0;
    vurn::Track track;
    using Clock = std::chrono::steady_clock;
    while (engine::AudioSettings::dspTime() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    track.UpdateDSP(false);
    const auto start = Clock::now();
    const double startDsp = track.clock().SmoothedDspTime;
    double previous = startDsp;
    std::vector<double> signedErrors;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kSeconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
        engine::AudioSettings::Update();
        track.UpdateDSP(false);
        const double real = std::chrono::duration<double>(Clock::now() - start).count();
        if (track.clock().SmoothedDspTime < previous) ++q.backwardSteps;
        previous = track.clock().SmoothedDspTime;
        signedErrors.push_back(track.clock().SmoothedDspTime - startDsp - real);
    }
    std::vector<double> sorted = signedErrors;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    for (double e : signedErrors) q.errors.push_back(std::fabs(e - median));
    return q;
}

void BM_AudioClockQuality(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::AudioConfiguration config;
    config.sampleRate = kRate;
    config.dspBufferSize = kBuffer;
    engine::AudioSettings::OpenDefaultDevice(config);
    const bool device = engine::AudioSettings::IsOpen() && !engine::AudioSettings::nullBackend();
    ClockQuality last;
    std::uint32_t seed = 1;
    for (auto _ : state) last = device ? RunDevice() : RunNull(seed++);
    Report(state, last, device);
    engine::AudioSettings::Close();
}
BENCHMARK(BM_AudioClockQuality)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
