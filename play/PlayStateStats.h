#pragma once
// The statistics of a finished play: per kind of note the hits by accuracy
// and the points gained against the best play's, and the points of each of 60
// stretches of the song. Computed once from a play state.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EnumNames.h"
#include "play/JudgingStates.h"
#include "play/PlayableNoteScoreData.h"
#include "play/ScoreState.h"

namespace vurn {

class PlayableNoteData;

class PlayStateStats {
public:
    enum class StatType : std::int32_t { Perfect = 0, Early = 1, Late = 2, Scored = 3, Missed = 4 };

    struct Stat {
        StatType type = StatType::Perfect;
        int value = 0;
    };

    class StatsCollection {
    public:
        // At most one per type, by ascending type.
        std::vector<Stat> stats;
        int score = 0;
        int maxPossibleScore = 0;

        int total() const;
        // A zero stat of that type when there is none.
        Stat GetStat(StatType type) const;
        // A value of 0 is ignored.
        void AddStat(StatType type, int value);
        // Points of a kind scored by ticks: Scored what was gained, Missed the rest.
        void AddProportionalScore(int value, int maxScore);
    };

    class SectionAccuracy {
    public:
        int score = 0;
        int maxPossibleScore = 0;
        float startTime = 0.0f;
        StatsCollection sectionStatsCollection;
    };

    static constexpr int SectionCount = 60;
    // The accuracy points of a Perfect.
    static constexpr int maxScoreForTimedNote = 2;

    StatsCollection match;
    StatsCollection tap;
    StatsCollection release;
    StatsCollection beat;
    StatsCollection hold;
    StatsCollection spins;
    StatsCollection scratches;
    float timePerSection = 1.0f;
    std::vector<SectionAccuracy> sections;

    PlayStateStats() = default;
    // Nothing is counted for a play without a loaded chart.
    explicit PlayStateStats(const PlayState& playState);
    // The play's and the best play's records of a chart's notes, scored with the tuning.
    PlayStateStats(const PlayableNoteData& notes, float soundEndTime, const PlayState::ScoreState& play,
                   const PlayState::ScoreState& best, const PlayableNoteScoreData::Tuning& tuning);

    static StatType GetStatTypeForTimingAccuracy(NoteTimingAccuracy accuracy);
    static int GetScoreForTimingAccuracy(NoteTimingAccuracy accuracy);

private:
    void Compute(const PlayableNoteData& notes, float soundEndTime, const PlayState::ScoreState& play,
                 const PlayState::ScoreState& best, const PlayableNoteScoreData::Tuning& tuning);
};

}  // namespace vurn

template <>
struct engine::EnumNames<vurn::PlayStateStats::StatType> {
    using S = vurn::PlayStateStats::StatType;
    static constexpr EnumEntry<S> table[] = {
        {S::Perfect, "Perfect"}, {S::Early, "Early"}, {S::Late, "Late"}, {S::Scored, "Scored"}, {S::Missed, "Missed"}};
};
