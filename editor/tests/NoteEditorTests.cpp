// Tests of the note editor: moving, reshaping, recolouring, selecting, copying, pasting, spreading and adding notes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/tests/NoteEditorTestSupport.h"
#include "judging/Wheel.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;
using testing::Cmd;
using testing::K;

// Drives the note editor one scripted frame at a time and compares the chart, selection, cursor
// and undo stack with worked results. A test builds a chart with Edit, places the selection and
// cursor with Select and At, and then sends keys or commands with Press. Edit replaces the chart,
// the play state and the active game states, so whatever a test wants different has to be set
// after it. Most behaviour is given as tables of cases, and each case calls Edit again so that no
// case sees the notes of the one before.
class NoteEditor : public testing::NoteEditorTest {};

// Makes a note with an explicit stored size, where the tables expect a plain MakeNote note to have
// a stored size of 0.
Note Sized(float time, int type, int column, int size) {
    Note note = MakeNote(time, type, column);
    note.m_size = static_cast<std::uint8_t>(size);
    return note;
}

TEST_F(NoteEditor, EachChangingStepIsOneUndoStepThatRestoresTheNotesAndTheSelection) {
    struct Case {
        const char* name;
        std::vector<K> keys;
        std::vector<Cmd> commands;
    };
    const Case cases[] = {
        {"time", {K::LeftControl, K::UpArrow}, {}},
        {"column", {K::LeftArrow}, {}},
        {"type", {K::LeftControl, K::RightArrow}, {}},
        {"size", {K::LeftAlt, K::RightArrow}, {}},
        {"default size", {K::LeftAlt, K::D}, {}},
        {"mirror", {}, {Cmd::MirrorNotes}},
        {"colour", {}, {Cmd::SwapColours}},
        {"delete", {K::Delete}, {}},
        {"quantise", {}, {Cmd::QuantizeNote}},
        {"spread", {}, {Cmd::SpreadNotesEqually}},
        {"add", {}, {Cmd::AddTapNote}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notes are picked so that each step has something to change. Sizes 2 and 1 can go
        // back to the default, 1.23 is off the grid for quantising and off the middle of 1 and 2
        // for spreading, and the spin has a direction to mirror. The fourth note stays unselected.
        Edit({Sized(1.0f, Note::NormalNoteCode, 1, 2), MakeNote(1.23f, Note::ColoredNoteToHit, 0, 1),
              MakeNote(2.0f, Note::NegativeSpinCode), MakeNote(4.0f)});
        Select({0, 1, 2});
        At(3.0f);
        // Cleared after the setup, so that the count taken below is compared with what the key
        // press alone adds.
        UndoRedoStack::ClearHistory();
        const std::vector<Note> notes = chart().Notes();
        const std::vector<int> selected = Selected();
        const std::size_t frames = UndoRedoStack::Current()->stack().size();
        Press(c.keys, c.commands);
        EXPECT_EQ(UndoRedoStack::Current()->stack().size(), frames + 1);
        // Without this check a step that did nothing would pass the restore checks below.
        EXPECT_NE(chart().Notes(), notes);
        UndoAndReload();
        // Whole notes are compared, so a field that the step changed and the undo missed shows up
        // here, in the unselected note too.
        EXPECT_EQ(chart().Notes(), notes);
        // The selection is checked as well as the notes because the reload assigns the chart's
        // setup again, and the selection has to survive that.
        EXPECT_EQ(Selected(), selected);
    }
}

TEST_F(NoteEditor, ColumnsStayOnTheTrackForTheirSizeAndAltStepsTheSizeWithinItsBounds) {
    struct Case {
        Note note;
        std::vector<K> keys;
        int column;
        int storedSize;
    };
    // The left arrow raises the column and the right arrow lowers it. At stored size 0 a normal
    // note stops at 4 and -4 and a coloured one at 3 and -3, while a normal note of size 4 or 5
    // stops at 2 and -2. With Shift, a size 4 note at column 0 would go to -4 and is held at -2,
    // but a plain note at column 1 reaches -3 without meeting a limit.
    const Case cases[] = {
        {MakeNote(2.0f, Note::NormalNoteCode, 4), {K::LeftArrow}, 4, 0},
        {MakeNote(2.0f, Note::NormalNoteCode, -4), {K::RightArrow}, -4, 0},
        {MakeNote(2.0f, Note::NormalNoteCode, 3), {K::LeftArrow}, 4, 0},
        {MakeNote(2.0f, Note::ColoredNoteToHit, 3), {K::LeftArrow}, 3, 0},
        {MakeNote(2.0f, Note::ColoredNoteToHit, -2), {K::RightArrow}, -3, 0},
        {Sized(2.0f, Note::NormalNoteCode, 1, 4), {K::LeftArrow}, 2, 4},
        {Sized(2.0f, Note::NormalNoteCode, -2, 5), {K::RightArrow}, -2, 5},
        // Shift moves by four, within the same limits.
        {MakeNote(2.0f, Note::NormalNoteCode, 0), {K::LeftShift, K::LeftArrow}, 4, 0},
        {MakeNote(2.0f, Note::NormalNoteCode, 1), {K::LeftShift, K::RightArrow}, -3, 0},
        {MakeNote(2.0f, Note::ColoredNoteToHit, 0), {K::LeftShift, K::LeftArrow}, 3, 0},
        {Sized(2.0f, Note::NormalNoteCode, 0, 4), {K::LeftShift, K::RightArrow}, -2, 4},
        // Outside freestyle sections the upper size bound is 0: below 1 gives 1, above it gives 0.
        {MakeNote(2.0f, Note::ColoredNoteToHit, 0), {K::LeftAlt, K::RightArrow}, 0, 1},
        {Sized(2.0f, Note::ColoredNoteToHit, 0, 1), {K::LeftAlt, K::LeftArrow}, 0, 0},
        // A narrower note may sit further out once it has its size.
        {Sized(2.0f, Note::ColoredNoteToHit, 3, 1), {K::LeftAlt, K::LeftArrow}, 3, 0},
        {Sized(2.0f, Note::NormalNoteCode, 2, 4), {K::LeftAlt, K::D}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << int(c.note.type) << " column " << int(c.note.column)
                                          << " size " << int(c.note.m_size) << " keys " << c.keys.size());
        Edit({c.note});
        Select({0});
        Press(c.keys);
        EXPECT_EQ(chart().GetNote(0).column, c.column);
        // Both values are checked in every case, so a column step must leave the size alone and a
        // size step must leave the column alone.
        EXPECT_EQ(chart().GetNote(0).m_size, c.storedSize);
    }
}

TEST_F(NoteEditor, TheTypeStepWrapsAndSkipsFlicksAndCheckpoints) {
    struct Case {
        int from;
        K arrow;
        int to;
    };
    // The right arrow counts the type code down and the left arrow counts it up, over 0 to 12.
    // Going down from 8 lands on 5, so 7 and 6 are passed over, and going up from 8 lands on 10,
    // so 9 is passed over. Past either end the step wraps, from 0 to 12 and from 12 to 0.
    const Case cases[] = {{5, K::RightArrow, 4}, {8, K::RightArrow, 5}, {0, K::RightArrow, 12},
                          {5, K::LeftArrow, 8},  {8, K::LeftArrow, 10}, {12, K::LeftArrow, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Edit({MakeNote(2.0f, c.from)});
        Select({0});
        Press({K::RightControl, c.arrow});
        EXPECT_EQ(chart().GetNote(0).type, c.to);
    }
}

TEST_F(NoteEditor, UpAndDownWithAModifierMoveTheSelectedNotesAndTheCursorByTickFractions) {
    // Ticks are quarter notes of 0.5 s.
    struct Case {
        std::vector<K> keys;
        std::vector<Cmd> commands;
        float by;
    };
    // Ctrl or Command alone moves by an eighth of a tick, 0.5 / 8 = 0.0625 s, and adding Shift
    // makes it a whole tick. The minute modifier moves by a sixty-fourth, 0.5 / 64 = 0.0078125 s.
    // It works without Ctrl, and it sets the smaller step when Ctrl is held too.
    const Case cases[] = {
        {{K::LeftControl, K::UpArrow}, {}, 0.0625f},
        {{K::LeftCommand, K::LeftShift, K::UpArrow}, {}, 0.5f},
        {{K::UpArrow}, {Cmd::MinuteMovementModifier}, 0.0078125f},
        {{K::LeftControl, K::DownArrow}, {Cmd::MinuteMovementModifier}, -0.0078125f},
        {{K::RightControl, K::DownArrow}, {}, -0.0625f},
        // Up wins.
        {{K::LeftControl, K::UpArrow, K::DownArrow}, {}, 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        // The third note is left unselected and has to stay at 6 s while the other two move.
        Edit({MakeNote(2.0f), MakeNote(3.0f), MakeNote(6.0f)});
        Select({0, 1});
        At(2.0f);
        Press(c.keys, c.commands);
        EXPECT_NEAR(chart().GetNote(0).time, 2.0f + c.by, 1e-5f);
        EXPECT_NEAR(chart().GetNote(1).time, 3.0f + c.by, 1e-5f);
        EXPECT_FLOAT_EQ(chart().GetNote(2).time, 6.0f);
        // The cursor starts on the first selected note and moves by the same amount, so it stays
        // on that note.
        EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, 2.0 + c.by, 1e-5);
        EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    }

    // Quantising snaps the notes and the cursor to the thirty-second grid (an eighth of a tick).
    Edit({MakeNote(1.03f), MakeNote(1.04f), MakeNote(1.2f)});
    // The grid step is 0.0625 s, so times round at 0.03125 past a grid line. 1.03 falls short of
    // that and goes down to 1.0, while 1.04 is past it and goes up to 1.0625. The cursor at 1.1
    // goes to 1.125, and the unselected 1.2 stays off the grid.
    Select({0, 1});
    At(1.1f);
    Press({}, {Cmd::QuantizeNote});
    EXPECT_NEAR(chart().GetNote(0).time, 1.0f, 1e-5f);
    EXPECT_NEAR(chart().GetNote(1).time, 1.0625f, 1e-5f);
    EXPECT_FLOAT_EQ(chart().GetNote(2).time, 1.2f);
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, 1.125, 1e-5);
}

TEST_F(NoteEditor, MirroringNegatesColumnsAndTurnsSpinsAndColoursFlipOnlyOnColouredTypes) {
    const std::vector<Note> notes = {MakeNote(1.0f, Note::NormalNoteCode, 3, 0),
                                     MakeNote(2.0f, Note::ColoredNoteToHit, -2, 1),
                                     MakeNote(3.0f, Note::NegativeSpinCode, 1, 0),
                                     MakeNote(4.0f, Note::PositiveSpinCode, 0, 1),
                                     MakeNote(5.0f, Note::FreestyleSectionStart, 2, 0),
                                     MakeNote(6.0f, Note::SectionContinuationCode, 2, 1),
                                     MakeNote(7.0f, Note::HitCode, 0, 0),
                                     MakeNote(8.0f, Note::NormalNoteCode, 1, 0)};
    Edit(notes);
    // The last note is left out of the selection, so its column 1 and colour 0 must come through
    // both commands unchanged.
    Select({0, 1, 2, 3, 4, 5, 6});
    Press({}, {Cmd::MirrorNotes});
    // Only the spins change type, 2 becoming 3 and 3 becoming 2. Their columns are negated like
    // those of the other selected notes.
    const std::vector<int> mirroredTypes = {0, 8, 3, 2, 4, 5, 1, 0};
    const std::vector<int> mirroredColumns = {-3, 2, -1, 0, -2, -2, 0, 1};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Mirroring changes no times, so the notes keep their order and can be compared by index.
        EXPECT_EQ(chart().Notes()[i].type, mirroredTypes[i]) << i;
        EXPECT_EQ(chart().Notes()[i].column, mirroredColumns[i]) << i;
    }

    Press({}, {Cmd::SwapColours});
    // Notes 0, 1, 4 and 5 flip: the normal note, the coloured note and the freestyle section's
    // start and continuation. The two spins and the hit keep the colours they had, 0, 1 and 0.
    const std::vector<int> swapped = {1, 0, 0, 1, 1, 0, 0, 0};
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(chart().Notes()[i].colorIndex, swapped[i]) << i;

    // In the frame of a copy, or with Shift (the claps' toggle), nothing is recoloured.
    Press({K::LeftControl, K::C}, {Cmd::SwapColours});
    Press({K::LeftShift}, {Cmd::SwapColours});
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(chart().Notes()[i].colorIndex, swapped[i]) << i;
    // The frame that skipped the recolouring must still have made its copy, which holds the seven
    // selected notes.
    ASSERT_TRUE(editor->pasteboard);
    EXPECT_EQ(editor->pasteboard->size(), 7u);
}

TEST_F(NoteEditor, ATwiceSelectsTheSectionsScorableNotesThenEveryNote) {
    // Two songs in a standard play: a checkpoint section each.
    TrackData* first = MakeChart({MakeNote(10.0f), MakeNote(20.0f), MakeNote(30.0f)});
    TrackData* second = MakeChart({MakeNote(1.0f), MakeNote(2.0f)});
    SetSegments({first, second});
    playHandle = std::make_shared<testing::FakePlayHandle>();
    playHandle->chart = Build();
    playHandle->LoadIfNeeded();
    track->SetPlayHandle(playHandle);
    track->playStates.clear();
    track->playStates.push_back(std::make_unique<PlayState>(playHandle));
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
    editor->UpdateFrameInfo();
    const std::vector<CheckpointSection>& sections = chart().CheckpointSections();
    ASSERT_EQ(sections.size(), 2u);

    // One second past its start puts the cursor inside the second section, while the selected note
    // 0 belongs to the first.
    At(sections[1].startTime + 1.0f);
    Select({0});
    Press({K::A});
    // The first press adds to the selection, so note 0 stays in it. The range ends at the last
    // scorable note, which need not be the last note of the section.
    std::vector<int> expected = {0};
    for (int i = sections[1].firstNoteIndex; i <= sections[1].lastScorableNoteIndex; ++i) expected.push_back(i);
    EXPECT_EQ(Selected(), expected);
    Press({K::A});
    // With the section's notes already selected, the second press takes in the whole chart, notes
    // outside the scorable ranges included.
    EXPECT_EQ(static_cast<int>(Selected().size()), chart().NoteCount());

    // Before every section the first section counts.
    At(0.0f);
    // The selection is emptied so that the front and back checked below can only come from the
    // first section.
    Select({});
    Press({K::A});
    EXPECT_EQ(Selected().front(), sections[0].firstNoteIndex);
    EXPECT_EQ(Selected().back(), sections[0].lastScorableNoteIndex);
}

TEST_F(NoteEditor, PastingReplacesTheSpanAndAddsToTheSelectionAndDeleteRemovesTheSelection) {
    Edit({MakeNote(1.0f), MakeNote(4.0f, Note::ColoredNoteToHit, 1), MakeNote(4.5f), MakeNote(5.0f, Note::HitCode),
          MakeNote(8.0f), MakeNote(8.2f), MakeNote(8.9f), MakeNote(9.0f), MakeNote(9.5f)});
    Select({1, 2, 3});
    Press({K::LeftControl, K::C});
    At(8.0f);
    Press({K::LeftControl, K::V});
    // The copy runs from 4 to 5 s, so pasted at 8 it covers 8 to 9 s, both ends included. The old
    // notes at 8, 8.2, 8.9 and 9 go, the copies land on 8, 8.5 and 9, and 9.5 lies outside and
    // stays.
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 4.0f, 4.5f, 5.0f, 8.0f, 8.5f, 9.0f, 9.5f}));
    // The originals at 1 to 3 stay selected and the pasted notes at 4 to 6 join them, so the
    // delete further down removes six notes.
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Notes 4 and 6 are the copies of notes 1 and 3, and they keep the type and column they were
    // copied with.
    EXPECT_EQ(chart().GetNote(4).type, Note::ColoredNoteToHit);
    EXPECT_EQ(chart().GetNote(4).column, 1);
    EXPECT_EQ(chart().GetNote(6).type, Note::HitCode);

    // The time range covers only 3 to 5 s, yet the selected notes at 8 to 9 s are deleted too, so
    // it is the selection that decides. Deleting also sets both ends of the range back to -1.
    editor->selectionTimeBegin = 3.0f;
    editor->selectionTimeEnd = 5.0f;
    Press({K::Delete});
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 9.5f}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(editor->selectionTimeBegin, -1.0f);
    EXPECT_EQ(editor->selectionTimeEnd, -1.0f);
    Select({0});
    Press({}, {Cmd::DeleteNote});
    EXPECT_EQ(Times(), (std::vector<float>{9.5f}));

    // Outside the editor's state pasting and deleting do nothing.
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    // A note is selected first, so that it is the game state and not an empty selection that keeps
    // Delete from working. Press calls the note editor directly here, so the editor's own check of
    // the state is what is tested.
    Select({0});
    Press({K::Delete});
    Press({K::LeftControl, K::V});
    EXPECT_EQ(Times(), (std::vector<float>{9.5f}));
}

TEST_F(NoteEditor, SpreadingPlacesNotesEvenlyAndLeavesPairsAndChordsAlone) {
    struct Case {
        const char* name;
        std::vector<Note> notes;
        std::vector<int> selected;
        std::vector<float> times;
    };
    // The first and last selected notes stay put and the ones between share the distance, so 1.2
    // between 1 and 2 moves to 1.5. Two notes have nothing between them. In the chord case the
    // four notes have three different times, so the step is still 0.5 and not a third. One of the
    // two notes at 1.2 moves to 1.5 and the other stays.
    const Case cases[] = {
        {"three", {MakeNote(1.0f), MakeNote(1.2f), MakeNote(2.0f)}, {0, 1, 2}, {1.0f, 1.5f, 2.0f}},
        {"two", {MakeNote(1.0f), MakeNote(1.2f), MakeNote(2.0f)}, {0, 1}, {1.0f, 1.2f, 2.0f}},
        {"chord",
         {MakeNote(1.0f), MakeNote(1.2f), MakeNote(1.2f, Note::HitCode), MakeNote(2.0f)},
         {0, 1, 2, 3},
         {1.0f, 1.2f, 1.5f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit(c.notes);
        Select(c.selected);
        Press({}, {Cmd::SpreadNotesEqually});
        std::vector<float> times = Times();
        ASSERT_EQ(times.size(), c.times.size());
        // Only the times are compared, so this does not show which note of the chord moved.
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-5f) << i;
    }
}

TEST_F(NoteEditor, TheAddCommandsGiveTheirTypesAndTheTwoColouredOnesTheirColour) {
    struct Case {
        Cmd command;
        bool alternate;
        int type;
        int colour;
    };
    // Plain and tap notes take colour 0, or 1 with the alternate press, whatever came before them.
    // The other commands take the colour of the last note of their kind, which is 1 in this chart,
    // so a 0 in the table can only come from the command.
    const Case cases[] = {
        {Cmd::AddNote, false, 0, 0},          {Cmd::AddNote, true, 0, 1},
        {Cmd::AddTapNote, false, 8, 0},       {Cmd::AddTapNote, true, 8, 1},
        {Cmd::AddSpinLeft, false, 2, 1},      {Cmd::AddSpinLeft, true, 3, 1},
        {Cmd::AddWorm, false, 4, 1},          {Cmd::AddWorm, true, 5, 1},
        {Cmd::AddDrumBeat, false, 1, 1},      {Cmd::AddDrumBeat, true, 11, 1},
        {Cmd::AddScratchSection, false, 12, 1}, {Cmd::AddScratchSection, true, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.command) << (c.alternate ? " alternate" : ""));
        // The last wheel note and the last drum note are both of colour 1, in column 2.
        Edit({MakeNote(1.0f, Note::NormalNoteCode, 2, 1), MakeNote(1.5f, Note::HitCode, 2, 1), MakeNote(30.0f)});
        At(5.0f);
        std::vector<Cmd> commands = {c.command};
        if (c.alternate) commands.push_back(Cmd::AlternatePress);
        Press({}, commands);
        // Looked up by time because some commands add more than one note: a freestyle start brings
        // its end along.
        const int added = chart().GetNoteIndexAtTime(5.0f);
        ASSERT_GE(added, 0);
        EXPECT_EQ(chart().GetNote(added).type, c.type);
        EXPECT_EQ(chart().GetNote(added).colorIndex, c.colour);
        EXPECT_EQ(chart().GetNote(added).column, 2);
        // An added note must end up selected, so that the next key press acts on it.
        EXPECT_TRUE(chart().IsNoteSelected(added));
    }
}

TEST_F(NoteEditor, ZeroOrNineWithAnAddCommandGoesToTheNextOrPreviousNoteOfItsTypeAndAddsNothing) {
    Edit({MakeNote(1.0f), MakeNote(2.0f, Note::ColoredNoteToHit), MakeNote(3.0f),
          MakeNote(4.0f, Note::PositiveSpinCode)});
    At(1.0f);
    Select({});
    // Zero looks forward and nine looks back. From 1 s the search passes over the tap note at 2 s,
    // which is of another type, and stops at the normal note at 3 s.
    Press({K::Alpha0}, {Cmd::AddNote});
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 3.0);
    // A spin of either direction is the spin wanted.
    Press({K::Alpha0}, {Cmd::AddSpinLeft});
    // The command would add a spin of type 2, but the note found is the positive spin, type 3.
    EXPECT_EQ(Selected(), std::vector<int>{3});
    // The search starts from the cursor, now at 4 s on the spin, and goes back to the only tap
    // note, at 2 s.
    Press({K::Alpha9}, {Cmd::AddTapNote});
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Nothing beyond: nothing happens.
    Press({K::Alpha9}, {Cmd::AddTapNote});
    Press({K::Alpha0}, {Cmd::AddTapNote});
    // The cursor is on the only tap note, and a search in either direction does not count the note
    // it stands on, so the selection and cursor stay as they were.
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 2.0);
    EXPECT_EQ(chart().NoteCount(), 4);
}

TEST_F(NoteEditor, ANotesColumnAndColourComeFromTheLastNoteOfItsKindOrTheWheel) {
    Edit({MakeNote(1.0f, Note::NormalNoteCode, 2, 1)});
    At(2.0f);
    Press({}, {Cmd::AddSpinLeft});
    EXPECT_EQ(chart().GetNote(1).type, Note::NegativeSpinCode);
    // The spin takes both its column and its colour from the normal note before it.
    EXPECT_EQ(chart().GetNote(1).column, 2);
    EXPECT_EQ(chart().GetNote(1).colorIndex, 1);

    // A chart's first note: column 0 and the wheel's colour at angle 0, or 0 without a wheel.
    Edit({MakeNote(30.0f, Note::NormalNoteCode, 3, 1)});
    At(2.0f);
    Press({}, {Cmd::AddSpinLeft});
    EXPECT_EQ(chart().GetNote(0).column, 0);
    EXPECT_EQ(chart().GetNote(0).colorIndex, 0);
    Wheel wheel;
    // The angle is chosen so that the wheel gives colour 1 and not the 0 used without a wheel,
    // which the assertion below confirms before the result relies on it.
    wheel.currentAngle(7.0f);
    ASSERT_EQ(wheel.GetColorForAngleOffset(0.0f), 1);
    Edit({MakeNote(30.0f)});
    // Set after Edit, because Edit replaces the play states and the wheel would be lost with the
    // old one.
    track->playStates.front()->wheel = &wheel;
    At(2.0f);
    Press({}, {Cmd::AddDrumBeat});
    EXPECT_EQ(chart().GetNote(0).colorIndex, 1);
    EXPECT_EQ(chart().GetNote(0).column, 0);
}

TEST_F(NoteEditor, AFreestyleStartGetsTheEndItsNeighboursLeaveRoomFor) {
    struct Expected {
        float time;
        int type;
        int column;
        int colour;
    };
    struct Case {
        const char* name;
        std::vector<Note> notes;
        float at;
        std::vector<Expected> added;
    };
    // The end normally comes one tick of 0.5 s after the start, so 10 gives 10.5. A spin at 10.3
    // pulls it in to 10.29, just before the spin and in its column -2. Started inside the section
    // from 8 to 12, the older section is closed at 9.99 and the existing end at 12 serves the new
    // start. At 60.2 the end would be 60.7, but it is held at 60.4.
    const Case cases[] = {
        {"a beat later in its own column",
         {MakeNote(5.0f, Note::NormalNoteCode, 3, 1), MakeNote(40.0f)},
         10.0f,
         {{10.0f, 4, 3, 1}, {10.5f, 5, 3, 0}}},
        {"before the next section starter, in its column",
         {MakeNote(5.0f, Note::NormalNoteCode, 3, 1), MakeNote(10.3f, Note::NegativeSpinCode, -2)},
         10.0f,
         {{10.0f, 4, 3, 1}, {10.29f, 5, -2, 0}}},
        {"inside a freestyle section, which then ends just before",
         {MakeNote(8.0f, Note::FreestyleSectionStart, 1, 1), MakeNote(12.0f, Note::SectionContinuationCode, 1)},
         10.0f,
         {{9.99f, 5, 1, 0}, {10.0f, 4, 1, 1}}},
        {"never after the last section's end",
         {MakeNote(50.0f, Note::NormalNoteCode, -1, 0)},
         60.2f,
         {{60.2f, 4, -1, 0}, {60.4f, 5, -1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit(c.notes);
        At(c.at);
        Press({}, {Cmd::AddWorm});
        // The exact count shows that nothing was added beyond the listed notes and that no old
        // note was replaced.
        ASSERT_EQ(chart().NoteCount(), static_cast<int>(c.notes.size() + c.added.size()));
        for (const Expected& e : c.added) {
            // The search finds the last note before a time, so it starts a little later than the
            // expected one. The margin of 0.001 stays below the 0.01 gap between an end and its
            // neighbour, so 9.991 finds the note at 9.99 and not the one at 10.
            const int index = chart().GetLastNoteIndexBeforeTime(e.time + 0.001f);
            ASSERT_GE(index, 0);
            const Note note = chart().GetNote(index);
            EXPECT_NEAR(note.time, e.time, 1e-4f);
            EXPECT_EQ(note.type, e.type);
            EXPECT_EQ(note.column, e.column);
            EXPECT_EQ(note.colorIndex, e.colour);
            EXPECT_TRUE(chart().IsNoteSelected(index));
        }
    }
}

TEST_F(NoteEditor, CtrlSSavesTheEdits) {
    Edit({MakeNote(1.0f)});
    At(2.0f);
    Press({}, {Cmd::AddNote});
    // Asserted first, because the check after saving would mean nothing if the edit had left no
    // changes.
    ASSERT_TRUE(chart().HasUnsavedChanges());
    Press({K::RightControl, K::S});
    EXPECT_FALSE(chart().HasUnsavedChanges());
}

TEST_F(NoteEditor, WithoutAChartInThePlayNothingChanges) {
    Edit({MakeNote(1.0f), MakeNote(2.0f)});
    Select({0, 1});
    // The play state is replaced by one without a handle. The fixture still holds the old handle,
    // so the chart can be read below to show that its notes were left alone.
    track->playStates.clear();
    track->playStates.push_back(std::make_unique<PlayState>());
    const std::size_t frames = UndoRedoStack::Current()->stack().size();
    Press({K::LeftArrow});
    Press({}, {Cmd::MirrorNotes, Cmd::AddNote});
    Press({K::Delete});
    EXPECT_EQ(UndoRedoStack::Current()->stack().size(), frames);
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 2.0f}));
    // Note 0 is still selected in the old chart, so the answer is false because the play has no
    // chart to ask.
    EXPECT_FALSE(TrackEditorGUI::IsNoteSelected(0));
}

TEST_F(NoteEditor, TheModeStepRunsTheNoteEditorOnlyWhileEditing) {
    Edit({MakeNote(1.0f), MakeNote(2.0f)});
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::PlayingTrack};
    At(3.0f);
    // The last argument sends the frame through the editor's mode step, which has to check the
    // game state before it runs the note editor.
    Press({}, {Cmd::AddNote}, true);
    EXPECT_EQ(chart().NoteCount(), 2);
    track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
    Press({}, {Cmd::AddNote}, true);
    // The same command at the same cursor adds its note once the editing state is active, so the
    // state alone made the difference.
    EXPECT_EQ(Times(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST_F(NoteEditor, PausedTheArrowsStepTheGridOrWithDGoFromNoteToNote) {
    Edit({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f)});
    At(2.0f);
    Select({1});
    // With a single note selected, D and an arrow go to its neighbour, here from 2 s back to the
    // note at 1 s, and the cursor follows.
    Press({K::D, K::DownArrow});
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 1.0);
    // With two selected, the note after the cursor.
    At(2.0f);
    Select({0, 1});
    // Two selected notes give no single starting point, so the search goes from the cursor at 2 s
    // to the note at 3 s.
    Press({K::D, K::UpArrow});
    EXPECT_EQ(Selected(), std::vector<int>{2});
    EXPECT_DOUBLE_EQ(editor->frameInfo.currentTimeNoLatency, 3.0);
    // A thirty-second note, with Alt a tick.
    At(2.0f);
    Press({K::UpArrow});
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, 2.0625, 1e-5);
    // The cursor is put back because the step before moved it to 2.0625. A tick back from 2 is
    // 1.5.
    At(2.0f);
    Press({K::LeftAlt, K::DownArrow});
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, 1.5, 1e-5);
}

} // namespace
} // namespace vurn
