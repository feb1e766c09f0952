// Tests of building a playable chart from its segments on one track-time axis.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/tests/PlayableTrackDataTestSupport.h"

namespace vurn {
namespace {

using chart_testing::Entry;
using chart_testing::MakeNote;
using chart_testing::PlayableTrackDataTest;

// Copies the times in list order, so comparing the result with a literal vector checks count and
// order as well as values. The comparison is exact float equality, without a tolerance.
std::vector<float> NoteTimes(const PlayableTrackData& chart) {
    std::vector<float> times;
    for (const Note& note : chart.Notes()) times.push_back(note.time);
    return times;
}

TEST_F(PlayableTrackDataTest, SegmentsAtOneAndTwoTimesSpeedFollowEachOnOneAxis) {
    TrackData* first = MakeChart({MakeNote(5.0f), MakeNote(60.0f)});
    TrackData* second = MakeChart({MakeNote(0.0f), MakeNote(10.0f)});
    // The second list holds one speed multiplier per segment. At 2.0 the second chart's 60 s of
    // music takes 30 s of track time, hence its section from 60 to 90.
    SetSegments({first, second}, {1.0f, 2.0f});
    // In this play type the sections meet without a gap, no silence follows the last one and there
    // are no checkpoints, so the sums below involve just segment lengths and speeds.
    setup.setupParameters.playType = PlayType::Practice;
    auto chart = Build();
    ASSERT_TRUE(chart);

    ASSERT_EQ(chart->TrackDataSections().size(), 2u);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[0].startTime, 0.0f);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[0].endTime, 60.0f);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[1].startTime, 60.0f);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[1].endTime, 90.0f);
    // A note 10 s into the second chart lands at 60 + 10 / 2; the notes on
    // both borders are kept (within the 0.01 s margins).
    EXPECT_EQ(NoteTimes(*chart), (std::vector<float>{5.0f, 60.0f, 60.0f, 65.0f}));
    // Two notes share the time 60.0, so time alone can't say whose they are. The index range can:
    // index 1 is the first chart's last note, index 2 the second chart's first. The upper bound is
    // exclusive.
    EXPECT_EQ(chart->TrackDataSections()[1].firstNoteIndex, 2);
    EXPECT_EQ(chart->TrackDataSections()[1].onePastLastNoteIndex, 4);

    ASSERT_EQ(chart->TrackSpeeds().size(), 2u);
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[0].time, 0.0f);
    // The multiplier scales a base speed of 1.5: 1.5 * 1 = 1.5 here and 1.5 * 2 = 3 in the second
    // segment. The clip's pitch below carries the bare multiplier, 2.
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[0].speed, 1.5f);
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[1].time, 60.0f);
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[1].speed, 3.0f);
    EXPECT_FLOAT_EQ(chart->ClipSections()[1].pitch, 2.0f);
    EXPECT_FLOAT_EQ(chart->SoundEndTime(), 90.0f);
    EXPECT_FLOAT_EQ(chart->GameplayEndTime(), 90.0f);
    EXPECT_TRUE(chart->CheckpointSections().empty());
    EXPECT_EQ(chart->Name(), "chart0_chart1");
    EXPECT_EQ(chart->MaxHealth(), 300);
    EXPECT_FLOAT_EQ(chart->HealthReviveSpeed(), 2.0f);
    // Beats of the doubled segment last 0.25 s.
    EXPECT_FLOAT_EQ(chart->GetTimeForBeat(121.0f) - chart->GetTimeForBeat(120.0f), 0.25f);

    // Excluding the border notes drops both.
    setup.trackDataSegments[0].excludeEndNotes = true;
    // Both flags are needed to clear 60 s: one border note comes from the end of the first segment
    // and the other from the start of the second, and a flag acts on its own segment.
    setup.trackDataSegments[1].excludeStartingNotes = true;
    // Rebuilds the same object from the changed setup. The two notes left show that the earlier
    // list is replaced, not added to.
    ASSERT_TRUE(chart->AssignNewSetup(setup, loaded, tuning).Ok());
    EXPECT_EQ(NoteTimes(*chart), (std::vector<float>{5.0f, 65.0f}));
}

TEST_F(PlayableTrackDataTest, OneSongInAStandardPlayEndsWithGatesAndSilence) {
    // The last two notes share 50 s, so the final scorable moment covers two indices. That is what
    // the min and max of lastScorableNoteIndices are checked for below.
    TrackData* song = MakeChart({MakeNote(10.0f), MakeNote(50.0f), MakeNote(50.0f, Note::ColoredNoteToHit, 2)});
    SetSegments({song});
    auto chart = Build();
    ASSERT_TRUE(chart);

    ASSERT_EQ(chart->ClipSections().size(), 2u);
    const ClipSection& silent = chart->ClipSections()[1];
    // A silent section is marked by -1 in both indices, so code that looks up a clip or chart by
    // these must test for it first.
    EXPECT_EQ(silent.clipIndex, -1);
    EXPECT_EQ(silent.trackDataIndex, -1);
    EXPECT_FLOAT_EQ(silent.startTrackTime, 60.0f);
    EXPECT_FLOAT_EQ(silent.endTrackTime, 60.4f);
    // The sound ends 1.9 s after the music (60 + 1.9), which is later than the end of the silent
    // section at 60.4. The two ends are separate values and must not be taken for each other.
    EXPECT_FLOAT_EQ(chart->SoundEndTime(), 61.9f);
    EXPECT_FLOAT_EQ(chart->GameplayEndTime(), 61.9f);
    // The trailing silence belongs to the song's section: 60 s of music plus 0.4 s.
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[0].endTime, 60.4f);

    ASSERT_EQ(chart->CheckpointSections().size(), 1u);
    const CheckpointSection& checkpoint = chart->CheckpointSections()[0];
    EXPECT_EQ(checkpoint.firstNoteIndex, 0);
    // Unlike onePastLastNoteIndex of a section, this end is inclusive: three notes give 2, not 3.
    EXPECT_EQ(checkpoint.endNoteIndex, 2);
    EXPECT_EQ(checkpoint.lastScorableNoteIndices.min, 1);
    EXPECT_EQ(checkpoint.lastScorableNoteIndices.max, 2);
    EXPECT_FLOAT_EQ(checkpoint.playableNotesEndTime, 50.0f);
    EXPECT_FLOAT_EQ(checkpoint.bonusTime, 50.0f);
    // The bonus runs for 3 s from the last note at 50 s, well before the checkpoint itself ends at
    // 60.4 with its section.
    EXPECT_FLOAT_EQ(checkpoint.bonusEndTime, 53.0f);
    EXPECT_FLOAT_EQ(checkpoint.endTime, 60.4f);
    EXPECT_EQ(checkpoint.maxPossibleScore, 300);
    EXPECT_EQ(chart->CheckpointSectionIndexForNoteIndex(), (std::vector<int>{0, 0, 0}));

    // 120 beats of music, one filler beat of the 0.4 s silence.
    ASSERT_EQ(chart->BeatArray().size(), 122u);
    EXPECT_FLOAT_EQ(chart->BeatArray().back(), 60.4f);
    // One entry per whole second, 0 to 60 inclusive. The last 0.4 s adds none, and second 60 maps
    // to beat 120.
    EXPECT_EQ(chart->SecondToBeatIndexArray().size(), 61u);
    EXPECT_EQ(chart->SecondToBeatIndexArray()[60], 120);
    // The countdown ends four beats before the first note.
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[0].countdownFinishTime, 8.0f);
}

TEST_F(PlayableTrackDataTest, ACareerPlayEndsHalfASecondAfterTheLastNote) {
    SetSegments({MakeChart({MakeNote(30.0f)})});
    setup.setupParameters.playType = PlayType::Career;
    auto chart = Build();
    ASSERT_TRUE(chart);
    // Gameplay stops at 30 + 0.5 while the sound runs on to the end of the music at 60, without
    // the added silence of the previous test. The two ends differ here, so a mix-up between them
    // would show.
    EXPECT_FLOAT_EQ(chart->GameplayEndTime(), 30.5f);
    EXPECT_FLOAT_EQ(chart->SoundEndTime(), 60.0f);
    EXPECT_TRUE(chart->CheckpointSections().empty());
}

TEST_F(PlayableTrackDataTest, TwoSongsAreSeparatedByTheGapAndALongFadeIsCut) {
    TrackData::ClipData fading = Entry(0, 30);
    // This kind of fade lies beyond the entry's last bar, so the clip keeps sounding after its
    // border at 60 s and reaches into the gap between the songs.
    fading.transitionOut = ClipTransition::FadeOutsideBorder;
    fading.transitionOutValue = 5.0f;
    TrackData* first = MakeChart({MakeNote(20.0f)}, {fading});
    TrackData* second = MakeChart({MakeNote(1.0f)});
    SetSegments({first, second});
    auto chart = Build();
    ASSERT_TRUE(chart);

    const std::vector<ClipSection>& clips = chart->ClipSections();
    // The four are first song, gap, second song and closing silence, in that order. The indices
    // below rely on it.
    ASSERT_EQ(clips.size(), 4u);
    // The 5 s fade is cut to half the 7.9 s gap; the music's border stays.
    EXPECT_FLOAT_EQ(clips[0].transitionOutValue, 3.95f);
    // 60 + 7.9 / 2 = 63.95. The clip time matches the track time because this song starts at 0 on
    // both axes and plays at normal speed.
    EXPECT_FLOAT_EQ(clips[0].endTrackTime, 63.95f);
    EXPECT_FLOAT_EQ(clips[0].endClipTime, 63.95f);
    EXPECT_FLOAT_EQ(clips[0].EndTrackTimeNoTransition(), 60.0f);
    // The silent section starts at the border, not where the fade ends, so sections 0 and 1
    // overlap from 60 to 63.95 s. Neighbouring clip sections need not be disjoint.
    EXPECT_FLOAT_EQ(clips[1].startTrackTime, 60.0f);
    EXPECT_FLOAT_EQ(clips[1].endTrackTime, 67.9f);
    EXPECT_FLOAT_EQ(clips[2].startTrackTime, 67.9f);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[1].startTime, 67.9f);
    // The second song starts at 60 + 7.9, and its note lies 1 s in: 68.9.
    EXPECT_FLOAT_EQ(chart->Notes()[1].time, 68.9f);

    ASSERT_EQ(chart->CheckpointSections().size(), 2u);
    const CheckpointSection& gap = chart->CheckpointSections()[0];
    // The bonus starts 1.9 s after the music and fills the remaining 6 s of the gap, so it ends
    // exactly where the second song begins.
    EXPECT_FLOAT_EQ(gap.bonusTime, 61.9f);
    EXPECT_FLOAT_EQ(gap.bonusEndTime, 67.9f);
    EXPECT_FLOAT_EQ(gap.endTime, 67.9f);
    EXPECT_EQ(chart->TrackDataSections()[1].checkpointIndex, 1);
    EXPECT_FLOAT_EQ(chart->CheckpointSections()[1].startTime, 67.9f);
    // The last song gets the same 1.9 s tail as a single song does. The sum is written out to be
    // rounded in float, as a chain of additions.
    EXPECT_FLOAT_EQ(chart->SoundEndTime(), 67.9f + 60.0f + 1.9f);

    // 16 filler beats of 7.9 / 16 s in the gap.
    const std::vector<float>& beats = chart->BeatArray();
    // The terms are the beat at 0, the first song, the gap, the second song and the single filler
    // beat of the closing silence: 258 in all.
    ASSERT_EQ(beats.size(), 1u + 120u + 16u + 120u + 1u);
    EXPECT_NEAR(beats[121] - beats[120], 7.9f / 16.0f, 1e-5f);
    // Index 136 is 120 beats of song plus 16 of filler, the first beat of the second song. Filler
    // beats have to fill the gap exactly, or the later beats would drift away from the music.
    EXPECT_NEAR(beats[136], 67.9f, 1e-4f);
    // Time signatures: a bar of 16 ticks for the gap between the songs' bars.
    const TimeSignatureSegment gapSignature = chart->GetTimeSignatureAtTime(62.0f);
    EXPECT_EQ(gapSignature.ticksPerBar, 16);
    // 30 bars of the first song take numbers 0 to 29, so the gap is bar 30. As it counts as a
    // single bar, the second song begins on bar 31.
    EXPECT_EQ(gapSignature.startingBar, 30);
    EXPECT_NEAR(chart->GetBarAtTime(67.9f), 31.0f, 1e-3f);
}

TEST(PlayableTrackDataFillerBeats, SilencesGiveBeatsOfAboutHalfASecond) {
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(0.2f), 0);
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(0.4f), 1);
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(7.9f), 16);
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(0.25f), 0);  // 0.5 goes to the even 0
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(-1.0f), 0);
    EXPECT_EQ(PlayableTrackData::GetFillerBeatCount(std::nanf("")), 0);
}

TEST_F(PlayableTrackDataTest, AFirstSongWithoutNotesReadsNoNoteForItsCheckpoint) {
    SetSegments({MakeChart({}), MakeChart({MakeNote(4.0f)})});
    auto chart = Build();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->CheckpointSections().size(), 2u);
    const CheckpointSection& empty = chart->CheckpointSections()[0];
    // With no note to point at, the inclusive end is -1 and the last-note range is inverted. A
    // loop from min to max then runs zero times.
    EXPECT_EQ(empty.endNoteIndex, -1);
    EXPECT_LT(empty.lastScorableNoteIndices.max, empty.lastScorableNoteIndices.min);
    EXPECT_FLOAT_EQ(empty.playableNotesEndTime, 0.0f);
    EXPECT_EQ(empty.maxPossibleScore, 0);
    EXPECT_EQ(empty.fullHealthBonus, 150);
    // The single note maps to checkpoint 1, so a song without notes still uses up a checkpoint
    // index. Numbering by songs that have notes would give 0.
    EXPECT_EQ(chart->CheckpointSectionIndexForNoteIndex(), (std::vector<int>{1}));
}

TEST_F(PlayableTrackDataTest, AContinuationClosesASegmentAfterItsLastNote) {
    // The coloured note is in column 3 and the later hit note in column 1. This shows that the
    // continuation takes its column from the last coloured note, not simply from the last note.
    TrackData* song = MakeChart({MakeNote(10.0f, Note::NormalNoteCode, 3), MakeNote(60.0f, Note::HitCode, 1)});
    SetSegments({song});
    setup.setupParameters.playType = PlayType::Practice;
    setup.trackDataSegments[0].insertSectionContinuationAtEnd = true;
    auto chart = Build();
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->NoteCount(), 3);
    const Note continuation = chart->GetNote(2);
    EXPECT_EQ(continuation.type, Note::SectionContinuationCode);
    // The end bound is 60 s plus the 0.01 s margin. The note at exactly 60 s is inside it and
    // still comes before the continuation.
    EXPECT_FLOAT_EQ(continuation.time, 60.01f);  // the mapped end bound, past the last note
    EXPECT_EQ(continuation.column, 3);           // of the last coloured note
}

TEST_F(PlayableTrackDataTest, BlendedSegmentsCrossFadeOverTwoBars) {
    SetSegments({MakeChart({MakeNote(1.0f)}), MakeChart({MakeNote(1.0f)})});
    setup.setupParameters.playType = PlayType::Practice;
    setup.setupParameters.blendTracks = true;
    auto chart = Build();
    ASSERT_TRUE(chart);

    const std::vector<ClipSection>& clips = chart->ClipSections();
    // Each segment gives three sections: lead-in, the music itself and lead-out.
    ASSERT_EQ(clips.size(), 6u);
    // Lead-in: two bars (4 s) before the first clip, faded in.
    EXPECT_FLOAT_EQ(clips[0].startClipTime, -4.0f);
    EXPECT_FLOAT_EQ(clips[0].endTrackTime, 4.0f);
    EXPECT_FLOAT_EQ(clips[0].startVolume, 0.0f);
    EXPECT_FLOAT_EQ(clips[1].startTrackTime, 4.0f);
    // The lead-in already uses up track bars 0 and 1.
    EXPECT_EQ(clips[1].startingTrackBar, 2);
    // Lead-out and the next segment's lead-in over the same two bars.
    EXPECT_FLOAT_EQ(clips[2].startTrackTime, 64.0f);
    EXPECT_FLOAT_EQ(clips[2].endTrackTime, 68.0f);
    EXPECT_FLOAT_EQ(clips[2].endVolume, 0.0f);
    EXPECT_EQ(clips[3].trackDataIndex, 1);
    // Same track times as the lead-out in clips[2]: the two overlap, one volume falling to 0 while
    // the other rises to 1.
    EXPECT_FLOAT_EQ(clips[3].startTrackTime, 64.0f);
    EXPECT_FLOAT_EQ(clips[3].startClipTime, -4.0f);
    EXPECT_FLOAT_EQ(clips[3].endVolume, 1.0f);
    EXPECT_FLOAT_EQ(chart->TrackDataSections()[1].startTime, 68.0f);
    // Notes shift with their section: 4 + 1 = 5 and 68 + 1 = 69.
    EXPECT_EQ(NoteTimes(*chart), (std::vector<float>{5.0f, 69.0f}));
    ASSERT_EQ(chart->TrackSpeeds().size(), 4u);
    // The speed entry at 64 s, where the cross-fade starts, blends towards the one at 68 s, where
    // the second segment's music begins.
    EXPECT_TRUE(chart->TrackSpeeds()[1].interpolateToNextSpeed);
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[1].time, 64.0f);
    EXPECT_FLOAT_EQ(chart->TrackSpeeds()[2].time, 68.0f);
    // The overlapping half of the cross-fade counts its beats and bars once,
    // so beats stay on track time.
    EXPECT_NEAR(chart->GetBarAtTime(68.0f), 34.0f, 1e-3f);
    EXPECT_NEAR(chart->GetTimeForBeat(136.0f), 68.0f, 1e-4f);
}

TEST_F(PlayableTrackDataTest, RewindsAndTutorialObjectsMoveByTheSectionStartOnly) {
    TrackData* first = MakeChart({MakeNote(1.0f)});
    TrackData* second = MakeChart({MakeNote(1.0f)});
    second->rewindSections.push_back({5.0f, 8.0f, 1.0f, 0.0f, 2.0f});
    TrackData::TutorailObject tutorial;
    tutorial.startTime = 1.0f;
    tutorial.endTime = 2.0f;
    tutorial.isDemonstration = true;
    second->tutorialObjects.push_back(tutorial);
    SetSegments({first, second}, {1.0f, 2.0f});
    setup.setupParameters.playType = PlayType::Practice;
    auto chart = Build();
    ASSERT_TRUE(chart);

    ASSERT_EQ(chart->RewindSections().size(), 1u);
    // 60 + 5 = 65, and the length stays 3 s. Notes in this segment are divided by its speed of 2,
    // which would give 62.5 here; rewinds and tutorial objects are not.
    EXPECT_FLOAT_EQ(chart->RewindSections()[0].startTime, 65.0f);
    EXPECT_FLOAT_EQ(chart->RewindSections()[0].endTime, 68.0f);
    EXPECT_FLOAT_EQ(chart->RewindSections()[0].rewindVelocity, 2.0f);
    ASSERT_EQ(chart->TutorialObjects().size(), 1u);
    EXPECT_FLOAT_EQ(chart->TutorialObjects()[0].startTime, 61.0f);
    EXPECT_FLOAT_EQ(chart->TutorialObjects()[0].endTime, 62.0f);
    EXPECT_EQ(chart->GetRewindSectionIndex(66.0f), 0);
    // -1 is the answer for a time outside the rewinds, here 1 s before the one from 65 to 68.
    EXPECT_EQ(chart->GetRewindSectionIndex(64.0f), -1);
    EXPECT_TRUE(chart->IsDemonstratingAtTime(61.5f));
    EXPECT_FALSE(chart->IsDemonstratingAtTime(60.5f));
}

TEST_F(PlayableTrackDataTest, SectionsOfOneBackgroundShareARun) {
    Background a;
    Background b;
    std::vector<TrackData*> four;
    for (int i = 0; i < 4; ++i) four.push_back(MakeChart({MakeNote(1.0f)}));
    SetSegments(four);
    setup.setupParameters.playType = PlayType::Practice;
    Background* backgrounds[] = {&a, &a, &b, &a};
    // Set after SetSegments, because loaded.segments must already hold four entries to be indexed.
    for (int i = 0; i < 4; ++i) loaded.segments[static_cast<std::size_t>(i)].background = backgrounds[i];
    auto chart = Build();
    ASSERT_TRUE(chart);

    const std::vector<BackgroundAtTime>& runs = chart->BackgroundsAtTime();
    ASSERT_EQ(runs.size(), 3u);
    // Backgrounds a, a, b, a give sections 0 to 1, 2 and 3, with inclusive ends. The last a gets a
    // run of its own, as runs join neighbours and not equal backgrounds wherever they are.
    const std::pair<int, int> expected[] = {{0, 1}, {2, 2}, {3, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(runs[i].startSection, expected[i].first) << i;
        EXPECT_EQ(runs[i].endSection, expected[i].second) << i;
        EXPECT_EQ(runs[i].index, static_cast<int>(i));
    }
    EXPECT_FLOAT_EQ(runs[0].endTime, 120.0f);
    // This indexes the list of runs, not of sections: section 3 is in run 2.
    EXPECT_EQ(chart->TrackDataSections()[3].backgroundIndex, 2);
    // 130 s lies in section 2 (120 to 180 s), which is run 1; 200 s lies in section 3, whose run
    // is back on a.
    EXPECT_EQ(chart->GetBackgroundIndexForTime(130.0f), 1);
    EXPECT_EQ(chart->GetBackgroundForTime(200.0f).background.Get(), &a);
}

TEST_F(PlayableTrackDataTest, GroundLooksFollowTheirSectionAndBlendIntoTheNext) {
    // These locals are declared before the chart and so outlive it, since its sections hand back
    // their addresses.
    FacetedGroundSettings dusk;
    FacetedGroundSettings night;
    FacetedGroundSettingsCollection collection;
    collection.colletion.resize(2);
    collection.colletion[0].name = "dusk";
    collection.colletion[0].groundSettings.Set(&dusk);
    collection.colletion[1].name = "night";
    collection.colletion[1].groundSettings.Set(&night);
    FacetedGroundSettingsOverTime overTime;
    // The names are looked up in the collection. With the limit at 60 - 1 = 59 s, the first entry
    // fits, the second would reach 57 + 4 = 61 and is shortened to 2 s, and the third starts at
    // 59.5 and is dropped.
    overTime.settingsOverTime = {{10.0f, 2.0f, "night"}, {57.0f, 4.0f, "dusk"}, {59.5f, 1.0f, "night"}};

    SetSegments({MakeChart({MakeNote(1.0f)}), MakeChart({MakeNote(1.0f)})});
    setup.setupParameters.playType = PlayType::Practice;
    for (auto& segment : loaded.segments) segment.groundSettingsToUse = &collection;
    loaded.segments[0].groundSettingsOverTime = &overTime;
    auto chart = Build();
    ASSERT_TRUE(chart);

    const auto& first = chart->TrackDataSections()[0].facetedGroundSettings;
    // Entries stop two beats (1 s) before the end; the one reaching past it is shortened.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].groundSettings.Get(), &night);
    EXPECT_FLOAT_EQ(first[1].time, 57.0f);
    EXPECT_FLOAT_EQ(first[1].transitionLength, 2.0f);
    // The blend into the next section's default look over the last two beats.
    EXPECT_FLOAT_EQ(first[2].time, 59.001f);
    // Floats near 60 lie about 4e-6 apart, so a length taken as a difference of such times can
    // miss 0.999 by more than EXPECT_FLOAT_EQ allows.
    EXPECT_NEAR(first[2].transitionLength, 0.999f, 1e-5f);
    EXPECT_EQ(first[2].groundSettings.Get(), &dusk);
    const auto& second = chart->TrackDataSections()[1].facetedGroundSettings;
    // Without settings over time, a section has one entry at its own start with the default look,
    // the first of the collection.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0].time, 60.0f);
    EXPECT_EQ(second[0].groundSettings.Get(), &dusk);
}

TEST_F(PlayableTrackDataTest, ThePathReceivesTheSongSectionsAndTheirPathAssets) {
    SplinePathData path;
    TrackData* song = MakeChart({MakeNote(1.0f)});
    SetSegments({song});
    loaded.segments[0].splinePath = &path;
    auto chart = Build();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->Spline(), spline.get());
    EXPECT_EQ(chart->TrackDataSections()[0].splinePathData.Get(), &path);
    EXPECT_TRUE(chart->TrackDataSections()[0].splinePathEditingEnabled);
    ASSERT_TRUE(spline->dataToGenerate.has_value());

    // A preview takes no path.
    setup.setupParameters.previewState = PreviewState::Preview;
    ASSERT_TRUE(chart->AssignNewSetup(setup, loaded, tuning).Ok());
    // The path is still set in loaded, so the null comes from the preview state. The rebuild also
    // clears the pointer that the first build stored.
    EXPECT_EQ(chart->TrackDataSections()[0].splinePathData.Get(), nullptr);
    EXPECT_FALSE(chart->TrackDataSections()[0].feverTimeDataEditingEnabled);
}

TEST_F(PlayableTrackDataTest, ARebuildKeepsTheEditorsStateAndMovesTheCacheIndex) {
    SetSegments({MakeChart({MakeNote(1.0f), MakeNote(2.0f)})});
    auto chart = Build();
    ASSERT_TRUE(chart);
    const int index = chart->cacheIndex();
    chart->CurrentTrackCuePointIndex(3);
    // One flag per note, matched by index. Two flags fit the two notes, which is why the rebuild
    // can keep them.
    chart->editorCache().noteIsSelected = {true, false};
    ASSERT_TRUE(chart->AssignNewSetup(setup, loaded, tuning).Ok());
    // The index has to grow on a rebuild even though nothing in the setup changed; by how much is
    // left open.
    EXPECT_GT(chart->cacheIndex(), index);
    EXPECT_EQ(chart->CurrentTrackCuePointIndex(), 3);
    EXPECT_EQ(chart->editorCache().noteIsSelected.size(), 2u);

    // A note count that differs drops the selection.
    charts[0]->notes.push_back(MakeNote(3.0f));
    ASSERT_TRUE(chart->AssignNewSetup(setup, loaded, tuning).Ok());
    EXPECT_TRUE(chart->editorCache().noteIsSelected.empty());
}

TEST_F(PlayableTrackDataTest, InputsTheBuildCannotUseAreRefusedAndChangeNothing) {
    TrackData* song = MakeChart({MakeNote(1.0f)});
    SetSegments({song});
    auto chart = Build();
    ASSERT_TRUE(chart);

    PlayableTrackDataLoadedData missing = loaded;
    // The copy keeps the shared loaded data intact, so the later checks fail for their own reason.
    missing.segments[0].trackData = nullptr;
    const engine::Status noChart = chart->AssignNewSetup(setup, missing, tuning);
    EXPECT_EQ(noChart.error, engine::ErrorCode::InvalidArgument);
    EXPECT_NE(noChart.message.find("segment 0"), std::string::npos);
    // The refused setup leaves the earlier build in place, note included. A caller can go on using
    // the chart after an error.
    EXPECT_EQ(chart->NoteCount(), 1);

    // Made for 0 segments while the setup has one: the loaded data must cover the setup's
    // segments.
    PlayableTrackDataLoadedData shorter(spline, 0);
    EXPECT_FALSE(PlayableTrackData::Create(setup, shorter, tuning).Ok());

    // The pointer in loaded is still valid, but a chart without its loaded data is refused just
    // like a null one.
    song->ResetLoadedData();
    EXPECT_FALSE(PlayableTrackData::Create(setup, loaded, tuning).Ok());
}

// Bar and tick counts that pass the int range stop at its end rather than wrap.
TEST_F(PlayableTrackDataTest, BarCountsPastTheIntRangeStopAtItsEnd) {
    // A count that wrapped past the int range would turn negative and fall below the one before
    // it, so checking the order is enough to catch it. Equal neighbours are allowed, as counts
    // held at the bound repeat.
    const auto expectOrdered = [](const PlayableTrackData& chart) {
        for (const ClipSection& section : chart.ClipSections())
            EXPECT_LE(section.startingTrackBar, section.endTrackBar);
        const std::vector<TimeSignatureSegment>& segments = chart.TimeSignatureSegments();
        for (std::size_t i = 1; i < segments.size(); ++i) {
            EXPECT_LE(segments[i - 1].startingBar, segments[i].startingBar) << i;
            EXPECT_LE(segments[i - 1].startingTick, segments[i].startingTick) << i;
        }
    };
    // Ticks of a 1/2^30 note, 2^20 to the bar: 8192 bars (16 s) count more ticks than an int holds.
    ClipInfo fine{"fine"};
    fine.bpmMarkers = {ClipInfo::BPMMarker{0.5f, 0.0f, ClipInfo::BPMMarkerType::Fixed}};
    fine.timeSignatureMarkers = {ClipInfo::TimeSignatureMarker{0, 1 << 20, 1 << 30}};
    fine.clipAssetReference = clip.clipAssetReference;
    // Registered under the name that MakeChart gets below, so that the chart finds this clip
    // instead of the fixture's.
    file->objects["fine"] = &fine;
    TrackData* ticking = MakeChart({MakeNote(1.0f)}, {Entry(0, 8192)}, "fine");
    // 8192 bars of 2^20 ticks make 2^33 ticks, past the int limit of 2^31 - 1. The chart is used
    // twice so that the second copy starts from a count already at the bound.
    SetSegments({ticking, ticking});
    auto chart = Build();
    ASSERT_TRUE(chart);
    expectOrdered(*chart);

    // A tick of a 1/2^30 note: the clip has more bars than an int holds, and a
    // chart of the whole clip takes those up to the bound.
    clip.ReplaceCurrentTimeSignatureMarkers({ClipInfo::TimeSignatureMarker{0, 1, 1 << 30}});
    // No clip entries are given; loading fills in one that spans the whole clip, and its end bar
    // is checked below.
    TrackData* whole = MakeChart({MakeNote(1.0f)}, {});
    whole->LoadAllNeededData();
    ASSERT_TRUE(whole->IsAllDataLoaded());
    EXPECT_EQ(whole->clipData.front().endBar, ClipInfo::MaxBars);
    // The first copy alone reaches the bound, so the second tests adding bars on top of it.
    SetSegments({whole, whole});
    chart = Build();
    ASSERT_TRUE(chart);
    expectOrdered(*chart);
}

TEST_F(PlayableTrackDataTest, BeatTablesKeepToTheHourBound) {
    // A near-zero multiplier stretches 60 s of music over days of track time.
    SetSegments({MakeChart({MakeNote(1.0f)})}, {1e-6f});
    setup.setupParameters.playType = PlayType::Practice;
    auto chart = Build();
    ASSERT_TRUE(chart);
    EXPECT_LE(chart->BeatArray().size(), static_cast<std::size_t>(ClipInfo::MaxTableBeats) + 1);
    EXPECT_EQ(chart->SecondToBeatIndexArray().size(), static_cast<std::size_t>(ClipInfo::MaxTableSeconds) + 1);
    // The beat table has to reach past the last second of the other table, so that each second has
    // a beat to map to.
    EXPECT_GT(chart->BeatArray().back(), static_cast<float>(ClipInfo::MaxTableSeconds));
    // By the arithmetic above these beats lie millions of seconds in, beyond the tables' bound.
    // Times must still grow there rather than stick at the last entry.
    EXPECT_GT(chart->GetTimeForBeat(10.0f), chart->GetTimeForBeat(5.0f));
}

}  // namespace
}  // namespace vurn
