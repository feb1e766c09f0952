// Tests of editing a playable chart: the edit bracket, note edits, the write-back, clip sections, undo and saving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/UndoRedoStack.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"
#include "engine/ProcessInstance.h"
#include "framework/states/MenuFrameworkServices.h"

namespace vurn {
namespace {

using chart_testing::Entry;
using chart_testing::MakeNote;

// Takes a plain note list, so the playable chart's notes and the notes stored in a source chart
// are compared in the same way.
std::vector<float> Times(const std::vector<Note>& notes) {
    std::vector<float> times;
    for (const Note& note : notes) times.push_back(note.time);
    return times;
}

// Takes the place of the menu's notice service and keeps the texts and the last duration, so a
// test can check that a notice was given, and for how long.
class NoticeRecorder : public IMenuFrameworkServices {
public:
    void AddNotice(const std::string& text, float seconds) override {
        notices.push_back(text);
        lastSeconds = seconds;
    }
    std::vector<std::string> notices;
    float lastSeconds = 0.0f;
};

class PlayableTrackDataEditingTest : public chart_testing::PlayableTrackDataTest {
protected:
    void SetUp() override {
        // The base runs first, as the lines below change the setup it prepares. The undo stack is
        // process-wide, and a new one for each test lets frame counts start at 0.
        PlayableTrackDataTest::SetUp();
        UndoRedoStack::InstallNew();
        engine::ProcessInstance<IMenuFrameworkServices>::InstallSelf(&notices);
        // Without gaps or closing silence, a single chart's track time equals its clip time, which
        // keeps the expected numbers simple.
        setup.setupParameters.playType = PlayType::Practice;
    }
    void TearDown() override {
        // The registration is process-wide while the recorder is a member of this fixture. Left in
        // place, it would point at a destroyed object in the next test.
        engine::ProcessInstance<IMenuFrameworkServices>::Remove(&notices);
        PlayableTrackDataTest::TearDown();
    }

    // One chart, one section from 0 s.
    std::unique_ptr<PlayableTrackData> OneChart(std::vector<Note> notes,
                                                std::vector<TrackData::ClipData> entries = {Entry(0, 30)}) {
        // The segments are replaced on each call, but charts keeps growing: the second chart made
        // in a test is charts[1], the third charts[2].
        SetSegments({MakeChart(std::move(notes), std::move(entries))});
        return Build();
    }

    // An edit that adds one note at `time`.
    static void AddOne(PlayableTrackData& chart, float time) {
        // The three calls form one edit and so one undo frame. Undo tests count on that: three
        // calls of AddOne give three frames.
        chart.BeginEditing(time);
        chart.AddNotes({MakeNote(time)});
        chart.EndEditing(time);
    }

    NoticeRecorder notices;
};

TEST_F(PlayableTrackDataEditingTest, AnAddedNoteReplacesTheOneWithinAHundredthAndStaysSelectedThroughTheSort) {
    auto chart = OneChart({MakeNote(2.0f), MakeNote(10.005f), MakeNote(20.0f)});
    ASSERT_TRUE(chart);
    chart->BeginEditing(10.0);
    chart->AddNotes({MakeNote(10.0f, Note::HitCode)});
    // 10.005 is 0.005 s from the new note, within the 0.01 s limit, and is replaced. The new note
    // sits at the end for now: the list is unsorted until EndEditing.
    EXPECT_EQ(Times(chart->Notes()), (std::vector<float>{2.0f, 20.0f, 10.0f}));
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, false, true}));

    chart->EndEditing(10.0);
    EXPECT_EQ(Times(chart->Notes()), (std::vector<float>{2.0f, 10.0f, 20.0f}));
    EXPECT_EQ(chart->Notes()[1].type, Note::HitCode);
    // The sort moves the flag from index 2 to index 1 along with its note. Flags left in place
    // would select the note at 20 s.
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, true, false}));
    // EndEditing also writes the notes back to the source chart; the playable list and the stored
    // one agree again after it.
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{2.0f, 10.0f, 20.0f}));
}

TEST_F(PlayableTrackDataEditingTest, NothingChangesOutsideAnEdit) {
    auto chart = OneChart({MakeNote(2.0f), MakeNote(4.0f)});
    ASSERT_TRUE(chart);
    // Gives the clip a cue point, so that the removal below would have something to remove if it
    // took effect.
    clip.cuePoints = {CuePoint{"", 2.0f}};
    // A copy, not a reference: a reference to the live list would change along with it and the
    // comparison would pass whatever happened.
    const std::vector<Note> before = chart->Notes();
    const std::vector<TrackData::ClipData> entries = charts[0]->clipData;

    // The calls from here on have no BeginEditing before them. Each has to be ignored, and the
    // empty undo stack at the end shows that none opened a frame of its own.
    chart->SetNote(MakeNote(3.0f), 0);
    chart->AddNotes({MakeNote(6.0f)});
    chart->RemoveNote(1);
    chart->ShiftNotesFromTimeByAmount(0, 0.0f, 1.0f);
    chart->ModifyClipSectionBarRange(0, 1, -1);
    chart->InsertClipSection(3.0f);
    chart->ModifyFadeTimesOfSectionAtTime(3.0f, 1.0f, 1.0f);
    chart->ModifyFadeTypesOfSectionAtTime(3.0f, 1, 1);
    chart->AddCuePointToTrack(5.0f);
    chart->AddCuePointToClip(7.0f);
    chart->RemoveCurrentCuePointFromClip();

    EXPECT_EQ(Times(chart->Notes()), Times(before));
    EXPECT_EQ(charts[0]->clipData, entries);
    EXPECT_EQ(clip.cuePoints.size(), 1u);
    EXPECT_EQ(UndoRedoStack::Current()->stack().size(), 0u);
}

TEST_F(PlayableTrackDataEditingTest, SetAndRemoveChangeOneNoteAndItsFlag) {
    auto chart = OneChart({MakeNote(2.0f), MakeNote(4.0f), MakeNote(6.0f)});
    ASSERT_TRUE(chart);
    // Called with a list this sets the flags; without arguments it reads them.
    chart->NoteIsSelected({false, true, true});
    chart->BeginEditing(0.0);
    chart->SetNote(MakeNote(5.0f, Note::HitCode), 1);
    chart->SetNote(MakeNote(9.0f), 3);  // past the end: nothing
    // Removes the flag together with the note: false, true, true becomes true, true. Had the flag
    // list merely been cut at its end, false, true would be left.
    chart->RemoveNote(0);
    chart->RemoveNote(7);
    chart->EndEditing(0.0);
    EXPECT_EQ(Times(chart->Notes()), (std::vector<float>{5.0f, 6.0f}));
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{5.0f, 6.0f}));
}

TEST_F(PlayableTrackDataEditingTest, EachNoteGoesBackToTheFirstSectionThatHoldsItRelativeToItsStart) {
    // Five bars of 2 s, so the sections run from 0 to 10 and from 10 to 20 s and share the border
    // at 10.
    TrackData* first = MakeChart({MakeNote(1.0f)}, {Entry(0, 5)});
    TrackData* second = MakeChart({MakeNote(1.0f)}, {Entry(0, 5)});
    SetSegments({first, second});
    auto chart = Build();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->TrackDataSections().size(), 2u);
    ASSERT_FLOAT_EQ(chart->TrackDataSections()[0].endTime, 10.0f);
    ASSERT_FLOAT_EQ(chart->TrackDataSections()[1].startTime, 10.0f);
    ASSERT_FLOAT_EQ(chart->TrackDataSections()[1].endTime, 20.0f);

    chart->BeginEditing(0.0);
    chart->AddNotes({MakeNote(10.0f), MakeNote(15.0f), MakeNote(12.0f, Note::CheckpointNote)});
    chart->EndEditing(0.0);
    // 10 s lies in both sections and goes to the first that holds it, as 10 - 0. 15 s goes to the
    // second as 15 - 10 = 5, and that chart's own note, at 11 s on the track, returns to 1.
    EXPECT_EQ(Times(first->notes), (std::vector<float>{1.0f, 10.0f}));
    EXPECT_EQ(Times(second->notes), (std::vector<float>{1.0f, 5.0f}));
    // The checkpoint note stays in the playable list only.
    EXPECT_EQ(chart->NoteCount(), 5);
}

TEST_F(PlayableTrackDataEditingTest, AnEditOfJustAnObjectOrOfNothingLeavesTheChartsAsTheyWere) {
    auto chart = OneChart({MakeNote(1.0f), MakeNote(3.0f)});
    ASSERT_TRUE(chart);
    // A fixed old date. In the second half of the test, the same trick shows that an edit without
    // changes doesn't stamp the chart.
    charts[0]->lastEditedOnDate = "2020_01_01 0000";
    chart->BeginEditingJustObject(4.0, &clip);
    chart->AddNotes({MakeNote(5.0f)});
    chart->EndEditing(6.0);
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{1.0f, 3.0f}));
    const TrackEditorUndoRedoStore::EditorStateForUndo* state = chart->undoRedoStore().StateForUndo(1);
    ASSERT_NE(state, nullptr);
    // State 1 is the one after the first edit, so it has the time passed to EndEditing, 6, and not
    // the 4 from the start. It has three flags, as the added note is in the playable list even
    // though it isn't written back.
    EXPECT_DOUBLE_EQ(state->trackTime, 6.0);
    EXPECT_EQ(state->selectedNotes.size(), 3u);
    // Only the store and the object were recorded.
    EXPECT_EQ(UndoRedoStack::Current()->stack().back().recordedObjects.size(), 2u);

    // A second chart, hence charts[1] from here on.
    auto unchanged = OneChart({MakeNote(1.0f), MakeNote(3.0f)});
    charts[1]->lastEditedOnDate = "2020_01_01 0000";
    unchanged->BeginEditing(0.0);
    unchanged->EndEditing(0.0);
    EXPECT_EQ(Times(charts[1]->notes), (std::vector<float>{1.0f, 3.0f}));
    EXPECT_EQ(charts[1]->lastEditedOnDate, "2020_01_01 0000");
}

TEST_F(PlayableTrackDataEditingTest, AShrinkThatWouldCutANoteIsRevertedAndAnInsertedBarMovesTheLaterNotes) {
    // A note in the first bar (0 .. 2 s): taking that bar away is refused.
    auto chart = OneChart({MakeNote(1.0f), MakeNote(5.0f)}, {Entry(0, 10)});
    ASSERT_TRUE(chart);
    chart->BeginEditing(0.0);
    // The arguments are the section, the change of its start bar and the change of its end bar.
    // Moving the start by 1 would cut 0 to 2 s, where the note at 1 s lies.
    chart->ModifyClipSectionBarRange(0, 1, 0);
    EXPECT_EQ(charts[0]->clipData, (std::vector<TrackData::ClipData>{Entry(0, 10)}));
    EXPECT_EQ(Times(chart->Notes()), (std::vector<float>{1.0f, 5.0f}));
    // The cached range must be reverted as well, to 10 bars of 2 s. Otherwise the editor would go
    // on with a length that the chart doesn't have.
    EXPECT_FLOAT_EQ(chart->editorCache().trackDataTimeRanges[0].max, 20.0f);
    chart->EndEditing(0.0);

    // Without one the bar goes and the notes move forward by it.
    auto shrunk = OneChart({MakeNote(3.0f), MakeNote(5.0f)}, {Entry(0, 10)});
    shrunk->BeginEditing(0.0);
    shrunk->ModifyClipSectionBarRange(0, 1, 0);
    EXPECT_EQ(charts[1]->clipData[0].startBar, 1);
    // One bar of 2 s is gone from the front: 3 - 2 = 1 and 5 - 2 = 3, and the range shrinks from
    // 20 to 18.
    EXPECT_EQ(Times(shrunk->Notes()), (std::vector<float>{1.0f, 3.0f}));
    EXPECT_FLOAT_EQ(shrunk->editorCache().trackDataTimeRanges[0].max, 18.0f);
    shrunk->EndEditing(0.0);
    EXPECT_EQ(Times(charts[1]->notes), (std::vector<float>{1.0f, 3.0f}));

    // Bar 2 (4 .. 6 s) repeated: the notes from 4 s on move by its 2 s.
    auto inserted = OneChart({MakeNote(3.0f), MakeNote(4.0f), MakeNote(7.0f)}, {Entry(0, 10)});
    inserted->BeginEditing(0.0);
    // 4.6 s needn't be on a bar line; the bar around it is taken, here bar 2.
    inserted->InsertClipSection(4.6f);
    EXPECT_EQ(Times(inserted->Notes()), (std::vector<float>{3.0f, 6.0f, 9.0f}));
    inserted->EndEditing(0.0);
    // End bars are exclusive. The entry is split at bar 2, the repeated bar goes between the
    // parts, and 2 + 1 + 8 makes 11 bars out of 10.
    EXPECT_EQ(charts[2]->clipData, (std::vector<TrackData::ClipData>{Entry(0, 2), Entry(2, 3), Entry(2, 10)}));
    // The note at 4 s, exactly on the start of the bar, moves with it, while the one at 3 s stays.
    EXPECT_EQ(Times(charts[2]->notes), (std::vector<float>{3.0f, 6.0f, 9.0f}));
}

TEST_F(PlayableTrackDataEditingTest, FadesAndCuePointsChangeTheSectionUnderTheTime) {
    auto chart = OneChart({MakeNote(1.0f)}, {Entry(0, 10)});
    ASSERT_TRUE(chart);
    chart->BeginEditing(0.0);
    chart->ModifyFadeTimesOfSectionAtTime(5.0f, 0.5f, 1.0f);
    chart->ModifyFadeTimesOfSectionAtTime(50.0f, 3.0f, 3.0f);  // no section there
    chart->AddCuePointToTrack(6.0f);
    // The chart ends at 20 s, so 50 s has no clip below it and no cue point is added. Two are
    // left, from 6 and 8 s.
    chart->AddCuePointToTrack(50.0f);
    chart->AddCuePointToClip(8.0f);
    chart->EndEditing(0.0);
    EXPECT_FLOAT_EQ(charts[0]->clipData[0].transitionInValue, 0.5f);
    EXPECT_FLOAT_EQ(charts[0]->clipData[0].transitionOutValue, 1.0f);
    ASSERT_EQ(clip.cuePoints.size(), 2u);
    EXPECT_FLOAT_EQ(clip.cuePoints[0].time, 6.0f);
    EXPECT_FLOAT_EQ(clip.cuePoints[1].time, 8.0f);

    // Selecting is no edit and works outside the bracket; the removal needs both the selection and
    // the bracket. Index 1 is the cue point at 8 s, so 6 s stays.
    chart->SelectClipCuePoint(1);
    chart->BeginEditing(0.0);
    chart->RemoveCurrentCuePointFromClip();
    chart->EndEditing(0.0);
    ASSERT_EQ(clip.cuePoints.size(), 1u);
    EXPECT_FLOAT_EQ(clip.cuePoints[0].time, 6.0f);
}

TEST_F(PlayableTrackDataEditingTest, UndoAndRedoWalkTheFramesAndANewEditDropsTheRedoTail) {
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    for (float time : {2.0f, 3.0f, 4.0f}) AddOne(*chart, time);
    const UndoRedoStack& stack = *UndoRedoStack::Current();
    ASSERT_EQ(stack.stack().size(), 3u);
    for (int i = 0; i < 3; ++i) UndoRedoStack::PerformUndo();
    // The index counts the frames in force, not the position of the last one: 0 means that
    // everything is undone. The frames themselves stay on the stack for redo.
    EXPECT_EQ(stack.currentStackFrameIndex(), 0);
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{1.0f}));
    UndoRedoStack::PerformRedo();
    EXPECT_EQ(stack.currentStackFrameIndex(), 1);
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{1.0f, 2.0f}));
    // The store's count is undone and redone with the frames, so it tells how many edits are in
    // force rather than how many were ever made.
    EXPECT_EQ(chart->undoRedoStore().undoRedoCount, 1);
    EXPECT_EQ(stack.stack().size(), 3u);

    // One frame in force: a new edit drops the two above it.
    AddOne(*chart, 5.0f);
    // With index 1, the frames of the edits at 3 and 4 s are dropped before the new one is added:
    // 1 + 1 = 2.
    EXPECT_EQ(stack.stack().size(), 2u);
    UndoRedoStack::PerformRedo();
    // The new frame is the topmost, so the redo finds nothing and the index stays at 2.
    EXPECT_EQ(stack.currentStackFrameIndex(), 2);

    // The state after a change is kept once: undo, redo, undo give the same two states.
    UndoRedoStack::PerformUndo();
    const std::vector<float> undone = Times(charts[0]->notes);
    UndoRedoStack::PerformRedo();
    const std::vector<float> redone = Times(charts[0]->notes);
    UndoRedoStack::PerformUndo();
    EXPECT_EQ(Times(charts[0]->notes), undone);
    UndoRedoStack::PerformRedo();
    EXPECT_EQ(Times(charts[0]->notes), redone);
    // Guards the checks above: if undo and redo did nothing, the two states would be equal and the
    // comparisons would pass anyway.
    EXPECT_NE(undone, redone);
}

TEST_F(PlayableTrackDataEditingTest, UndoOrRedoWithNothingToDoReportsNothing) {
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    UndoRedoStack::PerformUndo();
    UndoRedoStack::PerformRedo();
    // The flag reports a step that really took place. Raised for an empty step, it would make the
    // editor process a change that never happened.
    EXPECT_FALSE(UndoRedoStack::HasPerformedUndoRedo());
    AddOne(*chart, 2.0f);
    // The new edit is already in force, so there is no frame above it to redo.
    UndoRedoStack::PerformRedo();
    EXPECT_FALSE(UndoRedoStack::HasPerformedUndoRedo());
    UndoRedoStack::PerformUndo();
    EXPECT_TRUE(UndoRedoStack::HasPerformedUndoRedo());
    // The flag stays up until it is used here, so a reader has to clear it or it would see the
    // same step again.
    UndoRedoStack::UsePerformedUndoRedo();
    EXPECT_FALSE(UndoRedoStack::HasPerformedUndoRedo());
}

TEST_F(PlayableTrackDataEditingTest, ProcessingAnUndoRestoresTheSelectionAndTimeOfBeforeTheChangeOnce) {
    auto chart = OneChart({MakeNote(1.0f), MakeNote(3.0f)});
    ASSERT_TRUE(chart);
    std::vector<double> times;
    // The event belongs to the class, not to this chart, and the handler refers to a local vector.
    // Hence the unsubscribe at the end of the test.
    const auto subscription = PlayableTrackData::OnUndoRedoPerformed.Subscribe([&](double t) { times.push_back(t); });
    // Set before BeginEditing, so that it is part of the state recorded as the one before the
    // change.
    chart->NoteIsSelected({true, false});
    chart->BeginEditing(7.5);
    chart->ClearNoteSelection();
    chart->AddNotes({MakeNote(2.0f)});
    chart->EndEditing(8.0);
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, true, false}));

    UndoRedoStack::PerformUndo();
    chart->ProcessRedoUndo();
    // There were two notes when the edit began, yet three flags come back, the last one
    // unselected.
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{true, false, false}));
    // An undo reports the time given to BeginEditing, 7.5; the redo below reports the one given to
    // EndEditing, 8.
    EXPECT_EQ(times, std::vector<double>{7.5});
    // The undo count hasn't changed since the last call, so this one must do nothing: no second
    // event and no second restore.
    chart->ProcessRedoUndo();
    EXPECT_EQ(times.size(), 1u);

    UndoRedoStack::PerformRedo();
    chart->ProcessRedoUndo();
    EXPECT_EQ(chart->NoteIsSelected(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(times, (std::vector<double>{7.5, 8.0}));

    // A count whose state was never written restores nothing.
    chart->undoRedoStore().editorStateForUndos.resize(6);
    chart->undoRedoStore().undoRedoCount = 5;
    chart->ProcessRedoUndo();
    EXPECT_EQ(times.size(), 2u);
    // The count is noted as processed although nothing was restored; otherwise the next call would
    // try the same state again.
    EXPECT_EQ(chart->editorCache().undoRedoCount, 5);
    PlayableTrackData::OnUndoRedoPerformed.Unsubscribe(subscription);
}

TEST_F(PlayableTrackDataEditingTest, ClearedHistoryAndDestroyedRecordsUndoNothingOrTheRest) {
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    AddOne(*chart, 2.0f);
    UndoRedoStack::ClearHistory();
    UndoRedoStack::PerformUndo();
    // With the history gone, the edit stays in the chart for good and the undo isn't reported as
    // performed.
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(UndoRedoStack::HasPerformedUndoRedo());

    auto extra = std::make_unique<ClipInfo>("extra");
    chart->BeginEditingWithObject(0.0, extra.get());
    chart->AddNotes({MakeNote(3.0f)});
    chart->EndEditing(0.0);
    // The frame still has a record of this object. The undo must skip that record and restore the
    // others, so the note at 3 s goes.
    extra.reset();
    UndoRedoStack::PerformUndo();
    EXPECT_EQ(Times(charts[0]->notes), (std::vector<float>{1.0f, 2.0f}));
    // Two edits less one undone. Clearing the history didn't reset the count, or it would be 0
    // here.
    EXPECT_EQ(chart->undoRedoStore().undoRedoCount, 1);
}

TEST_F(PlayableTrackDataEditingTest, SavingComparesCountsAndWritesTheCustomFilesOnce) {
    auto saved = std::make_shared<chart_testing::SavedTrackFile>();
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    charts[0]->OnFirstLoaded(saved);
    int writes = 0;
    struct CountingFile : chart_testing::SavedTrackFile {
        // A local struct can't use the enclosing function's local variables, so it gets a pointer
        // to the counter.
        int* writes = nullptr;
        bool WriteToDiskIfDirty(bool force) override {
            const bool wrote = SavedTrackFile::WriteToDiskIfDirty(force);
            // Counts the calls that did write. A call on a file without changes returns false and
            // isn't counted.
            if (wrote) ++*writes;
            return wrote;
        }
    };
    auto counting = std::make_shared<CountingFile>();
    counting->writes = &writes;
    // Replaces the file given first; the list at the end of the test holds just this one.
    charts[0]->OnFirstLoaded(counting);

    AddOne(*chart, 2.0f);
    AddOne(*chart, 3.0f);
    EXPECT_TRUE(chart->HasUnsavedChanges());
    EXPECT_TRUE(chart->AnyCustomFileIsDirty());
    chart->SaveChanges();
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(chart->HasUnsavedChanges());
    EXPECT_FALSE(chart->AnyCustomFileIsDirty());
    // The saved state is remembered as an undo count, 2 after two edits. Whether there are unsaved
    // changes is a comparison of this with the current count.
    EXPECT_EQ(chart->editorCache().savedAtUndoCount, 2);

    // Nothing new: said so, nothing written.
    chart->SaveChanges();
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_FLOAT_EQ(notices.lastSeconds, 3.0f);

    // Moves the count to 1, which differs from the saved 2, so the chart has unsaved changes
    // again. The redo brings it back to 2 and the chart counts as saved without another write.
    UndoRedoStack::PerformUndo();
    EXPECT_TRUE(chart->HasUnsavedChanges());
    EXPECT_EQ(chart->undoRedoStore().undoRedoCount, 1);
    UndoRedoStack::PerformRedo();
    EXPECT_FALSE(chart->HasUnsavedChanges());

    std::vector<std::shared_ptr<IMultiAssetSaveFile>> files;
    chart->GetCustomFiles(files);
    EXPECT_EQ(files, (std::vector<std::shared_ptr<IMultiAssetSaveFile>>{counting}));
}

TEST_F(PlayableTrackDataEditingTest, AChartWithoutACustomFileWritesNothingAndCountsAsSaved) {
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    AddOne(*chart, 2.0f);
    EXPECT_TRUE(chart->HasUnsavedChanges());
    // The two questions are independent: one compares undo counts, the other asks the files, and
    // here there is no file to ask.
    EXPECT_FALSE(chart->AnyCustomFileIsDirty());
    chart->SaveChanges();
    // Saving moves the saved count along even with nothing to write. Otherwise such a chart would
    // report unsaved changes forever. No notice is given, as there were changes.
    EXPECT_FALSE(chart->HasUnsavedChanges());
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(PlayableTrackDataEditingTest, ASectionsOwnAssetsAreHandedOutButNeverMade) {
    auto chart = OneChart({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->GetOrCreateSplinePathDataFileIfPossible(0.0, 0), nullptr);
    // The chart has one section, so 3 here and -1 below are out of range and give null. Index 0 is
    // in range, but its section has no such asset, and the call returns null instead of making
    // one.
    EXPECT_EQ(chart->GetOrCreateFeverTimeDataFileIfPossible(0.0, 3), nullptr);
    EXPECT_EQ(chart->GetOrCreateGroundSettingsOverTimeFileIfPossible(0.0, -1), nullptr);
    EXPECT_EQ(chart->GetOrCreateGroundSettingsOverTimeFileIfPossible(0.0, 0), nullptr);
}

}  // namespace
}  // namespace vurn
