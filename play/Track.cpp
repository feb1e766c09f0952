// Track: construction, the audio-config change, and the time, beat and bar the renderer reads.
#include "play/Track.h"

#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/audio/AudioSettings.h"
#include "core/debug/DebugOptions.h"
#include "play/ITrackEditor.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"

namespace vurn {

Track::Track() {
    // Until the first play: one player without a chart.
    playStates.push_back(std::make_unique<PlayState>());
    // The callback captures this, so the subscription is held in a member and ends with the track.
    audioConfigSubscription = engine::AudioSettings::OnAudioConfigurationChanged().SubscribeScoped(
        [this](bool deviceChanged) { AudioConfigChanged(deviceChanged); });
}

Track::~Track() {
    // Running tweens call back into the track.
    KillRuleTweens();
    m_music.ReleaseContainers();
}

// Set at frame 100, this keeps note particles off until frame 110. The field is static, so it
// holds for every track.
void Track::MusicTimeSet() { DisableParticlesUntilFrame = Time::frameCount() + 10; }

const PlayableTrackData* Track::FirstChart() const {
    const PlayState* first = FirstPlayState();
    return first ? first->trackData() : nullptr;
}

float Track::currentRenderingTrackTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackTime");
    float time = currentAudioTrackTime;
    // The latency is scaled by the playback speed to become track time: 0.04 at a pitch of 1.5
    // adds 0.06. While the game music is not playing, the time is returned unshifted.
    if (Values(MusicContext::Game).isPlaying)
        time += DebugOptions::VideoLatency * static_cast<float>(basePitch());
    return time;
}

float Track::chosenTrackStartTime() const {
    const PlayState* first = FirstPlayState();
    return first ? first->startTrackTime : 0.0f;
}

// Negative before the chosen start: a rendering time of 58 with a start of 60 gives -2.
float Track::currentTrackTimeWithOffset() const { return currentRenderingTrackTime() - chosenTrackStartTime(); }

float Track::currentRenderingTrackBeatTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackBeatTime");
    return currentBeatWithOffset();
}

float Track::currentRenderingTrackBarTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackBarTime");
    return currentBarWithOffset();
}

// Both outputs are written on every path, and both come from a single reading of the rendering
// time, so they agree with each other.
void Track::currentRenderingTrackBeatAndBarTime(float& beat, float& bar) const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackBeatAndBarTime");
    const PlayableTrackData* chart = FirstChart();
    if (!chart) {
        beat = bar = 0.0f;
        return;
    }
    // The bar is found from the beat, so the beat is looked up once.
    beat = chart->GetBeatAtTime(currentRenderingTrackTime());
    bar = chart->GetBarAtBeat(beat);
}

// The rendering time is passed on as it is; chosenTrackStartTime is not subtracted here, unlike in
// currentTrackTimeWithOffset.
float Track::currentBeatWithOffset() const {
    const PlayableTrackData* chart = FirstChart();
    return chart ? chart->GetBeatAtTime(currentRenderingTrackTime()) : 0.0f;
}

float Track::currentBarWithOffset() const {
    const PlayableTrackData* chart = FirstChart();
    return chart ? chart->GetBarAtTime(currentRenderingTrackTime()) : 0.0f;
}

float Track::GetLeadInTimeForTime(float time, SplineTrackData* spline) {
    return SplineTractDataHelper::GetLeadInForTime(spline, time, false);
}

void Track::UpdateDSP(bool forceRezero) {
    // The clock advances first, so the editor below receives this frame's values.
    m_clock.UpdateDSP(forceRezero);
    m_music.ConfirmStartedSources();
    // The editor plays its clip on the same clock.
    if (ITrackEditor* editor = engine::ProcessInstance<ITrackEditor>::Get())
        editor->UpdateDSP(m_clock.SmoothedDspTime, m_clock.LastReportedDspTime);
}

// The flag is ignored: a new device and changed settings are handled alike.
void Track::AudioConfigChanged(bool) {
    const double before = m_clock.SmoothedDspTime;
    UpdateDSP(true);
    // Measured on the smoothed clock itself, so a debug offset does not make the time jump.
    const double moved = m_clock.SmoothedDspTime - before;
    for (int i = 0; i < TrackAudioClock::MUSIC_CONTEXT_COUNT; ++i) {
        MusicPlayingValues& values = m_clock.musicPlayingValues[static_cast<std::size_t>(i)];
        if (!values.isPlaying) continue;
        // Shifting the start by the clock's jump keeps the elapsed time. If the clock goes from
        // 500 to 2, moved is -498 and a start at 490 becomes -8: 10 seconds have passed either
        // way.
        values.startedPlayingAtDsp += moved;
        const auto context = static_cast<MusicContext>(i);
        // Game music resumes at the track time last stored for the play; other contexts ask the
        // clock, which is why their start is shifted first.
        RestartMusicForContext(context, context == MusicContext::Game ? static_cast<double>(currentAudioTrackTime)
                                                                        : GetCurrentTrackTime(0, context));
        // A start confirmed before the change says nothing about the restarted sources. Cleared
        // after the restart, it ends up unconfirmed whatever an override of RestartMusicForContext
        // does.
        values.hasConfirmedDspPlayingTime = false;
    }
}

} // namespace vurn
