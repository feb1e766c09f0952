// Track: construction, the smoothed DSP clock and the track time of each music context.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/platform/Thread.h"
#include "engine/scene/GameObject.h"
#include "framework/assets/DebugOptions.h"
#include "play/AudioClipAssetReferenceLoad.h"
#include "play/NoteSoundPlayer.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

Track::Track() {
    // Until the first play: one player without a chart.
    playStates.push_back(std::make_unique<PlayState>());
    // The music pool starts empty; moving containers between its lists never allocates.
    constexpr std::size_t kMusicContainerRoom = 16;
    inUseAudioMusicContainers.reserve(kMusicContainerRoom);
    unusedAudioMusicContainers.reserve(kMusicContainerRoom);
    dspStopWatch.Restart();
    audioConfigSubscription = engine::AudioSettings::OnAudioConfigurationChanged().SubscribeScoped(
        [this](bool deviceChanged) { AudioConfigChanged(deviceChanged); });
}

Track::~Track() {
    // Running tweens call back into the track.
    KillRuleTweens();
    // Containers hand their clips back before the lenders go.
    for (auto* list : {&inUseAudioMusicContainers, &unusedAudioMusicContainers}) {
        for (auto& container : *list) {
            container->Stop();
            if (engine::GameObject* object = container->sceneObject.Get()) engine::Destroy(object);
        }
        list->clear();
    }
}

double Track::RawDspTime() const { return dspTimeOverride ? dspTimeOverride() : engine::AudioSettings::dspTime(); }

double Track::CurrentDspTime() const { return RawDspTime() + DSPDebugOffset; }

void Track::SimulateFrameTime() const {
    const int fps = DebugOptions::SimulateFPS;
    int sleepMs = 0;
    if (fps > 0)
        sleepMs = static_cast<int>(std::lround((1.0 / fps - Time::unscaledDeltaTime()) * 1000.0));
    else if (fps == -2)
        sleepMs = engine::Random::Range(0, 100);
    if (sleepMs >= 1) engine::Thread::Sleep(sleepMs);
}

void Track::DspStepWindow::Push(double step) {
    const std::size_t capacity = m_steps.size();
    if (m_count < capacity) {
        m_steps[(m_first + m_count++) % capacity] = step;
    } else {
        const double leaving = m_steps[m_first];
        m_steps[m_first] = step;
        m_first = (m_first + 1) % capacity;
        // Only the last copy of the largest leaving changes it (NaN never counts).
        if (leaving == m_largest && --m_largestCopies == 0) {
            Recount();
            return;
        }
    }
    Take(step);
}

void Track::DspStepWindow::Take(double step) {
    if (step > m_largest) {
        m_largest = step;
        m_largestCopies = 1;
    } else if (step == m_largest) {
        ++m_largestCopies;
    }
}

void Track::DspStepWindow::Recount() {
    m_largest = 0;
    m_largestCopies = 0;
    for (std::size_t i = 0; i < m_count; ++i) Take(m_steps[(m_first + i) % m_steps.size()]);
}

void Track::DspStepWindow::Clear() {
    m_first = 0;
    m_count = 0;
    m_largest = 0;
    m_largestCopies = 0;
}

std::vector<double> Track::DspStepWindow::InOrder() const {
    std::vector<double> steps;
    steps.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) steps.push_back(m_steps[(m_first + i) % m_steps.size()]);
    return steps;
}

void Track::UpdateDSP(bool forceRezero) {
    double elapsed;
    if (stopwatchOverride) {
        elapsed = stopwatchOverride();
    } else {
        dspStopWatch.Stop();
        elapsed = dspStopWatch.ElapsedSeconds();
    }
    dspStopWatch.Restart();

    const double reported = CurrentDspTime();
    const double previousReport = LastReportedDspTime;
    SimulateFrameTime();
    TimeSinceLastDspReport += elapsed;

    if (reported != LastReportedDspTime || forceRezero) {
        const double step = reported - previousReport;
        lastDspDeltas.Push(step);
        if (step < 0 || LastReportedDspTime == 0 || forceRezero) {
            TimeSinceLastDspReport = 0;
            dspShiftedAmount = 0;
            lastDspDeltas.Clear();
        } else {
            // The part of the stopwatch time that the new report accounts for.
            TimeSinceLastDspReport -= step;
        }
        const double threshold =
            std::max(static_cast<double>(DebugOptions::DspSyncThreshold), 2 * lastDspDeltas.Largest());
        LastReportedDspTime = reported;
        if (TimeSinceLastDspReport > threshold) {
            dspShiftedAmount -= TimeSinceLastDspReport - threshold;
            TimeSinceLastDspReport = threshold;
        }
        if (TimeSinceLastDspReport < 0) {
            dspShiftedAmount += -TimeSinceLastDspReport;
            TimeSinceLastDspReport = 0;
        }
    }

    const double smoothed = LastReportedDspTime + TimeSinceLastDspReport;
    if (smoothed < SmoothedDspTime) s_lastDspDesync = Time::time();
    SmoothedDspTime = smoothed;

    ConfirmStartedSources();
}

void Track::ConfirmStartedSources() {
    for (MusicPlayingValues& values : musicPlayingValues) {
        if (!values.isPlaying || values.hasConfirmedDspPlayingTime) continue;
        AudioMusicContainer* watched = nullptr;
        for (const auto& container : inUseAudioMusicContainers) {
            if (container && container->id == values.confirmDSPOnContainerId) {
                watched = container.get();
                break;
            }
        }
        if (!watched) continue;
        engine::AudioSource* source = watched->source.Get();
        if (!source || !source->clip()) continue;
        const int position = source->timeSamples();
        if (position == values.startedPlayingFromSample) continue;  // not started yet
        values.hasConfirmedDspPlayingTime = true;
        // The wait before the first clip is heard moves the origin back, but
        // never further back than the requested start.
        const float lowest = static_cast<float>(-(LastReportedDspTime - values.startedPlayingAtDsp));
        const float wait = std::clamp(static_cast<float>(values.startedPlayingOffset / basePitch()), std::min(lowest, 0.0f),
                                      0.0f);
        // Clip seconds played; the source runs at the section's pitch times the base pitch.
        const double played =
            static_cast<double>(position - values.startedPlayingFromSample) / source->clip()->frequency();
        const double pitch = watched->pitchMultiplier > 0 ? watched->pitchMultiplier : 1.0;
        values.startedPlayingAtDsp = LastReportedDspTime + wait - played / pitch / basePitch();
    }
}

double Track::GetCurrentTrackTime(double latency, MusicContext musicContext) const {
    const MusicPlayingValues& v = Values(musicContext);
    const double elapsed = v.startedPlayingAtDsp <= 0 ? 0.0 : SmoothedDspTime - v.startedPlayingAtDsp;
    return v.startedPlayingFromTrackTime + (v.isPlaying ? 1.0 : 0.0) * std::max(0.0, elapsed - latency) * basePitch();
}

float Track::currentRenderingTrackTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackTime");
    float time = currentAudioTrackTime;
    if (Values(MusicContext::Game).isPlaying)
        time += DebugOptions::VideoLatency * static_cast<float>(basePitch());
    return time;
}

float Track::chosenTrackStartTime() const {
    const PlayState* first = FirstPlayState();
    return first ? first->startTrackTime : 0.0f;
}

float Track::currentTrackTimeWithOffset() const { return currentRenderingTrackTime() - chosenTrackStartTime(); }

float Track::currentRenderingTrackBeatTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackBeatTime");
    return currentBeatWithOffset();
}

float Track::currentRenderingTrackBarTime() const {
    auto block = ProfilerBlock::Start("Track.currentRenderingTrackBarTime");
    return currentBarWithOffset();
}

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

void Track::RollBackDSP() { DSPDebugOffset -= static_cast<double>(0.075f); }

void Track::AudioConfigChanged(bool) {
    const double before = SmoothedDspTime;
    UpdateDSP(true);
    // Measured on the smoothed clock itself, so a debug offset does not make the time jump.
    const double moved = SmoothedDspTime - before;
    for (int i = 0; i < MUSIC_CONTEXT_COUNT; ++i) {
        MusicPlayingValues& values = musicPlayingValues[i];
        if (!values.isPlaying) continue;
        values.startedPlayingAtDsp += moved;
        const auto context = static_cast<MusicContext>(i);
        RestartMusicForContext(context, context == MusicContext::Game ? static_cast<double>(currentAudioTrackTime)
                                                                        : GetCurrentTrackTime(0, context));
        values.hasConfirmedDspPlayingTime = false;
    }
}

} // namespace vurn
