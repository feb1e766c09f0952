// Tests of the playable note tables: sections, bindings, time lookups and invalid notes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/ClipInfo.h"
#include "chart/NoteSelectionContexts.h"
#include "chart/PlayableNoteData.h"
#include "chart/TrackData.h"
#include "engine/ProcessInstance.h"

namespace vurn {
namespace {

using Curve = FreestyleSection::CurveType;

// Takes ints and narrows them to the note's byte fields, so a column must fit -128 to 127 and a
// type 0 to 255. The size byte is stored raw; its meaning depends on the note's kind. Other
// fields, such as length and endNoteIndex, are left for PlayableNoteData to fill.
Note MakeNote(float time, int type, int column = 0, int sizeByte = 0, int colorIndex = 0) {
    Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    note.m_size = static_cast<std::uint8_t>(sizeByte);
    note.colorIndex = static_cast<std::uint8_t>(colorIndex);
    return note;
}

// Joins the descriptions of a note's issues without a separator. Comparing the whole text
// therefore also proves that no second issue was recorded, and a valid note gives an empty string.
std::string Reasons(const PlayableNoteData& data, int index) {
    std::string text;
    for (const auto& info : data.invalidNoteInfos(index)) text += info->GetDescription(index, data);
    return text;
}

TEST(PlayableNoteDataTest, ColoredNotesAtOneTimePair) {
    // The table holds each note's partner, or -1. The beat and the match note at 0.5 s stay single
    // because a drum beat is not a colored note, while notes 4 and 5 at 2 s point at each other.
    const PlayableNoteData data({MakeNote(0.0f, Note::ColoredNoteToHit), MakeNote(0.5f, Note::HitCode),
                                 MakeNote(0.5f, Note::NormalNoteCode), MakeNote(1.0f, Note::NormalNoteCode),
                                 MakeNote(2.0f, Note::NormalNoteCode, 0), MakeNote(2.0f, Note::ColoredNoteToHit, 1)});
    EXPECT_EQ(data.pairs(), (std::vector<int>{-1, -1, -1, -1, 5, 4}));
}

TEST(PlayableNoteDataTest, NotesThatCannotBePlayedTogetherAreOverlapping) {
    struct Case {
        const char* what;
        int typeA, columnA;
        int typeB, columnB;
        // The first note is always at 1 s, so 1.0 means the same time.
        float timeB;
        bool invalid;
    };
    constexpr int Match = Note::NormalNoteCode;
    constexpr int Tap = Note::ColoredNoteToHit;
    // Two taps clash even in different columns, whereas two match notes clash only in the same
    // one. A match note and a tap may share both time and column. Notes 2 ms apart no longer count
    // as simultaneous.
    const Case cases[] = {
        {"taps in different columns", Tap, 0, Tap, 1, 1.0f, true},
        {"match notes in different columns", Match, 0, Match, 1, 1.0f, false},
        {"match notes in one column", Match, 2, Match, 2, 1.0f, true},
        {"hold start and spin", Note::NegativeSpinCode, 0, Note::FreestyleSectionStart, 0, 1.0f, true},
        {"match note and tap", Match, 0, Tap, 0, 1.0f, false},
        {"taps 2 ms apart", Tap, 0, Tap, 0, 1.002f, false},
    };
    for (const Case& c : cases) {
        const PlayableNoteData data({MakeNote(1.0f, c.typeA, c.columnA), MakeNote(c.timeB, c.typeB, c.columnB)});
        EXPECT_EQ(data.isNoteInvalid(0), c.invalid) << c.what;
        EXPECT_EQ(data.isNoteInvalid(1), c.invalid) << c.what;
        // An overlap marks both notes, so the count is two or none, never one.
        EXPECT_EQ(data.invalidNotes().size(), c.invalid ? 2u : 0u) << c.what;
    }
    const PlayableNoteData taps({MakeNote(1.0f, Note::ColoredNoteToHit, 0), MakeNote(1.0f, Note::ColoredNoteToHit, 1)});
    // Each note's text names itself first and the other after "With", so the two texts mirror each
    // other.
    EXPECT_EQ(Reasons(taps, 0), "Overlapping Note 0: Blue Tap (0) at 1.0\nWith 1: Blue Tap (1) at 1.0");
    EXPECT_EQ(Reasons(taps, 1), "Overlapping Note 1: Blue Tap (1) at 1.0\nWith 0: Blue Tap (0) at 1.0");
}

TEST(PlayableNoteDataTest, NotesOfNoKindOrOffTheTrackAreInvalid) {
    struct Case {
        const char* what;
        int type, column;
        bool invalid;
    };
    // Valid codes run up to but not including TypeCount, and valid columns from -4 to 4. The
    // column matters only for kinds that are played in one, so a drum beat in column 100 passes.
    const Case cases[] = {
        {"type code 200", 200, 0, true},
        {"the first code past the kinds", Note::TypeCount, 0, true},
        {"the last kind", Note::ScratchSectionStartCode, 0, false},
        {"a tap in column 100", Note::ColoredNoteToHit, 100, true},
        {"a hold start in column -5", Note::FreestyleSectionStart, -5, true},
        {"a match note at the edge", Note::NormalNoteCode, -4, false},
        {"a drum beat ignores its column", Note::HitCode, 100, false},
        {"a tutorial start ignores its column", Note::TutorialStartNote, -100, false},
    };
    for (const Case& c : cases) {
        const PlayableNoteData data({MakeNote(1.0f, c.type, c.column)});
        EXPECT_EQ(data.isNoteInvalid(0), c.invalid) << c.what;
        EXPECT_EQ(data.invalidNotes().size(), c.invalid ? 1u : 0u) << c.what;
    }
    // The last argument is the color index: 1 prints as Red, while the default 0 prints as Blue in
    // the other tests.
    const PlayableNoteData data({MakeNote(1.0f, 200), MakeNote(2.0f, Note::NormalNoteCode, 100, 0, 1)});
    EXPECT_EQ(Reasons(data, 0), "0: Tap at 1 has the unknown type code 200");
    EXPECT_EQ(Reasons(data, 1), "1: Red Match (100) at 2.0 lies in column 100, outside columns -4 to 4");
}

TEST(PlayableNoteDataTest, DrumEndsNeedTheirBeatBefore) {
    const PlayableNoteData lonely({MakeNote(1.0f, Note::HitExtendCode)});
    EXPECT_EQ(Reasons(lonely, 0), "0: DrumEnd at 1 has no start");

    // Two drum notes at one time overlap first, so " is too short" never shows.
    const PlayableNoteData together({MakeNote(1.0f, Note::HitCode), MakeNote(1.0f, Note::HitExtendCode)});
    EXPECT_TRUE(together.isNoteInvalid(0));
    EXPECT_EQ(Reasons(together, 1), "Overlapping Note 1: DrumEnd at 1\nWith 0: DrumStart at 1");
    EXPECT_EQ(together.notes()[0].length, 0.0f);

    // The match note in between does not break the drum hold, whose length is 2.5 - 1.0 = 1.5 s.
    // In the drum table that note and the drum's end both map to drum 0, as the beat itself does.
    const PlayableNoteData held({MakeNote(1.0f, Note::HitCode), MakeNote(1.5f, Note::NormalNoteCode),
                                 MakeNote(2.5f, Note::HitExtendCode)});
    EXPECT_TRUE(held.invalidNotes().empty());
    EXPECT_FLOAT_EQ(held.notes()[0].length, 1.5f);
    EXPECT_EQ(held.notes()[0].endNoteIndex, 2);
    EXPECT_EQ(held.drumIndexForNoteIndex(), (std::vector<int>{0, 0, 0}));
}

TEST(PlayableNoteDataTest, HoldSectionsFollowTheirContinuations) {
    // A hold from column 1 to 3 with a fill, ending on a release (size byte 2).
    const PlayableNoteData data({MakeNote(1.0f, Note::FreestyleSectionStart, 1, 5),
                                 MakeNote(2.0f, Note::SectionContinuationCode, 3, 0),
                                 MakeNote(3.0f, Note::SectionContinuationCode, 3, 2),
                                 MakeNote(4.0f, Note::NegativeSpinCode),
                                 MakeNote(5.0f, Note::SectionContinuationCode)});
    ASSERT_EQ(data.freestyleSections().size(), 1u);
    const FreestyleSection& hold = data.freestyleSections()[0];
    EXPECT_EQ(hold.firstNoteIndex, 0);
    EXPECT_EQ(hold.endNoteIndex, 2);
    EXPECT_EQ(hold.endType, FreestyleSection::EndType::Release);
    // Three notes give four segments, because the fill is split in two: starts at 1.0, 1.9, 2.0
    // and 3.0 s.
    ASSERT_EQ(hold.segments.size(), 4u);
    // The fill holds straight until 0.1 s before the next note, then fills onto it.
    EXPECT_EQ(hold.segments[0].curveType, Curve::Straight);
    EXPECT_FLOAT_EQ(hold.segments[1].time, 1.9f);
    EXPECT_EQ(hold.segments[1].curveType, Curve::Fill);
    EXPECT_EQ(hold.segments[3].curveType, Curve::Cos);
    EXPECT_TRUE(data.invalidNotes().empty());
    // The continuation after the spin belongs to the spin, not the hold.
    EXPECT_EQ(data.sectionContinuationBindings()[0].boundToIndex, 0);
    // Bindings are numbered by continuation, not by note: entry 2 is the third continuation, note
    // 4, and it is bound to the spin at note 3.
    EXPECT_EQ(data.sectionContinuationBindings()[2].boundToIndex, 3);

    const FreestyleSection::Segment inner = hold.GetMinMaxColumnForTime(2.0f, false);
    // Exactly at the second note the hold has arrived: center 3 with size 2 covers columns 2 to 4.
    EXPECT_FLOAT_EQ(inner.center, 3.0f);
    EXPECT_FLOAT_EQ(inner.size, 2.0f);
    // Half-way into the fill it covers both ends.
    const FreestyleSection::Segment fill = hold.GetMinMaxColumnForTime(1.95f, false);
    // The start covers columns 0 to 2 and the target 2 to 4, so the fill spans 0 to 4. The center
    // is then 2, and the lookup with true agrees.
    EXPECT_FLOAT_EQ(fill.Min(), 0.0f);
    EXPECT_FLOAT_EQ(fill.Max(), 4.0f);
    EXPECT_NEAR(hold.GetMinMaxColumnForTime(1.95f, true).center, 2.0f, 1e-4f);

    // A hold with no continuation still gets a second segment, 0.1 s later in the same column, so
    // code that reads segments finds a span with an end. The note is marked as an issue all the
    // same.
    const PlayableNoteData open({MakeNote(1.0f, Note::FreestyleSectionStart, 2)});
    const FreestyleSection& unended = open.freestyleSections()[0];
    ASSERT_EQ(unended.segments.size(), 2u);
    EXPECT_FLOAT_EQ(unended.EndTime(), 1.1f);
    EXPECT_FLOAT_EQ(unended.segments[1].center, 2.0f);
    EXPECT_EQ(Reasons(open, 0), "0: Blue HoldStart (2) at 1.0 has no end time");
}

TEST(PlayableNoteDataTest, SpinSectionsEndAtTheNextNoteThatIsNotADrum) {
    // The beat at 1 s is passed over, so the first spin runs on to the tap at 2 s.
    const PlayableNoteData data({MakeNote(0.0f, Note::PositiveSpinCode), MakeNote(1.0f, Note::HitCode),
                                 MakeNote(2.0f, Note::ColoredNoteToHit), MakeNote(3.0f, Note::NegativeSpinCode),
                                 MakeNote(4.0f, Note::NormalNoteCode), MakeNote(5.0f, Note::NegativeSpinCode)});
    ASSERT_EQ(data.spinnerSections().size(), 3u);
    const SpinnerSection& first = data.spinnerSections()[0];
    EXPECT_EQ(first.noteIndex, 0);
    // A positive spin has direction 1.
    EXPECT_EQ(first.direction, 1);
    EXPECT_FLOAT_EQ(first.endsAtTime, 2.0f);
    EXPECT_EQ(first.endsWithTimedNote, 2);
    EXPECT_FALSE(first.endsWithNoNote);
    // The second spin takes its end time from the match note at 4 s but does not end with it,
    // unlike the first, which ends with the tap at index 2. Check this flag before using the end
    // note.
    EXPECT_TRUE(data.spinnerSections()[1].endsWithNoNote);
    EXPECT_FLOAT_EQ(data.spinnerSections()[1].endsAtTime, 4.0f);
    // The last spin, with nothing after it, lasts one second.
    EXPECT_FLOAT_EQ(data.spinnerSections()[2].endsAtTime, 6.0f);
    // A note maps to the latest spin started at or before it. The tap and the match note that end
    // a spin therefore still map to that spin, and so does the beat inside the first one.
    EXPECT_EQ(data.spinnerSectionIndexForNoteIndex(), (std::vector<int>{0, 0, 0, 1, 1, 2}));
}

TEST(PlayableNoteDataTest, ASpinEndingJustBeforeAColoredNoteMakesItsContinuationInvalid) {
    // The limit lies between these two gaps: 0.01 s after the continuation is too close and 0.03 s
    // is far enough.
    for (const auto& [gap, invalid] : {std::pair{0.01f, true}, std::pair{0.03f, false}}) {
        const PlayableNoteData data({MakeNote(1.0f, Note::PositiveSpinCode),
                                     MakeNote(2.0f, Note::SectionContinuationCode),
                                     MakeNote(2.0f + gap, Note::NormalNoteCode)});
        EXPECT_EQ(data.isNoteInvalid(1), invalid) << gap;
        // The continuation stays bound to the spin in both cases; being invalid does not undo the
        // binding.
        EXPECT_EQ(data.sectionContinuationBindings()[0].boundToIndex, 0);
        if (invalid) {
            // The issue is stored on the continuation, note 1, though its text speaks of the spin,
            // note 0. The index passed to Reasons and the one in the text differ for that reason.
            EXPECT_EQ(Reasons(data, 1),
                      "0: SpinLeftStart at 1 ends just before a colored note, but not with that note.");
        }
    }
}

TEST(PlayableNoteDataTest, ScratchAndTutorialSections) {
    // The scratch starts inside the tutorial section, and the continuation at 3 s ends both. The
    // drum end at 2 s ends neither.
    const PlayableNoteData data({MakeNote(1.0f, Note::TutorialStartNote), MakeNote(1.5f, Note::ScratchSectionStartCode),
                                 MakeNote(2.0f, Note::HitExtendCode), MakeNote(3.0f, Note::SectionContinuationCode),
                                 MakeNote(4.0f, Note::ScratchSectionStartCode)});
    ASSERT_EQ(data.scratchSections().size(), 2u);
    EXPECT_EQ(data.scratchSections()[0].lastNoteIndex, 3);
    EXPECT_FLOAT_EQ(data.scratchSections()[0].endsAtTime, 3.0f);
    // With nothing after it the second scratch is its own last note and lasts one second, as an
    // open spin does.
    EXPECT_EQ(data.scratchSections()[1].lastNoteIndex, 4);
    EXPECT_FLOAT_EQ(data.scratchSections()[1].endsAtTime, 5.0f);
    ASSERT_EQ(data.tutorialStartSections().size(), 1u);
    EXPECT_EQ(data.tutorialStartSections()[0].endsOnNote, 3);
    EXPECT_FLOAT_EQ(data.tutorialStartSections()[0].endsAtTime, 3.0f);
    // Although the tutorial ends on the same note, the continuation is bound to the scratch at
    // index 1.
    EXPECT_EQ(data.sectionContinuationBindings()[0].boundToIndex, 1);
}

TEST(PlayableNoteDataTest, ASectionAtTimeZeroIsStillASection) {
    // Guards against reading time 0 as "no section": the spin at the very start must be kept and
    // end at the match note.
    const PlayableNoteData data({MakeNote(0.0f, Note::PositiveSpinCode), MakeNote(0.5f, Note::NormalNoteCode)});
    ASSERT_EQ(data.spinnerSections().size(), 1u);
    EXPECT_FLOAT_EQ(data.spinnerSections()[0].endsAtTime, 0.5f);
}

TEST(PlayableNoteDataTest, TimeLookupsUseThePerSecondIndex) {
    const PlayableNoteData data({MakeNote(1.0f, Note::NormalNoteCode), MakeNote(1.5f, Note::NormalNoteCode),
                                 MakeNote(2.0f, Note::NormalNoteCode, 0), MakeNote(2.0f, Note::NormalNoteCode, 1),
                                 MakeNote(4.2f, Note::NormalNoteCode)});
    // Entry s is the first note at or after second s, or the last note if there is none. Nothing
    // lies in second 3, so entry 3 already points to the note at 4.2 s, and entry 5 repeats it.
    // The size is the last note's whole second plus 2: 4 + 2 = 6.
    EXPECT_EQ(data.noteIndexForSecond(), (std::vector<int>{0, 0, 2, 4, 4, 4}));
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(0.5f), -1);
    // A note exactly at the asked time counts, and of several at that time the last one is
    // returned.
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(2.0f), 3);
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(3.9f), 3);
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(1e9f), 4);
    // Both bounds are one past the last note at or before the given time: 0 + 1 for 1 s and 3 + 1
    // for 2 s. Read with an exclusive upper bound, a note exactly on the start is left out and one
    // exactly on the end is included.
    EXPECT_EQ(data.GetNotesInTimeRange(FloatRange(1.0f, 2.0f)), IntRange(1, 4));
    // An index past the last note gives a default note. The next line shows that a chart without
    // notes still gets a table of two entries.
    EXPECT_EQ(data.GetNote(5), Note());
    EXPECT_EQ(PlayableNoteData::GenerateNoteIndexForSecondArray({}), (std::vector<int>{0, 0}));
}

TEST(PlayableNoteDataTest, NotesBeforeTheStartAreLookedUpAtNegativeTimes) {
    const PlayableNoteData data({MakeNote(-0.5f, Note::NormalNoteCode), MakeNote(-0.2f, Note::NormalNoteCode),
                                 MakeNote(0.3f, Note::NormalNoteCode)});
    // The table starts at second 0, so these notes have no entries of their own, yet lookups must
    // tell them apart. Before the first note the answer is -1, and at 0 s it is the last negative
    // one.
    const std::pair<float, int> cases[] = {{-0.6f, -1}, {-0.5f, 0}, {-0.3f, 0}, {-0.2f, 1}, {0.0f, 1}, {0.3f, 2}};
    for (const auto& [time, expected] : cases) EXPECT_EQ(data.GetLastNoteIndexBeforeTime(time), expected) << time;
    EXPECT_EQ(data.GetNotesInTimeRange(FloatRange(-0.6f, -0.3f)), IntRange(0, 1));
}

// A chart file's notes need not be in time order: lookups then stop at the
// first later note, as a scan from the second's start does.
TEST(PlayableNoteDataTest, NotesOutOfOrderAreLookedUpAsScanned) {
    const PlayableNoteData data({MakeNote(1.0f, Note::NormalNoteCode), MakeNote(1.8f, Note::NormalNoteCode),
                                 MakeNote(1.2f, Note::NormalNoteCode), MakeNote(1.9f, Note::NormalNoteCode)});
    // The scan meets 1.8 s at index 1 and stops, so the note at 1.2 s behind it is not found. A
    // binary search could return 2 here.
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(1.5f), 0);
    // Now 1.8 s is passed and so is 1.2 s; the scan stops at 1.9 s and returns 2, although index 1
    // is later in time.
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(1.85f), 2);
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(1.95f), 3);
}

TEST(PlayableNoteDataTest, TheIndexStopsAtTheHourAndLookupsStayRight) {
    // The chart loader refuses such charts; the tables stay bounded for any input.
    const PlayableNoteData data({MakeNote(-3.0f, Note::NormalNoteCode), MakeNote(10.0f, Note::NormalNoteCode),
                                 MakeNote(2e9f, Note::NormalNoteCode)});
    // Sized by the last note, the table would need about two billion entries. The cap plus 2
    // follows the usual size rule.
    EXPECT_EQ(data.noteIndexForSecond().size(), static_cast<std::size_t>(ClipInfo::MaxTableSeconds) + 2);
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(-1.0f), 0);
    // 5000 s lies beyond the hour, so the table has no entry for it. The lookup must still find
    // the note at 10 s and not jump to the one at 2e9 s.
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(5000.0f), 1);
    EXPECT_EQ(data.GetLastNoteIndexBeforeTime(3e9f), 2);
    const PlayableNoteData negative({MakeNote(-3.0f, Note::NormalNoteCode)});
    // A chart with only negative times gets the same minimum of two entries as an empty one.
    EXPECT_EQ(negative.noteIndexForSecond().size(), 2u);
}

// Writes each callback into one list, so a test can check the order of the calls as well as their
// content.
class RecordingContexts : public INoteSelectionContexts {
public:
    std::vector<std::string> calls;
    void RemoveIssueOnAllWithTrackData(const TrackData*) override { calls.push_back("clear"); }
    void GetInvalidNoteContext(const TrackData*, int noteIndex, const std::string& issue) override {
        calls.push_back(std::to_string(noteIndex) + " " + issue);
    }
    void DestroyNoteContextsWithNoIssue(const TrackData*) override { calls.push_back("tidy"); }
};

TEST(PlayableNoteDataTest, InvalidNotesAreShownInTheEditorsContexts) {
    const PlayableNoteData data({MakeNote(1.0f, Note::HitExtendCode), MakeNote(2.0f, Note::NormalNoteCode)});
    data.PrintInvalidNotes(nullptr);  // nothing installed: nothing happens

    // The test keeps its own shared pointer, so the recorded calls can still be read after the
    // process-wide instance is cleared.
    auto contexts = std::make_shared<RecordingContexts>();
    engine::ProcessInstance<INoteSelectionContexts>::Install(contexts);
    TrackData chart;
    // With a chart, old issues are cleared first, then each invalid note is reported, then
    // contexts without an issue are tidied away. Note 1 is valid and causes no call.
    data.PrintInvalidNotes(&chart);
    // Without a chart the clearing step is skipped, but the issues and the tidying still go
    // through, hence five calls in all.
    data.PrintInvalidNotes(nullptr);
    // The instance is shared by the whole process, so it is removed here to keep later tests from
    // reporting into this recorder.
    engine::ProcessInstance<INoteSelectionContexts>::Clear();
    EXPECT_EQ(contexts->calls, (std::vector<std::string>{"clear", "0 0: DrumEnd at 1 has no start", "tidy",
                                                         "0 0: DrumEnd at 1 has no start", "tidy"}));
}

}  // namespace
}  // namespace vurn
