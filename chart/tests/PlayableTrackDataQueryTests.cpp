// Tests of the playable chart's per-frame queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/NotePlayStateQueries.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"

namespace vurn {
namespace {

using chart_testing::Entry;
using chart_testing::MakeNote;
using chart_testing::PlayableTrackDataTest;

class PlayableTrackDataQueryTest : public PlayableTrackDataTest {
protected:
    // Builds a single chart whose note times are the playable times: a note at 1 s is found at 1
    // s. The play type must be set before Build.
    std::unique_ptr<PlayableTrackData> BuildPractice(std::vector<Note> notes) {
        SetSegments({MakeChart(std::move(notes))});
        setup.setupParameters.playType = PlayType::Practice;
        return Build();
    }
};

// Plays the note states a judging layer would give.
class FakePlayState : public INotePlayStateQueries {
public:
    // Kept apart from invalidated, so that a test can show each of the two reasons for skipping a
    // note on its own.
    std::vector<int> hidden;
    std::vector<int> invalidated;
    // Notes are renderable unless listed, so an empty FakePlayState hides nothing.
    bool IsNoteRenderable(int noteIndex) const override {
        return std::find(hidden.begin(), hidden.end(), noteIndex) == hidden.end();
    }
    bool IsNoteInvalidated(int noteIndex) const override {
        return std::find(invalidated.begin(), invalidated.end(), noteIndex) != invalidated.end();
    }
};

TEST_F(PlayableTrackDataQueryTest, TimeToBeatToTimeRoundTripsAcrossTempoAndSpeedChanges) {
    // 120 BPM, then 150 BPM from 20 s; the second segment plays at 1.5 times speed.
    clip.bpmMarkers.push_back({0.4f, 20.0f, ClipInfo::BPMMarkerType::Fixed});
    TrackData* first = MakeChart({MakeNote(1.0f)});
    TrackData* second = MakeChart({MakeNote(1.0f)});
    // One speed for each chart, in order. Both tempo and speed change the length of a beat, so the
    // beat array has uneven intervals.
    SetSegments({first, second}, {1.0f, 1.5f});
    auto chart = Build();
    ASSERT_TRUE(chart);

    const std::vector<float>& beats = chart->BeatArray();
    ASSERT_GE(beats.size(), 3u);
    EXPECT_EQ(chart->GetBeatAtTime(0.0f), 0.0f);
    // Beats must strictly rise: two equal entries would give an interval of no length, and a time
    // could not be turned back into one beat.
    for (std::size_t i = 1; i < beats.size(); ++i) ASSERT_GT(beats[i], beats[i - 1]) << i;
    // Stops at the last but one entry, so that the round trip stays within the array and doesn't
    // test extrapolation.
    const float last = beats[beats.size() - 2];
    float worst = 0.0f;
    for (float t = 0.0f; t <= last; t += 0.01f) {
        const float back = chart->GetTimeForBeat(chart->GetBeatAtTime(t));
        // The error is relative from 1 s on and absolute below that, as float steps grow with the
        // time: at 100 s the limit of 1e-5 allows 1 ms.
        worst = std::max(worst, std::fabs(back - t) / std::max(1.0f, t));
    }
    EXPECT_LE(worst, 1e-5f);
    // A time on a beat moves on to that beat.
    EXPECT_FLOAT_EQ(chart->GetBeatAtTime(beats[40]), 40.0f);
    // Outside the array the first and last intervals extrapolate.
    EXPECT_FLOAT_EQ(chart->GetTimeForBeat(-2.0f), -1.0f);
    // The last entry has index size() - 1, so this beat lies five past it and must come out later
    // than the last time.
    EXPECT_GT(chart->GetTimeForBeat(static_cast<float>(beats.size()) + 4.0f), beats.back());
}

TEST_F(PlayableTrackDataQueryTest, BarsTicksAndQuantisingFollowTheTimeSignatures) {
    auto chart = BuildPractice({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    // 4/4 with quarter ticks: a bar every 2 s, a tick every 0.5 s.
    EXPECT_FLOAT_EQ(chart->GetBarAtTime(5.0f), 2.5f);
    // The inverse of the line before: 3.5 bars of 2 s are 7 s.
    EXPECT_FLOAT_EQ(chart->GetTimeForBar(3.5f), 7.0f);
    EXPECT_FLOAT_EQ(chart->GetTickAtTime(5.0f), 10.0f);
    EXPECT_FLOAT_EQ(chart->GetTimeForTick(10.0f), 5.0f);
    // Two ticks of 0.5 s after 5 s.
    EXPECT_FLOAT_EQ(chart->GetTimeOffsetByTicks(5.0f, 2.0f), 6.0f);
    // The offset may be negative: two beats of 0.5 s before 5 s.
    EXPECT_FLOAT_EQ(chart->GetTimeOffsetByBeats(5.0f, -2.0f), 4.0f);
    // With four ticks to a bar, tick 8 opens the third bar and is strong, while tick 9 is inside
    // it.
    EXPECT_TRUE(chart->IsStrongTick(8.0f));
    EXPECT_FALSE(chart->IsStrongTick(9.0f));
    EXPECT_FALSE(chart->IsStrongTick(-4.0f));  // before the first segment
    EXPECT_FLOAT_EQ(chart->GetTimeForTick(-4.0f), -2.0f);  // which still extrapolates
    // Increments in whole notes: a quarter is one tick here.
    EXPECT_FLOAT_EQ(chart->GetQuantizedTime(5.2f, 0.25f), 5.0f);
    // The grid is 0.5 s, and 5.3 is 0.2 from 5.5 but 0.3 from 5.0, so it rounds up.
    EXPECT_FLOAT_EQ(chart->GetQuantizedTime(5.3f, 0.25f), 5.5f);
    // An eighth halves the grid to 0.25 s, which puts 5.26 at 5.25.
    EXPECT_FLOAT_EQ(chart->GetQuantizedTime(5.26f, 0.125f), 5.25f);
    EXPECT_FLOAT_EQ(chart->GetClipBarAtTime(5.0f), 2.5f);
    EXPECT_FLOAT_EQ(chart->GetClipBarAtTime(60.0f), 0.0f);  // the end belongs to no section
}

TEST_F(PlayableTrackDataQueryTest, AChartWithoutTimeSignaturesLeavesTimesAlone) {
    // No segments means no sections, notes or signatures. Each query below must answer with a
    // neutral value instead of reading an empty list.
    SetSegments({});
    auto chart = Build();
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->TimeSignatureSegments().empty());
    EXPECT_EQ(chart->NoteCount(), 0);
    // Padded to at least three beats reaching 3 s.
    EXPECT_EQ(chart->BeatArray(), (std::vector<float>{0.0f, 1.0f, 2.0f, 3.0f}));
    // There is no grid to snap to, so the time comes back as it went in.
    EXPECT_FLOAT_EQ(chart->GetQuantizedTime(1.3f, 0.25f), 1.3f);
    EXPECT_FLOAT_EQ(chart->GetTimeForBar(2.5f), 2.5f);
    // Without signatures the two bar queries are not inverses: a bar number passes through as a
    // time, but every time asked here is in bar 0.
    EXPECT_EQ(chart->GetBarAtTime(2.0f), 0.0f);
    EXPECT_FALSE(chart->IsStrongTick(0.0f));
    EXPECT_EQ(chart->LastNoteTime(), 0.0f);
    EXPECT_EQ(chart->Difficulty(), TrackData::DifficultyType::Unknown);
    EXPECT_EQ(chart->TrackType(), TrackType::Song);
    EXPECT_EQ(chart->TrackInfoRef(), nullptr);
    // A lookup without a match gives a section with default values, so callers can tell by an end
    // time of 0.
    EXPECT_EQ(chart->GetTrackDataSectionForTime(3.0f).endTime, 0.0f);
    EXPECT_EQ(chart->GetBackgroundForTime(3.0f).background.Get(), nullptr);
    // The unnamed point at 0 exists even without a clip, so the list has an entry to select.
    ASSERT_EQ(chart->EditorTrackCuePoints().size(), 1u);
    EXPECT_EQ(chart->GetLastNoteIndexBeforeTimeOfType(5.0f, NoteType::All), -1);
}

TEST_F(PlayableTrackDataQueryTest, NoteLookupsByTime) {
    auto chart = BuildPractice({MakeNote(1.0f), MakeNote(2.0f), MakeNote(2.0f, Note::ColoredNoteToHit, 2),
                                MakeNote(3.0f, Note::HitCode), MakeNote(4.0f, Note::PositiveSpinCode)});
    ASSERT_TRUE(chart);
    struct Case {
        float time;
        int lastBefore;
        int atTime;
    };
    // The last note before a time includes one exactly at it and, of two at 2 s, gives the later
    // index. It has no early margin: 0.996 gives -1. The lookup at a time allows a small
    // difference both ways, so 0.996 and 2.004 match, but 2.0105 is too far off.
    const Case cases[] = {{0.5f, -1, -1}, {1.0f, 0, 0}, {2.0f, 2, 2}, {2.004f, 2, 2}, {2.0105f, 2, -1}, {0.996f, -1, 0},
                          {9.0f, 4, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(chart->GetLastNoteIndexBeforeTime(c.time), c.lastBefore) << c.time;
        EXPECT_EQ(chart->GetNoteIndexAtTime(c.time), c.atTime) << c.time;
    }
    // Both ends of the range are included: notes 1 and 2 share 2 s.
    EXPECT_EQ(chart->GetNotesAtSameTime(1).min, 1);
    EXPECT_EQ(chart->GetNotesAtSameTime(1).max, 2);
    // Note 3 is a hit and note 2 a tap, so the search goes back past both to note 1.
    EXPECT_EQ(chart->GetLastNoteIndexBeforeTimeOfType(3.5f, NoteType::Match), 1);
    EXPECT_EQ(chart->GetLastNoteIndexBeforeTimeOfType(9.0f, NoteType::Tap), 2);
    EXPECT_EQ(chart->GetLastNoteIndexBeforeTimeOfType(0.5f, NoteType::All), -1);
    // The second argument is the direction. The search starts beside the given note and gives -1
    // if that way holds no tap.
    EXPECT_EQ(chart->GetNextTappableNote(0, 1), 2);
    EXPECT_EQ(chart->GetNextTappableNote(4, -1), 2);
    EXPECT_EQ(chart->GetNextTappableNote(3, 1), -1);
    // A direction of 0 goes nowhere, so it has to end with -1 and not loop on the same note.
    EXPECT_EQ(chart->GetNextTappableNote(3, 0), -1);
    // An index out of range gives a default note, which spares callers a check but looks like a
    // note at 0 s.
    EXPECT_EQ(chart->GetNote(-1).time, 0.0f);
    // Notes 3 and 4, a hit and a spin, carry no colour. Running off the end gives the note count,
    // 5, and not -1.
    EXPECT_EQ(chart->GetNextPlayableNoteThatHasColorAfterIndex(2), 5);
    // The last note starts a spin: its section's end is the last note time.
    EXPECT_FLOAT_EQ(chart->LastNoteTime(), chart->NoteData().spinnerSections().back().endsAtTime);
    EXPECT_EQ(chart->GetSpinSectionIndexForTime(4.5f), 0);
    EXPECT_EQ(chart->GetSpinSectionIndexForNote(-1), -1);
}

// A frame looks up its last note once and asks the section and drum tables
// from it: those answers are the time lookups' own at every time.
TEST_F(PlayableTrackDataQueryTest, LookupsFromTheLastNoteAgreeWithTheTimeLookups) {
    // One chart with a held beat, a scratch section and a spin, so that each of the compared
    // tables has an entry to find.
    auto chart = BuildPractice({MakeNote(1.0f), MakeNote(1.5f, Note::HitCode), MakeNote(1.8f, Note::HitExtendCode),
                                MakeNote(2.0f, Note::ScratchSectionStartCode), MakeNote(2.5f, Note::HitCode),
                                MakeNote(3.0f), MakeNote(4.0f, Note::PositiveSpinCode), MakeNote(5.0f)});
    ASSERT_TRUE(chart);
    ASSERT_FALSE(chart->NoteData().scratchSections().empty());
    int drums = 0;
    // Starts before the first note and ends after the last, so the comparison includes a last note
    // of -1 and times after every section.
    for (float t = 0.0f; t <= 6.0f; t += 0.05f) {
        const int last = chart->GetLastNoteIndexBeforeTime(t);
        EXPECT_EQ(chart->GetDrumContainingTime(t, last), chart->GetDrumContainingTime(t)) << t;
        EXPECT_EQ(chart->GetScratchSectionIndexForNote(last), chart->GetLastScratchSectionAtTime(t)) << t;
        EXPECT_EQ(chart->GetSpinSectionIndexForNote(last), chart->GetSpinSectionIndexForTime(t)) << t;
        // Adds one for each time at which a drum was found.
        drums += chart->GetDrumContainingTime(t) >= 0;
    }
    // The held beat is found: the comparison is not between two misses only.
    EXPECT_GT(drums, 0);
    EXPECT_EQ(chart->GetScratchSectionIndexForNote(-1), -1);
}

TEST_F(PlayableTrackDataQueryTest, TheNextColouredNoteSkipsItsOwnTimeAndWhatThePlayHides) {
    // Notes 0 and 1 share 1 s but differ in colour, and the hit and the spin between the later
    // notes have none to match.
    auto chart = BuildPractice({MakeNote(1.0f, Note::NormalNoteCode, 0, 0), MakeNote(1.0f, Note::NormalNoteCode, 2, 1),
                                MakeNote(2.0f, Note::HitCode), MakeNote(3.0f, Note::NormalNoteCode, 0, 1),
                                MakeNote(4.0f, Note::NegativeSpinCode), MakeNote(5.0f, Note::NormalNoteCode, 0, 0)});
    ASSERT_TRUE(chart);
    // Arguments after the index are the direction, the colour wanted (-1 for any), the play state
    // and whether a spin ends the search. Note 1 shares the start's time and note 2 has no colour,
    // so 3 is next.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(0, 1, -1, nullptr, false), 3);
    // Note 3 has colour 1, so asking for colour 0 goes on to note 5.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(0, 1, 0, nullptr, false), 5);
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(0, 1, 0, nullptr, true), -1);  // a spin comes first
    // The miss depends on the direction: forwards off the end gives the note count, while
    // backwards, as on the next line, gives -1. A caller has to test for both.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(5, 1, -1, nullptr, false), 6);  // NoteCount
    // The one earlier note, 0, is at the same time and is skipped.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(1, -1, -1, nullptr, false), -1);
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(3, -1, -1, nullptr, false), 1);
    FakePlayState play;
    play.invalidated = {3};
    // Without a play state the answer was 3; once that note is invalidated the search passes over
    // it to 5.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(0, 1, -1, &play, false), 5);
    play.invalidated.clear();
    play.hidden = {1};
    // Note 1 was the answer going back from 3; hidden, it gives way to note 0.
    EXPECT_EQ(chart->GetNextNoteThatHasColorAfterIndex(3, -1, -1, &play, false), 0);
}

TEST_F(PlayableTrackDataQueryTest, CuePointsAreSelectedByTheNearestTime) {
    clip.cuePoints = {{"verse", 10.0f}, {"chorus", 20.0f}};
    auto chart = BuildPractice({MakeNote(1.0f)});
    ASSERT_TRUE(chart);

    // The clip's cue points, with an unnamed one at 0 before them.
    const std::vector<CuePoint>& track = chart->EditorTrackCuePoints();
    ASSERT_EQ(track.size(), 3u);
    EXPECT_EQ(track[0].name, "");
    EXPECT_EQ(track[2].name, "chorus");

    struct Case {
        float time;
        int clipIndex;
    };
    // The midpoint of 10 and 20 is 15: just below it the first point wins, and an exact tie goes
    // to the later. Times outside the range get the nearest end.
    for (const Case c : {Case{14.9f, 0}, Case{15.0f, 1}, Case{5.0f, 0}, Case{30.0f, 1}}) {
        chart->SelectClipCuePointClosestToTime(c.time);
        EXPECT_EQ(chart->CurrentClipCuePointIndex(), c.clipIndex) << c.time;
    }
    // Selecting a clip cue point leaves the track's alone.
    EXPECT_EQ(chart->CurrentTrackCuePointIndex(), 0);
    // The track's list has the extra point at 0, so the same tie at 15 s gives index 2 here and
    // index 1 in the clip's list.
    chart->SelectTrackCuePointClosestToTime(15.0f);
    EXPECT_EQ(chart->CurrentTrackCuePointIndex(), 2);
    EXPECT_FLOAT_EQ(chart->CurrentTrackCuePointTime(), 20.0f);
    // The last cue point has no successor, so it lasts until the sound ends.
    EXPECT_FLOAT_EQ(chart->CurrentTrackCueEndTime(), chart->SoundEndTime());
    chart->SelectPreviousTrackCuePoint();
    // Back at the point at 10 s, the end is the start of the next one, 20 s.
    EXPECT_FLOAT_EQ(chart->CurrentTrackCueEndTime(), 20.0f);
    chart->SelectNextTrackCuePoint();
    // The first step reaches the last point; this second one must stay there and not wrap round.
    chart->SelectNextTrackCuePoint();
    EXPECT_EQ(chart->CurrentTrackCuePointIndex(), 2);
    EXPECT_EQ(chart->GetTrackCuePointIndexForTime(12.0f), 1);
    EXPECT_EQ(chart->GetTrackCuePointIndexForTime(25.0f), 2);
    // The setter accepts an index past the end; reading the point then gives a default, unnamed
    // one.
    chart->CurrentTrackCuePointIndex(7);
    EXPECT_EQ(chart->CurrentTrackCuePoint().name, "");

    // A stored clip index past a shortened list is clamped and stored back.
    chart->SelectClipCuePoint(5);
    EXPECT_EQ(chart->CurrentClipCuePointIndex(), 1);
    EXPECT_EQ(chart->GetCurrentCuePointWithContext().clipInfo, &clip);
    EXPECT_EQ(chart->GetCurrentCuePointWithContext().cuePoint.name, "chorus");
    // The chart is not rebuilt after this, so the answers below show that the clip's points are
    // read when asked for.
    clip.cuePoints.clear();
    chart->SelectClipCuePoint(3);
    // With no points left the stored index is clamped to 0, while the query reports -1, so the
    // stored value alone does not say that a point exists.
    EXPECT_EQ(chart->statefulData().currentClipCuePointIndex, 0);
    EXPECT_EQ(chart->CurrentClipCuePointIndex(), -1);
    EXPECT_EQ(chart->CurrentClipCuePoint().time, 0.0f);
    EXPECT_EQ(chart->GetCurrentCuePointWithContext().clipInfo, nullptr);
}

TEST_F(PlayableTrackDataQueryTest, ScoresRankAgainstTheBestPossiblePlay) {
    auto chart = BuildPractice({MakeNote(1.0f), MakeNote(2.0f), MakeNote(3.0f), MakeNote(4.0f)});
    ASSERT_TRUE(chart);
    // Four notes worth 100 each; the scores below are shares of this 400.
    ASSERT_EQ(chart->MaxPossibleScore().totalScore, 400);
    EXPECT_FLOAT_EQ(chart->GetNormalizedScore(200), 0.5f);
    EXPECT_EQ(chart->GetRankIndexCalculatedFromScore(0), 0);
    EXPECT_EQ(chart->GetRankIndexCalculatedFromScore(400), 8);
    // A score may pass the best possible: 460 / 400 = 1.15 falls in a rank index of its own above
    // 8.
    EXPECT_EQ(chart->GetRankIndexCalculatedFromScore(460), 9);
    EXPECT_EQ(chart->GetRankCalculatedFromScore(400), "S+");
    // 260 / 400 = 0.65, the same share that gives C in the rank test for 650 of 1000.
    EXPECT_EQ(chart->GetRankCalculatedFromScore(260), "C");
    EXPECT_EQ(chart->GetRankCalculatedFromScore(1), "D");
    EXPECT_EQ(chart->GetStreakString(400, 4), "PerfectFullComboPFC");
    // A streak of 4 covers all the notes, but 300 is short of 400, so the combo is full without
    // being perfect.
    EXPECT_EQ(chart->GetStreakString(300, 4), "FullComboFC");
    EXPECT_EQ(chart->GetStreakString(0, 0), "0");
    EXPECT_EQ(chart->GetLastEditedTime(0), "");  // no checkpoints in practice
}

TEST(TrackDataRank, RanksOfNormalisedScores) {
    EXPECT_EQ(TrackData::GetRankFromScore(650, 1000), "C");
    EXPECT_EQ(TrackData::GetRankFromScore(1000, 1000), "S+");
    EXPECT_EQ(TrackData::GetRankFromScore(1150, 1000), "S");
    // Zero and negative scores get a dash and not the lowest letter.
    EXPECT_EQ(TrackData::GetRankFromScore(0, 1000), "-");
    EXPECT_EQ(TrackData::GetRankFromScore(-5, 1000), "-");
}

TEST_F(PlayableTrackDataQueryTest, SectionLookupsByTimeAndNote) {
    // Five bars of 2 s make the 10 s on which the times below depend.
    TrackData* tutorial = MakeChart({MakeNote(1.0f, Note::ColoredNoteToHit)}, {Entry(0, 5)});
    tutorial->isTutorial = true;
    TrackData* song = MakeChart({MakeNote(1.0f), MakeNote(2.0f, Note::HitCode)});
    SetSegments({tutorial, song});
    auto chart = Build();
    ASSERT_TRUE(chart);
    // The tutorial is 10 s; the song starts after it with no gap, as only songs get one.
    const auto& sections = chart->TrackDataSections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_FLOAT_EQ(sections[1].startTime, 10.0f);
    EXPECT_EQ(sections[0].checkpointIndex, 0);
    EXPECT_EQ(chart->GetTrackDataSectionIndexForTime(-1.0f), 0);
    // A section owns its start: 10 s, where the tutorial ends, already belongs to the song.
    EXPECT_EQ(chart->GetTrackDataSectionIndexForTime(10.0f), 1);
    // Note indices run on across sections, so index 1 is the song's first note.
    EXPECT_EQ(chart->GetTrackDataSectionIndexForNote(1), 1);
    EXPECT_EQ(chart->GetNextSongSection(0).index, 1);
    // An index past the sections gives a default section, recognised by its end time of 0.
    EXPECT_EQ(chart->GetNextSongSection(7).endTime, 0.0f);
    EXPECT_EQ(chart->TrackType(), TrackType::Song);
    // The tutorial's note counts towards the song's checkpoint.
    EXPECT_EQ(chart->CheckpointSectionIndexForNoteIndex(), (std::vector<int>{0, 0, 0}));
    // Changed after Build, so the query must read the date from the chart itself. The checkpoint
    // also spans the tutorial, yet the song's date is the one reported.
    charts[1]->lastEditedOnDate = "2026_12_01 1200";
    EXPECT_EQ(chart->GetLastEditedTime(0), "2026_12_01 1200");

    // Tutorials completed: the tutorial section counts once the time reaches its end.
    EXPECT_EQ(chart->GetTutorialMechanicsCompletedInTimeRange(0, 5.0f), TutorialMechanic::None);
    // There is a small margin before the end: 9.95 s counts although the tutorial ends at 10.
    EXPECT_EQ(chart->GetTutorialMechanicsCompletedInTimeRange(0, 9.95f), TutorialMechanic::Taps);
    // Nothing is taken off while the tutorials are still shown.
    EXPECT_EQ(chart->ConvertTutorialTimeToNoTutorialTime(15.0f), 15.0f);
    const int index = chart->cacheIndex();
    chart->HideTutorials();
    EXPECT_GT(chart->cacheIndex(), index);
    // With the 10 s tutorial hidden, 15 s becomes 5 s; a time inside the tutorial, like 4 s on the
    // next line, is held at 0.
    EXPECT_FLOAT_EQ(chart->ConvertTutorialTimeToNoTutorialTime(15.0f), 5.0f);
    EXPECT_FLOAT_EQ(chart->ConvertTutorialTimeToNoTutorialTime(4.0f), 0.0f);
    // Once hidden, the tutorial takes no time, so it counts as completed from 0 s on; with 1 as
    // the first argument it is left out.
    EXPECT_EQ(chart->GetTutorialMechanicsCompletedInTimeRange(0, 0.0f), TutorialMechanic::Taps);
    EXPECT_EQ(chart->GetTutorialMechanicsCompletedInTimeRange(1, 0.0f), TutorialMechanic::None);
}

TEST_F(PlayableTrackDataQueryTest, RawClipDataIsCompleteOnceEveryClipHasItsSamples) {
    auto chart = BuildPractice({MakeNote(1.0f)});
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->IndividualClipInfoCount(), 1);
    EXPECT_EQ(chart->GetIndividualClipInfoRefForIndex(1), nullptr);
    // The clip has no samples yet, so the data is incomplete and the hash stays at 0, its value
    // for not loaded.
    EXPECT_FALSE(chart->LoadAllRawClipInfo());
    EXPECT_EQ(chart->RawAudioDataHash(), 0);
    clip.clipAssetReference->rawDataSamples = 4800;
    EXPECT_TRUE(chart->LoadAllRawClipInfo());
    const std::int32_t hash = chart->RawAudioDataHash();
    EXPECT_NE(hash, 0);
    clip.clipAssetReference->rawDataSamples = 4801;
    EXPECT_TRUE(chart->LoadAllRawClipInfo());
    // The hash follows the sample count: one sample more raises it by one, so calling the load
    // again must recompute it and not keep the first result.
    EXPECT_EQ(chart->RawAudioDataHash(), hash + 1);
}

}  // namespace
}  // namespace vurn
