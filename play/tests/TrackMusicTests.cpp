// Tests of music scheduling: sections ahead on the DSP clock and starts inside or before a section.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/PlayableTrackData.h"
#include "core/time/Time.h"
#include "engine/audio/AudioSource.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "play/tests/TrackMusicTestSupport.h"

namespace vurn {
namespace {

using Context = Track::MusicContext;
using chart_testing::Entry;

class TrackMusic : public testing::TrackMusicTest {
protected:
    // The in-use containers of a context.
    std::vector<Track::AudioMusicContainer*> InUse(Context context) const {
        std::vector<Track::AudioMusicContainer*> found;
        for (const auto& c : track->InUseMusicContainers())
            if (c->musicContext == context) found.push_back(c.get());
        return found;
    }
    // The sections that play music (the chart puts silent ones between segments).
    std::vector<int> MusicSections() const {
        std::vector<int> found;
        for (std::size_t i = 0; i < chart()->ClipSections().size(); ++i)
            if (chart()->ClipSections()[i].clipIndex >= 0) found.push_back(static_cast<int>(i));
        return found;
    }
    // Frames of one buffer each, scheduling the context, until the DSP time passes `untilDsp`.
    void RunScheduling(Context context, double untilDsp) {
        while (track->clock().SmoothedDspTime < untilDsp) {
            Frame(1);
            track->ScheduleClips(chart(), context, 1.0f);
        }
    }
};

// Two sections meet at 30 s; the first is played silent so the second's start shows.
TEST_F(TrackMusic, TheNextSectionIsScheduledFiveSecondsAheadAtItsStartOnTheDspClock) {
    for (const double pitch : {1.0, 0.5, 1.5}) {
        SCOPED_TRACE(pitch);
        track->basePitch(pitch);
        Play({0.0f}, {Entry(0, 15), Entry(15, 30)});
        const std::vector<int> music = MusicSections();
        ASSERT_EQ(music.size(), 2u);
        const double seam = chart()->ClipSections()[static_cast<std::size_t>(music[1])].startTrackTime;
        ASSERT_DOUBLE_EQ(seam, chart()->ClipSections()[static_cast<std::size_t>(music[0])].endTrackTime);
        const double startDsp = track->clock().SmoothedDspTime;
        track->SetTrackAudioTime(chart(), seam - 6.0, Context::Game, true, 0, 0, 0, 0.0f);
        Record();

        // Not before 5 s ahead of the seam.
        RunScheduling(Context::Game, startDsp + 0.99 / pitch);
        EXPECT_EQ(InUse(Context::Game).size(), 1u);
        RunScheduling(Context::Game, startDsp + 1.01 / pitch);
        ASSERT_EQ(InUse(Context::Game).size(), 2u);
        EXPECT_EQ(InUse(Context::Game)[1]->trackClipIndex, music[1]);
        EXPECT_TRUE(track->Values(Context::Game).hasConfirmedDspPlayingTime);

        RunScheduling(Context::Game, startDsp + 6.0 / pitch + 0.05);
        const std::vector<long long> onsets = Onsets();
        ASSERT_EQ(onsets.size(), 1u);
        EXPECT_LE(std::llabs(onsets[0] - SampleOf(startDsp + 6.0 / pitch)), 1);
        // The first section ended at the seam.
        EXPECT_EQ(InUse(Context::Game).size(), 1u);
        track->StopAllClipsForContext(Context::Game);
        recording = false;
    }
}

// A section of pitch p moves p clip seconds per track second (a x2 segment
// plays its clip at twice the speed).
TEST_F(TrackMusic, StartingInsideASectionStartsAtOnceFromTheClipPointReached) {
    struct Case {
        float multiplier;
        double basePitch;
        double clipSeconds;
    };
    for (const Case c : {Case{0.0f, 1.0, 12.5}, Case{2.0f, 1.0, 15.0}, Case{2.0f, 1.5, 15.0}}) {
        SCOPED_TRACE(c.multiplier);
        track->basePitch(c.basePitch);
        SetSegments({MakeChart(notes, {Entry(5, 30)})}, {c.multiplier});
        handle = std::make_shared<testing::FakeChartHandle>();
        handle->chart = Build();
        handle->LoadIfNeeded();
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(handle));
        ASSERT_FLOAT_EQ(chart()->ClipSections()[0].startClipTime, 10.0f);

        const double now = track->clock().SmoothedDspTime;
        track->SetTrackAudioTime(chart(), 2.5, Context::Game, true, 0, 0, 0, -1);
        ASSERT_EQ(InUse(Context::Game).size(), 1u);
        engine::AudioSource* source = InUse(Context::Game)[0]->source.Get();
        EXPECT_EQ(source->timeSamples(), std::lround(c.clipSeconds * kRate));
        EXPECT_EQ(track->Values(Context::Game).startedPlayingFromSample, std::lround(c.clipSeconds * kRate));
        EXPECT_FLOAT_EQ(source->pitch(), static_cast<float>((c.multiplier > 0 ? c.multiplier : 1) * c.basePitch));
        EXPECT_DOUBLE_EQ(track->Values(Context::Game).startedPlayingOffset, 0.0);
        Record();
        Frame(2);
        ASSERT_FALSE(Onsets().empty());
        EXPECT_LE(Onsets()[0] - SampleOf(now), kBuffer);  // a start already due plays from the next buffer

        // Once the source is seen moving, the start is moved back by what it played:
        // at the section's pitch, so the track time stays on the clock.
        EXPECT_TRUE(track->Values(Context::Game).hasConfirmedDspPlayingTime);
        EXPECT_NEAR(track->Values(Context::Game).startedPlayingAtDsp, now, 1.5 / kRate);
        track->StopAllClipsForContext(Context::Game);
        recording = false;
    }
}

TEST_F(TrackMusic, StartingBeforeTheFirstSectionWaitsForItOnTheClock) {
    for (const double pitch : {1.0, 0.5, 1.5}) {
        SCOPED_TRACE(pitch);
        track->basePitch(pitch);
        Play({0.0f});
        const double now = track->clock().SmoothedDspTime;
        track->SetTrackAudioTime(chart(), -3.0, Context::Game, true, 0, 0, 0, -1);
        EXPECT_DOUBLE_EQ(track->Values(Context::Game).startedPlayingOffset, -3.0);
        EXPECT_EQ(InUse(Context::Game)[0]->source.Get()->timeSamples(), 0);
        Record();
        RunScheduling(Context::Game, now + 1.0);
        // The track time runs from the requested time at once.
        EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), -3.0 + (track->clock().SmoothedDspTime - now) * pitch, 1e-9);
        RunScheduling(Context::Game, now + 3.0 / pitch + 0.05);
        ASSERT_EQ(Onsets().size(), 1u);
        EXPECT_LE(std::llabs(Onsets()[0] - SampleOf(now + 3.0 / pitch)), 1);
        EXPECT_EQ(InUse(Context::Game).size(), 1u);
        track->StopAllClipsForContext(Context::Game);
        recording = false;
    }
}

TEST_F(TrackMusic, ASectionReachedUnderWayAtTwiceTheSpeedStartsAtTwiceTheTrackSeconds) {
    Play({1.0f, 2.0f});
    const std::vector<int> music = MusicSections();
    ASSERT_EQ(music.size(), 2u);
    const ClipSection second = chart()->ClipSections()[static_cast<std::size_t>(music[1])];
    ASSERT_FLOAT_EQ(second.endTrackTime - second.startTrackTime, 30.0f);
    ASSERT_FLOAT_EQ(second.pitch, 2.0f);
    track->SetTrackAudioTime(chart(), 50.0, Context::Game, true, 0, 0, 0, 0.0f);
    while (track->GetCurrentTrackTime(0, Context::Game) < second.startTrackTime + 2.0) Frame(10);
    const double t = track->GetCurrentTrackTime(0, Context::Game);
    track->ScheduleClips(chart(), Context::Game, 1.0f);
    const std::vector<Track::AudioMusicContainer*> inUse = InUse(Context::Game);
    ASSERT_EQ(inUse.size(), 1u);  // the first section is over
    EXPECT_EQ(inUse[0]->trackClipIndex, music[1]);
    EXPECT_EQ(inUse[0]->source.Get()->timeSamples(), std::lround((t - second.startTrackTime) * 2.0 * kRate));
    EXPECT_FLOAT_EQ(inUse[0]->source.Get()->pitch(), 2.0f);
}

TEST_F(TrackMusic, ALoopingContextJumpsBackAtItsLoopEnd) {
    Play({0.0f});
    track->SetTrackAudioTime(chart(), 10.0, Context::Menu, true, 0, 12.0, 10.0, 1.0f);
    Track::AudioMusicContainer* first = InUse(Context::Menu).at(0);
    EXPECT_EQ(first->source.Get()->timeSamples(), 10 * kRate);
    while (track->GetCurrentTrackTime(0, Context::Menu) < 12.0) {
        track->ScheduleClips(chart(), Context::Menu, 1.0f);
        EXPECT_EQ(track->Values(Context::Menu).startedPlayingFromTrackTime, 10.0);
        Frame(5);
    }
    const double dspAtLoop = track->clock().SmoothedDspTime;
    track->ScheduleClips(chart(), Context::Menu, 1.0f);
    EXPECT_EQ(track->Values(Context::Menu).startedPlayingFromTrackTime, 10.0);
    EXPECT_EQ(track->Values(Context::Menu).startedPlayingAtDsp, dspAtLoop);
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Menu), 10.0);
    ASSERT_EQ(InUse(Context::Menu).size(), 1u);
    // The old pass's container went idle and came back for the new pass, from the loop's start.
    EXPECT_EQ(InUse(Context::Menu)[0]->source.Get()->timeSamples(), 10 * kRate);
    EXPECT_TRUE(InUse(Context::Menu)[0]->source.Get()->isPlaying());
    // A time given past the loop's end starts at its start.
    track->SetTrackAudioTime(chart(), 30.0, Context::Menu, true, 0, 12.0, 10.0, 1.0f);
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Menu), 10.0);
}

TEST_F(TrackMusic, StoppingAContextFreezesItsTimeAndIdlesItsContainers) {
    Play({0.0f}, {Entry(0, 15), Entry(15, 30)});
    const double seam = chart()->ClipSections()[static_cast<std::size_t>(MusicSections()[1])].startTrackTime;
    track->SetTrackAudioTime(chart(), seam - 4.0, Context::Game, true, 0, 0, 0, -1);
    track->SetTrackAudioTime(chart(), seam - 4.0, Context::Complete, true, 0, 0, 0, -1);
    RunScheduling(Context::Game, track->clock().SmoothedDspTime + 0.5);
    ASSERT_EQ(InUse(Context::Game).size(), 2u);
    const double time = track->GetCurrentTrackTime(0, Context::Game);
    track->StopAllClipsForContext(Context::Game);
    EXPECT_TRUE(InUse(Context::Game).empty());
    EXPECT_EQ(InUse(Context::Complete).size(), 1u);
    EXPECT_FALSE(track->IsPlayingTrackMusic());
    EXPECT_EQ(track->Values(Context::Game).confirmDSPOnContainerId, -1);
    Frame(20);
    EXPECT_DOUBLE_EQ(track->GetCurrentTrackTime(0, Context::Game), time);
    // Idle containers are reused before new ones are made.
    EXPECT_EQ(track->music().unusedAudioMusicContainers.size(), 2u);
    track->SetTrackAudioTime(chart(), 1.0, Context::Game, true, 0, 0, 0, -1);
    EXPECT_EQ(track->music().unusedAudioMusicContainers.size(), 1u);
    EXPECT_EQ(track->music().inUseAudioMusicContainers.size() + track->music().unusedAudioMusicContainers.size(), 3u);
}

// What the music asks of the conductor: its debug pause holds every section,
// and a start keeps note particles off for the next ten frames.
TEST_F(TrackMusic, TheDebugPauseHoldsTheMusicAndAStartKeepsNoteParticlesOffForTenFrames) {
    Play({0.0f});
    Track::DisableParticlesUntilFrame = -10;
    track->SetTrackAudioTime(chart(), 1.0, Context::Game, true, 0, 0, 0, -1);
    EXPECT_EQ(Track::DisableParticlesUntilFrame, Time::frameCount() + 10);
    RunScheduling(Context::Game, track->clock().SmoothedDspTime + 0.05);
    ASSERT_TRUE(track->Values(Context::Game).hasConfirmedDspPlayingTime);
    ASSERT_EQ(InUse(Context::Game).size(), 1u);

    track->debugState.musicPaused = true;
    track->ScheduleClips(chart(), Context::Game, 1.0f);
    EXPECT_TRUE(InUse(Context::Game).empty());
    track->debugState.musicPaused = false;
    track->ScheduleClips(chart(), Context::Game, 1.0f);
    EXPECT_EQ(InUse(Context::Game).size(), 1u);
}

TEST_F(TrackMusic, AnOutputChangeRestartsTheMusicWhereItWas) {
    Play({0.0f});
    track->SetTrackAudioTime(chart(), 5.0, Context::Game, true, 0, 0, 0, -1);
    Frame(50);
    track->currentAudioTrackTime = static_cast<float>(track->GetCurrentTrackTime(0, Context::Game));
    const double before = track->GetCurrentTrackTime(0, Context::Game);
    engine::AudioConfiguration config = engine::AudioSettings::GetConfiguration();
    ASSERT_TRUE(engine::AudioSettings::Reset(config).Ok());
    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), before, 0.001);
    ASSERT_EQ(InUse(Context::Game).size(), 1u);
    EXPECT_TRUE(InUse(Context::Game)[0]->source.Get()->isPlaying());
    EXPECT_NEAR(InUse(Context::Game)[0]->source.Get()->timeSamples(), before * kRate, 0.002 * kRate);
}

} // namespace
} // namespace vurn
