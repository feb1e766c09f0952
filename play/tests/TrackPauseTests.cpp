// Tests of pausing: calibration plays, the unpause rewind and focus loss.
#include <gtest/gtest.h>

#include "chart/PlayableTrackData.h"
#include "core/settings/EditorSettings.h"
#include "engine/application/Application.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "play/ITrackStrip.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

using S = Track::TrackGameState;

// Takes a running play through pausing, resuming, reviving and ending, and checks which game
// states the conductor requests and where the music starts again. Count adds up requests over a
// whole test, while track->active holds the present states and is overwritten by hand where a test
// needs a fresh running play. restartTrackContinueTimeOverride carries the time shown during a
// roll back and is -1 when none is running; Tick moves such a roll back forward.
class TrackPauseTest : public TrackRulesTest {};

// No Tick is needed here: UnPauseGame passes through UnpausingTrack and reaches PlayingTrack
// within the same call, so the override is already -1 and the music starts at 15, the paused time.
TEST_F(TrackPauseTest, ACalibrationPlayResumesAtOnceWhereItWasPaused) {
    setup.setupParameters.playType = PlayType::Calibrate;
    PlayState& p = PlayCharts({Chart({MakeNote(10), MakeNote(20)}, TrackData::DifficultyType::Calibrate,
                                     TrackType::Calibration)});
    p.SetGameplayTime(15);
    track->currentAudioTrackTime = 15;

    track->PauseGame();
    ASSERT_TRUE(track->active.count(S::PausedTrack));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    track->UnPauseGame(true);
    EXPECT_EQ(Count(S::UnpausingTrack), 1);
    EXPECT_TRUE(track->active.count(S::PlayingTrack));
    EXPECT_EQ(track->restartTrackContinueTimeOverride, -1);
    EXPECT_FLOAT_EQ(p.currentGameplayTime(), 15);
    EXPECT_NEAR(track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime, 15, 1e-4);
    // Resuming twice does nothing: the play is no longer paused.
    track->UnPauseGame(true);
    EXPECT_EQ(Count(S::UnpausingTrack), 1);
}

// The pause comes 0.5 s into the second song, so there is only half a second to roll back before
// the checkpoint's start limits it. Failing is allowed before the pause, blocked while the roll
// back runs and allowed again after it.
TEST_F(TrackPauseTest, TheUnpauseRewindStopsAtTheCheckpointsStartAndNoteFailureWaitsForIt) {
    PlayState& p = PlaySongs({{10, 20}, {10, 20}, {10, 20}});
    const float begin = PlayableTrackCheckpoints::GetCheckpointBeginTime(chart()->TrackDataSections(), 1);
    // The time is moved into the second song by hand, so the checkpoint index has to be moved with
    // it; begin is the start of this same section 1.
    p.currentCheckpoint = 1;
    p.SetGameplayTime(begin + 0.5f);
    track->currentAudioTrackTime = begin + 0.5f;
    EXPECT_TRUE(track->GetAllowFailureForPlayState(p));

    track->PauseGame();
    track->UnPauseGame(true);
    ASSERT_TRUE(track->active.count(S::UnpausingTrack));
    EXPECT_NEAR(track->restartTrackContinueTimeOverride, begin + 0.5, 1e-4);
    Tick(1, 0.5);
    // Half-way through the roll back, never before the checkpoint's start.
    EXPECT_GE(track->restartTrackContinueTimeOverride, begin);
    EXPECT_LT(track->restartTrackContinueTimeOverride, begin + 0.5);
    EXPECT_FALSE(track->GetAllowFailureForPlayState(p));
    // Both ticks add up to 1.1 s, by which the roll back is over. The music then starts from
    // begin, not from the paused time of begin + 0.5.
    Tick(1, 0.6);
    EXPECT_EQ(track->restartTrackContinueTimeOverride, -1);
    EXPECT_TRUE(track->active.count(S::PlayingTrack));
    EXPECT_NEAR(track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime, begin, 1e-4);
    EXPECT_TRUE(track->GetAllowFailureForPlayState(p));
}

// Losing the focus requests nothing; the pause is requested when it returns, and a second return
// while already paused adds none. The counts run on through the test, so an expected 1 or 2
// includes the earlier parts.
TEST_F(TrackPauseTest, LosingTheFocusOrGoingToTheBackgroundPausesOnceOnReturning) {
    PlaySongs({{10}});
    track->HandleApplicationFocus(false);
    EXPECT_EQ(Count(S::PausedTrack), 0);
    track->HandleApplicationFocus(true);
    track->HandleApplicationFocus(true);
    EXPECT_EQ(Count(S::PausedTrack), 1);

    // Without the setting focus changes do nothing.
    track->active = {S::PlayRunning, S::PlayingTrack};
    struct NoFocusPause : EditorSettings {
        bool PauseGameOnFocusLost() override { return false; }
    };
    auto settings = std::make_shared<NoFocusPause>();
    engine::ProcessInstance<IEditorSettings>::Install(settings);
    track->HandleApplicationFocus(false);
    track->HandleApplicationFocus(true);
    // The replacement settings must go before the background checks below, which would otherwise
    // run with pausing on focus loss switched off.
    engine::ProcessInstance<IEditorSettings>::Clear();
    EXPECT_EQ(Count(S::PausedTrack), 1);

    // Sent to the background and back: one pause, unless the application runs on there.
    track->active = {S::PlayRunning, S::PlayingTrack};
    track->HandleApplicationPause(true);
    track->HandleApplicationPause(false);
    EXPECT_EQ(Count(S::PausedTrack), 2);
    track->active = {S::PlayRunning, S::PlayingTrack};
    engine::Application::SetRunInBackground(true);
    track->HandleApplicationPause(true);
    track->HandleApplicationPause(false);
    // Set back to false because this is an application-wide setting that would otherwise carry
    // over into later tests.
    engine::Application::SetRunInBackground(false);
    EXPECT_EQ(Count(S::PausedTrack), 2);
}

// Reviving at 25 restarts the music at 25 - 3.5 = 21.5. Health leaves 0 for 1 at once, then climbs
// to the table's 120 while the shown time slides from 25 back to 21.5.
TEST_F(TrackPauseTest, ARevivalGoesBackThreeAndAHalfSecondsAndRaisesHealthFromOne) {
    struct SlowBar : ITrackStrip {
        float HealthBarUpTime() override { return 0.5f; }
    };
    struct RevivalTable : ITrackTour {
        std::optional<int> MaxRevivalHpByLevel(int) override { return 120; }
    };
    seams.Install<ITrackStrip, SlowBar>();
    seams.Install<ITrackTour, RevivalTable>();
    PlayState& p = PlaySongs({{10, 20, 30}});
    p.currentTrackTime = 25;
    p.SetGameplayTime(25);
    p.RecordFailure(1);
    p.health(0);
    track->currentAudioTrackTime = 25;
    // Starting from 25 makes the later 21.5 prove that ContinueConfirm itself moved the music's
    // start.
    track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime = 25;
    track->active = {S::PlayRunning, S::ContinueMenu};

    track->ContinueConfirm(false);
    EXPECT_TRUE(track->active.count(S::ReviveState));
    EXPECT_EQ(p.health(), 1);
    EXPECT_EQ(p.usedContinueOnCheckpoint, p.currentCheckpoint);
    // The limit of 20.05 covers the note at 20 but not the one at 30, hence the two clear types
    // that follow.
    EXPECT_FLOAT_EQ(p.invalidUntilTime, 20.05f);
    EXPECT_TRUE(p.noteStates()[1].IsInvalidated());
    EXPECT_EQ(p.noteStates()[2].clearType, NoteClearType::Pending);
    EXPECT_NEAR(track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime, 21.5, 1e-9);
    // The music's start has already moved, but the displayed time still begins at the point of
    // failure and has yet to roll back.
    EXPECT_NEAR(track->restartTrackContinueTimeOverride, 25, 1e-4);

    Tick(1, 0.5);  // the delay
    EXPECT_EQ(p.health(), 1);
    Tick(1, 0.5);
    EXPECT_GT(p.health(), 1);
    EXPECT_LT(p.health(), 120);
    EXPECT_LT(track->restartTrackContinueTimeOverride, 25);
    EXPECT_GT(track->restartTrackContinueTimeOverride, 21.5);
    // After 1.6 s in all, health and roll back have both finished and play is running again.
    Tick(1, 0.6);
    EXPECT_EQ(p.health(), 120);
    EXPECT_EQ(track->restartTrackContinueTimeOverride, -1);
    EXPECT_TRUE(track->active.count(S::PlayingTrack));
    EXPECT_NEAR(track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime, 21.5, 1e-4);
    // A tween left running could go on changing the health after play has resumed.
    EXPECT_EQ(engine::Tween::RunningCount(), 0);
}

// Each check changes one condition and keeps the others, so the order matters. The flag passed as
// true forces the failure even though a continue could be offered.
TEST_F(TrackPauseTest, AContinueIsOfferedOnlyWithLossesLeftAndARevivalOrAnAdvert) {
    PlayState& p = PlaySongs({{10}});
    struct Tour : ITrackTour {
        int loseCount = 1, revival = 1;
        bool advert = false;
        int TourValue(const std::string& name) override { return name == "LoseCount" ? loseCount : revival; }
        bool NetWorkAndAdIsReady() override { return advert; }
    };
    // The fake is returned by reference, so the references below change what it answers between
    // calls.
    Tour& tour = seams.Install<ITrackTour, Tour>();
    int& loseCount = tour.loseCount;
    int& revival = tour.revival;
    bool& advert = tour.advert;
    EXPECT_FALSE(track->ShouldFailAtOnce(p, false));
    EXPECT_TRUE(track->ShouldFailAtOnce(p, true));
    revival = 0;
    EXPECT_TRUE(track->ShouldFailAtOnce(p, false));
    // An advert stands in for the missing revival, but not for missing losses: with loseCount at 0
    // the play fails even though the advert is ready.
    advert = true;
    EXPECT_FALSE(track->ShouldFailAtOnce(p, false));
    loseCount = 0;
    EXPECT_TRUE(track->ShouldFailAtOnce(p, false));
    // One continue per checkpoint.
    loseCount = 1;
    // Losses and the advert are available again at this point, so only the used checkpoint can
    // cause the failure.
    p.usedContinueOnCheckpoint = p.currentCheckpoint;
    EXPECT_TRUE(track->ShouldFailAtOnce(p, false));
}

TEST_F(TrackPauseTest, CompletionAndFailureRequestTheirStates) {
    PlaySongs({{10}}, true);
    // Going home from a tour play fails it; refusing a continue runs on into the failure.
    track->HomePressed();
    EXPECT_EQ(Count(S::Failed), 1);
    track->ContinueRefuse();
    // The request before the last is PlayingTrack, so play resumes on the way to the second
    // failure instead of failing straight from the menu.
    EXPECT_EQ(track->requested[track->requested.size() - 2], S::PlayingTrack);
    EXPECT_EQ(Count(S::Failed), 2);
    track->CompleteSong();
    EXPECT_TRUE(track->FirstPlayState()->completed);
    EXPECT_TRUE(track->active.count(S::SongCompleted));
    track->FailSong();
    EXPECT_TRUE(track->active.count(S::Failed));
    // No game music plays any more: the failure has run its course.
    EXPECT_TRUE(track->IsFailComplete());
}

} // namespace
} // namespace vurn::testing
