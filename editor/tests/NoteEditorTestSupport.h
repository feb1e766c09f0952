#pragma once
// An editor over a playing chart held by a conductor whose game states the
// test sets, with keys scripted through a headless display and commands
// through a scripted controller.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "chart/UndoRedoStack.h"
#include "editor/TrackEditorGUI.h"
#include "engine/ProcessInstance.h"
#include "engine/testing/ScriptedTouches.h"
#include "input/tests/InputTestSupport.h"
#include "play/tests/TrackConductorTestSupport.h"

namespace vurn::testing {

using K = engine::KeyCode;

class NoteEditorTest : public TrackMusicTest {
protected:
    using State = Track::TrackGameState;

    void SetUp() override {
        TrackMusicTest::SetUp();
        UndoRedoStack::InstallNew();
        InputMapping::Reset();
        engine::ProcessInstance<ITrack>::Install(track.get());
        input.Install();
        display = std::make_unique<engine::testing::ScriptedTouches>(640, 480);
        editor = Make("Track Editor")->AddComponent<TrackEditorGUI>();
    }
    void TearDown() override {
        input.Uninstall();
        display.reset();
        engine::ProcessInstance<ITrack>::Remove(track.get());
        InputMapping::Reset();
        TrackMusicTest::TearDown();
    }

    // A play of one song of the notes (120 BPM, quarter-note ticks), held by
    // the conductor and its first player, in the editor; loaded unless asked.
    PlayableTrackData& Edit(std::vector<Note> songNotes, bool loaded = true) {
        record = MakeChart(std::move(songNotes));
        SetSegments({record});
        playHandle = std::make_shared<FakePlayHandle>();
        playHandle->chart = Build();
        if (loaded) playHandle->LoadIfNeeded();
        track->SetPlayHandle(playHandle);
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(playHandle));
        track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
        editor->UpdateFrameInfo();
        return *playHandle->chart;
    }
    PlayableTrackData& chart() { return *playHandle->chart; }

    void At(float time) {
        editor->frameInfo.currentTimeWithLatency = time;
        editor->frameInfo.currentTimeNoLatency = time;
    }
    void Select(const std::vector<int>& indices) {
        std::vector<bool> selection(static_cast<std::size_t>(chart().NoteCount()), false);
        for (int i : indices) selection[static_cast<std::size_t>(i)] = true;
        chart().NoteIsSelected(std::move(selection));
    }
    std::vector<int> Selected() {
        std::vector<int> indices;
        for (int i = 0; i < chart().NoteCount(); ++i)
            if (chart().IsNoteSelected(i)) indices.push_back(i);
        return indices;
    }
    std::vector<float> Times() {
        std::vector<float> times;
        for (const Note& note : chart().Notes()) times.push_back(note.time);
        return times;
    }

    // One frame in which the keys go down (and are held) and the commands are
    // pressed and held, handled by the note editor; then all are let go.
    // With `modeStep` through the update's mode step instead of the note editor itself.
    void Press(const std::vector<K>& keys, const std::vector<Cmd>& commands = {}, bool modeStep = false) {
        for (K key : keys) display->Key(key, true);
        display->Frame();
        input.commands.down = std::set<Cmd>(commands.begin(), commands.end());
        input.commands.held = input.commands.down;
        if (modeStep) editor->HandleEditorModeInput();
        else editor->HandleNoteEditorInput();
        input.commands.down.clear();
        input.commands.held.clear();
        for (K key : keys) display->Key(key, false);
        display->Frame();
    }

    // The undo the editor makes, then the rebuild and restore a loading handle
    // does once it has reloaded the overwritten records.
    void UndoAndReload() {
        UndoRedoStack::PerformUndo();
        // The overwritten records prepare their charts again, as a reload does.
        for (const std::unique_ptr<TrackData>& made : charts) made->LoadAllNeededData();
        const engine::Status rebuilt = chart().AssignNewSetup(setup, loaded, tuning);
        ASSERT_TRUE(rebuilt.Ok()) << rebuilt.message;
        chart().ProcessRedoUndo();
        UndoRedoStack::UsePerformedUndoRedo();
    }

    ScriptedInput input;
    std::unique_ptr<engine::testing::ScriptedTouches> display;
    TrackEditorGUI* editor = nullptr;
    TrackData* record = nullptr;
    std::shared_ptr<FakePlayHandle> playHandle;
};

} // namespace vurn::testing
