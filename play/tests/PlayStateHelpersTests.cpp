// Tests of the play state helpers: renderability, the note filter and the next valid note.
#include <gtest/gtest.h>

#include "chart/metadata/MetadataHandle.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "play/PlayStateHelpers.h"
#include "play/PlayStateNoteFilter.h"
#include "play/tests/PlayStateTestSupport.h"

namespace vurn {
namespace {

using H = PlayStateHelpers;
using testing::FakeChartHandle;
using testing::MakeNote;

// Runs the play state helpers and the note filter against small charts built in memory. Load puts
// a chart into the one shared handle and sizes the state's buffers for it; a test then sets draw
// limits, note states, track time or wheel speed directly and asks the helpers. These settings
// stay in force until the test changes them, so later checks in a test build on earlier ones. Most
// queries are also asked without a play state, where they must give a neutral answer.
class PlayStateHelpersTest : public testing::PlayStateChartTest {
protected:
    void Load(const std::vector<Note>& notes) { Load({Chart(notes)}); }
    // The buffers are sized last because their size depends on the loaded chart. It may be called
    // again in one test: the handle stays the same, so the state sees the new chart.
    void Load(const std::vector<TrackData*>& chartsInOrder) {
        BuildInto(*handle, chartsInOrder);
        handle->LoadIfNeeded();
        state.EnsureBuffersAreSizedCorrectly();
    }

    // Declared before the state, which is initialised from it.
    std::shared_ptr<FakeChartHandle> handle = std::make_shared<FakeChartHandle>();
    PlayState state{handle};
    // No helper takes the wheel as an argument; the speed and layer set here are what they and the
    // state pick up.
    testing::ScopedWheelSpeed wheel;
};

TEST_F(PlayStateHelpersTest, RenderabilityAtTheEdgesOfTheDrawWindows) {
    Load({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f), MakeNote(4.0f)});
    struct Case {
        float beyond;
        float before;
        int beforeIndex;
        bool renderable[4];
    };
    // In the last case each limit removes something: the note at 4 s by the far bound, the one at
    // 1 s by the near bound, and the one at 2 s, which the near bound keeps, by its index 1 being
    // below 2.
    for (const Case& c : {
             // Time bounds of 0 or less are off; only the index bound is left.
             Case{0.0f, -1.0f, 1, {false, true, true, true}},
             // A note exactly at the far bound is cut; one exactly at the near bound is kept.
             Case{3.0f, -1.0f, 0, {true, true, false, false}},
             Case{0.0f, 2.0f, 0, {false, true, true, true}},
             Case{4.0f, 2.0f, 2, {false, false, true, false}},
         }) {
        state.dontDrawNotesBeyondTime = c.beyond;
        state.dontDrawNotesBeforeTime = c.before;
        state.dontDrawNotesBeforeIndex = c.beforeIndex;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(H::IsNoteRenderable(&state, i), c.renderable[i]) << c.beyond << " " << c.before << " " << i;
    }
    // Without a play state or a loaded chart nothing is held back.
    EXPECT_TRUE(H::IsNoteRenderable(nullptr, 0));
    // The index limit of 5 would hide note 0 if it were applied without a chart.
    auto notLoaded = std::make_shared<FakeChartHandle>();
    PlayState unloaded(notLoaded);
    unloaded.dontDrawNotesBeforeIndex = 5;
    EXPECT_TRUE(H::IsNoteRenderable(&unloaded, 0));
}

// The filter must agree, index by index, with IsNoteRenderable and IsNoteInvalidated, which look
// at the play's own chart. The time handed to the filter belongs to the searched chart and must
// not decide when the two charts differ.
TEST_F(PlayStateHelpersTest, TheNoteFilterAnswersAsTheVirtualQueriesForItsOwnChartAnotherAndNone) {
    Load({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f), MakeNote(4.0f)});
    // Another chart, one note longer, whose times would cut other notes than the play's own.
    auto other = Loaded({MakeNote(0.5f), MakeNote(2.5f), MakeNote(3.5f), MakeNote(4.5f), MakeNote(5.5f)});
    auto notLoaded = std::make_shared<FakeChartHandle>();
    PlayState unloaded(notLoaded);
    unloaded.dontDrawNotesBeforeIndex = 2;
    struct Case {
        float beyond;
        float before;
        int beforeIndex;
        int invalidated;
    };
    for (const PlayableNoteData* searched : {&state.trackData()->NoteData(), &other->chart->NoteData()}) {
        // The near bound of 0.7 s separates the charts: the other chart's first note at 0.5 s lies
        // before it, but the play's first note at 1 s does not, so index 0 stays visible.
        for (const Case& c : {Case{0.0f, -1.0f, 0, -1}, Case{2.2f, -1.0f, 0, 3}, Case{0.0f, 1.5f, 1, 0},
                              Case{4.0f, 0.7f, 0, 2}}) {
            state.dontDrawNotesBeyondTime = c.beyond;
            state.dontDrawNotesBeforeTime = c.before;
            state.dontDrawNotesBeforeIndex = c.beforeIndex;
            // EditNoteState returns null past the last note, which ends the loop. The reset
            // removes the invalidation left by the previous case.
            for (int i = 0; NoteState* record = state.EditNoteState(i); ++i) record->clearType = NoteClearType::Pending;
            // An index of -1 means that no note is invalidated in this case.
            if (c.invalidated >= 0)
                state.EditNoteState(c.invalidated)->clearType = NoteClearType::Invalidated;
            for (const PlayState* play : {&state, &unloaded}) {
                // Built anew after the limits and note states of the case are set.
                const PlayStateNoteFilter filter(play, *searched);
                // For the other chart this runs to index 4, one past the play's four notes.
                for (int i = 0; i < searched->noteCount(); ++i)
                    EXPECT_EQ(filter(i, searched->GetNote(i).time),
                              play->IsNoteRenderable(i) && !play->IsNoteInvalidated(i))
                        << c.beyond << " " << c.before << " " << i << (play == &unloaded ? " unloaded" : "");
            }
        }
    }
    // The far bound of 2.2 s cuts the play's own third note, so the other chart's
    // second note (2.5 s) still counts and its fifth (past the play's notes) too.
    state.dontDrawNotesBeyondTime = 2.2f;
    // Switches off the near and index limits left by the loop, so only the far bound acts below.
    state.dontDrawNotesBeforeTime = -1.0f;
    state.dontDrawNotesBeforeIndex = 0;
    for (int i = 0; NoteState* record = state.EditNoteState(i); ++i) record->clearType = NoteClearType::Pending;
    const PlayStateNoteFilter filter(&state, other->chart->NoteData());
    EXPECT_TRUE(filter(1, 2.5f));
    EXPECT_FALSE(filter(2, 3.5f));
    EXPECT_TRUE(filter(4, 5.5f));
    EXPECT_TRUE(PlayStateNoteFilter(nullptr, other->chart->NoteData())(0, 0.5f));
}

TEST_F(PlayStateHelpersTest, TheNextValidNoteSkipsContinuationsAndHiddenNotes) {
    Load({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f, Note::SectionContinuationCode), MakeNote(4.0f),
          MakeNote(5.0f)});
    auto [note, index] = H::GetNextValidNote(&state, 1.5f);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(note.time, 2.0f);
    // The search is for strictly later notes: from 2 s the note at 2 s is passed over, index 2 is
    // a continuation, and index 3 remains.
    EXPECT_EQ(H::GetNextValidNote(&state, 2.0f).second, 3);
    state.dontDrawNotesBeforeIndex = 4;
    EXPECT_EQ(H::GetNextValidNote(&state, 0.0f).second, 4);
    // Without a time argument the search starts at the current track time. The last note is at
    // exactly 5 s, so nothing later is left and the index is -1.
    state.currentTrackTime = 5.0f;
    EXPECT_EQ(H::GetNextValidNote(&state).second, -1);
    EXPECT_EQ(H::GetNextValidNote(nullptr).second, -1);
}

TEST_F(PlayStateHelpersTest, SpinsMatchOnlyTheWheelsTurningDirection) {
    // A right spin from 1 s to 2 s, a left spin from 3 s to 4 s.
    Load({MakeNote(1.0f, Note::PositiveSpinCode), MakeNote(2.0f, Note::SectionContinuationCode),
          MakeNote(3.0f, Note::NegativeSpinCode), MakeNote(4.0f, Note::SectionContinuationCode)});
    struct Case {
        float speed;
        float time;
        bool inSpin;
    };
    // The speed's sign picks the spin: positive for the right one, negative for the left. At 2.5 s
    // the wheel is between the spins and at 0.5 s before both, so neither counts.
    for (const Case& c : {Case{90.0f, 1.5f, true}, Case{-90.0f, 1.5f, false}, Case{0.0f, 1.5f, false},
                          Case{90.0f, 2.5f, false}, Case{-90.0f, 3.5f, true}, Case{-90.0f, 0.5f, false}}) {
        wheel.speed = c.speed;
        EXPECT_EQ(H::IsInSpinOfWheelDirection(&state, c.time), c.inSpin) << c.speed << " at " << c.time;
    }

    wheel.speed = -10.0f;
    // The left spin starts at 3 s, exactly the end of the range, and still counts.
    EXPECT_TRUE(H::IsSpinOfWheelDirectionInRange(&state, FloatRange(2.0f, 3.0f)));
    EXPECT_FALSE(H::IsSpinOfWheelDirectionInRange(&state, FloatRange(0.0f, 2.0f)));
    // A wheel at rest matches no spin.
    wheel.speed = 0.0f;
    EXPECT_FALSE(H::IsSpinOfWheelDirectionInRange(&state, FloatRange(0.0f, 5.0f)));
    // A spin that is not drawn does not count.
    wheel.speed = 10.0f;
    // Hides only note 0, the start of the right spin. Its continuation at index 1 is still within
    // the limits, but the start decides.
    state.dontDrawNotesBeforeIndex = 1;
    EXPECT_FALSE(H::IsInSpinOfWheelDirection(&state, 1.5f));
    EXPECT_FALSE(H::IsSpinOfWheelDirectionInRange(&state, FloatRange(0.0f, 2.0f)));

    // Index 2 is now the next unfinished note. It starts a left spin while the wheel turns right,
    // so this query ignores the direction. At index 3 there is only a continuation, which is not a
    // spin.
    state.doneWithAllNotesBefore = 2;
    EXPECT_TRUE(H::IsNextUnfinishedNoteSpin(&state));
    state.doneWithAllNotesBefore = 3;
    EXPECT_FALSE(H::IsNextUnfinishedNoteSpin(&state));
    EXPECT_FALSE(H::IsInSpinOfWheelDirection(nullptr, 1.5f));
}

TEST_F(PlayStateHelpersTest, AColouredNoteAheadMustBeDrawnAndNotDoneWith) {
    Load({MakeNote(1.0f, Note::HitCode), MakeNote(2.0f), MakeNote(3.0f, Note::ColoredNoteToHit)});
    // The note at 1 s has HitCode, which does not count as coloured; the default note at 2 s does.
    EXPECT_FALSE(H::IsColoredNoteInRange(&state, FloatRange(0.0f, 1.5f)));
    EXPECT_TRUE(H::IsColoredNoteInRange(&state, FloatRange(1.5f, 2.5f)));
    state.EditNoteState(1)->clearType = NoteClearType::Cleared;
    EXPECT_FALSE(H::IsColoredNoteInRange(&state, FloatRange(1.5f, 2.5f)));
    // The range end is inclusive, so the note at exactly 3 s is found after the one at 2 s was
    // cleared. The far draw bound set next is exclusive and cuts that same note.
    EXPECT_TRUE(H::IsColoredNoteInRange(&state, FloatRange(1.5f, 3.0f)));
    state.dontDrawNotesBeyondTime = 3.0f;
    EXPECT_FALSE(H::IsColoredNoteInRange(&state, FloatRange(1.5f, 3.0f)));
    EXPECT_FALSE(H::IsColoredNoteInRange(nullptr, FloatRange(0.0f, 5.0f)));
}

TEST_F(PlayStateHelpersTest, RenderableSpinSectionWithItsStates) {
    Load({MakeNote(1.0f), MakeNote(2.0f, Note::PositiveSpinCode), MakeNote(3.0f, Note::SectionContinuationCode)});
    // Spin sections have their own index: section 0 starts at note 1, whose state is set on the
    // next line.
    state.EditSpinSectionState(0)->totalScoreGiven = 7;
    state.EditNoteState(1)->clearType = NoteClearType::PassedTime;

    auto section = H::GetRenderableSpinSectionAndState(&state, 0);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->spinSection.noteIndex, 1);
    EXPECT_EQ(section->note.time, 2.0f);
    EXPECT_EQ(section->spinSectionState.totalScoreGiven, 7);
    EXPECT_EQ(section->noteState.clearType, NoteClearType::PassedTime);
    // An index past the last section or below zero gives an empty result.
    EXPECT_FALSE(H::GetRenderableSpinSectionAndState(&state, 1).has_value());
    EXPECT_FALSE(H::GetRenderableSpinSectionAndState(&state, -1).has_value());

    // Without a play state: the given chart's section with zero states.
    auto bare = H::GetRenderableSpinSectionAndState(nullptr, 0, handle->chart.get());
    // The states are zero even though the fixture's state holds a score of 7 for this section,
    // since no play was passed.
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->spinSectionState.totalScoreGiven, 0);
    EXPECT_FALSE(H::GetRenderableSpinSectionAndState(nullptr, 0).has_value());

    // Hides the spin's first note at index 1 but not its continuation at index 2; the section is
    // withheld all the same.
    state.dontDrawNotesBeforeIndex = 2;
    EXPECT_FALSE(H::GetRenderableSpinSectionAndState(&state, 0).has_value());
}

TEST_F(PlayStateHelpersTest, CheckpointSectionsAndTheTrackOrSetId) {
    // A tutorial and a song make checkpoint 0; the next song checkpoint 1.
    const std::vector<TrackData*> chartsInOrder = {Chart({MakeNote(1.0f)}, TrackData::DifficultyType::Normal,
                                                         TrackType::Tutorial),
                                                   Chart({MakeNote(1.0f)}), Chart({MakeNote(1.0f)})};
    Load(chartsInOrder);
    // Sections follow the order of the charts: 0 is the tutorial, 1 the first song and 2 the song
    // that opens checkpoint 1.
    const float nextSongStart = handle->chart->TrackDataSections()[2].startTime;
    EXPECT_TRUE(H::CurrentCheckpointHasTutorial(&state));
    state.currentCheckpoint = 1;
    EXPECT_FALSE(H::CurrentCheckpointHasTutorial(&state));
    // Keeps the next comparison meaningful, as a default section with start time 0 could otherwise
    // match.
    EXPECT_GT(nextSongStart, 0.0f);
    EXPECT_EQ(H::GetFirstTrackDataSectionOfCurrentCheckpoint(&state).startTime, nextSongStart);
    EXPECT_FALSE(H::CurrentCheckpointHasTutorial(nullptr));

    EXPECT_EQ(H::GetTrackOrSetID(&state), 0);
    // The ID 7 is reported as 10000 + 7. The charts are loaded again so that the handle is built
    // with the new user data; plain SetupUserData carries no ID and gives 0.
    setup.userData = std::make_shared<PlayableTrackSetupUserData>(7);
    Load(chartsInOrder);
    EXPECT_EQ(H::GetTrackOrSetID(&state), 10007);
    setup.userData = std::make_shared<SetupUserData>();
    Load(chartsInOrder);
    EXPECT_EQ(H::GetTrackOrSetID(&state), 0);
    EXPECT_EQ(H::GetTrackOrSetID(nullptr), 0);
}

TEST_F(PlayStateHelpersTest, NotesAndTheWheelsLayer) {
    Load({MakeNote(1.0f), MakeNote(2.0f)});
    EXPECT_EQ(H::GetNote(&state, 1).time, 2.0f);
    // An index past the end gives a default note at time 0 instead of failing.
    EXPECT_EQ(H::GetNote(&state, 2).time, 0.0f);
    EXPECT_EQ(H::GetNote(nullptr, 0).time, 0.0f);
    wheel.layer = 9;
    EXPECT_EQ(state.particleLayer(), 9);
}

TEST_F(PlayStateHelpersTest, FlickThresholdFollowsWhatLiesAhead) {
    GameplayVariables::InputVariables::FlickSpeedThresholds thresholds;
    thresholds.standard = 600.0f;
    // Each entry holds a speed, the flag returned with it and how far ahead of the track time it
    // applies.
    thresholds.spinsClose = {400.0f, true, FloatRange(0.0f, 0.2f)};
    thresholds.coloredNotes = {900.0f, false, FloatRange(0.0f, 0.3f)};
    thresholds.spins = {500.0f, true, FloatRange(0.0f, 1.0f)};
    using Result = std::pair<float, bool>;
    EXPECT_EQ(thresholds.GetCurrentThreshold(nullptr), Result(600.0f, false));

    // At track time 10 s, with the wheel turning right.
    wheel.speed = 90.0f;
    const int spin = Note::PositiveSpinCode;
    const int colored = Note::NormalNoteCode;
    struct Case {
        const char* name;
        std::vector<Note> notes;
        int doneWithAllNotesBefore;
        Result result;
    };
    // The cases fix the precedence: spins close by, then coloured notes, then later spins, then
    // the standard value. With a coloured note at 10.25 s and a spin at 10.6 s, the note lies
    // within 0.3 s and wins over the spin within 1 s. A spin at 11.5 s is 1.5 s ahead, outside
    // every range.
    for (const Case& c : {
             Case{"nothing", {MakeNote(20.0f)}, 1, Result(600.0f, false)},
             Case{"next is a spin", {MakeNote(20.0f, spin)}, 0, Result(400.0f, true)},
             Case{"in a spin", {MakeNote(9.5f, spin), MakeNote(10.5f, Note::SectionContinuationCode)}, 2,
                  Result(400.0f, true)},
             Case{"spin close", {MakeNote(10.1f, spin)}, 1, Result(400.0f, true)},
             Case{"coloured note and spin close", {MakeNote(10.1f, spin), MakeNote(10.1f, colored)}, 2,
                  Result(400.0f, true)},
             Case{"coloured note", {MakeNote(10.25f, colored)}, 0, Result(900.0f, false)},
             Case{"coloured note before a later spin", {MakeNote(10.25f, colored), MakeNote(10.6f, spin)}, 0,
                  Result(900.0f, false)},
             Case{"later spin", {MakeNote(10.6f, spin)}, 1, Result(500.0f, true)},
             Case{"spin beyond every range", {MakeNote(11.5f, spin)}, 1, Result(600.0f, false)},
         }) {
        Load(c.notes);
        state.currentTrackTime = 10.0f;
        // Setting it to the note count leaves no unfinished note, so the result must come from the
        // time ranges or a running spin. With 0, a spin at 20 s counts as close merely by being
        // next.
        state.doneWithAllNotesBefore = c.doneWithAllNotesBefore;
        EXPECT_EQ(thresholds.GetCurrentThreshold(&state), c.result) << c.name;
    }
}

} // namespace
} // namespace vurn
