// The conductor's set-up and life cycle of a play.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "core/debug/DebugOptions.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackConductorTestSupport.h"

namespace vurn {
namespace {

using State = Track::TrackGameState;
using testing::MakeNote;

// Adds player settings held by a memory provider to the conductor's fixture, so the latency tests
// can write settings without a real store.
class TrackLifeCycle : public testing::TrackConductorTest {
protected:
    void SetUp() override {
        TrackConductorTest::SetUp();
        // The provider list must be filled before CreateInstance, which needs it to build the
        // services. It is static, so TearDown clears it again.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        settings = PlayerSettingsData::Instance();
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override {
        // The flag is static, and a failed ASSERT leaves the test body early, so it is reset here
        // rather than at the end of the test.
        DebugOptions::EnableSplitScreenMultiplayer = false;
        TrackConductorTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // Starts inactive, so a marker found active later must have been switched on by the track.
    engine::GameObject* Marker(const char* name) {
        engine::GameObject* object = engine::GameObject::CreateDetached(name);
        object->SetActive(false);
        return object;
    }

    PlayerSettingsData* settings = nullptr;
};

TEST_F(TrackLifeCycle, SplitScreenMakesOneOrTwoPlayersAndThePlayHoldsTimeUntilItsMusicStarts) {
    // Both passes use the same track, so the second also shows that StopTrack leaves it ready for
    // another play with a different number of players.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        DebugOptions::EnableSplitScreenMultiplayer = split;
        HoldSong({MakeNote(4.0f, 1)});
        track->PlayTrack();
        ASSERT_EQ(track->playStates.size(), split ? 2u : 1u);
        for (std::size_t i = 0; i < track->playStates.size(); ++i) {
            EXPECT_EQ(track->playStates[i]->playerId, static_cast<int>(i));
            // Two players share one chart; the same pointer is expected for both.
            EXPECT_EQ(track->playStates[i]->trackData(), track->FirstChart());
        }
        // Loaded but not started: the time scale holds at 0.
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(track->debugState.musicPaused);
        // Ends the hold: the time scale goes from 0 back to 1 and the game's music counts as
        // playing.
        track->TrackStartedPlaying();
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
        track->StopTrack();
        EXPECT_FALSE(track->HasPlayHandle());
        EXPECT_FALSE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
    }
}

TEST_F(TrackLifeCycle, ASecondStartIsANoOpAndTheStartReRunsAtTheHighestCheckpoint) {
    Hold({Chart({MakeNote(4.0f, 1)}), Chart({MakeNote(4.0f, 1)}), Chart({MakeNote(4.0f, 1)})});
    track->PlayTrack();
    // Checkpoints count from 0, so checkpoint 2 needs three sections. The test stops here if the
    // three charts did not give them.
    ASSERT_EQ(track->FirstChart()->CheckpointSections().size(), 3u);
    engine::GameObject* entering1 = Marker("entering 1");
    engine::GameObject* entering2 = Marker("entering 2");
    engine::GameObject* explainer = Marker("explainer");
    engine::GameObject* countdown = Marker("countdown");
    track->enteringCheckpoint1Animation = entering1;
    track->enteringCheckpoint2Animation = entering2;
    track->explainBonusSectionAnimation = explainer;
    track->countdownAnimation = countdown;

    // A play resumed at checkpoint 2 of 3 shows no entry animation and no explainer.
    track->SetupPlayStatesForCheckpoint(2, false);
    int started = 0;
    // The subscription ends with this scope, so the callback cannot outlive the counter it refers
    // to.
    auto subscription = Track::OnStartedPlayingTrack().SubscribeScoped(
        [&](const PlayableTrackData*, const std::vector<PlayState*>&) { ++started; });
    track->TrackStartedPlaying();
    PlayState& first = *track->playStates.front();
    EXPECT_EQ(first.currentCheckpoint, 2);
    const float start = track->FirstChart()->TrackDataSections()[2].startTime;
    // A start of 0 would look the same as a play from the beginning and make the next check prove
    // nothing.
    EXPECT_GT(start, 0.0f);
    EXPECT_FLOAT_EQ(first.startTrackTime, start);
    EXPECT_FALSE(entering1->activeSelf());
    EXPECT_FALSE(entering2->activeSelf());
    EXPECT_FALSE(explainer->activeSelf());
    // The countdown shows on a resumed play too, unlike the other three.
    EXPECT_TRUE(countdown->activeSelf());

    // A second start sets nothing up again.
    first.startTrackTime = -5.0f;
    // The -5 is a mark no set-up would leave: a repeated start would put the section's start time
    // back. The event count staying at 1 shows that listeners are not told twice either.
    track->TrackStartedPlaying();
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(first.startTrackTime, -5.0f);

    // From the start every entry animation shows.
    track->StopTrack();
    // StopTrack let go of the charts, so they are held again. The markers are still inactive from
    // the resumed play, so the checks below see this start switch them on.
    Hold({Chart({MakeNote(4.0f, 1)}), Chart({MakeNote(4.0f, 1)}), Chart({MakeNote(4.0f, 1)})});
    track->PlayTrack();
    track->TrackStartedPlaying();
    EXPECT_TRUE(entering1->activeSelf());
    EXPECT_TRUE(entering2->activeSelf());
    EXPECT_TRUE(explainer->activeSelf());
}

TEST_F(TrackLifeCycle, CalibrationSetsItsLatencyBeforeTheMusicAndRestoresItWhenLeftWithoutInputs) {
    // With no inputs there is no measurement and the old latency comes back; with 3 the measured
    // one stays.
    for (const int inputs : {0, 3}) {
        SCOPED_TRACE(inputs);
        settings->AudioLatencyFloat(0.04f);
        HoldSong({MakeNote(4.0f, 1)}, TrackType::Calibration);
        track->PlayTrack();
        // The latency is already 0.1 after PlayTrack, before the start is reported, and the
        // player's 0.04 is kept aside for a later restore.
        EXPECT_NEAR(settings->AudioLatencyFloat(), 0.1f, 1e-6f);
        EXPECT_NEAR(track->LatencyBeforeCalibration(), 0.04f, 1e-6f);
        EXPECT_FALSE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
        track->TrackStartedPlaying();
        // The measurement writes its own latency.
        track->playStates.front()->calibrationState.inputsCount = inputs;
        if (inputs > 0) settings->AudioLatencyFloat(0.07f);
        track->StopTrack();
        // For 0 inputs 0.1 goes back to 0.04. For 3 inputs the 0.07 written above must survive the
        // stop and not be replaced by the kept 0.04.
        EXPECT_NEAR(settings->AudioLatencyFloat(), inputs > 0 ? 0.07f : 0.04f, 1e-6f);
    }
}

TEST_F(TrackLifeCycle, PitchIsHeldInThousandthsAndProgressIsAwardedOnce) {
    track->basePitch(1.23456);
    // Rounded to the nearest thousandth: 1234.56 becomes 1235, while 0.9994 below goes down to
    // 999.
    EXPECT_EQ(track->clock().basePitchThousandths, 1235);
    EXPECT_DOUBLE_EQ(track->basePitch(), 1.235);
    track->basePitch(0.9994);
    EXPECT_DOUBLE_EQ(track->basePitch(), 0.999);

    struct Results : ITrackTour {
        int awarded = 0;
        void SetupSongCompleteMenu(PlayState&) override { ++awarded; }
    };
    // The reference points into the installed object, so it shows later calls without asking
    // again.
    const int& awarded = seams.Install<ITrackTour, Results>().awarded;
    HoldSong({MakeNote(4.0f, 1)});
    track->PlayTrack();
    track->TrackStartedPlaying();
    track->StopTrack();
    // The first stop ended the play, so this one finds nothing to award.
    track->StopTrack();
    EXPECT_EQ(awarded, 1);
    // The stop also puts the pitch back to 1 from the 0.999 set above.
    EXPECT_DOUBLE_EQ(track->basePitch(), 1.0);
}

TEST_F(TrackLifeCycle, TheStartStopsTheTopBarsBatteryPopOncePerPlay) {
    struct BatteryPop : ITrackTour {
        int cleared = 0;
        void ClearUseBatteryAnimation() override { ++cleared; }
    };
    const int& cleared = seams.Install<ITrackTour, BatteryPop>().cleared;
    HoldSong({MakeNote(4.0f, 1)});
    track->PlayTrack();
    EXPECT_EQ(cleared, 0) << "the pop runs while the play loads";
    track->TrackStartedPlaying();
    // A repeated start within the same play must not clear the animation a second time.
    track->TrackStartedPlaying();
    EXPECT_EQ(cleared, 1);
    track->StopTrack();
    HoldSong({MakeNote(4.0f, 1)});
    track->PlayTrack();
    track->TrackStartedPlaying();
    // The count goes up again because this is a new play: the guard against repeats lasts for one
    // play, not for the life of the track.
    EXPECT_EQ(cleared, 2);
}

TEST_F(TrackLifeCycle, DebugPauseFollowsTheTimeScale) {
    HoldSong({MakeNote(4.0f, 1)});
    track->PlayTrack();
    track->TrackStartedPlaying();
    // Resuming while running changes nothing.
    track->SetDebugPaused(false);
    EXPECT_FALSE(track->debugState.musicPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    track->SetDebugPaused(true);
    // Pausing stops both at once: the time scale drops to 0 and the game's music no longer counts
    // as playing.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
    // Already stopped: only marked.
    track->debugState.musicPaused = false;
    track->SetDebugPaused(true);
    EXPECT_TRUE(track->debugState.musicPaused);
}

} // namespace
} // namespace vurn
