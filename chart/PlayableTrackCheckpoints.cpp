// PlayableTrackCheckpoints: building the checkpoint records from the notes and beats, and medal times.
#include "chart/PlayableTrackCheckpoints.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/PlayableNoteData.h"

namespace vurn {

namespace {

// Floored towards minus infinity, so -1 becomes -100.
int FloorToHundred(std::int64_t value) {
    // Integer division drops the remainder towards zero, so a negative value with a remainder
    // needs one more step down: -250 gives -2, then -3, and returns -300, while -200 has no
    // remainder and stays -200.
    std::int64_t steps = value / 100;
    if (value % 100 != 0 && value < 0) --steps;
    return static_cast<int>(std::clamp<std::int64_t>(steps * 100, INT32_MIN, INT32_MAX));
}

}  // namespace

// Works on records that already have their note range and times. The first pass assigns notes to
// records and gathers mechanics; the second fills in times and scores.
void PlayableTrackCheckpoints::CreateCheckpoints(const PlayableNoteData& noteData, const IBeatTimeline& beats,
                                                 const IMaxPossibleScores& scores) {
    const int noteCount = noteData.noteCount();
    CheckpointSectionIndexForNoteIndex.assign(static_cast<std::size_t>(noteCount), -1);

    // Notes before a record's first note (a tutorial before the song, say)
    // count towards it without adding their mechanics.
    int j = 0;
    for (std::size_t k = 0; k < CheckpointSections.size(); ++k) {
        CheckpointSection& record = CheckpointSections[k];
        // The note cursor carries on from one record to the next, so records must be in ascending
        // order of end note. With records over notes 5..9 and 12..20, notes 0..9 go to record 0
        // and 10..20 to record 1, but notes 0..4, 10 and 11 add no mechanics.
        for (; j <= record.endNoteIndex && j < noteCount; ++j) {
            CheckpointSectionIndexForNoteIndex[static_cast<std::size_t>(j)] = static_cast<int>(k);
            if (j >= record.firstNoteIndex) {
                record.tutorialMechanics = record.tutorialMechanics | noteData.GetNote(j).GetMechanicForNote();
            }
        }
    }

    for (CheckpointSection& record : CheckpointSections) {
        record.firstMedalTime = GetMedalTime(beats, record.startTime, record.playableNotesEndTime, 0.4f);
        record.secondMedalTime = GetMedalTime(beats, record.startTime, record.playableNotesEndTime, 0.7f);
        record.thirdMedalTime = record.playableNotesEndTime;
        record.firstGateTime = record.playableNotesEndTime + 1.0f * CheckpointSection::SingleGateDuration;
        record.secondGateTime = record.playableNotesEndTime + 2.0f * CheckpointSection::SingleGateDuration;
        record.thirdGateTime = record.playableNotesEndTime + 3.0f * CheckpointSection::SingleGateDuration;

        // The range starts at the record's own first note, so earlier notes that merely count
        // towards the record add nothing to its best scores.
        const MaxPossibleScores best =
            scores.GetMaxPossibleScores(IntRange(record.firstNoteIndex, record.endNoteIndex));
        record.maxPossibleScore = best.totalScore;
        record.maxPossibleScoreWithoutMultiplier = best.totalScoreWithoutMultiplier;
        record.maxPossibleScoreWithLowestAccuracy = best.totalScoreWithLowestAccuracy;
        // Widened to 64 bits before subtracting so that extreme scores cannot overflow. The extra
        // 1 puts an exact hundred on the step below: a gap of 1000 gives 999, then 900 and a bonus
        // of 1050, while 1001 gives 1150. A gap of 0 floors to -100, is raised to 0 and leaves the
        // minimum of 150.
        const std::int64_t d = std::int64_t{record.maxPossibleScore} - record.maxPossibleScoreWithLowestAccuracy - 1;
        // Best scores stop at the int range (PlayableNoteScoreData); the bonus stops with them.
        record.fullHealthBonus =
            static_cast<int>(std::min<std::int64_t>(std::int64_t{std::max(FloorToHundred(d), 0)} + 150, INT32_MAX));
    }
}

float PlayableTrackCheckpoints::GetMedalTime(const IBeatTimeline& beats, float startTime, float endTime,
                                             float percentage) {
    // The percentage is taken of the time span, not of the beat count, so the two differ where the
    // tempo changes.
    const float beat = beats.GetBeatAtTime(startTime + (endTime - startTime) * percentage);
    return beats.GetTimeForBeat(std::nearbyint(beat));  // halves to even
}

int PlayableTrackCheckpoints::GetFirstTrackDataSectionIndexForCheckpoint(
    const std::vector<PlayableTrackDataSection>& sections, int checkpointIndex) {
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].checkpointIndex == checkpointIndex) return static_cast<int>(i);
    }
    return -1;
}

PlayableTrackDataSection PlayableTrackCheckpoints::GetFirstTrackDataSectionForCheckpoint(
    const std::vector<PlayableTrackDataSection>& sections, int checkpointIndex) {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. A checkpoint
    // without a section gives -1, which the clamp turns into the first section of the list.
    if (sections.empty()) return PlayableTrackDataSection();
    const int index = std::clamp(GetFirstTrackDataSectionIndexForCheckpoint(sections, checkpointIndex), 0,
                                 static_cast<int>(sections.size()) - 1);
    return sections[static_cast<std::size_t>(index)];
}

float PlayableTrackCheckpoints::GetCheckpointBeginTime(const std::vector<PlayableTrackDataSection>& sections,
                                                       int checkpointIndex) {
    return GetFirstTrackDataSectionForCheckpoint(sections, checkpointIndex).startTime;
}

FloatRange PlayableTrackCheckpoints::GetSongTrackTimeForCheckpoint(
    const std::vector<PlayableTrackDataSection>& sections, int checkpointIndex) {
    bool found = false;
    FloatRange range;
    for (const PlayableTrackDataSection& section : sections) {
        if (section.trackType != TrackType::Song || section.checkpointIndex != checkpointIndex) continue;
        // The first match replaces the default range, since merging with 0..0 would pull the start
        // to 0. Sections 10..20 and 25..40 give 10..40, gap included.
        range = found ? FloatRange(std::min(range.min, section.startTime), std::max(range.max, section.endTime))
                      : FloatRange(section.startTime, section.endTime);
        found = true;
    }
    return range;
}

PlayableTrackDataSection PlayableTrackCheckpoints::GetFirstSongSectionForCheckpoint(
    const std::vector<PlayableTrackDataSection>& sections, int checkpoint) const {
    int trackDataIndex = 0;
    if (!CheckpointSections.empty()) {
        const int index = std::clamp(checkpoint, 0, static_cast<int>(CheckpointSections.size()) - 1);
        trackDataIndex = CheckpointSections[static_cast<std::size_t>(index)].trackDataIndex;
    }
    // A negative index would become a huge unsigned one, hence the floor at 0. The section's own
    // checkpoint is not compared, so the result can belong to a later one.
    for (std::size_t i = static_cast<std::size_t>(std::max(trackDataIndex, 0)); i < sections.size(); ++i) {
        if (sections[i].trackType == TrackType::Song) return sections[i];
    }
    return PlayableTrackDataSection();
}

}  // namespace vurn
