// Tests of the note selection contexts: the invalid-note check's list and bringing the editor to a note.
#include <gtest/gtest.h>

#include "chart/PlayableNoteData.h"
#include "editor/NoteSelectionContext.h"
#include "editor/tests/NoteEditorTestSupport.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;

// Checks the list of invalid-note contexts kept for chart records, and how a context brings the
// editor to its note. The first test fills and empties the list through repeated note checks, and
// the others ask for a context directly and select it while its chart is playing, outside a play,
// or before the chart has loaded. They share the note editor's fixture, with the context services
// installed on top of it and cleared before the fixture is torn down.
class NoteSelectionContexts : public testing::NoteEditorTest {
protected:
    void SetUp() override {
        NoteEditorTest::SetUp();
        NoteSelectionContextStore::InstallServices();
    }
    void TearDown() override {
        engine::ProcessInstance<INoteSelectionContexts>::Clear();
        engine::ProcessInstance<NoteSelectionContextStore>::Clear();
        NoteEditorTest::TearDown();
    }
    // Counts by record because the list is shared by all records, so its total length would mix in
    // the contexts of others.
    static int CountOf(const TrackData* record) {
        int count = 0;
        for (const auto& context : NoteSelectionContext::InvalidNoteContexts())
            if (context->trackData.Get() == record) ++count;
        return count;
    }
};

TEST_F(NoteSelectionContexts, EachCheckRemovesOneContextWhoseProblemWasFixed) {
    TrackData record;
    TrackData other;
    // Two drum ends without a start.
    const PlayableNoteData broken({MakeNote(1.0f, Note::HitExtendCode), MakeNote(2.0f),
                                   MakeNote(3.0f, Note::HitExtendCode)});
    broken.PrintInvalidNotes(&record);
    broken.PrintInvalidNotes(&other);
    ASSERT_EQ(CountOf(&record), 2);
    // This is a reference to the live list, so it also shows what the later checks do to it. The
    // contexts of the first record checked come first.
    const auto& contexts = NoteSelectionContext::InvalidNoteContexts();
    EXPECT_EQ(contexts[0]->noteIndex, 0);
    EXPECT_EQ(contexts[1]->noteIndex, 2);
    EXPECT_NE(contexts[0]->issue.find("DrumEnd"), std::string::npos);
    // A second check of the same problems keeps the same two.
    NoteSelectionContext* first = contexts[0].get();
    broken.PrintInvalidNotes(&record);
    EXPECT_EQ(CountOf(&record), 2);
    // The same pointer shows that the context was kept and not made again, which matters to
    // anything still holding it.
    EXPECT_EQ(contexts[0].get(), first);

    const PlayableNoteData fixed({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f)});
    // Although both problems are gone, one check removes only one context, so the count goes from
    // 2 to 1 and then to 0. The other record was not checked again and keeps its two.
    fixed.PrintInvalidNotes(&record);
    EXPECT_EQ(CountOf(&record), 1);
    fixed.PrintInvalidNotes(&record);
    EXPECT_EQ(CountOf(&record), 0);
    EXPECT_EQ(CountOf(&other), 2);

    EXPECT_EQ(NoteSelectionContext::GetInvalidNoteContext(nullptr, 0, "x"), nullptr);
    EXPECT_EQ(NoteSelectionContext::GetAssetPath(&record), "");
}

TEST_F(NoteSelectionContexts, SelectingOneWhileItsChartPlaysOpensTheEditorPausedWithThatNoteAlone) {
    Edit({MakeNote(1.0f), MakeNote(2.5f), MakeNote(4.0f)});
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    Select({0, 2});
    // Cleared so that the time of 2.5 seen below can only have been set by selecting the context.
    editor->frameInfo = {};
    NoteSelectionContext* context = NoteSelectionContext::GetInvalidNoteContext(record, 1, "problem");
    ASSERT_NE(context, nullptr);
    // Succeeding here also moves the game from playing to editing, pauses the music and replaces
    // the selection of notes 0 and 2 with note 1 alone.
    EXPECT_TRUE(context->BecomeSelectedNoteIfPossible());
    EXPECT_TRUE(track->active.count(State::EditingTrack));
    EXPECT_TRUE(track->debugState.musicPaused);
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 2.5);
    EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(NoteSelectionContexts, AContextOfARecordOutsideThePlayingChartSelectsNothing) {
    Edit({MakeNote(1.0f), MakeNote(2.5f)});
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    Select({0});
    // This record is not part of the playing chart, so neither call may change the state, the
    // pause or the selection.
    TrackData elsewhere;
    NoteSelectionContext* context = NoteSelectionContext::GetInvalidNoteContext(&elsewhere, 1, "problem");
    EXPECT_FALSE(context->BecomeSelectedNoteIfPossible());
    context->LoadWithDialogIfNeeded();
    EXPECT_TRUE(track->requested.empty());
    EXPECT_FALSE(track->debugState.musicPaused);
    EXPECT_EQ(Selected(), std::vector<int>{0});

    // Outside a play nothing is selected either.
    NoteSelectionContext* own = NoteSelectionContext::GetInvalidNoteContext(record, 1, "problem");
    track->active = {State::WorldMenu};
    EXPECT_FALSE(own->BecomeSelectedNoteIfPossible());
}

TEST_F(NoteSelectionContexts, AContextLoadedBeforeItsChartIsSelectedByTheFrameOnceTheChartHasLoaded) {
    // The chart is built but left unloaded, so its context has to wait.
    Edit({MakeNote(1.0f), MakeNote(2.5f)}, false);
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    NoteSelectionContext* context = NoteSelectionContext::GetInvalidNoteContext(record, 1, "problem");
    context->Load();
    EXPECT_EQ(NoteSelectionContext::s_selectWhenTrackDataLoaded(), context);
    engine::testing::SceneTest::Step();
    // A frame passes without the chart being loaded, and the context must keep waiting through it.
    EXPECT_EQ(NoteSelectionContext::s_selectWhenTrackDataLoaded(), context);

    playHandle->LoadIfNeeded();
    // The first frame after loading selects the note and ends the wait, so the context is not
    // selected again on later frames.
    engine::testing::SceneTest::Step();
    EXPECT_EQ(NoteSelectionContext::s_selectWhenTrackDataLoaded(), nullptr);
    EXPECT_TRUE(track->active.count(State::EditingTrack));
    EXPECT_EQ(Selected(), std::vector<int>{1});

    // A waiting context that is removed no longer waits.
    Edit({MakeNote(1.0f)}, false);
    NoteSelectionContext* waiting = NoteSelectionContext::GetInvalidNoteContext(record, 0, "problem");
    waiting->Load();
    NoteSelectionContext::RemoveIssueOnAllWithTrackData(record);
    // Contexts are destroyed only once their issue is gone, so the issues are removed first. The
    // waiting pointer has to be cleared with the context, or a later frame would use a destroyed
    // object.
    NoteSelectionContext::DestroyNoteContextsWithNoIssue(record);
    EXPECT_EQ(NoteSelectionContext::s_selectWhenTrackDataLoaded(), nullptr);
}

} // namespace
} // namespace vurn
