// Tests of the editor in a running play: the frame's guards and commands, the
// end of the sound, the claps' volume and the clip info mode's own clock.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/UndoRedoStack.h"
#include "editor/tests/EditorModeStatesSupport.h"
#include "editor/tests/NoteEditorTestSupport.h"
#include "framework/states/GameStates.h"
#include "core/debug/DebugOptions.h"
#include "input/InputMappingSeams.h"

namespace vurn::testing {
namespace {

// Stands in for the debug panel and reports itself as shown for as long as it is installed.
class ShownDebugPanel : public IInputDebugPanel {
public:
    bool IsPanelVisible() override { return true; }
};

class EditorInPlayTest : public NoteEditorTest {
protected:
    // One frame of the editor's update with the keys held and the commands pressed.
    void Update(const std::vector<K>& keys, const std::vector<Cmd>& commands = {}) {
        // The keys go down and a display frame passes before the editor's update, so the input
        // state already holds them when the editor reads it.
        for (K key : keys) display->Key(key, true);
        display->Frame();
        input.commands.down = std::set<Cmd>(commands.begin(), commands.end());
        input.commands.held = input.commands.down;
        editor->UpdateEditor();
        // Commands are cleared and keys released with a further frame, so the next call with the
        // same keys counts as a new press and not as a key still held.
        input.commands.down.clear();
        input.commands.held.clear();
        for (K key : keys) display->Key(key, false);
        display->Frame();
    }
    // The position in the current undo stack: 1 after one edit, 0 after undoing it and 1 again
    // after redoing it.
    int UndoIndex() const { return UndoRedoStack::Current()->currentStackFrameIndex(); }
};

TEST_F(EditorInPlayTest, OpeningAndLeavingFollowWhatThePlayIsDoing) {
    struct Case {
        const char* name;
        std::set<State> active;
        Cmd command;
        // Empty means that the command must be ignored in that state.
        std::vector<State> requested;
    };
    const std::vector<Case> cases = {
        {"Cancel while playing", {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack}, Cmd::Cancel, {}},
        {"OpenEditor while paused", {State::PlayingGameRoot, State::PlayRunning, State::PausedTrack}, Cmd::OpenEditor, {}},
        {"OpenEditor while playing", {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack}, Cmd::OpenEditor,
         {State::EditingTrack}},
        {"OpenEditor while editing", {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack}, Cmd::OpenEditor,
         {State::PlayingTrack}},
        {"Cancel while editing", {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack}, Cmd::Cancel,
         {State::PlayingTrack}},
    };
    // One chart serves all the cases. The active states are replaced and the requests cleared for
    // each, so no case sees what an earlier one left behind.
    Edit({MakeNote(1.0f), MakeNote(2.0f)});
    for (const Case& c : cases) {
        // Puts the case's name into any failure message from this pass of the loop.
        SCOPED_TRACE(c.name);
        track->active = c.active;
        track->requested.clear();
        Update({}, {c.command});
        EXPECT_EQ(track->requested, c.requested);
    }
}

TEST_F(EditorInPlayTest, UndoWaitsWhileTheDebugPanelIsShown) {
    Edit({MakeNote(1.0f), MakeNote(2.0f)});
    // An edit that changes no note still adds a step to the undo stack, which is enough to test
    // undo.
    editor->BeginEditing();
    editor->EndEditing();
    ASSERT_EQ(UndoIndex(), 1);
    auto panel = std::make_shared<ShownDebugPanel>();
    // The installed instance is shared by the whole process. It must be removed again, both to let
    // undo through below and to keep it out of later tests.
    engine::ProcessInstance<IInputDebugPanel>::Install(panel);
    Update({K::LeftControl, K::Z});
    EXPECT_EQ(UndoIndex(), 1);
    engine::ProcessInstance<IInputDebugPanel>::Remove(panel.get());
    Update({K::LeftControl, K::Z});
    EXPECT_EQ(UndoIndex(), 0);
    // Shift added to the undo keys redoes, bringing the index from 0 back to 1.
    Update({K::LeftControl, K::LeftShift, K::Z});
    EXPECT_EQ(UndoIndex(), 1);
}

TEST_F(EditorInPlayTest, AnEditStoresTheCursorOfTheFramesEndForItsCount) {
    PlayableTrackData& edited = Edit({MakeNote(1.0f), MakeNote(2.0f)});
    // Moving the cursor to 2.0 selects the second note, which gives the stored selection of false
    // and true.
    editor->SetCurrentTrackTime(2.0, true, false);
    editor->BeginEditing();
    editor->EndEditing();
    // The edit has only marked the cursor for storing; the update writes it at its end, in the
    // entry indexed by the undo count.
    Update({});
    const TrackEditorUndoRedoStore& store = edited.undoRedoStore();
    // Ensures the entry exists before it is indexed.
    ASSERT_GT(store.editorStateForUndos.size(), static_cast<std::size_t>(store.undoRedoCount));
    const auto& state = store.editorStateForUndos[static_cast<std::size_t>(store.undoRedoCount)];
    EXPECT_NEAR(state.trackTime, 2.0, 1e-3);
    EXPECT_EQ(state.selectedNotes, (std::vector<bool>{false, true}));
    // The mark is taken down once the cursor is stored, so a later frame without an edit does not
    // store it again.
    EXPECT_FALSE(editor->updateUndoTimingAtEndOfFrame);
}

TEST_F(EditorInPlayTest, PastTheSoundsEndTheTrackIsHeldThereWithTheCursor) {
    setup.setupParameters.editMode = true;
    PlayableTrackData& edited = Edit({MakeNote(1.0f)});
    const double end = edited.SoundEndTime();
    // Starts the music one second past the end, so the editor has to pull the cursor back as well
    // as pause.
    track->RestartGameMusic(end + 1.0, true, false);
    Frame(10);
    Update({});
    EXPECT_TRUE(TrackEditorGUI::IsDebugPaused());
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, end, 1e-3);
}

TEST_F(EditorInPlayTest, ClapNotesTurnTheMusicDownWhileEditingAndMovesGrantTheGrace) {
    Edit({MakeNote(1.0f)});
    Update({});
    // The debug volume is applied even with claps off, but at a multiplier of 1 it changes
    // nothing.
    EXPECT_TRUE(track->debugState.applyDebugVolume);
    EXPECT_FLOAT_EQ(track->debugState.debugVolumeMultiplier, 1.0f);
    // Shift turns the colour swap command into the switch for clap notes.
    Update({K::LeftShift}, {Cmd::SwapColours});
    EXPECT_TRUE(editor->EnableClapNotes);
    EXPECT_FLOAT_EQ(track->debugState.debugVolumeMultiplier, 0.6f);
    // Cleared first, so the grace checked below can only come from the cursor move.
    track->debugState.invincibilityTimeLeft = 0.0f;
    editor->SetCurrentTrackTime(1.0, true, false);
    EXPECT_FLOAT_EQ(track->debugState.invincibilityTimeLeft, DebugOptions::InvincibilityDurationAfterUsingEditor);
}

TEST_F(EditorInPlayTest, SpeedAndZoomCommandsReachTheTrackAndTheView) {
    Edit({MakeNote(1.0f)});
    Update({}, {Cmd::PlaybackSlow});
    EXPECT_DOUBLE_EQ(track->basePitch(), 0.5);
    // The same command together with AlternatePress takes the pitch from 0.5 back to 1.0.
    Update({}, {Cmd::PlaybackSlow, Cmd::AlternatePress});
    EXPECT_DOUBLE_EQ(track->basePitch(), 1.0);
    // With Shift held the cue point command changes the zoom.
    Update({K::LeftShift}, {Cmd::GoToPreviousCuePoint});
    EXPECT_NEAR(editor->GUIEditorZoom, 5.657f, 1e-3f);
}

TEST_F(EditorInPlayTest, ShiftMovesFromASelectedNoteGrowTheSelectionBackwards) {
    Edit({MakeNote(0.5f), MakeNote(1.0f), MakeNote(1.5f), MakeNote(2.0f)});
    // The move lands on the last note and selects it. Each Shift move below then adds the note
    // before, so the selection grows from 3 to 2, 3 and then to 1, 2, 3.
    editor->SetCurrentTrackTime(2.0, true, false);
    ASSERT_EQ(Selected(), (std::vector<int>{3}));
    Press({K::LeftShift, K::DownArrow});
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
    Press({K::LeftShift, K::DownArrow});
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    // A move without Shift ends the range: the note on the cursor alone.
    editor->SetCurrentTrackTime(0.5, true, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    // A begin time of -1 means that no range is open, so the next Shift move starts a new one.
    EXPECT_EQ(editor->selectionTimeBegin, -1.0f);
}

TEST_F(EditorInPlayTest, CursorTimesAreClampedIntoTheSound) {
    PlayableTrackData& edited = Edit({MakeNote(1.0f)});
    // A time before the start becomes 0, and one past the end becomes the sound's end time.
    editor->SetCurrentTrackTime(-3.0, false, false);
    EXPECT_EQ(editor->frameInfo.currentTimeNoLatency, 0.0);
    editor->SetCurrentTrackTime(edited.SoundEndTime() + 10.0, false, false);
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, edited.SoundEndTime());
}

TEST_F(EditorInPlayTest, ClapsQueueTheNotesAheadOnceATimeAtMostTen) {
    InstallSoundEffects({"clapNote"});
    std::vector<Note> notes = {MakeNote(1.0f), MakeNote(1.0f)};
    // Sixteen notes in all: two at 1.0, then one every half second from 1.5 to 8.0. That is more
    // than the limit of ten.
    for (int i = 0; i < 14; ++i) notes.push_back(MakeNote(1.5f + 0.5f * static_cast<float>(i)));
    Edit(notes);
    editor->EnableClapNotes = true;
    // Starts before the first note, so all sixteen are still ahead of the cursor.
    track->RestartGameMusic(0.5, true, false);
    Frame(1);
    ASSERT_TRUE(track->IsPlayingTrackMusic());
    editor->UpdateFrameInfo();
    editor->HandleClapNotes();
    // Notes 0 .. 9 are ahead; 0 and 1 share a time.
    std::vector<int> expected = {0};
    // The limit counts notes and not times. Notes 0 to 9 are taken, note 1 is dropped because it
    // shares a time with note 0, and nine claps remain.
    for (int i = 2; i < 10; ++i) expected.push_back(i);
    EXPECT_EQ(editor->clapNotesPlaying, expected);
    for (const auto& source : editor->playingClapNoteSources) EXPECT_TRUE(source && source->isPlaying());
    // A second frame keeps them queued once; a cursor move stops them all.
    editor->HandleClapNotes();
    EXPECT_EQ(editor->clapNotesPlaying, expected);
    editor->SetCurrentTrackTime(3.0, false, false);
    EXPECT_TRUE(editor->clapNotesPlaying.empty());
    // The nine stopped sources go to the unused list, where later claps can take them.
    EXPECT_GE(editor->unusedClapNoteSources.size(), expected.size());
    // Off, nothing claps.
    editor->EnableClapNotes = false;
    editor->HandleClapNotes();
    EXPECT_TRUE(editor->clapNotesPlaying.empty());
}

// With the editor's mode states, entered as the game enters them.
class EditorModesInPlayTest : public EditorInPlayTest {
protected:
    void SetUp() override {
        EditorInPlayTest::SetUp();
        states.Install(&Step);
    }
    // As in the panels' fixture, the base is torn down while the mode states are still installed.
    void TearDown() override {
        EditorInPlayTest::TearDown();
        states.Remove();
    }
    EditorModeStates states;
};

TEST_F(EditorModesInPlayTest, TheClipInfoModesClockCountsFromANegativeStartAndStoppingKeepsIt) {
    Edit({MakeNote(1.0f)});
    states.Enter(EditorMode::ClipInfoEditor);
    ASSERT_TRUE(TrackEditorGUI::IsClipInfoMode());
    auto& clipData = editor->clipInfoEditorData;
    // The clock is set by hand, so each time below is exact: the clock now, less the clock at the
    // start, plus the starting offset.
    clipData.smoothedDspTime = 10.0;
    editor->SetClipInfoTime(-0.5f, true);
    EXPECT_TRUE(clipData.shouldBePlaying);
    EXPECT_FLOAT_EQ(clipData.startedPlayingOffset, -0.5f);
    EXPECT_DOUBLE_EQ(clipData.GetCurrentTrackTime(0.0), -0.5);
    // One second after starting at -0.5 the time is 11 - 10 - 0.5 = 0.5.
    clipData.smoothedDspTime = 11.0;
    EXPECT_DOUBLE_EQ(clipData.GetCurrentTrackTime(0.0), 0.5);
    editor->StopClipInfoPlaying();
    // The clock runs on to 12 but the stopped time has to stay at 0.5.
    clipData.smoothedDspTime = 12.0;
    EXPECT_DOUBLE_EQ(clipData.GetCurrentTrackTime(0.0), 0.5);
    // Restarts from the time it stopped at, with the clock at 12. At 13 the result is 13 - 12 +
    // 0.5 = 1.5, so the pause itself is not counted.
    editor->SetClipInfoTime(static_cast<float>(clipData.GetCurrentTrackTime(0.0)), true);
    clipData.smoothedDspTime = 13.0;
    EXPECT_DOUBLE_EQ(clipData.GetCurrentTrackTime(0.0), 1.5);
    // Outside the clip info mode nothing starts.
    states.Enter(EditorMode::NoteEditor);
    // Stopped first, so that the flag checked below could only have been raised by the call that
    // follows.
    editor->StopClipInfoPlaying();
    editor->SetClipInfoTime(3.0f, true);
    EXPECT_FALSE(clipData.shouldBePlaying);
}

TEST_F(EditorInPlayTest, TheEditorIsHiddenUntilEditingStartsAndTheConductorCallsItThroughTheSeam) {
    Edit({MakeNote(1.0f)});
    // The track's callbacks further down reach the editor through this process-wide instance, so
    // it has to be the fixture's editor.
    ASSERT_EQ(engine::ProcessInstance<ITrackEditor>::Get(), static_cast<ITrackEditor*>(editor));
    editor->Setup();
    EXPECT_FALSE(editor->gameObject()->activeSelf());
    track->OnEditingTrackBecameActive();
    EXPECT_TRUE(editor->gameObject()->activeSelf());
    // Cleared so that the grace checked below must come from leaving the editor.
    track->debugState.invincibilityTimeLeft = 0.0f;
    track->OnEditingTrackBecameInactive();
    EXPECT_FALSE(editor->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(track->debugState.invincibilityTimeLeft, DebugOptions::InvincibilityDurationAfterUsingEditor);
}

TEST_F(EditorModesInPlayTest, TheClipInfoModeHoldsTheChartsMusicAndAnotherModeHandsItBack) {
    Edit({MakeNote(1.0f)});
    states.Enter(EditorMode::ClipInfoEditor);
    // One update in this mode both pauses the chart's music and starts the clip's own clock.
    Update({});
    EXPECT_TRUE(TrackEditorGUI::IsDebugPaused());
    EXPECT_TRUE(editor->clipInfoEditorData.shouldBePlaying);
    Update({}, {Cmd::ChangeEditorMode});
    states.Enter(EditorMode::NoteEditor);
    // The hand-over happens in the first update after the new mode is entered: the clip's clock
    // stops and the chart's music is released.
    Update({});
    EXPECT_FALSE(TrackEditorGUI::IsDebugPaused());
    EXPECT_FALSE(editor->clipInfoEditorData.shouldBePlaying);
}

TEST_F(EditorModesInPlayTest, TheModeSurvivesLeavingAndReopeningTheEditor) {
    Edit({MakeNote(1.0f)});
    states.Enter(EditorMode::ClipInfoEditor);
    // Starts from the editing state, so the first OpenEditor leaves the editor and the second one
    // returns to it.
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
    Update({}, {Cmd::OpenEditor});
    EXPECT_FALSE(Track::IsEditing());
    Update({}, {Cmd::OpenEditor});
    EXPECT_TRUE(Track::IsEditing());
    // Nothing enters a mode after the reopening, so the mode seen here is the one chosen before
    // leaving.
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::ClipInfoEditor);
}

} // namespace
} // namespace vurn::testing
