// Tests of the music's effects: health losses, ducking on misses, stopping and results music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackData.h"
#include "engine/audio/AudioSource.h"
#include "play/PlayState.h"
#include "play/SoundEffectPlayer.h"
#include "play/Track.h"
#include "play/tests/TrackMusicTestSupport.h"

namespace vurn {
namespace {

using Context = Track::MusicContext;
using State = Track::TrackGameState;

class TrackMusicEffects : public testing::TrackMusicTest {
protected:
    void SetUp() override {
        TrackMusicTest::SetUp();
        Play({0.0f});
        track->active = {State::PlayRunning};
        track->SetTrackAudioTime(chart(), 5.0, Context::Game, true, 0, 0, 0, -1);
    }
    Track::AudioMusicContainer* GameContainer() const {
        for (const auto& c : track->InUseMusicContainers())
            if (c->musicContext == Context::Game) return c.get();
        return nullptr;
    }
    // One frame of play: the clock, the play state's time, the game music.
    void PlayFrame() {
        Frame(1);
        track->previousAudioTrackTime = track->currentAudioTrackTime;
        track->currentAudioTrackTime = static_cast<float>(track->GetCurrentTrackTime(0, Context::Game));
        track->FirstPlayState()->currentTrackTime = track->currentAudioTrackTime;
        track->UpdateGameplayMusicPlayback();
    }
    void PlayFor(double seconds) {
        const double until = track->clock().SmoothedDspTime + seconds;
        while (track->clock().SmoothedDspTime < until - 1e-9) PlayFrame();
    }
};

// A loss to 99 or less muffles the music: held 1 s after the note's time, then faded out over 2 s.
TEST_F(TrackMusicEffects, OnlyAHealthLossTo99OrLessStartsTheLowHealthEffect) {
    for (const int toHealth : {100, 99}) {
        SCOPED_TRACE(toHealth);
        PlayState& state = *track->FirstPlayState();
        state.lowHealthTimer = 0;
        const float noteTime = static_cast<float>(track->GetCurrentTrackTime(0, Context::Game));
        state.RecordHealthChange(PlayState::HealthChange{150, toHealth, 0.0f, noteTime});
        PlayFor(0.3);
        engine::AudioLowPassFilter* lowPass = GameContainer()->lowPassFilter.Get();
        if (toHealth == 100) {
            EXPECT_EQ(state.lowHealthTimer, 0.0f);
            EXPECT_NEAR(lowPass->cutoffFrequency(), 22000.0f, 1.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(state.lowHealthTimer, 1.0f);
        // The cut-off glides down towards the low-health cut-off, at most 4.34 decades a second.
        EXPECT_LT(lowPass->cutoffFrequency(), 22000.0f * std::pow(10.0f, -4.3f * 0.2f));
        PlayFor(0.5);
        EXPECT_NEAR(lowPass->cutoffFrequency(), 1000.0f, 1.0f);
        PlayFor(0.25);  // 1.05 s after the note: the hold is over
        EXPECT_LT(state.lowHealthTimer, 1.0f);
        PlayFor(1.0);
        EXPECT_GT(state.lowHealthTimer, 0.0f);
        PlayFor(1.1);
        EXPECT_EQ(state.lowHealthTimer, 0.0f);
        // Settled low, the cut-off glides back up once its target does.
        PlayFor(1.0);
        EXPECT_NEAR(lowPass->cutoffFrequency(), 22000.0f, 1.0f);
    }
}

TEST_F(TrackMusicEffects, AMissDucksTheMusicAlongTheEffectCurve) {
    PlayFor(0.1);
    EXPECT_FLOAT_EQ(GameContainer()->source.Get()->volume(), 1.0f);
    track->FirstPlayState()->madeErrorAtTime = static_cast<float>(track->GetCurrentTrackTime(0, Context::Game));
    PlayFor(0.25);
    // Half the effect's length: the curve is 0.75 there, so the volume is 0.3 + 0.7 x 0.75.
    const float u = static_cast<float>((track->GetCurrentTrackTime(0, Context::Game) -
                                        track->FirstPlayState()->madeErrorAtTime) / 0.5);
    EXPECT_NEAR(GameContainer()->source.Get()->volume(), 0.3f + 0.7f * track->music().musicEffectCurve.Evaluate(u), 1e-4);
    EXPECT_NEAR(track->music().musicEffectCurve.Evaluate(0.5f), 0.75f, 1e-6);
    PlayFor(0.3);
    EXPECT_FLOAT_EQ(GameContainer()->source.Get()->volume(), 1.0f);
}

TEST_F(TrackMusicEffects, TheGameMusicStopsWhenNoPlayRuns) {
    PlayFor(0.1);
    ASSERT_NE(GameContainer(), nullptr);
    track->active.clear();
    PlayFrame();
    EXPECT_EQ(GameContainer(), nullptr);
    EXPECT_FALSE(track->IsPlayingTrackMusic());
}

TEST_F(TrackMusicEffects, ResultsMusicHoldsWhileShownThenFadesAndTheCrackleFollowsAtOnePerSecond) {
    InstallSoundEffects({"recordCrackle"});
    PlayFor(1.0);
    track->active = {State::LevelComplete};
    track->PlayTrackCompletedAudio();
    ASSERT_NE(track->completeState, nullptr);
    // It plays the chart's music but holds no note records of its own.
    EXPECT_EQ(track->completeState->trackData(), track->FirstPlayState()->trackData());
    EXPECT_TRUE(track->completeState->noteStates().empty());
    ASSERT_NE(track->music().audioSourceRecordCrackle, nullptr);
    EXPECT_TRUE(track->IsPlayingMusicForContext(Context::Complete));
    track->StopAllClipsForContext(Context::Game);

    auto complete = [this]() -> engine::AudioSource* {
        for (const auto& c : track->InUseMusicContainers())
            if (c->musicContext == Context::Complete) return c->source.Get();
        return nullptr;
    };
    float crackle = track->music().audioSourceRecordCrackle->volume();
    float largestStep = 0;
    auto frame = [&] {
        Frame(1);
        track->UpdateCompletedMusicPlayback();
        if (!track->music().audioSourceRecordCrackle) return;
        largestStep = std::max(largestStep, std::fabs(track->music().audioSourceRecordCrackle->volume() - crackle));
        crackle = track->music().audioSourceRecordCrackle->volume();
    };
    for (int i = 0; i < 150; ++i) {
        frame();
        ASSERT_NE(complete(), nullptr);
        EXPECT_FLOAT_EQ(complete()->volume(), 1.0f);
    }
    EXPECT_FLOAT_EQ(crackle, 1.0f);
    // A low-pass and high-pass at the results' cut-offs muffle it.
    EXPECT_GE(track->music().songCompleteLowPassCutoff, 1000.0f);

    track->active.clear();
    const double left = track->clock().SmoothedDspTime;
    while (track->clock().SmoothedDspTime < left + 0.25 - 1e-9) frame();
    ASSERT_NE(complete(), nullptr);
    EXPECT_NEAR(complete()->volume(), 0.5f, 0.03f);
    while (track->clock().SmoothedDspTime < left + 0.5 + 0.02) frame();
    EXPECT_EQ(complete(), nullptr);
    EXPECT_FALSE(track->IsPlayingMusicForContext(Context::Complete));
    EXPECT_EQ(track->completeState, nullptr);
    engine::AudioSource* crackleSource = track->music().audioSourceRecordCrackle;
    ASSERT_NE(crackleSource, nullptr);  // still fading
    while (track->music().audioSourceRecordCrackle && track->clock().SmoothedDspTime < left + 3) frame();
    EXPECT_EQ(track->music().audioSourceRecordCrackle, nullptr);
    EXPECT_GT(track->clock().SmoothedDspTime, left + 0.9);  // from 1 at 1 per second at most
    EXPECT_LE(largestStep, 0.01f + 1e-5f);
    const auto& looping = SoundEffectPlayer::Instance()->CurrentlyLoopingAudioSources();
    EXPECT_EQ(std::count(looping.begin(), looping.end(), crackleSource), 0);
}

TEST_F(TrackMusicEffects, AChangeOfPitchKeepsTheTrackTimeAndRetimesTheMusic) {
    PlayFor(0.5);
    const double before = track->GetCurrentTrackTime(0, Context::Game);
    track->ChangePitch(1.5004);
    EXPECT_DOUBLE_EQ(track->basePitch(), 1.5);
    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), before, 1e-9);
    ASSERT_NE(GameContainer(), nullptr);
    EXPECT_FLOAT_EQ(GameContainer()->source.Get()->pitch(), 1.5f);
    PlayFor(1.0);
    EXPECT_NEAR(track->GetCurrentTrackTime(0, Context::Game), before + 1.5, 0.011);
}

} // namespace
} // namespace vurn

namespace vurn {
namespace {

class TrackPreviewMusic : public testing::TrackMusicTest {
protected:
    // One menu frame of `buffers` buffers.
    void MenuFrame(int buffers = 1) {
        Frame(buffers);
        track->UpdateTrackPreviewMusicPlayback();
        track->UpdatePreviewMusicPlayback();
    }
};

TEST_F(TrackPreviewMusic, APreviewLoopsItsBarsFadingInOnceHeardAndOutBeforeTheNext) {
    Play({0.0f});
    std::shared_ptr<testing::FakeChartHandle> first = handle;
    const float lo = first->chart->GetTimeForBar(4.0f), hi = first->chart->GetTimeForBar(12.0f);
    track->WantedPreviewHandle = first;
    MenuFrame();
    ASSERT_EQ(track->ActivePreviewHandle, first);
    ASSERT_NE(track->currentPreviewPlayState, nullptr);
    EXPECT_DOUBLE_EQ(track->Values(Track::MusicContext::Menu).startedPlayingFromTrackTime, lo);
    EXPECT_DOUBLE_EQ(track->Values(Track::MusicContext::Menu).loopEndTime, hi);
    // Heard from the next frame on, then up at 4 per second.
    MenuFrame();
    EXPECT_TRUE(track->Values(Track::MusicContext::Menu).hasConfirmedDspPlayingTime);
    for (int i = 0; i < 30; ++i) MenuFrame();
    EXPECT_FLOAT_EQ(track->currentPreviewTrackVolume, 1.0f);
    EXPECT_GT(track->currentPreviewTrackAlpha, 0.9f);
    // Setting the same handle again changes nothing.
    track->WantedPreviewHandle = first;
    MenuFrame();
    EXPECT_EQ(track->ActivePreviewHandle, first);

    // Another chart: the old one fades out within 0.25 s, then the new one starts.
    Play({0.0f});
    track->WantedPreviewHandle = handle;
    for (int i = 0; i < 24; ++i) {
        MenuFrame();
        EXPECT_EQ(track->ActivePreviewHandle, first);
    }
    MenuFrame();
    MenuFrame();
    EXPECT_EQ(track->ActivePreviewHandle, handle);
    EXPECT_TRUE(track->IsPlayingMusicForContext(Track::MusicContext::Menu));
}

} // namespace
} // namespace vurn
