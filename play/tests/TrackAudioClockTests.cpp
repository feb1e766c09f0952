// Tests of the smoothed audio clock: first reports, stalls, starved output and large steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "play/Track.h"
#include "play/tests/PlayAudioTestSupport.h"

namespace vurn {
namespace {

using Context = Track::MusicContext;

// A track whose restarts after an output change are recorded.
class RecordingTrack : public Track {
public:
    std::vector<std::pair<Context, double>> restarts;

protected:
    void RestartMusicForContext(Context context, double trackTime) override { restarts.emplace_back(context, trackTime); }
};

// The null device mixes 960 frames per buffer at 48 kHz: one DSP report is 0.02 s.
// Real time between clock updates is given by hand.
class AudioClock : public testing::PlayAudioTest {
protected:
    static constexpr double kStep = 0.02;
    int BufferFrames() const override { return 960; }

    void SetUp() override {
        PlayAudioTest::SetUp();
        Time::SetCurrentImplementationForTests(&fakeTime);
        TrackAudioClock::s_lastDspDesync = 0;
        track = std::make_unique<RecordingTrack>();
        track->clock().stopwatchOverride = [this] { return std::exchange(pendingRealTime, 0.0); };
    }
    void TearDown() override {
        track.reset();
        Time::SetCurrentImplementationForTests(nullptr);
        PlayAudioTest::TearDown();
    }
    // One frame: `real` seconds pass, the device mixes `buffers`, the clock updates.
    void Frame(double real, int buffers) {
        pendingRealTime += real;
        fakeTime.Advance(static_cast<float>(real));
        if (buffers > 0) Mix(buffers);
        track->UpdateDSP(false);
    }
    void StartContext(Context context, double atDsp, double fromTrackTime) {
        Track::MusicPlayingValues& v = track->Values(context);
        v.isPlaying = true;
        v.startedPlayingAtDsp = atDsp;
        v.startedPlayingFromTrackTime = fromTrackTime;
    }

    FakeTime fakeTime;
    double pendingRealTime = 0;
    std::unique_ptr<RecordingTrack> track;
};

TEST_F(AudioClock, TheFirstReportIsTakenAsItIs) {
    Mix(5);
    track->clock().DSPDebugOffset = -0.5;
    pendingRealTime = 3.0;  // however long since the track was made
    track->UpdateDSP(false);
    EXPECT_DOUBLE_EQ(track->clock().SmoothedDspTime, 5 * kStep - 0.5);
    EXPECT_DOUBLE_EQ(track->clock().LastReportedDspTime, 5 * kStep - 0.5);
    EXPECT_EQ(track->clock().TimeSinceLastDspReport, 0.0);
    EXPECT_TRUE(track->LastDspDeltas().empty());
}

TEST_F(AudioClock, SteadyReportsAreFollowedWithoutSteppingBackAndAStallRunsOnWithRealTime) {
    Mix(1);
    track->UpdateDSP(false);
    double real = kStep;  // true time on the sample clock
    int mixed = 1;
    double previous = track->clock().SmoothedDspTime;
    for (int frame = 0; frame < 600; ++frame) {
        real += 0.016;
        const int due = static_cast<int>(std::floor(real / kStep + 1e-9)) - mixed;
        mixed += due;
        Frame(0.016, due);
        ASSERT_GE(track->clock().SmoothedDspTime, previous) << frame;
        EXPECT_NEAR(track->clock().SmoothedDspTime, real, 0.0011) << frame;
        previous = track->clock().SmoothedDspTime;
    }
    EXPECT_EQ(TrackAudioClock::s_lastDspDesync, 0.0f);
    for (int frame = 0; frame < 10; ++frame) Frame(0.016, 0);  // the output stalls
    EXPECT_NEAR(track->clock().SmoothedDspTime, previous + 0.16, 1e-9);
}

TEST_F(AudioClock, AStarvedOutputIsCutToTwiceTheLargestStepAndFlaggedAsADesync) {
    Frame(0, 1);
    Frame(kStep, 1);  // in step: a 0.02 s delta in the window
    for (int i = 0; i < 4; ++i) Frame(kStep, 0);
    const double ranAhead = track->clock().SmoothedDspTime;
    fakeTime.timeValue = 7.5f;
    Frame(kStep, 1);  // 0.1 s of real time for one 0.02 s report
    EXPECT_NEAR(track->clock().TimeSinceLastDspReport, 0.04, 1e-12);
    EXPECT_NEAR(track->clock().dspShiftedAmount, -0.04, 1e-12);
    EXPECT_LT(track->clock().SmoothedDspTime, ranAhead);
    EXPECT_NEAR(track->clock().SmoothedDspTime, track->clock().LastReportedDspTime + 0.04, 1e-12);
    EXPECT_FLOAT_EQ(TrackAudioClock::s_lastDspDesync, 7.52f);  // the game clock at that frame
}

TEST_F(AudioClock, ALargeStepRaisesTheThresholdSoTheLeadItAccountsForIsKept) {
    Frame(0, 1);
    for (int i = 0; i < 6; ++i) Frame(kStep, 0);  // 0.12 s stall
    Frame(0, 5);                                   // then 0.1 s of output at once
    EXPECT_NEAR(track->clock().TimeSinceLastDspReport, 0.02, 1e-12);  // 0.12 - 0.1, under 2 x 0.1
    EXPECT_EQ(track->clock().dspShiftedAmount, 0.0);
}

TEST_F(AudioClock, TheWindowKeepsTheSixtyFourMostRecentStepsAndABackwardStepEmptiesIt) {
    Frame(0, 1);
    std::vector<double> steps;
    for (int i = 0; i < 65; ++i) {
        const int buffers = 1 + i % 3;
        Frame(buffers * kStep, buffers);
        steps.push_back(buffers * kStep);
    }
    ASSERT_EQ(track->LastDspDeltas().size(), 64u);
    for (std::size_t i = 0; i < 64; ++i) EXPECT_NEAR(track->LastDspDeltas()[i], steps[i + 1], 1e-9) << i;

    track->clock().dspTimeOverride = [] { return 0.5; };  // the device restarted its clock
    Frame(kStep, 0);
    EXPECT_TRUE(track->LastDspDeltas().empty());
    EXPECT_DOUBLE_EQ(track->clock().SmoothedDspTime, 0.5);
}

// The largest step is kept as steps come and go; it must stay what a walk of the
// window finds, above all when the largest one leaves.
TEST(DspStepWindow, TheLargestStepIsAlwaysThatOfTheStepsStillInTheWindow) {
    const double n = std::nan("");
    const std::vector<std::vector<double>> runs{
        {0.5, 0.02, 0.02},      // the largest first, then leaving
        {0.02, 0.3, 0.3, 0.1},  // a tie: one copy leaves, the other stays
        {-0.1, -0.0, 0.0},      // nothing above 0
        {n, 0.04, n, 0.01},     // reports that are not numbers count for nothing
    };
    for (const auto& run : runs) {
        Track::DspStepWindow window;
        for (int i = 0; i < 3 * Track::LAST_DSP_DELTA_COUNT; ++i) {
            // Each run's steps, then small ones until the run's have all left.
            const std::size_t k = static_cast<std::size_t>(i % (2 * Track::LAST_DSP_DELTA_COUNT));
            window.Push(k < run.size() ? run[k] : 0.001 * static_cast<double>(i % 5));
            double walked = 0;
            for (double step : window.InOrder()) walked = std::max(walked, step);
            ASSERT_EQ(window.Largest(), walked) << "run of " << run.front() << ", step " << i;
            ASSERT_FALSE(std::signbit(window.Largest())) << i;
        }
        window.Clear();
        EXPECT_TRUE(window.InOrder().empty());
        EXPECT_EQ(window.Largest(), 0.0);
    }
}

TEST_F(AudioClock, TrackTimeFollowsPitchAndLatencyButNeverGoesBeforeTheStart) {
    Frame(0, 1);
    track->basePitch(0.5);
    const double start = track->clock().SmoothedDspTime;
    StartContext(Context::Game, start, 10.0);
    for (int i = 0; i < 50; ++i) Frame(kStep, 1);  // 1 s of DSP time in step
    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), 10.5, 1e-9);
    EXPECT_NEAR(track->GetCurrentTrackTime(0.1, Context::Game), 10.45, 1e-9);
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(5.0, Context::Game), 10.0);

    StartContext(Context::Menu, track->clock().SmoothedDspTime + 2.0, 3.0);  // starts ahead
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Menu), 3.0);
    StartContext(Context::Complete, 0.0, 4.25);  // not started
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Complete), 4.25);
    track->Values(Context::Game).isPlaying = false;  // stopped: the time it was set to
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Game), 10.0);
}

// A play whose load took longer starts its music later on the DSP clock. Its
// track times must not change for it: spans of seconds read off a clock that
// ran longer round otherwise, and the recorded frame times of two runs of one
// play then differ by a float step. A start from -2 s (a countdown) reads 0
// exactly two seconds later.
TEST_F(AudioClock, TrackTimesDoNotDependOnHowLongTheDspClockRanBeforeTheStart) {
    constexpr double kRate = 48000.0, kFrame = 1.0 / 60.0;
    auto play = [&](int framesBefore) {
        TrackAudioClock clock;
        double virtualNow = 0, last = 0;
        std::int64_t mixed = 0;
        // As the headless play measures it: differences of the summed virtual frame times.
        clock.stopwatchOverride = [&] {
            const double elapsed = virtualNow - last;
            last = virtualNow;
            return elapsed;
        };
        clock.dspTimeOverride = [&] { return static_cast<double>(mixed) / kRate; };
        std::vector<double> times;
        for (int frame = 0; frame <= framesBefore + 240; ++frame) {
            virtualNow += kFrame;
            mixed += 800;
            clock.UpdateDSP(false);
            if (frame == framesBefore) {
                TrackAudioClock::MusicPlayingValues& v = clock.Values(Context::Game);
                v.isPlaying = true;
                v.startedPlayingAtDsp = clock.SmoothedDspTime;
                v.startedPlayingFromTrackTime = -2.0;
            }
            if (frame >= framesBefore) times.push_back(clock.GetCurrentTrackTime(0.0, Context::Game));
        }
        return times;
    };
    const std::vector<double> first = play(3);
    ASSERT_EQ(first[120], 0.0);
    for (int framesBefore = 4; framesBefore < 4000; framesBefore += 37) {
        const std::vector<double> later = play(framesBefore);
        ASSERT_EQ(later.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(later[i], first[i]) << "frame " << i << " of a start after " << framesBefore << " frames";
    }
}

TEST_F(AudioClock, RollingBackMovesTrackTimeBackBySeventyFiveMillisecondsTimesThePitch) {
    Frame(0, 1);
    track->basePitch(0.8);
    StartContext(Context::Game, track->clock().SmoothedDspTime, 0.0);
    for (int i = 0; i < 20; ++i) Frame(kStep, 1);
    const double before = track->GetCurrentTrackTime(0, Context::Game);
    track->RollBackDSP();
    EXPECT_EQ(track->clock().DSPDebugOffset, -static_cast<double>(0.075f));
    Frame(0, 0);
    EXPECT_NEAR(before - track->GetCurrentTrackTime(0, Context::Game), 0.075 * 0.8, 1e-6);
}

TEST_F(AudioClock, TheStartConfirmationCorrectsTheStartOnceFromTheSourcesProgress) {
    auto clip = engine::AudioClip::Create("music", kRate * 4, 1, kRate, false).value;
    auto* source = Make("music")->AddComponent<engine::AudioSource>();
    source->SetClip(clip.get());
    Frame(0, 1);
    const double asked = track->clock().SmoothedDspTime + 0.1;
    source->PlayScheduled(asked + 0.013);  // the source really starts 13 ms late
    auto container = std::make_unique<Track::AudioMusicContainer>();
    container->id = 3;
    container->source = source;
    track->music().inUseAudioMusicContainers.push_back(std::move(container));
    Track::MusicPlayingValues& v = track->Values(Context::Game);
    StartContext(Context::Game, asked, 0.0);
    v.confirmDSPOnContainerId = 3;
    v.startedPlayingOffset = -0.05;  // more wait than the source has played: limited to the request

    Frame(kStep, 1);
    EXPECT_FALSE(v.hasConfirmedDspPlayingTime);  // not started yet
    EXPECT_EQ(v.startedPlayingAtDsp, asked);
    for (int i = 0; i < 10 && !v.hasConfirmedDspPlayingTime; ++i) Frame(kStep, 1);
    ASSERT_TRUE(v.hasConfirmedDspPlayingTime);
    const double played = static_cast<double>(source->timeSamples()) / kRate;
    // The source's progress gives its real start; the wait moves the origin
    // back, but no further than the start that was asked for.
    EXPECT_NEAR(track->clock().LastReportedDspTime - played, asked + 0.013, 1.0 / kRate);
    const double wait = std::max(-(track->clock().LastReportedDspTime - asked), -0.05);
    EXPECT_NEAR(v.startedPlayingAtDsp, track->clock().LastReportedDspTime + wait - played, 1e-6);

    const double confirmed = v.startedPlayingAtDsp;
    for (int i = 0; i < 5; ++i) Frame(kStep, 1);
    EXPECT_EQ(v.startedPlayingAtDsp, confirmed);  // once only
}

TEST_F(AudioClock, AWatchedContainerThatIsGoneLeavesTheContextUnconfirmed) {
    Frame(0, 1);
    StartContext(Context::Game, track->clock().SmoothedDspTime, 0.0);
    track->Values(Context::Game).confirmDSPOnContainerId = 9;
    auto container = std::make_unique<Track::AudioMusicContainer>();
    container->id = 9;  // without a source
    track->music().inUseAudioMusicContainers.push_back(std::move(container));
    for (int i = 0; i < 5; ++i) Frame(kStep, 1);
    EXPECT_FALSE(track->Values(Context::Game).hasConfirmedDspPlayingTime);
}

TEST_F(AudioClock, AnOutputChangeKeepsTheGameTimeContinuousAndRestartsEachPlayingContext) {
    double dsp = 100.0;
    track->clock().dspTimeOverride = [&dsp] { return dsp; };
    Frame(0, 0);
    StartContext(Context::Game, track->clock().SmoothedDspTime - 2.0, 1.0);
    StartContext(Context::Complete, track->clock().SmoothedDspTime - 1.0, 50.0);
    track->Values(Context::Game).hasConfirmedDspPlayingTime = true;
    track->currentAudioTrackTime = 3.0f;
    for (int i = 0; i < 3; ++i) {
        dsp += kStep;
        Frame(kStep, 0);
    }
    const double game = track->GetCurrentTrackTime(0, Context::Game);
    const double complete = track->GetCurrentTrackTime(0, Context::Complete);

    dsp = 10.25;  // the new output's clock is somewhere else
    engine::AudioConfiguration config = engine::AudioSettings::GetConfiguration();
    config.dspBufferSize = 480;
    ASSERT_TRUE(engine::AudioSettings::Reset(config));  // raises the change on this thread

    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), game, 1e-9);
    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Complete), complete, 1e-9);
    EXPECT_DOUBLE_EQ(track->clock().SmoothedDspTime, 10.25);
    EXPECT_FALSE(track->Values(Context::Game).hasConfirmedDspPlayingTime);
    ASSERT_EQ(track->restarts.size(), 2u);
    EXPECT_EQ(track->restarts[0].first, Context::Game);
    EXPECT_DOUBLE_EQ(track->restarts[0].second, 3.0);
    EXPECT_EQ(track->restarts[1].first, Context::Complete);
    EXPECT_NEAR(track->restarts[1].second, complete, 1e-9);
}

} // namespace
} // namespace vurn
