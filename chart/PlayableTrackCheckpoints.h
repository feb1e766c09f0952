#pragma once
// A playable chart's checkpoints, with the best possible scores and beat conversions they ask for.

#include <cstdint>
#include <vector>

#include "chart/CheckpointSection.h"
#include "chart/PlayableTrackDataSection.h"
#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"

namespace vurn {

class PlayableNoteData;

// The best possible play's totals over a run of notes. The score layer
// computes them (play/PlayableNoteScoreData.h); the chart layer only asks.
struct MaxPossibleScores {
    int totalScore = 0;
    int totalScoreWithoutMultiplier = 0;
    int totalScoreWithLowestAccuracy = 0;
    int maxCombo = 0;
};

class IMaxPossibleScores {
public:
    virtual ~IMaxPossibleScores() = default;
    // Over the notes min .. max, both inclusive, clamped to the chart.
    virtual MaxPossibleScores GetMaxPossibleScores(IntRange inclusiveNoteRange) const = 0;
    // Over every note of the chart.
    virtual MaxPossibleScores GetMaxPossibleScoresOfChart() const {
        return GetMaxPossibleScores(IntRange(INT32_MIN, INT32_MAX));
    }
};

// The playable chart's beat conversions along track time.
class IBeatTimeline {
public:
    virtual ~IBeatTimeline() = default;
    // Fractional beat index at a track time.
    virtual float GetBeatAtTime(float time) const = 0;
    virtual float GetTimeForBeat(float beat) const = 0;
};

// A playable chart's checkpoint records, one per song segment of a standard
// play, and the queries over them. The build adds each record with its times
// and note range; CreateCheckpoints completes them once the note tables exist.
class PlayableTrackCheckpoints {
public:
    std::vector<CheckpointSection> CheckpointSections;
    // Per note, the record it counts towards; -1 after the last record's end note.
    std::vector<int> CheckpointSectionIndexForNoteIndex;

    // Note indices, mechanics, medal and gate times, the best scores and the
    // full-health bonus of every record.
    void CreateCheckpoints(const PlayableNoteData& noteData, const IBeatTimeline& beats,
                           const IMaxPossibleScores& scores);

    // The time of the beat nearest to the percentage of the way from start to
    // end; a beat half-way between two goes to the even one.
    static float GetMedalTime(const IBeatTimeline& beats, float startTime, float endTime, float percentage);

    // The first section counted towards the checkpoint; -1 when none.
    static int GetFirstTrackDataSectionIndexForCheckpoint(const std::vector<PlayableTrackDataSection>& sections,
                                                          int checkpointIndex);
    // That section, the index clamped into the list (an all-zero section for an empty list).
    static PlayableTrackDataSection GetFirstTrackDataSectionForCheckpoint(
        const std::vector<PlayableTrackDataSection>& sections, int checkpointIndex);
    static float GetCheckpointBeginTime(const std::vector<PlayableTrackDataSection>& sections, int checkpointIndex);
    // From the earliest start to the latest end of the checkpoint's song sections; 0..0 when none.
    static FloatRange GetSongTrackTimeForCheckpoint(const std::vector<PlayableTrackDataSection>& sections,
                                                    int checkpointIndex);
    // The first song section at or after the song of the record (index clamped into the records).
    PlayableTrackDataSection GetFirstSongSectionForCheckpoint(const std::vector<PlayableTrackDataSection>& sections,
                                                              int checkpoint) const;
};

}  // namespace vurn
