// TrackAudioClock: the smoothed DSP clock and the track time of each music context on it.
#include "play/TrackAudioClock.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"
#include "engine/audio/AudioSettings.h"
#include "engine/math/Random.h"
#include "engine/platform/Thread.h"
#include "core/debug/DebugOptions.h"

namespace vurn {

// Turns a DSP clock that moves in steps into a smooth one and reads track times off it. UpdateDSP
// adds stopwatch time to the last reported DSP time, and each new report takes back the part it
// covers. The window of recent report steps sets how far the smoothed clock may run ahead.
// GetCurrentTrackTime reads only the stored smoothed value, so its result moves on only after
// another UpdateDSP.
TrackAudioClock::TrackAudioClock() { dspStopWatch.Restart(); }

double TrackAudioClock::RawDspTime() const {
    return dspTimeOverride ? dspTimeOverride() : engine::AudioSettings::dspTime();
}

double TrackAudioClock::CurrentDspTime() const { return RawDspTime() + DSPDebugOffset; }

void TrackAudioClock::SimulateFrameTime() const {
    const int fps = DebugOptions::SimulateFPS;
    int sleepMs = 0;
    // At 30 fps and a 0.020 s frame this gives 13 ms; a frame already slower than wanted gives a
    // negative value, which skips the sleep.
    if (fps > 0)
        sleepMs = static_cast<int>(std::lround((1.0 / fps - Time::unscaledDeltaTime()) * 1000.0));
    else if (fps == -2)
        sleepMs = engine::Random::Range(0, 100);
    if (sleepMs >= 1) engine::Thread::Sleep(sleepMs);
}

void TrackAudioClock::DspStepWindow::Push(double step) {
    const std::size_t capacity = m_steps.size();
    if (m_count < capacity) {
        m_steps[(m_first + m_count++) % capacity] = step;
    } else {
        const double leaving = m_steps[m_first];
        m_steps[m_first] = step;
        m_first = (m_first + 1) % capacity;
        // Only the last copy of the largest leaving changes it (NaN never counts).
        if (leaving == m_largest && --m_largestCopies == 0) {
            // The new step is already in the ring, so the recount includes it; going on to Take
            // would count it twice.
            Recount();
            return;
        }
    }
    Take(step);
}

void TrackAudioClock::DspStepWindow::Take(double step) {
    if (step > m_largest) {
        m_largest = step;
        m_largestCopies = 1;
    } else if (step == m_largest) {
        ++m_largestCopies;
    }
}

void TrackAudioClock::DspStepWindow::Recount() {
    m_largest = 0;
    m_largestCopies = 0;
    for (std::size_t i = 0; i < m_count; ++i) Take(m_steps[(m_first + i) % m_steps.size()]);
}

void TrackAudioClock::DspStepWindow::Clear() {
    m_first = 0;
    m_count = 0;
    m_largest = 0;
    m_largestCopies = 0;
}

std::vector<double> TrackAudioClock::DspStepWindow::InOrder() const {
    std::vector<double> steps;
    steps.reserve(m_count);
    for (std::size_t i = 0; i < m_count; ++i) steps.push_back(m_steps[(m_first + i) % m_steps.size()]);
    return steps;
}

void TrackAudioClock::UpdateDSP(bool forceRezero) {
    double elapsed;
    if (stopwatchOverride) {
        elapsed = stopwatchOverride();
    } else {
        dspStopWatch.Stop();
        elapsed = dspStopWatch.ElapsedSeconds();
    }
    dspStopWatch.Restart();

    // Read before the simulated sleep; with the built-in stopwatch, already restarted, that sleep
    // counts towards the next update.
    const double reported = CurrentDspTime();
    const double previousReport = LastReportedDspTime;
    SimulateFrameTime();
    TimeSinceLastDspReport += elapsed;

    if (reported != LastReportedDspTime || forceRezero) {
        const double step = reported - previousReport;
        lastDspDeltas.Push(step);
        // A backward step, the first report or a forced rezero starts afresh. Clearing also drops
        // the step just pushed, which could otherwise inflate the threshold.
        if (step < 0 || LastReportedDspTime == 0 || forceRezero) {
            TimeSinceLastDspReport = 0;
            dspShiftedAmount = 0;
            lastDspDeltas.Clear();
        } else {
            // The part of the stopwatch time that the new report accounts for.
            TimeSinceLastDspReport -= step;
        }
        // With a largest step of 0.021 s the smoothed clock may lead the report by 0.042 s, or by
        // DspSyncThreshold if that is greater.
        const double threshold =
            std::max(DebugOptions::DspSyncThreshold, 2 * lastDspDeltas.Largest());
        LastReportedDspTime = reported;
        if (TimeSinceLastDspReport > threshold) {
            dspShiftedAmount -= TimeSinceLastDspReport - threshold;
            TimeSinceLastDspReport = threshold;
        }
        // The report has overtaken the stopwatch: 0.015 s counted against a 0.021 s step leaves
        // -0.006, so the clock jumps forward to the report and the shift grows by 0.006.
        if (TimeSinceLastDspReport < 0) {
            dspShiftedAmount += -TimeSinceLastDspReport;
            TimeSinceLastDspReport = 0;
        }
    }

    const double smoothed = LastReportedDspTime + TimeSinceLastDspReport;
    if (smoothed < SmoothedDspTime) s_lastDspDesync = Time::time();
    SmoothedDspTime = smoothed;
}

namespace {

double OutputRate() {
    const int rate = engine::AudioSettings::outputSampleRate();
    // The fallback keeps the rate positive, since track time divides by it.
    return rate > 0 ? static_cast<double>(rate) : 48000.0;
}

// A DSP time in whole samples of the output.
std::int64_t ToSamples(double dspTime, double rate) { return std::llround(dspTime * rate); }

} // namespace

double TrackAudioClock::GetCurrentTrackTime(double latency, MusicContext musicContext) const {
    const MusicPlayingValues& v = Values(musicContext);
    // The time since the start is counted in whole output samples: in seconds, the same span reads a
    // float step apart depending on how far the DSP clock had run before the start.
    const double rate = OutputRate();
    const double elapsed =
        v.startedPlayingAtDsp <= 0
            ? 0.0
            : static_cast<double>(ToSamples(SmoothedDspTime, rate) - ToSamples(v.startedPlayingAtDsp, rate)) / rate;
    // Started from 10 s, with 2.5 s elapsed, 0.1 s latency and pitch 1.5, this gives 13.6 s. The
    // clamp holds the start time until the latency has passed.
    return v.startedPlayingFromTrackTime + (v.isPlaying ? 1.0 : 0.0) * std::max(0.0, elapsed - latency) * basePitch();
}

// Takes effect at the next UpdateDSP, where the lowered report normally reads as a backward step
// and resets the smoothing.
void TrackAudioClock::RollBackDSP() { DSPDebugOffset -= static_cast<double>(0.075f); }

void TrackAudioClock::basePitch(double value) {
    // Rounds to the nearest thousandth, so 0.7504 is stored as 750 and reads back as 0.75.
    basePitchThousandths = static_cast<std::int32_t>(std::lround(value * 1000.0));
}

} // namespace vurn
