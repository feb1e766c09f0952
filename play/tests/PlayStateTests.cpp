// Tests of play states: defaults without a handle, buffers, the best play and setup queries.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "play/IScoreNoteData.h"
#include "play/PlayState.h"
#include "play/PlayStateSave.h"
#include "play/ScoreState.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using testing::FakeChartHandle;
using testing::MakeNote;


using Fixture = testing::PlayStateChartTest;
using D = TrackData::DifficultyType;

// Covers a state that has no chart to ask. Callers rely on these queries giving plain values
// instead of failing, so a new query on the handle needs a default here too.
TEST(PlayStateTest, WithoutAHandleEveryQueryGivesItsDefault) {
    PlayState state;
    EXPECT_EQ(state.Handle(), nullptr);
    EXPECT_EQ(state.trackData(), nullptr);
    EXPECT_EQ(state.TrackDataSetup(), nullptr);
    EXPECT_EQ(state.trackType(), TrackType::None);
    EXPECT_FALSE(state.IsSong());
    EXPECT_EQ(state.CurrentDifficulty(), TrackData::DifficultyType::Unknown);
    EXPECT_EQ(state.previewState(), PreviewState::NotPreview);
    EXPECT_EQ(state.SetupParameters().playType, PlayType::Standard);
    EXPECT_EQ(state.TrackInfoRef(), nullptr);
    // Follows from the defaults above: a Standard play that is not a preview can be completed.
    EXPECT_TRUE(state.CanBeCompleted());
    EXPECT_EQ(state.maxPossibleScoreState(), nullptr);
    EXPECT_EQ(state.GetMaxPossibleScoreStillAchievable(), 0);
    EXPECT_EQ(state.CurrentTrackDataSection().startTime, 0.0f);
    EXPECT_FALSE(state.AllowSplineRealignment());

    // Made by the constructor's sizing, with nothing to size it to.
    ASSERT_NE(state.score(), nullptr);
    EXPECT_TRUE(state.noteStates().empty());
    EXPECT_TRUE(state.tutorialSectionStates().empty());
    EXPECT_TRUE(state.checkpointSectionStates().empty());
    EXPECT_EQ(state.FirstNoteNotDoneWith(), 0);

    // The largest float and its negative stand for limits that no track time reaches, so a fresh
    // state neither hides notes nor counts as invalid or in error. Indices use -1 for none, since
    // 0 is a real note or section.
    constexpr float big = std::numeric_limits<float>::max();
    EXPECT_EQ(state.lastSpinSectionEntered, -1);
    EXPECT_EQ(state.usedContinueOnCheckpoint, -1);
    EXPECT_EQ(state.invalidUntilTime, -big);
    EXPECT_EQ(state.helpAimingAtNoteIndex, -1);
    EXPECT_EQ(state.disableWheelUntilTime, -1.0f);
    EXPECT_EQ(state.hasCreatedNoteTransformsForTrackCacheIndex, -1);
    EXPECT_EQ(state.lastHitNoteAtTrackTime, -100.0f);
    EXPECT_EQ(state.dontDrawNotesBeyondTime, big);
    EXPECT_EQ(state.dontDrawNotesBeforeTime, -big);
    EXPECT_EQ(state.notePeicesAlpha, 1.0f);
    EXPECT_EQ(state.lastTargetedNote, -1);
    EXPECT_EQ(state.madeErrorAtTime, -big);
    EXPECT_EQ(state.spinTapTutorialSpinSectionIndex, -1);
    // Asked of the class, not of this state.
    EXPECT_EQ(PlayState::NoteTutorial().lastMovedWheelAtTime, -100.0f);
}

class PlayStateChart : public Fixture {};

// Every record editor reaches exactly the records its read view shows, and nothing past them.
template <class T, class Edit>
bool EditReaches(PlayState& state, const std::vector<T>& records, Edit edit) {
    // Compares addresses, not values: an editor that returned a copy would let writes vanish
    // without changing the records.
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
        if ((state.*edit)(i) != &records[static_cast<std::size_t>(i)]) return false;
    // One step past either end must give null. For an empty list that means both -1 and 0.
    return (state.*edit)(-1) == nullptr && (state.*edit)(static_cast<int>(records.size())) == nullptr;
}

// Runs the check over each kind of record; a new kind with its own editor belongs in this chain.
// It stops at the first kind that fails.
bool EditsReachTheRecords(PlayState& state) {
    return EditReaches(state, state.noteStates(), &PlayState::EditNoteState) &&
           EditReaches(state, state.freestyleSectionState(), &PlayState::EditFreestyleSectionState) &&
           EditReaches(state, state.spinSectionStates(), &PlayState::EditSpinSectionState) &&
           EditReaches(state, state.scratchSectionStates(), &PlayState::EditScratchSectionState) &&
           EditReaches(state, state.tutorialSectionStates(), &PlayState::EditTutorialSectionState) &&
           EditReaches(state, state.trackDataSectionStates(), &PlayState::EditTrackDataSectionState) &&
           EditReaches(state, state.checkpointSectionStates(), &PlayState::EditCheckpointSectionState);
}

TEST_F(PlayStateChart, BuffersFollowTheChartOnceItIsLoadedAndKeepTheirRecords) {
    auto handle = std::make_shared<FakeChartHandle>();
    TrackData* tutorial = Chart({MakeNote(1.0f, Note::TutorialStartNote), MakeNote(2.0f, Note::SectionContinuationCode),
                                 MakeNote(3.0f)});
    // The chart is built before the handle loads, but the handle hands it out only once Loaded, so
    // the state below still sees none.
    BuildInto(*handle, {tutorial});

    // Not loaded yet: the score state exists, sized to nothing.
    PlayState state(handle);
    EXPECT_EQ(state.trackData(), nullptr);
    EXPECT_TRUE(state.noteStates().empty());
    EXPECT_TRUE(state.trackDataSectionStates().empty());

    handle->LoadIfNeeded();
    // Loading alone does not resize a state that already exists; this call picks the chart up. The
    // tutorial start and its continuation form one tutorial section, and the single song gives one
    // track-data section and one checkpoint.
    state.EnsureBuffersAreSizedCorrectly();
    EXPECT_EQ(state.noteStates().size(), 3u);
    EXPECT_EQ(state.tutorialSectionStates().size(), 1u);
    EXPECT_EQ(state.trackDataSectionStates().size(), 1u);
    EXPECT_EQ(state.checkpointSectionStates().size(), 1u);

    // A rebuild with a second song keeps the records that remain.
    state.EditTrackDataSectionState(0)->rewinds = 4;
    state.EditNoteState(2)->clearType = NoteClearType::Cleared;
    // The handle already has a chart, so this assigns the new setup in place and the state keeps
    // the same handle. The second song's note is appended as index 3, which leaves index 2 naming
    // the same note as before.
    BuildInto(*handle, {tutorial, Chart({MakeNote(5.0f)})});
    state.EnsureBuffersAreSizedCorrectly();
    ASSERT_EQ(state.trackDataSectionStates().size(), 2u);
    EXPECT_EQ(state.checkpointSectionStates().size(), 2u);
    EXPECT_EQ(state.trackDataSectionStates()[0].rewinds, 4);
    // Records added by the resize start out blank.
    EXPECT_EQ(state.trackDataSectionStates()[1].rewinds, 0);
    EXPECT_EQ(state.noteStates().size(), 4u);
    EXPECT_EQ(state.noteStates()[2].clearType, NoteClearType::Cleared);
}

// Sizing once a frame does nothing while the chart is unchanged; every change
// of the chart after sizing is still seen, as a state made anew sees it.
TEST_F(PlayStateChart, SizingAgainFollowsEveryChangeOfTheChart) {
    // Notes, holds, spins, tutorial starts, track-data sections, checkpoints.
    const auto sizesOf = [](const PlayState& s) {
        // Comparing the six sizes as one array catches a list that was left behind while the
        // others followed.
        return std::array<std::size_t, 6>{s.noteStates().size(),          s.freestyleSectionState().size(),
                                          s.spinSectionStates().size(),   s.tutorialSectionStates().size(),
                                          s.trackDataSectionStates().size(), s.checkpointSectionStates().size()};
    };
    const auto spin = [] {
        return std::vector<Note>{MakeNote(1.0f, Note::PositiveSpinCode), MakeNote(2.0f, Note::SectionContinuationCode),
                                 MakeNote(3.0f)};
    };
    const auto tutorial = [] {
        return std::vector<Note>{MakeNote(1.0f, Note::TutorialStartNote), MakeNote(2.0f, Note::SectionContinuationCode),
                                 MakeNote(3.0f)};
    };
    struct Case {
        const char* change;
        std::vector<std::vector<Note>> songs;
    };
    // The cases build on each other, each rebuilding the chart the one before left, so their order
    // matters. From the spin song to the tutorial song the count stays at three notes and only the
    // kind of section changes, so a check on the note count alone would miss it.
    const Case cases[] = {
        {"same notes rebuilt", {{MakeNote(1.0f), MakeNote(2.0f)}}},
        {"a note more", {{MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f)}}},
        {"a note less", {{MakeNote(1.0f)}}},
        {"as many notes, one a spin", {spin()}},
        {"as many notes, one a tutorial start", {tutorial()}},
        {"a second song", {tutorial(), {MakeNote(5.0f)}}},
        {"back to one song", {{MakeNote(1.0f)}}},
    };

    auto handle = Loaded({MakeNote(1.0f), MakeNote(2.0f)});
    PlayState state(handle);
    // Sizes the state once up front, so each case below tests a repeated sizing rather than a
    // first one.
    state.EnsureBuffersAreSizedCorrectly();
    for (const Case& c : cases) {
        std::vector<TrackData*> charts;
        for (const std::vector<Note>& song : c.songs) charts.push_back(Chart(song));
        BuildInto(*handle, charts);
        state.EnsureBuffersAreSizedCorrectly();
        // A state made now sizes itself from the current chart, which gives the expected sizes
        // without writing them out for each case.
        const PlayState fresh(handle);
        EXPECT_EQ(sizesOf(state), sizesOf(fresh)) << c.change;
        // Checked against the chart itself as well, since the old and the fresh state could share
        // the same mistake.
        EXPECT_EQ(state.noteStates().size(), handle->chart->Notes().size()) << c.change;
        EXPECT_TRUE(EditsReachTheRecords(state)) << c.change;
        ASSERT_NE(state.maxPossibleScoreState(), nullptr) << c.change;
        // The best play must follow the rebuild too, or scores would be compared with those of
        // another set of notes.
        EXPECT_EQ(state.maxPossibleScoreState()->noteStateCount, static_cast<int>(state.noteStates().size()))
            << c.change;
    }

    // Once the handle is released the score has nothing left to size to.
    state.Release();
    // Release by itself leaves the records readable; it is this next sizing that empties them, as
    // there is no chart left to size to.
    state.EnsureBuffersAreSizedCorrectly();
    EXPECT_TRUE(state.noteStates().empty());
    // With the lists empty, each editor must refuse index 0 as well as -1.
    EXPECT_TRUE(EditsReachTheRecords(state));
}

TEST_F(PlayStateChart, TheBestPlayFollowsTheChartsNoteTables) {
    auto handle = Loaded({MakeNote(1.0f), MakeNote(2.0f)});
    PlayState state(handle);
    const PlayState::ScoreState* best = state.maxPossibleScoreState();
    ASSERT_NE(best, nullptr);
    EXPECT_TRUE(best->isMaxPossibleCalculation);
    EXPECT_EQ(best->noteStateCount, 2);
    // A second query returns the same object, so the best play is kept rather than worked out
    // again while the chart is unchanged.
    EXPECT_EQ(state.maxPossibleScoreState(), best);
    // Nothing has been played or missed yet, so the whole best score is still within reach.
    EXPECT_EQ(state.GetMaxPossibleScoreStillAchievable(), best->totalScore);

    // A rebuild replaces the note tables; the best play is made anew for them.
    BuildInto(*handle, {Chart({MakeNote(1.0f)})});
    state.EnsureBuffersAreSizedCorrectly();
    EXPECT_EQ(state.noteStates().size(), 1u);
    ASSERT_NE(state.maxPossibleScoreState(), nullptr);
    // Asked for again instead of read through best, because a pointer taken before a rebuild must
    // not be used after it.
    EXPECT_EQ(state.maxPossibleScoreState()->noteStateCount, 1);
}

TEST_F(PlayStateChart, SetupQueriesAndWhichPlaysCanComplete) {
    auto info = std::make_shared<TrackInfoAssetReference>();
    // The segment has to exist before the chart is built: BuildInto makes new segments and copies
    // the track info over from the ones already in the setup, matched by index.
    setup.trackDataSegments.resize(1);
    setup.trackDataSegments[0].trackInfoRef = info;
    setup.setupParameters.startAtTime = 4.0f;
    auto handle = Loaded({MakeNote(1.0f)});
    PlayState state(handle);
    EXPECT_EQ(state.TrackInfoRef(), info);
    EXPECT_EQ(state.SetupParameters().startAtTime, 4.0f);

    struct Case {
        PlayType playType;
        PreviewState preview;
        bool completes;
    };
    // Standard, Career and Calibrate plays can complete. The last row differs from the first only
    // in being a preview, which shows that a preview alone is enough to rule completion out.
    for (const Case& c : {Case{PlayType::Standard, PreviewState::NotPreview, true},
                          Case{PlayType::Career, PreviewState::NotPreview, true},
                          Case{PlayType::Calibrate, PreviewState::NotPreview, true},
                          Case{PlayType::Practice, PreviewState::NotPreview, false},
                          Case{PlayType::EditorTest, PreviewState::NotPreview, false},
                          Case{PlayType::TweakSettings, PreviewState::NotPreview, false},
                          Case{PlayType::Standard, PreviewState::Preview, false}}) {
        setup.setupParameters.playType = c.playType;
        setup.setupParameters.previewState = c.preview;
        // Reuses the last chart made and changes only the setup. The state answers from the
        // rebuilt setup at once, with no sizing call in between.
        BuildInto(*handle, {charts.back().get()});
        EXPECT_EQ(state.CanBeCompleted(), c.completes) << static_cast<int>(c.playType);
        EXPECT_EQ(state.previewState(), c.preview);
    }
}

TEST_F(PlayStateChart, TrackTypeDifficultyAndCurrentSection) {
    auto handle = std::make_shared<FakeChartHandle>();
    // The two songs differ only in difficulty, so the difficulty tells which section a query used.
    BuildInto(*handle, {Chart({MakeNote(1.0f)}, D::Easy), Chart({MakeNote(1.0f)}, D::Hard)});
    handle->LoadIfNeeded();
    PlayState state(handle);
    EXPECT_TRUE(state.IsSong());
    EXPECT_EQ(state.CurrentDifficulty(), D::Easy);

    state.currentTrackDataSection = 1;
    const float secondStart = handle->chart->TrackDataSections()[1].startTime;
    // A start above 0 sets the second section apart from both the first section and the default
    // one, whose start is also 0.
    EXPECT_GT(secondStart, 0.0f);
    EXPECT_EQ(state.CurrentTrackDataSection().startTime, secondStart);
    EXPECT_EQ(state.CurrentDifficulty(), D::Hard);
    // With two sections the valid indices are 0 and 1, so these are the nearest ones outside. They
    // give a default section and an Unknown difficulty instead of reading past the list.
    for (int outside : {-1, 2}) {
        state.currentTrackDataSection = outside;
        EXPECT_EQ(state.CurrentTrackDataSection().trackType, TrackType::None) << outside;
        EXPECT_EQ(state.CurrentDifficulty(), D::Unknown) << outside;
    }

    // The type of the last chart, compared whole.
    for (TrackType type : {TrackType::Calibration, TrackType::TweakSettings, TrackType::Tutorial}) {
        // The current section is still 2 from the loop above, outside this one-song chart, yet the
        // type comes out right: it does not depend on the current section.
        BuildInto(*handle, {Chart({MakeNote(1.0f)}, D::Normal, type)});
        EXPECT_EQ(state.trackType(), type);
        EXPECT_FALSE(state.IsSong());
        EXPECT_EQ(state.IsCalibration(), type == TrackType::Calibration);
        EXPECT_EQ(state.IsTweakSettings(), type == TrackType::TweakSettings);
    }
}

TEST_F(PlayStateChart, TheDoneWithMarkMovesOnlyFromItself) {
    auto handle = Loaded({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f), MakeNote(4.0f)});
    PlayState state(handle);
    // The mark starts at 0, so finishing note 1 is refused and moves nothing. Finishing note 0,
    // where the mark stands, moves it on by one.
    EXPECT_FALSE(state.FinishedWithNote(1));
    EXPECT_EQ(state.doneWithAllNotesBefore, 0);
    EXPECT_TRUE(state.FinishedWithNote(0));
    EXPECT_EQ(state.doneWithAllNotesBefore, 1);

    // Notes 1 and 2 were judged out of order; the first one left is 3.
    state.EditNoteState(1)->clearType = NoteClearType::Cleared;
    state.EditNoteState(2)->clearType = NoteClearType::Failed;
    // The search passes over cleared and failed notes alike: the mark is at 1, notes 1 and 2 are
    // judged, and 3 is the first left.
    EXPECT_EQ(state.FirstNoteNotDoneWith(), 3);
    state.EditNoteState(3)->clearType = NoteClearType::Invalidated;
    // With the last note invalidated as well, the answer is the note count, one past the last
    // index.
    EXPECT_EQ(state.FirstNoteNotDoneWith(), 4);
    // A hold whose start was hit is not done with yet.
    state.EditNoteState(2)->clearType = NoteClearType::ClearedInitialHit;
    // The answer drops from 4 back to 2, so the search is made anew from the records, and asking
    // did not move the mark past note 2.
    EXPECT_EQ(state.FirstNoteNotDoneWith(), 2);
}

// Records are found by note index, not by position. The first request for an index makes a record,
// and later ones return it with its contents, as the 12.0 shows.
TEST(PlayStateTest, AFreedMatchNoteRecordIsReused) {
    PlayState state;
    NormalNoteState& first = state.GetNormalNoteState(5);
    first.previousDistanceToNote = 12.0f;
    // May add a record to the list, so note 5 is looked up again below rather than read through
    // the earlier reference.
    state.GetNormalNoteState(6);
    EXPECT_EQ(state.GetNormalNoteState(5).previousDistanceToNote, 12.0f);
    ASSERT_EQ(state.normalNoteStates().size(), 2u);

    state.RemoveNormalNoteState(5);
    // Removing frees the slot in place: its index becomes -1 and its fields are reset, while the
    // list keeps its length and the other record its position.
    EXPECT_EQ(state.normalNoteStates()[0].noteIndex, -1);
    EXPECT_EQ(state.normalNoteStates()[0].previousDistanceToNote, 0.0f);
    NormalNoteState& reused = state.GetNormalNoteState(9);
    EXPECT_EQ(state.normalNoteStates().size(), 2u);
    // Note 9 takes the freed slot instead of growing the list. The reset matters here, since
    // otherwise it would inherit note 5's distance.
    EXPECT_EQ(&reused, &state.normalNoteStates()[0]);
    EXPECT_EQ(reused.noteIndex, 9);
}

TEST(PlayStateTest, OneContinuePerCheckpointAndGameplayTimeSetAtOnce) {
    PlayState state;
    state.currentCheckpoint = 2;
    // A continue is refused only when the checkpoint it was last used on is the current one: used
    // on 2 while at 2 is refused, at 3 it is available again.
    EXPECT_TRUE(state.CanUseContinue());
    state.usedContinueOnCheckpoint = 2;
    EXPECT_FALSE(state.CanUseContinue());
    state.currentCheckpoint = 3;
    EXPECT_TRUE(state.CanUseContinue());

    state.previousGameplayTime = 1.0f;
    state.maxReachedGameplayTime = 50.0f;
    // Sets the previous, current and furthest times together, so a jump leaves no step between
    // previous and current. The furthest time may go down as well, here from 50 to 20.
    state.SetGameplayTime(20.0f);
    EXPECT_EQ(state.previousGameplayTime, 20.0f);
    EXPECT_EQ(state.currentGameplayTime(), 20.0f);
    EXPECT_EQ(state.maxReachedGameplayTime, 20.0f);
}

TEST_F(PlayStateChart, ReleaseLetsGoOfTheChartOnce) {
    auto handle = Loaded({MakeNote(1.0f)});
    PlayState state(handle);
    state.EditNoteState(0)->clearType = NoteClearType::Cleared;
    state.Release();
    EXPECT_EQ(state.Handle(), nullptr);
    EXPECT_EQ(state.trackData(), nullptr);
    EXPECT_EQ(state.maxPossibleScoreState(), nullptr);
    // Still readable for the results screen.
    EXPECT_EQ(state.noteStates()[0].clearType, NoteClearType::Cleared);
    state.Release();
    // Only the test's own pointer is left although the state is still alive, so Release itself
    // dropped the state's share, and the second call changed nothing.
    EXPECT_EQ(handle.use_count(), 1);
}

// A game booted as the program boots it, for its asset loading system.
class PlayStateInGameTest : public engine::testing::SceneTest {
protected:
    // Turns the load hooks on over the base configuration, so that the asset loading system is
    // there for the test to fetch.
    engine::EngineConfig Config() const override {
        engine::EngineConfig config = SceneTest::Config();
        config.runLoadHooks = true;
        return config;
    }
};

// Follows the borrow count: 1 for the test, 3 with two states, 2 after the first state is released
// twice, 1 once the second is destroyed. Leaving the block destroys the already released first
// state, and the count must stay at 1, so release and destruction together return a borrow once.
TEST_F(PlayStateInGameTest, EveryPlayStateBorrowsThePooledHandleAndReturnsItOnce) {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    ASSERT_NE(system, nullptr);
    auto handle = system->BorrowHandle<FakeChartHandle>(7);
    ASSERT_EQ(system->BorrowCount(handle.get()), 1);
    {
        PlayState first(handle);
        auto second = std::make_unique<PlayState>(handle);
        EXPECT_EQ(system->BorrowCount(handle.get()), 3);
        first.Release();
        first.Release();
        EXPECT_EQ(system->BorrowCount(handle.get()), 2);
        second.reset();
        EXPECT_EQ(system->BorrowCount(handle.get()), 1);
    }
    EXPECT_EQ(system->BorrowCount(handle.get()), 1);

    // A handle the system does not pool is kept without counting or returning anything.
    engine::testing::LogCapture log;
    auto unpooledHandle = std::make_shared<FakeChartHandle>();
    unpooledHandle->LoadIfNeeded();
    PlayState unpooled(unpooledHandle);
    unpooled.Release();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace vurn
