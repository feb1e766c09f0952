#pragma once
// The conductor's audio clock: the smoothed DSP time and the track time of each music context on it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/platform/Stopwatch.h"

namespace vurn {

// The DSP clock as the audio system reports it, smoothed by a stopwatch
// between reports so it never steps back, and on it each music context's
// start: a context's track time is read off the smoothed clock at the base pitch.
class TrackAudioClock {
public:
    enum class MusicContext : std::int32_t { Menu = 0, Game = 1, GameRewind = 2, Complete = 3 };
    static constexpr int MUSIC_CONTEXT_COUNT = 4;
    static constexpr int LAST_DSP_DELTA_COUNT = 64;

    // When and from which track time a context's music started on the smoothed clock.
    struct MusicPlayingValues {
        bool isPlaying = false;
        double startedPlayingAtDsp = 0;  // 0 or less: not started
        double startedPlayingFromTrackTime = 0;
        double startedPlayingOffset = 0;  // 0 or negative: the wait before the first clip is heard
        std::int32_t startedPlayingFromSample = 0;
        bool hasConfirmedDspPlayingTime = false;
        std::int32_t confirmDSPOnContainerId = -1;
        double loopEndTime = 0;
        double loopBackToTime = 0;
        float startingVolume = 0;
    };

    // The last LAST_DSP_DELTA_COUNT steps of the reported DSP clock, in a ring.
    class DspStepWindow {
    public:
        void Push(double step);
        void Clear();
        // Oldest first.
        std::vector<double> InOrder() const;
        // std::max folded over the steps from 0 (so never below 0), kept as
        // steps come and go; walked afresh only when its last copy leaves.
        double Largest() const { return m_largest; }

    private:
        void Recount();
        // Counts a step towards the largest and its copies.
        void Take(double step);

        std::array<double, LAST_DSP_DELTA_COUNT> m_steps{};
        std::size_t m_first = 0;
        std::size_t m_count = 0;
        double m_largest = 0;
        // The steps equal to m_largest (zeros too, while it is 0).
        std::size_t m_largestCopies = 0;
    };

    TrackAudioClock();

    // Once per frame before music is scheduled: advances the smoothed clock.
    void UpdateDSP(bool forceRezero);
    // The DSP time as the audio system reports it (or its override).
    double RawDspTime() const;
    // The audio system's DSP time plus the debug offset, unsmoothed.
    double CurrentDspTime() const;
    // The track time of a context on the smoothed clock, `latency` seconds ago.
    double GetCurrentTrackTime(double latency, MusicContext musicContext) const;
    // Debug control: every context's track time jumps back by 0.075 s x base pitch.
    void RollBackDSP();

    MusicPlayingValues& Values(MusicContext context) { return musicPlayingValues[static_cast<int>(context)]; }
    const MusicPlayingValues& Values(MusicContext context) const {
        return musicPlayingValues[static_cast<int>(context)];
    }
    std::vector<double> LastDspDeltas() const { return lastDspDeltas.InOrder(); }

    // The playback speed, held in whole thousandths (1000 is normal speed).
    double basePitch() const { return basePitchThousandths / 1000.0; }
    void basePitch(double value);

    std::array<MusicPlayingValues, MUSIC_CONTEXT_COUNT> musicPlayingValues{};
    std::int32_t basePitchThousandths = 1000;
    double SmoothedDspTime = 0;
    double LastReportedDspTime = 0;
    double TimeSinceLastDspReport = 0;
    double DSPDebugOffset = 0;
    double dspShiftedAmount = 0;
    // Real seconds since the previous clock update; the monotonic stopwatch
    // unless a test or the benchmark drives the clock by hand.
    std::function<double()> stopwatchOverride;
    // The DSP time as the audio system reports it; AudioSettings::dspTime unless replaced.
    std::function<double()> dspTimeOverride;
    // The game clock's time at which the smoothed clock last stepped back.
    static inline float s_lastDspDesync = 0;

private:
    // The debug frame-rate simulation: sleeps the rest of the wanted frame.
    void SimulateFrameTime() const;

    engine::Stopwatch dspStopWatch;
    DspStepWindow lastDspDeltas;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackAudioClock::MusicContext> {
    static constexpr EnumEntry<vurn::TrackAudioClock::MusicContext> table[] = {
        {vurn::TrackAudioClock::MusicContext::Menu, "Menu"},
        {vurn::TrackAudioClock::MusicContext::Game, "Game"},
        {vurn::TrackAudioClock::MusicContext::GameRewind, "GameRewind"},
        {vurn::TrackAudioClock::MusicContext::Complete, "Complete"},
    };
};
