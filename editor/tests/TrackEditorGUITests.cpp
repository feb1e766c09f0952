// Tests of the editor front: modes, playback speed, zoom, difficulty layers, the cursor and transactions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/CheckpointSection.h"
#include "chart/UndoRedoStack.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "editor/TrackEditorGUI.h"
#include "framework/tests/states/StateTestSupport.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;

// Builds a state tree in which the editor modes sit beneath TrackEditor, so that mode changes run
// through real state transitions. The tests read the mode back from whichever state is active.
class TrackEditorModesTest : public testing::StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        CreateManager({"Root",
                       {{"WorldMenu"},
                        {"TrackEditor",
                         {{"NoteEditor"},
                          {"TrackTurnEditor"},
                          {"VisualEditor"},
                          {"ClipSectionEditor"},
                          {"ClipInfoEditor"},
                          {"FeverTimeEditor"}}}}});
        LoadScenesAndSettle();
        editor = Make("Track Editor")->AddComponent<TrackEditorGUI>();
    }
    // Sets the mode, then runs three steps so the state change has settled before the caller
    // checks it. The tests below step in the same way after each direct call on the editor.
    static void Enter(EditorMode mode) {
        TrackEditorGUI::editorMode(mode);
        Step(3);
    }
    TrackEditorGUI* editor = nullptr;
};

TEST_F(TrackEditorModesTest, TheModeIsTheActiveEditorStateAndCyclingWalksTheAllowedList) {
    // With no mode state active the getter falls back to NoteEditor, so this value alone does not
    // prove that the note editor's state was entered.
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::NoteEditor);  // none active
    Enter(EditorMode::ClipInfoEditor);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::ClipInfoEditor);
    EXPECT_TRUE(GameStates::ClipInfoEditor->IsActive());

    // Two presses lead from ClipInfoEditor to NoteEditor and back, so the allowed list holds just
    // these two modes here and wraps at its end.
    editor->CycleEditorMode();
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::NoteEditor);
    editor->CycleEditorMode();
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::ClipInfoEditor);

    // A mode outside the list goes to its first entry; one it lacks is never entered.
    Enter(EditorMode::VisualEditor);
    ASSERT_EQ(TrackEditorGUI::editorMode(), EditorMode::VisualEditor);
    editor->CycleEditorMode();
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::NoteEditor);
    // A refused mode leaves the current one in place instead of falling back to another.
    editor->SetEditorModeIfAllowed(EditorMode::VisualEditor);
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::NoteEditor);
    editor->SetEditorModeIfAllowed(EditorMode::ClipInfoEditor);
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::ClipInfoEditor);
    // Not editing: every mode counts as a track data mode.
    EXPECT_FALSE(TrackEditorGUI::IsClipInfoMode());
    EXPECT_TRUE(TrackEditorGUI::IsTrackDataMode());
}

// Speeds move on a log2 scale: a press adds or takes away one octave, and the exponent is held
// between -4 and 4. The last value of the first two rows is repeated to show a further press
// staying at the bound.
TEST(TrackEditorSpeedTest, EachPressHalvesOrDoublesWithinASixteenthAndSixteen) {
    struct Case {
        double from;
        bool faster;
        std::vector<double> presses;
    };
    const Case cases[] = {
        {1.0, false, {0.5, 0.25, 0.125, 0.0625, 0.0625}},
        {1.0, true, {2.0, 4.0, 8.0, 16.0, 16.0}},
        // Off the grid: snapped to a quarter octave.
        {1.1, false, {std::exp2(-0.75)}},
    };
    for (const Case& c : cases) {
        // The pitch is carried from one press to the next, so each row is a run of presses and not
        // a set of separate cases.
        double pitch = c.from;
        for (double expected : c.presses) {
            pitch = TrackEditorGUI::NextPlaybackPitch(pitch, c.faster);
            EXPECT_NEAR(pitch, expected, 1e-9) << c.from << (c.faster ? " faster" : " slower");
        }
    }
    // log2(1.1) is about 0.1375; one octave down gives -0.8625, whose nearest quarter is -0.75,
    // and 2^-0.75 is about 0.5946. Plain halving would give 0.55.
    EXPECT_NEAR(TrackEditorGUI::NextPlaybackPitch(1.1, false), 0.5946, 1e-4);
}

class TrackEditorSceneTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        made = Make("Track Editor")->AddComponent<TrackEditorGUI>();
    }
    TrackEditorGUI* made = nullptr;
};

// Each unit of the amount is half an octave of zoom, and the result lands on a grid of half
// octaves.
TEST_F(TrackEditorSceneTest, ZoomMovesInStepsOfTheRootOfTwoWithinItsBounds) {
    TrackEditorGUI& editor = *made;
    editor.ChangeZoomByAmount(1);
    // 5.657 is 2^2.5, half an octave above a zoom of 4.
    EXPECT_NEAR(editor.GUIEditorZoom, 5.657f, 1e-3f);
    editor.GUIEditorZoom = 5.0f;
    editor.ChangeZoomByAmount(1);
    // log2(5) is about 2.32; half an octave more gives 2.82, which snaps to 3, hence 8 and not 5
    // times the root of two.
    EXPECT_FLOAT_EQ(editor.GUIEditorZoom, 8.0f);
    editor.ChangeZoomByAmount(0);
    EXPECT_FLOAT_EQ(editor.GUIEditorZoom, 8.0f);
    editor.GUIEditorZoom = 1.0f;
    // From 2^0, 22 half-octave steps reach 2^-11, the lower bound; the extra step after the loop
    // must change nothing.
    for (int i = 0; i < 22; ++i) editor.ChangeZoomByAmount(-1);
    EXPECT_FLOAT_EQ(editor.GUIEditorZoom, std::exp2(-11.0f));
    editor.ChangeZoomByAmount(-1);
    EXPECT_FLOAT_EQ(editor.GUIEditorZoom, std::exp2(-11.0f));
}

TEST(TrackEditorDifficultyTest, CyclingKeepsTheDistanceIntoTheSectionClampedAndWraps) {
    std::vector<CheckpointSection> sections(2);
    sections[0].startTime = 0.0f;
    sections[0].endTime = 30.0f;
    sections[1].startTime = 40.0f;
    sections[1].endTime = 45.0f;
    // 10 s into the first section would be 50 s in the second, which ends at 45, so the time is
    // clamped there.
    EXPECT_EQ(TrackEditorGUI::CycleDifficultyTime(sections, 10.0, 1), 45.0);
    // 42 is 2 s into the last section. With two sections, going forward wraps to the first and
    // going back reaches it directly, so both directions give 2.
    EXPECT_EQ(TrackEditorGUI::CycleDifficultyTime(sections, 42.0, 1), 2.0);
    EXPECT_EQ(TrackEditorGUI::CycleDifficultyTime(sections, 42.0, -1), 2.0);
    // 35 falls in the gap between the sections, so there is no distance to carry over and no
    // result. An empty list gives none either.
    EXPECT_EQ(TrackEditorGUI::CycleDifficultyTime(sections, 35.0, 1), std::nullopt);
    EXPECT_EQ(TrackEditorGUI::CycleDifficultyTime({}, 1.0, 1), std::nullopt);
}

TEST_F(TrackEditorSceneTest, TheTempoIsSixtyOverTheMeanGap) {
    TrackEditorGUI& editor = *made;
    // Both outputs start at -1, so the zeros expected for a single tap prove that they were
    // written.
    double gap = -1.0;
    double bpm = -1.0;
    editor.tappedOutBeats = {1.0};
    editor.GetTappedBPM(gap, bpm);
    EXPECT_EQ(gap, 0.0);
    EXPECT_EQ(bpm, 0.0);
    editor.tappedOutBeats = {1.0, 1.5, 2.1, 2.5};
    editor.GetTappedBPM(gap, bpm);
    // The gaps are 0.5, 0.6 and 0.4 s; their mean is 1.5 / 3 = 0.5 s, and 60 / 0.5 is 120.
    EXPECT_DOUBLE_EQ(gap, 0.5);
    EXPECT_DOUBLE_EQ(bpm, 120.0);
}

// Gives the editor a three-note chart and a new undo stack, so that the tests can count history
// entries from zero. The fixture owns the chart; the editor's frame info holds a plain pointer to
// it.
class TrackEditorTransactionTest : public chart_testing::PlayableTrackDataTest {
protected:
    void SetUp() override {
        PlayableTrackDataTest::SetUp();
        UndoRedoStack::InstallNew();
        setup.setupParameters.playType = PlayType::Practice;
        SetSegments({MakeChart({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f)}, {chart_testing::Entry(0, 5)})});
        chart = Build();
        editor = Make("Track Editor")->AddComponent<TrackEditorGUI>();
        editor->frameInfo.trackData = chart.get();
    }
    std::unique_ptr<PlayableTrackData> chart;
    TrackEditorGUI* editor = nullptr;
};

TEST_F(TrackEditorTransactionTest, NestedTransactionsJoinAndTheEndOfFrameStoresTheStateOfTheNewCount) {
    editor->frameInfo.currentTimeNoLatency = 1.0;
    editor->BeginEditing();
    editor->BeginEditing();
    // The outer call has already put its entry on the stack; the nested one adds none.
    EXPECT_EQ(UndoRedoStack::Current()->stack().size(), 1u);
    chart->AddNotes({MakeNote(4.0f)});
    editor->EndEditing();
    editor->EndEditing();
    EXPECT_TRUE(editor->updateUndoTimingAtEndOfFrame);
    EXPECT_EQ(chart->undoRedoStore().undoRedoCount, 1);

    // The time and selection change after the transaction has closed. The stored state must hold
    // these later values, which shows that it is captured by StoreUndoTimingIfNeeded and not by
    // EndEditing.
    editor->frameInfo.currentTimeNoLatency = 4.0;
    chart->NoteIsSelected({false, true, false, false});
    editor->StoreUndoTimingIfNeeded();
    EXPECT_FALSE(editor->updateUndoTimingAtEndOfFrame);
    const TrackEditorUndoRedoStore::EditorStateForUndo* state = chart->undoRedoStore().StateForUndo(1);
    ASSERT_NE(state, nullptr);
    EXPECT_DOUBLE_EQ(state->trackTime, 4.0);
    EXPECT_EQ(state->selectedNotes, (std::vector<bool>{false, true, false, false}));

    // A new chart playing starts a new history.
    editor->NewTrackPlaying(chart.get());
    EXPECT_TRUE(UndoRedoStack::Current()->stack().empty());
}

TEST_F(TrackEditorTransactionTest, TheCursorIsClampedAndSelectsTheNoteItLandsOnAlone) {
    editor->SetCurrentTrackTime(-3.0, true, false);
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 0.0);
    editor->SetCurrentTrackTime(1e6, true, false);
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, chart->SoundEndTime());
    // 2.005 is 5 ms from the note at 2.0, near enough to select it, while 2.5 below is near no
    // note and clears the selection.
    editor->SetCurrentTrackTime(2.005, true, false);
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, true, false}));
    editor->SetCurrentTrackTime(2.5, true, false);
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, false, false}));
    // Without leave to change it the selection stays.
    chart->NoteIsSelected({true, false, false});
    // The second argument is the leave to change the selection: the cursor lands exactly on the
    // third note, yet the first stays selected.
    editor->SetCurrentTrackTime(3.0, false, false);
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{true, false, false}));

    // An undo's time moves the cursor, selection untouched.
    PlayableTrackData::OnUndoRedoPerformed.Raise(1.5);
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 1.5);
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{true, false, false}));
}

TEST_F(TrackEditorTransactionTest, QuantisedMovesStepAThirtySecondNoteOnAQuarterNoteTickGrid) {
    // 120 BPM, quarter-note ticks of 0.5 s: a thirty-second note is an eighth of a tick.
    ASSERT_FLOAT_EQ(chart->GetTimeSignatureAtTime(1.0f).tickLength, 0.25f);
    struct Case {
        float from;
        int cells;
        double to;
    };
    // A cell is 0.0625 s, and the start is snapped before the cells are added. 1.04 / 0.0625 is
    // 16.64, which rounds to cell 17; one more makes 18 × 0.0625 = 1.125. 1.03 rounds to cell 16,
    // so zero cells still move it to 1.0.
    const Case cases[] = {
        {1.0f, 1, 1.0625}, {1.0f, 8, 1.5}, {1.0f, -16, 0.0}, {1.0f, 64, 5.0}, {1.03f, 0, 1.0}, {1.04f, 1, 1.125},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(editor->GetQuantizedMoveTime(c.from, c.cells), c.to, 1e-4) << c.from << " by " << c.cells;
    // Without a chart there is no grid, so the time comes back unsnapped and the four cells are
    // ignored.
    editor->frameInfo.trackData = nullptr;
    EXPECT_DOUBLE_EQ(editor->GetQuantizedMoveTime(1.3f, 4), 1.3f);
}

} // namespace
} // namespace vurn
