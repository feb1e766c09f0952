// Tests of notes: sizes, widths, hold ends, types and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/Note.h"
#include "engine/content/Json.h"
#include "engine/testing/Results.h"

namespace vurn {
namespace {

using engine::testing::Take;

// Checks single notes and note lists: what the compact stored bytes mean, how notes are ordered
// and matched, and how they turn into text and JSON. The tests build their notes through this
// helper, which narrows plain ints to byte-sized fields, so arguments must fit them. Length and
// end index keep their defaults, and tests that need them set them afterwards.
Note MakeNote(float time, int type, int colorIndex = 0, int column = 0, int sizeByte = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.colorIndex = static_cast<std::uint8_t>(colorIndex);
    note.column = static_cast<std::int8_t>(column);
    note.m_size = static_cast<std::uint8_t>(sizeByte);
    return note;
}

TEST(NoteTest, SizeByteGivesWidthOrHoldEndType) {
    struct Case {
        int type;
        int sizeByte;
        int size;
        FreestyleSection::EndType endType;
    };
    // For the two hold codes the width is fixed at 2 and the byte is an end type stored one
    // higher: 2 means Release, 5 means type 4, and both 0 and 1 mean FadeOff. For the other codes
    // the byte is the width, and 0 stands for the code's own default, 1 for a normal note and 2
    // for a tap or drum.
    const Case cases[] = {
        {Note::NormalNoteCode, 0, 1, FreestyleSection::EndType::FadeOff},
        {Note::ColoredNoteToHit, 0, 2, FreestyleSection::EndType::FadeOff},
        {Note::HitCode, 0, 2, FreestyleSection::EndType::FadeOff},
        {Note::NormalNoteCode, 3, 3, static_cast<FreestyleSection::EndType>(2)},
        {Note::FreestyleSectionStart, 5, 2, static_cast<FreestyleSection::EndType>(4)},
        {Note::FreestyleSectionStart, 0, 2, FreestyleSection::EndType::FadeOff},
        {Note::FreestyleSectionStart, 1, 2, FreestyleSection::EndType::FadeOff},
        {Note::FreestyleSectionStart, 2, 2, FreestyleSection::EndType::Release},
        {Note::SectionContinuationCode, 7, 2, static_cast<FreestyleSection::EndType>(6)},
    };
    for (const Case& c : cases) {
        const Note note = MakeNote(0.0f, c.type, 0, 0, c.sizeByte);
        EXPECT_EQ(note.size(), c.size) << "type " << c.type << " byte " << c.sizeByte;
        EXPECT_EQ(note.unfilteredSize(), c.sizeByte);
        EXPECT_EQ(note.FreestyleEndType(), c.endType) << "type " << c.type << " byte " << c.sizeByte;
    }
}

TEST(NoteTest, EachCodeHasItsFlagColourShapeAndMechanic) {
    struct Case {
        int type;
        NoteType flag;
        NoteColorType color;  // with colour index 1
        bool wholeBar;
        bool visuallyWholeBar;
        bool timed;
        bool hasColor;
        TutorialMechanic mechanic;
    };
    using C = NoteColorType;
    using M = TutorialMechanic;
    // Rows start with the raw stored number, so renumbering a code fails here. Only the hold start
    // differs between its two whole-bar columns: it counts as whole bar visually but not
    // otherwise. Code 5 has a colour according to HasColor, yet its colour type is Default.
    const Case cases[] = {
        {0, NoteType::Match, C::NoteA, false, false, false, true, M::ColorMatching},
        {1, NoteType::DrumStart, C::Beat, true, true, true, false, M::Beats},
        {2, NoteType::SpinRightStart, C::SpinRight, true, true, false, false, M::Spins},
        {3, NoteType::SpinLeftStart, C::SpinLeft, true, true, false, false, M::Spins},
        {4, NoteType::HoldStart, C::NoteA, false, true, true, true, M::Slides},
        {5, NoteType::SectionContinuationOrEnd, C::Default, false, false, false, true, M::None},
        {6, NoteType::FlickDown, C::Default, false, false, false, false, M::None},
        {7, NoteType::FlickUp, C::Default, false, false, false, false, M::None},
        {8, NoteType::Tap, C::NoteA, false, false, true, true, M::Taps},
        {9, NoteType::Checkpoint, C::Default, true, true, false, false, M::Checkpoint},
        {10, NoteType::TutorialStart, C::Default, false, false, false, false, M::TutorialStart},
        {11, NoteType::DrumEnd, C::Beat, true, true, false, false, M::None},
        {12, NoteType::ScratchStart, C::Scratch, true, true, false, false, M::None},
    };
    for (const Case& c : cases) {
        const Note note = MakeNote(0.0f, c.type, 1);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(note.NoteType(), c.flag);
        EXPECT_EQ(note.NoteColor(), c.color);
        EXPECT_EQ(note.IsWholeBarNote(), c.wholeBar);
        EXPECT_EQ(note.GetIsWholeBarNote(true), c.visuallyWholeBar);
        EXPECT_EQ(note.IsTimedNote(), c.timed);
        EXPECT_EQ(note.HasColor(), c.hasColor);
        EXPECT_EQ(note.GetMechanicForNote(), c.mechanic);
        // The masks name exactly the codes listed for them.
        EXPECT_EQ(note.MatchesNoteType(NoteType::SpinStart), c.type == 2 || c.type == 3);
        EXPECT_EQ(note.MatchesNoteType(NoteType::Flick), c.type == 6 || c.type == 7);
        EXPECT_EQ(note.MatchesNoteType(NoteType::IsDrum), c.type == 1 || c.type == 11);
        // The wheel mask covers whatever is neither drum nor flick, so checkpoints and tutorial
        // starts belong to it too.
        EXPECT_EQ(note.MatchesNoteType(NoteType::IsWheel), !(c.type == 1 || c.type == 11 || c.type == 6 || c.type == 7));
        EXPECT_EQ(note.MatchesNoteType(NoteType::UsesSectionContinuation),
                  c.type == 2 || c.type == 3 || c.type == 4 || c.type == 5 || c.type == 12);
        EXPECT_TRUE(note.MatchesNoteType(NoteType::All));
        EXPECT_FALSE(note.MatchesNoteType(NoteType::None));
    }
    EXPECT_EQ(MakeNote(0.0f, Note::NormalNoteCode, 0).NoteColor(), NoteColorType::NoteB);
}

TEST(NoteTest, SettingSpinDirectionPicksTheCode) {
    Note note = MakeNote(0.0f, Note::PositiveSpinCode);
    // Only the sign is stored: 7 and -7 read back as 1 and -1. A direction of 0 turns the spin
    // into a normal note.
    note.SpinDirection(0);
    EXPECT_EQ(note.type, Note::NormalNoteCode);
    note.SpinDirection(7);
    EXPECT_EQ(note.type, Note::PositiveSpinCode);
    EXPECT_EQ(note.SpinDirection(), 1);
    note.SpinDirection(-7);
    EXPECT_EQ(note.type, Note::NegativeSpinCode);
    EXPECT_EQ(note.SpinDirection(), -1);
}

TEST(NoteTest, CompareNotesOrdersByExactTimeThenTypeThenColumn) {
    // The times differ by only 0.0001, and the drum has the higher code, 1 against 0. A tolerance
    // on time would let the code decide and put the drum last.
    const Note earlyDrum = MakeNote(1.0f, Note::HitCode);
    const Note laterMatch = MakeNote(1.0001f, Note::NormalNoteCode);
    EXPECT_EQ(Note::CompareNotes(earlyDrum, laterMatch), -1);
    EXPECT_EQ(Note::CompareNotes(laterMatch, earlyDrum), 1);

    // With equal times the result is a plain difference, 8 - 1 = 7 for codes and -3 - 2 = -5 for
    // columns, so callers should test its sign, not compare with 1 or -1. Colour takes no part.
    EXPECT_EQ(Note::CompareNotes(MakeNote(1.0f, 8), MakeNote(1.0f, 1)), 7);
    EXPECT_EQ(Note::CompareNotes(MakeNote(1.0f, 0, 0, -3), MakeNote(1.0f, 0, 0, 2)), -5);
    EXPECT_EQ(Note::CompareNotes(MakeNote(1.0f, 0, 1, 2), MakeNote(1.0f, 0, 0, 2)), 0);
}

TEST(NoteTest, NonFiniteTimesAreRefusedAndStillSortDefined) {
    for (const char* text : {R"({"time":"NaN","type":0})", R"({"time":"Infinity","type":0})",
                             R"({"time":"-Infinity","type":1})"}) {
        Note read = MakeNote(4.0f, Note::HitCode);
        std::string error;
        EXPECT_FALSE(Take(engine::FromJsonOverwrite(text, read), error)) << text;
        EXPECT_NE(error.find("not a finite number"), std::string::npos) << error;
        EXPECT_EQ(read, MakeNote(4.0f, Note::HitCode));  // left as it was
    }
    std::vector<Note> list;
    std::string error;
    // An error inside a list names the element counted from 0, so the second note is reported as
    // [1].
    EXPECT_FALSE(Take(engine::FromJsonOverwrite(R"([{"time":1},{"time":"NaN"}])", list), error));
    EXPECT_NE(error.find("[1]"), std::string::npos) << error;

    // A NaN made in memory orders after every number instead of equalling all of them.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Note nanNote = MakeNote(nan, Note::NormalNoteCode);
    EXPECT_EQ(Note::CompareNotes(nanNote, MakeNote(1.0f, 0)), 1);
    EXPECT_EQ(Note::CompareNotes(MakeNote(1.0f, 0), nanNote), -1);
    EXPECT_EQ(Note::CompareNotes(nanNote, nanNote), 0);
    std::vector<Note> notes = {MakeNote(3.0f, 0), nanNote, MakeNote(1.0f, 0), nanNote, MakeNote(2.0f, 0)};
    // std::sort needs a strict weak ordering. If NaN equalled each number, 1 and 3 would both
    // equal it without equalling each other, and the sort's behaviour would be undefined.
    std::sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return Note::CompareNotes(a, b) < 0; });
    EXPECT_EQ(notes[0].time, 1.0f);
    EXPECT_EQ(notes[1].time, 2.0f);
    EXPECT_EQ(notes[2].time, 3.0f);
    EXPECT_TRUE(std::isnan(notes[3].time) && std::isnan(notes[4].time));
}

TEST(NoteTest, AreAboutTheSameIgnoresDerivedFields) {
    Note a = MakeNote(2.0f, Note::HitCode, 1, 3, 2);
    // Times may differ by about 0.001: 0.0009 passes here and 0.0015 fails below. Length and end
    // index are set on one side only and must not matter, while the size byte and colour must
    // match.
    Note b = MakeNote(2.0009f, Note::HitCode, 1, 3, 2);
    a.length = 0.5f;
    a.endNoteIndex = 7;
    EXPECT_TRUE(Note::AreAboutTheSame(a, b));

    Note other = b;
    other.m_size = 0;
    EXPECT_FALSE(Note::AreAboutTheSame(a, other));
    other = b;
    other.colorIndex = 0;
    EXPECT_FALSE(Note::AreAboutTheSame(a, other));
    other = b;
    other.time = 2.0015f;
    EXPECT_FALSE(Note::AreAboutTheSame(a, other));
}

TEST(NoteTest, NotesAtSameTimeAreMeasuredFromTheReferenceNote) {
    const std::vector<Note> notes = {
        MakeNote(0.5f, 0),    MakeNote(1.0f, 0),    MakeNote(1.0008f, 0), MakeNote(1.0016f, 0),
        MakeNote(3.0f, 0),    MakeNote(3.0f, 1),    MakeNote(4.0f, 8),
    };
    // Both ends of the range are included, so a note on its own gives its own index twice.
    EXPECT_EQ(NoteArrayHelper::GetNotesAtSameTime(notes, 0), IntRange(0, 0));
    // 1.0016 is within 0.001 of its neighbour but not of the note asked about.
    EXPECT_EQ(NoteArrayHelper::GetNotesAtSameTime(notes, 1), IntRange(1, 2));
    // Seen from the middle note, both neighbours are 0.0008 away, so the range grows to three. The
    // answer depends on which note of a cluster is asked about.
    EXPECT_EQ(NoteArrayHelper::GetNotesAtSameTime(notes, 2), IntRange(1, 3));

    EXPECT_EQ(NoteArrayHelper::GetNotesAtSameTime(notes, 4), IntRange(4, 5));
    EXPECT_EQ(NoteArrayHelper::GetDrumHitAtSameTimeAsNote(notes, 4), 5);
    EXPECT_EQ(NoteArrayHelper::GetDrumHitAtSameTimeAsNote(notes, 6), -1);
    // Outside the list: nothing to walk, no crash.
    EXPECT_EQ(NoteArrayHelper::GetDrumHitAtSameTimeAsNote(notes, 40), -1);
}

TEST(NoteTest, EnumeratorVisitsOnlyIndicesInsideTheList) {
    const std::vector<Note> notes = {MakeNote(1.0f, 0), MakeNote(2.0f, 8)};
    std::vector<int> visited;
    std::vector<float> times;
    // The range reaches past both ends of the list, and the walk is clipped to indices 0 and 1.
    // MoveNext has to come before the first Current.
    auto enumerator = NoteArrayHelper::GetNoteEnumerator(&notes, IntRange(-5, 3));
    while (enumerator.MoveNext()) {
        visited.push_back(enumerator.CurrentIndex());
        times.push_back(enumerator.Current().time);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    EXPECT_EQ(times, (std::vector<float>{1.0f, 2.0f}));

    int count = 0;
    for (const Note& note : NoteArrayHelper::GetNoteEnumerator(nullptr, IntRange(0, 4))) {
        (void)note;
        ++count;
    }
    EXPECT_EQ(count, 0);
}

TEST(NoteTest, ToStringNamesColourTypeColumnAndTime) {
    // Colour index 1 is written Red and 0 Blue. Time is rounded to one decimal, with the tie 0.25
    // going up to 0.3. Drums and checkpoints leave out colour and column, and the checkpoint keeps
    // its time as 12.345.
    EXPECT_EQ(MakeNote(12.345f, Note::NormalNoteCode, 1, -2).ToString(), "Red Match (-2) at 12.3");
    EXPECT_EQ(MakeNote(0.25f, Note::FreestyleSectionStart, 0, 3).ToString(), "Blue HoldStart (3) at 0.3");
    EXPECT_EQ(MakeNote(2.0f, Note::ColoredNoteToHit, 0, 0).ToString(), "Blue Tap (0) at 2.0");
    EXPECT_EQ(MakeNote(1.5f, Note::HitCode).ToString(), "DrumStart at 1.5");
    EXPECT_EQ(MakeNote(12.345f, Note::CheckpointNote).ToString(), "Checkpoint at 12.345");
}

TEST(NoteTest, JsonHasTheStoredFieldsInOrderAndRoundTrips) {
    Note note = MakeNote(12.345f, Note::FreestyleSectionStart, 1, -2, 2);
    note.length = 3.0f;
    note.endNoteIndex = 9;
    const std::string text = engine::ToJson(note);
    EXPECT_EQ(text, R"({"time":12.345,"type":4,"colorIndex":1,"column":-2,"m_size":2})");

    Note read;
    std::string error;
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(text, read), error)) << error;
    // Equality holds although one note has a length of 3 and the other 0, so it does not look at
    // the fields left out of the JSON.
    EXPECT_EQ(read, note);
    EXPECT_EQ(read.length, 0.0f);
    EXPECT_EQ(engine::ToJson(read), text);

    // 300 does not fit the byte that holds the type, so reading must fail instead of wrapping
    // round to 44.
    EXPECT_FALSE(Take(engine::FromJsonOverwrite(R"({"time":1,"type":300})", read), error));
}

}  // namespace
}  // namespace vurn
