#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/platform/Stopwatch.h"
#include "engine/scene/Event.h"

namespace engine {
class AudioSource;
}

namespace vurn {

class SplineTrackData;

// The conductor of one play. So far it holds the audio clock: the smoothed
// DSP time and the track time of each music context on it.
class Track {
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

    // One pooled music source. Scheduling fills it in; the clock only watches
    // a started source for its real start.
    struct AudioMusicContainer {
        std::int32_t id = 0;
        MusicContext musicContext = MusicContext::Menu;
        engine::Handle<engine::AudioSource> source;
    };

    Track();
    virtual ~Track();
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    // Once per frame before music is scheduled: advances the smoothed clock and
    // confirms the real start of started sources.
    void UpdateDSP(bool forceRezero);
    // The audio system's DSP time plus the debug offset, unsmoothed.
    double CurrentDspTime() const;
    // The track time of a context on the smoothed clock, `latency` seconds ago.
    double GetCurrentTrackTime(double latency, MusicContext musicContext) const;
    float currentRenderingTrackTime() const;
    static float GetLeadInTimeForTime(float time, SplineTrackData* spline);
    // Debug control: every context's track time jumps back by 0.075 s x base pitch.
    void RollBackDSP();
    // The output changed (the DSP clock may have restarted): track times go on
    // from where they were and the music restarts there.
    void AudioConfigChanged(bool deviceChanged);

    MusicPlayingValues& Values(MusicContext context) { return musicPlayingValues[static_cast<int>(context)]; }
    const MusicPlayingValues& Values(MusicContext context) const {
        return musicPlayingValues[static_cast<int>(context)];
    }
    const std::vector<double>& LastDspDeltas() const { return lastDspDeltas; }

    // Real seconds since the previous clock update; the monotonic stopwatch
    // unless a test or the benchmark drives the clock by hand.
    std::function<double()> stopwatchOverride;
    // The DSP time as the audio system reports it; AudioSettings::dspTime unless replaced.
    std::function<double()> dspTimeOverride;

    std::array<MusicPlayingValues, MUSIC_CONTEXT_COUNT> musicPlayingValues{};
    std::vector<std::unique_ptr<AudioMusicContainer>> inUseAudioMusicContainers;

    double basePitch = 1.0;
    double SmoothedDspTime = 0;
    double LastReportedDspTime = 0;
    double TimeSinceLastDspReport = 0;
    double DSPDebugOffset = 0;
    double dspShiftedAmount = 0;
    float currentAudioTrackTime = 0;
    float previousAudioTrackTime = 0;
    // The game clock's time at which the smoothed clock last stepped back.
    static inline float s_lastDspDesync = 0;

protected:
    // Restarts a playing context's music at `trackTime` after an output change;
    // music scheduling provides it.
    virtual void RestartMusicForContext(MusicContext musicContext, double trackTime);

private:
    double RawDspTime() const;
    void ConfirmStartedSources();
    void SimulateFrameTime() const;

    engine::Stopwatch dspStopWatch;
    std::vector<double> lastDspDeltas;
    engine::EventSubscription audioConfigSubscription;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::Track::MusicContext> {
    static constexpr EnumEntry<vurn::Track::MusicContext> table[] = {
        {vurn::Track::MusicContext::Menu, "Menu"},
        {vurn::Track::MusicContext::Game, "Game"},
        {vurn::Track::MusicContext::GameRewind, "GameRewind"},
        {vurn::Track::MusicContext::Complete, "Complete"},
    };
};
