// A whole standard play through the conductor's frame that fails, is revived
// once and completes. Judging is a stand-in: the player hits every note up to
// 30 s and then stops (as a recording that ends there), so every later note is
// missed. The play command's tests tell the same story through real judging
// and recorded input (app/tests/PlayRevivalTests.cpp); this one checks the
// conductor's own steps of it (the music, the rewind, the revival health).
#include <gtest/gtest.h>

#include "chart/PlayableTrackData.h"
#include "engine/scene/Engine.h"
#include "play/GameplayVariables.h"
#include "play/ScoreState.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackConductorTestSupport.h"

namespace vurn {
namespace {

using State = Track::TrackGameState;
using testing::MakeNote;

class TrackRevivalPlay : public testing::TrackConductorTest {
protected:
    // One loss allowed, a revival offered, revival health 120.
    struct RevivingTour : ITrackTour {
        int TourValue(const std::string& name) override { return name == "LoseCount" || name == "Revival"; }
        std::optional<int> MaxRevivalHpByLevel(int) override { return 120; }
    };

    static constexpr float InputEndsAt = 30.0f;

    void SetUp() override {
        TrackConductorTest::SetUp();
        engine::GameObject* owner = engine::GameObject::CreateDetached("Gameplay Variables");
        variables = owner->AddComponent<GameplayVariables>();
        variables->pointsPerNormalNote = 100;
        variables->healthLossPerNormalNote = {100};
        GameplayVariables::SetInstanceForTests(variables);
        seams.Install<ITrackTour, RevivingTour>();
        gameplay.rule = [this](PlayState& p) { Judge(p); };
    }
    void TearDown() override {
        GameplayVariables::SetInstanceForTests(nullptr);
        TrackConductorTest::TearDown();
    }

    void Judge(PlayState& p) {
        const PlayableTrackData* chart = p.trackData();
        const float t = p.currentTrackTime;
        p.currentGameplayTime(t);
        p.maxReachedGameplayTime = std::max(p.maxReachedGameplayTime, t);
        for (int i = p.doneWithAllNotesBefore; i < chart->NoteCount(); ++i) {
            const Note note = chart->GetNote(i);
            if (note.time > t) break;
            NoteState& state = *p.EditNoteState(i);
            if (!state.IsDoneWith()) {
                if (note.time <= InputEndsAt || p.thisFrame.alwaysPassNotes) {
                    state.clearType = NoteClearType::Cleared;
                    p.AddScore(100, 1, NoteTimingAccuracy::Perfect, i);
                    ++hits;
                } else {
                    state.clearType = NoteClearType::Failed;
                    p.RecordFailure(i);
                    p.madeErrorOnNotes.push_back(i);
                    p.thisFrame.madeError = true;
                }
            }
            p.FinishedWithNote(i);
        }
    }

    // One frame of 20 ms: the audio, the conductor, then the tweens.
    void Frame20() {
        Step(2);
        engine::Engine::StepFrame(0.02);
        PlayState& p = *track->playStates.front();
        ASSERT_GE(p.health(), 0);
        ASSERT_LE(p.health(), p.MaxHealth());
        // The score is its log's total and never falls; only hits add to it.
        const auto& log = p.scoresAdded();
        ASSERT_EQ(p.totalScore(), log.empty() ? 0 : log.back().total);
        ASSERT_GE(p.totalScore(), scoreWas);
        if (p.totalScore() > scoreWas) {
            ASSERT_GT(hits, hitsWas);
        }
        scoreWas = p.totalScore();
        hitsWas = hits;
    }
    template <class Done>
    void RunUntil(Done done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame20();
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(done());
    }

    int Count(State state) const {
        return static_cast<int>(std::count(track->requested.begin(), track->requested.end(), state));
    }

    GameplayVariables* variables = nullptr;
    int hits = 0;
    int hitsWas = 0;
    int scoreWas = 0;
};

TEST_F(TrackRevivalPlay, AStandardPlayFailsIsRevivedOnceAndCompletes) {
    std::vector<Note> song;
    for (float time = 1.0f; time <= 34.0f; time += 0.5f) song.push_back(MakeNote(time));
    HoldSong(song);
    track->active = {State::PlayRunning, State::PlayingTrack};
    track->PlayTrack();
    track->TrackStartedPlaying();
    PlayState& p = *track->playStates.front();

    RunUntil([&] { return track->active.count(State::ContinueMenu) > 0 || track->active.count(State::Failed) > 0; });
    ASSERT_TRUE(track->active.count(State::ContinueMenu));
    EXPECT_EQ(p.health(), 0);
    EXPECT_GT(track->currentAudioTrackTime, InputEndsAt);
    const int lastFailed = p.score()->lastFailedNote;
    ASSERT_GE(lastFailed, 0);
    // The continue menu lies outside the running play: its music stops.
    track->active.erase(State::PlayRunning);
    for (int i = 0; i < 5; ++i) Frame20();
    const double stoppedAt = track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime;
    EXPECT_GT(stoppedAt, InputEndsAt);

    track->ContinueConfirm(false);
    ASSERT_TRUE(track->active.count(State::ReviveState));
    EXPECT_EQ(p.health(), 1);
    int healthWas = 1;
    RunUntil([&] {
        EXPECT_GE(p.health(), healthWas);
        healthWas = p.health();
        return track->active.count(State::PlayingTrack) > 0;
    });
    EXPECT_EQ(p.health(), 120);
    EXPECT_NEAR(track->Values(Track::MusicContext::Game).startedPlayingFromTrackTime, stoppedAt - 3.5, 1e-3);
    EXPECT_TRUE(p.noteStates()[static_cast<std::size_t>(lastFailed)].IsDoneWith());

    RunUntil([&] { return track->active.count(State::SongCompleted) > 0 || track->active.count(State::Failed) > 0; });
    EXPECT_TRUE(track->active.count(State::SongCompleted));
    EXPECT_TRUE(p.completed);
    EXPECT_GE(p.health(), 1);
    EXPECT_EQ(p.usedContinueOnCheckpoint, 0);
    EXPECT_EQ(Count(State::ContinueMenu), 1);
    EXPECT_EQ(Count(State::Failed), 0);
    // Every note up to the end of the input was hit; each later one was missed or taken away.
    int cleared = 0;
    for (const NoteState& state : p.noteStates()) {
        EXPECT_TRUE(state.IsDoneWith());
        cleared += state.clearType == NoteClearType::Cleared;
    }
    EXPECT_EQ(cleared, hits);
    EXPECT_EQ(hits, 59);
}

} // namespace
} // namespace vurn
