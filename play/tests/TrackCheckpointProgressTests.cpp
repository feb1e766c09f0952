// Tests of checkpoint progress: shields, health hits and losses that take notes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "play/ITrackJudgingRules.h"
#include "play/ITrackParticles.h"
#include "play/ITrackRenderer.h"
#include "play/ITrackAnalytics.h"
#include "play/ITrackTour.h"
#include "play/tests/TrackRulesTestSupport.h"

namespace vurn::testing {
namespace {

// Drives HandleError and UpdateCheckpointProgress directly on plays built from short charts, and
// checks what becomes of health, notes, score and medals. A test builds a play, installs local
// fakes in `seams` that answer or record calls to the judging, renderer, particle and analytics
// layers, sets the times by hand, then calls the method and reads the PlayState. HandleError works
// on the notes listed in madeErrorOnNotes, so these are filled in before it runs.
// UpdateCheckpointProgress goes by maxReachedGameplayTime, so moving that field is what ends a
// section's notes or a checkpoint.
class TrackCheckpointTest : public TrackRulesTest {
protected:
    // Every note of the chart scored.
    static void ClearAll(PlayState& p) {
        // The null state after the last note ends the loop, so no note count is needed.
        for (int i = 0; NoteState* state = p.EditNoteState(i); ++i) state->clearType = NoteClearType::Cleared;
    }
};

// The shield takes the place of the health loss: the first miss clears hasShield and stamps the
// loss with the track time, and the second meets no shield.
TEST_F(TrackCheckpointTest, AMissWithTheShieldUpBreaksItInsteadOfCostingHealth) {
    PlayState& p = PlaySongs({{10, 10, 20}});
    struct ShieldCredit : ITrackJudgingRules {
        std::vector<int> credited;
        // Copies the list at the moment of the call, so the check below shows that the missed
        // notes were still listed when the credit was given.
        void AddScoreWhenShieldBreak(PlayState& s) override { credited = s.madeErrorOnNotes; }
    };
    const std::vector<int>& credited = seams.Install<ITrackJudgingRules, ShieldCredit>().credited;
    p.shieldIsEnabled = p.hasShield = true;
    p.madeErrorOnNotes = {0, 1};
    track->currentAudioTrackTime = 10.1f;
    const int full = p.health();

    track->HandleError(p, true);
    EXPECT_EQ(p.health(), full);
    EXPECT_TRUE(p.healthChanges().empty());
    EXPECT_FALSE(p.hasShield);
    EXPECT_TRUE(p.isInvincibleFromShieldLoss);
    EXPECT_FLOAT_EQ(p.lostShieldAtTime, 10.1f);
    EXPECT_EQ(credited, (std::vector<int>{0, 1}));

    // The next miss costs health.
    p.madeErrorOnNotes = {2};
    // The test leaves isInvincibleFromShieldLoss as the first call set it; this miss is still
    // expected to cost its 40.
    track->HandleError(p, true);
    EXPECT_EQ(p.health(), full - 40);
}

// The boundary belongs to the small hit: a loss of exactly MaxHealth() / 4 plays the small
// animation, one point more the large one.
TEST_F(TrackCheckpointTest, AQuarterOfMaximumHealthLostIsASmallHitAndMoreALargeOne) {
    for (const auto& [extra, animation] : std::vector<std::pair<int, std::string>>{
             {0, "TrackTakeHitSml"}, {1, "TrackTakeHitLrg"}}) {
        // A new play per case starts again at full health, so the second loss is not added to the
        // first.
        PlayState& p = PlaySongs({{10}});
        struct Loss : ITrackJudgingRules {
            int loss = 0;
            int GetHealthLossForNote(PlayState&, int) override { return loss; }
        };
        struct Damage : ITrackRenderer {
            std::string played;
            void TrackDamageAnimation(PlayState&, const char* name) override { played = name; }
        };
        const int loss = p.MaxHealth() / 4 + extra;
        // Install returns the fake itself, so the loss can be set after it is in place and still
        // be what GetHealthLossForNote answers.
        seams.Install<ITrackJudgingRules, Loss>().loss = loss;
        std::string& played = seams.Install<ITrackRenderer, Damage>().played;
        p.madeErrorOnNotes = {0};
        track->HandleError(p, true);
        EXPECT_EQ(played, animation) << loss;
        EXPECT_EQ(p.health(), p.MaxHealth() - loss);
        // Without failure allowed nothing is lost.
        played.clear();
        // The name was emptied just before, so an empty string afterwards means that no animation
        // was asked for.
        track->HandleError(p, false);
        EXPECT_EQ(p.health(), p.MaxHealth() - loss);
        EXPECT_TRUE(played.empty());
    }
}

// Losses close together add up: two of 40 at the same track time make 80, past the threshold of
// 60, while the first alone does nothing to the notes ahead.
TEST_F(TrackCheckpointTest, HeavyRecentLossesTakeAwayTheNotesAhead) {
    variables->invalidateRegionsOnFailedNote = true;
    // One entry per checkpoint; the play has one checkpoint, so the list needs a single value.
    variables->secondsToInvalidatePerCheckpoint = {2};
    PlayState& p = PlaySongs({{10, 10.5f, 11, 12, 14}});
    struct NoteParticles : ITrackParticles {
        std::vector<int> notes;
        void SpawnParticle(PlayState&, Particle, int note) override { notes.push_back(note); }
    };
    struct Aim : ITrackJudgingRules {
        int aimed = 0;
        void AidWithTargetingNextNote(PlayState&, bool) override { ++aimed; }
    };
    // References, not copies: the fakes are filled only later, during HandleError.
    const std::vector<int>& particles = seams.Install<ITrackParticles, NoteParticles>().notes;
    const int& aimed = seams.Install<ITrackJudgingRules, Aim>().aimed;
    track->RestartGameMusic(10, true, false);
    track->currentAudioTrackTime = 10.6f;

    // One loss of 40 stays below the threshold of 60.
    p.madeErrorOnNotes = {0};
    track->HandleError(p, true);
    EXPECT_EQ(aimed, 0);
    EXPECT_EQ(p.noteStates()[2].clearType, NoteClearType::Pending);
    // The second within a second reaches it: everything up to 2 s past the miss goes.
    p.madeErrorOnNotes = {1};
    track->HandleError(p, true);
    EXPECT_EQ(aimed, 1);
    // 10.6 + 2 = 12.6, so the notes at 11 and 12 s (2 and 3) are taken away, one particle each,
    // and the one at 14 s stays Pending.
    EXPECT_FLOAT_EQ(p.invalidUntilTime, 12.6f);
    EXPECT_TRUE(p.noteStates()[2].IsInvalidated());
    EXPECT_TRUE(p.noteStates()[3].IsInvalidated());
    EXPECT_EQ(p.noteStates()[4].clearType, NoteClearType::Pending);
    EXPECT_EQ(particles, (std::vector<int>{2, 3}));
}

// A miss at 16 s inside the section from 10 to 20 s sends the play back to 10 s, with health
// untouched and the music stopped.
TEST_F(TrackCheckpointTest, AMissInATutorialRewindSectionRewindsItInsteadOfCostingHealth) {
    TrackData* tutorial = Chart({MakeNote(8), MakeNote(9.5f), MakeNote(12), MakeNote(15), MakeNote(18), MakeNote(22)},
                                TrackData::DifficultyType::Normal, TrackType::Tutorial);
    tutorial->rewindSections = {RewindSection{10, 20}};
    PlayState& p = PlayCharts({tutorial});
    // With all notes Cleared beforehand, a note found Pending or Invalidated afterwards must have
    // been changed by the rewind.
    for (int i = 0; NoteState* state = p.EditNoteState(i); ++i) state->clearType = NoteClearType::Cleared;
    struct KindParticles : ITrackParticles {
        std::vector<Particle> kinds;
        void SpawnParticle(PlayState&, Particle particle, int) override { kinds.push_back(particle); }
    };
    const std::vector<ITrackParticles::Particle>& particles = seams.Install<ITrackParticles, KindParticles>().kinds;
    struct Visuals : ITrackRenderer {
        std::vector<int> cleared;
        void ClearVisualState(PlayState&, int note) override { cleared.push_back(note); }
    };
    const std::vector<int>& clearedVisuals = seams.Install<ITrackRenderer, Visuals>().cleared;
    track->RestartGameMusic(15, true, false);
    // Without this the last check would prove nothing: music that never played would also read as
    // stopped.
    ASSERT_TRUE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
    track->currentAudioTrackTime = 16;
    p.SetGameplayTime(16);
    // Set above the first note to be replayed, so that the rewind has to lower it.
    p.doneWithAllNotesBefore = 5;
    p.madeErrorOnNotes = {3};
    const int full = p.health();

    track->HandleError(p, track->GetAllowFailureForPlayState(p));
    EXPECT_EQ(p.health(), full);
    EXPECT_TRUE(p.isDoingRewind);
    EXPECT_FLOAT_EQ(p.rewindSection.startTime, 10);
    EXPECT_FLOAT_EQ(p.rewindSection.rewindTimer, -0.75f);
    EXPECT_FLOAT_EQ(p.rewindSection.rewindDuration, track->Rules().rewindDuration);
    EXPECT_EQ(p.trackDataSectionStates()[0].rewinds, 1);
    EXPECT_FLOAT_EQ(p.currentGameplayTime(), 10);
    // Back from the section's last note to a second before its start: earlier notes are taken away.
    std::vector<NoteClearType> types;
    for (const NoteState& state : p.noteStates()) types.push_back(state.clearType);
    const auto C = NoteClearType::Cleared, P = NoteClearType::Pending;
    // By note time: 8 s lies more than a second before the section and stays Cleared, 9.5 s falls
    // within that second and is Invalidated, 12 and 15 s are Pending again, and 18 and 22 s, still
    // ahead of the miss at 16 s, keep their state.
    EXPECT_EQ(types, (std::vector<NoteClearType>{C, NoteClearType::Invalidated, P, P, C, C}));
    // Note 2 is the first one Pending again, so the mark must not stay beyond it or the replayed
    // notes would count as done.
    EXPECT_EQ(p.doneWithAllNotesBefore, 2);
    // Each rewound note's visuals go back through the renderer, as a normal removal's do.
    EXPECT_EQ(clearedVisuals, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(particles, (std::vector<ITrackParticles::Particle>{ITrackParticles::Particle::TutorialMiss}));
    EXPECT_FALSE(track->IsPlayingMusicForContext(Track::MusicContext::Game));
}

TEST_F(TrackCheckpointTest, FailureWaitsWhileARewindOverridesTheTime) {
    PlayState& p = PlaySongs({{10}});
    EXPECT_TRUE(track->GetAllowFailureForPlayState(p));
    // 0 is a real time to continue from, so it has to block failure just as 3 does; only a
    // negative value means no override.
    for (double override : {0.0, 3.0}) {
        track->restartTrackContinueTimeOverride = override;
        EXPECT_FALSE(track->GetAllowFailureForPlayState(p)) << override;
    }
    // Lifts the override, so that the next answer depends on the paused state alone.
    track->restartTrackContinueTimeOverride = -1;
    // PlayRunning is active as well; the pause beside it is enough to hold failure back.
    track->active = {Track::TrackGameState::PlayRunning, Track::TrackGameState::PausedTrack};
    EXPECT_FALSE(track->GetAllowFailureForPlayState(p));
}

// Full health earns 4 medals and the bonus, 150 earns 3 and no bonus, and at 0 the end of the
// notes does not count as reached, so no medal result is shown.
TEST_F(TrackCheckpointTest, FinishingACheckpointsNotesGivesMedalsByHealth) {
    struct Case {
        int health;
        int medals;
        bool reached;
        bool bonus;
    };
    for (const Case& c : std::vector<Case>{{-1, 4, true, true}, {150, 3, true, false}, {0, 2, false, false}}) {
        PlayState& p = PlaySongs({{10, 20, 30}});
        ClearAll(p);
        // -1 stands for the full health a new play starts with.
        if (c.health >= 0) p.health(c.health);
        const CheckpointSection& section = chart()->CheckpointSections().front();
        // With a bonus of 0 the score check could not tell a bonus given from one withheld.
        ASSERT_GT(section.fullHealthBonus, 0);
        p.maxReachedGameplayTime = section.playableNotesEndTime + 0.1f;
        const int scoreBefore = p.totalScore();
        int multiplier = 1;

        track->UpdateCheckpointProgress(p, multiplier);
        const CheckpointSectionState& state = p.checkpointSectionStates().front();
        EXPECT_EQ(state.medals, c.medals) << c.health;
        EXPECT_EQ(state.hasReachedEndOfNotes, c.reached) << c.health;
        EXPECT_EQ(p.totalScore() - scoreBefore, c.bonus ? section.fullHealthBonus : 0) << c.health;
        EXPECT_EQ(state.medalResultState, c.reached ? CheckpointSectionState::MedalResultState::Showing
                                                    : CheckpointSectionState::MedalResultState::None);
    }
}

// The refill follows its curve from 1 up: a full health 0.3 s in is brought
// down to the curve, and then rises with it.
TEST_F(TrackCheckpointTest, TheBonusRefillFollowsItsCurveAlsoBelowAHealthAboveIt) {
    // From full health and from 1 the result must be the same: the refill sets health to the
    // curve's value rather than adding to what is there.
    for (const int start : {-1, 1}) {
        PlayState& p = PlaySongs({{10}, {10}}, true);
        if (start >= 0) p.health(start);
        const CheckpointSection& section = chart()->CheckpointSections().front();
        const float refillStart = section.bonusTime + track->Rules().sectionChangeStartOffset + 0.15f - 1.0f;
        const float refillEnd = refillStart + CheckpointSection::BonusSectionDuration;
        p.maxReachedGameplayTime = refillStart + 0.3f;
        // Past endTime the checkpoint itself would be finished in the same update, and health
        // would no longer show the refill alone.
        ASSERT_LT(p.maxReachedGameplayTime, section.endTime);
        int multiplier = 1;

        track->UpdateCheckpointProgress(p, multiplier);
        // 0.3 s in, the curve stands at 1 + (MaxHealth - 1) * 0.3 / BonusSectionDuration, rounded
        // to a whole point.
        const int target = MathUtils::RoundToInt(
            MathUtils::LinearMap(p.maxReachedGameplayTime, refillStart, refillEnd, 1.0f, float(p.MaxHealth())));
        ASSERT_LT(target, p.MaxHealth());
        EXPECT_EQ(p.health(), target) << start;
        EXPECT_FALSE(p.checkpointSectionStates().front().hasFullyRestoredHealth);

        // Then it rises with the curve.
        p.maxReachedGameplayTime = refillStart + 0.6f;
        track->UpdateCheckpointProgress(p, multiplier);
        const int later = MathUtils::RoundToInt(
            MathUtils::LinearMap(p.maxReachedGameplayTime, refillStart, refillEnd, 1.0f, float(p.MaxHealth())));
        // Makes sure that rounding has not given both moments the same value, which would hide a
        // refill that stands still.
        ASSERT_GT(later, target);
        EXPECT_EQ(p.health(), later) << start;
    }
}

// The chosen part of the chart starts at the play's start time: the time into
// it, its length (never negative) and the beat and bar at the drawn time.
TEST_F(TrackCheckpointTest, TheChosenPartOfTheChartIsTimedFromThePlaysStart) {
    // No play exists yet: the start, duration, beat and bar read 0, and the offset time is the
    // plain track time.
    track->currentAudioTrackTime = 14.0f;
    EXPECT_EQ(track->chosenTrackStartTime(), 0.0f);
    EXPECT_EQ(track->currentTrackTimeWithOffset(), 14.0f);
    EXPECT_EQ(track->chosenTrackDuration(), 0.0f);
    EXPECT_EQ(track->currentRenderingTrackBeatTime(), 0.0f);
    EXPECT_EQ(track->currentRenderingTrackBarTime(), 0.0f);

    PlayState& p = PlaySongs({{10}});
    p.startTrackTime = 10.0f;
    const float soundEnd = track->ChosenTrackSoundEndTime();
    ASSERT_GT(soundEnd, 10.0f);
    EXPECT_EQ(track->chosenTrackStartTime(), 10.0f);
    // 14 - 10 = 4 s into the chosen part.
    EXPECT_FLOAT_EQ(track->currentTrackTimeWithOffset(), 4.0f);
    EXPECT_FLOAT_EQ(track->chosenTrackDuration(), soundEnd - 10.0f);

    // 120 BPM in 4/4: a bar of four beats every 2 s.
    const float beat = track->currentRenderingTrackBeatTime();
    const float bar = track->currentRenderingTrackBarTime();
    EXPECT_EQ(track->currentBeatWithOffset(), beat);
    EXPECT_EQ(track->currentBarWithOffset(), bar);
    track->currentAudioTrackTime = 16.0f;
    // Only differences are compared, so where the chart counts its first beat from does not
    // matter: 14 to 16 s is 4 beats, or 1 bar.
    EXPECT_NEAR(track->currentBeatWithOffset() - beat, 4.0f, 1e-3f);
    EXPECT_NEAR(track->currentBarWithOffset() - bar, 1.0f, 1e-3f);

    // A start 1 s after the sound's end would give -1 without the lower limit.
    p.startTrackTime = soundEnd + 1.0f;
    EXPECT_EQ(track->chosenTrackDuration(), 0.0f);
}

// One update has to walk through both ends in order, closing each checkpoint before it opens the
// next.
TEST_F(TrackCheckpointTest, TwoCheckpointsEndingInOneFrameAreBothProcessed) {
    PlayState& p = PlaySongs({{10}, {10}, {10}});
    struct Events : ITrackAnalytics {
        std::vector<std::string> events;
        void Analytics(const std::string& event, const PlayState*, const std::string& detail,
                       const std::string&) override {
            // The space is added even when the detail is empty, hence the trailing one in
            // "difficultyStart " below.
            events.push_back(event + " " + detail);
        }
    };
    const std::vector<std::string>& events = seams.Install<ITrackAnalytics, Events>().events;
    ClearAll(p);
    // Below full, so the first checkpoint earns 3 medals; the second can earn 4 only if health is
    // refilled between the two within this one call.
    p.health(50);
    p.maxReachedGameplayTime = chart()->CheckpointSections()[1].endTime + 0.1f;
    // Starts at 0 so that the value written back through the argument can be compared with the
    // play's own multiplier.
    int multiplier = 0;

    track->UpdateCheckpointProgress(p, multiplier);
    EXPECT_EQ(p.currentCheckpoint, 2);
    EXPECT_EQ(multiplier, p.multiplier());
    EXPECT_EQ(p.health(), p.MaxHealth());
    EXPECT_EQ(events, (std::vector<std::string>{"difficultyEnd continue", "difficultyStart ", "difficultyEnd continue",
                                                "difficultyStart "}));
    // Both were finished alive; the first at 50 health, the second after the refill.
    EXPECT_EQ(p.checkpointSectionStates()[0].medals, 3);
    EXPECT_EQ(p.checkpointSectionStates()[1].medals, 4);
}

} // namespace
} // namespace vurn::testing
