// SongCompletedMenu: the accuracy of a completed play.
#include "ui/menus/SongCompletedMenu.h"

#include <algorithm>
#include <limits>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "engine/content/JsonTraits.h"
#include "play/PlayState.h"

namespace vurn {

int SongCompletedMenu::AccuracyPercent(std::int64_t scoreWithoutMultiplier, std::int64_t maxScoreWithoutMultiplier) {
    // Also keeps the division below from dividing by zero.
    if (maxScoreWithoutMultiplier < 1) return 0;
    // Multiplied before dividing, or the fraction would be lost: 2 of 3 gives 200 / 3 = 66, where
    // dividing first would give 0.
    const std::int64_t percent = scoreWithoutMultiplier * 100 / maxScoreWithoutMultiplier;
    // Bounds the result to what an int holds, not to 0..100: a score of 150 against a maximum of
    // 100 stays 150.
    return static_cast<int>(std::clamp<std::int64_t>(percent, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int SongCompletedMenu::CalculateAccuracy(int scoreWithoutMultiplier, const IMaxPossibleScores* maxScores,
                                         int noteCount, int& maxPossibleScore, IntRange noteRange) {
    // The range includes its end, so a chart of 120 notes becomes (0, 119). As (0, 0) is taken for
    // the whole chart, it cannot ask for the first note alone.
    if (noteRange == IntRange(0, 0)) noteRange = IntRange(0, noteCount - 1);
    const MaxPossibleScores best = maxScores ? maxScores->GetMaxPossibleScores(noteRange) : MaxPossibleScores{};
    // The total reported to the caller includes multipliers, while the percentage below compares
    // two scores without them.
    maxPossibleScore = best.totalScore;
    return AccuracyPercent(scoreWithoutMultiplier, best.totalScoreWithoutMultiplier);
}

int SongCompletedMenu::CalculateAccuracy(const PlayState* playState, const PlayableTrackData* trackData,
                                         int& maxPossibleScore, IntRange noteRange) {
    // A null play state counts as a score of 0, and null track data as no best-play source and no
    // notes.
    const int score = playState ? playState->totalScoreWithoutMultiplier() : 0;
    const IMaxPossibleScores* maxScores = trackData ? trackData->MaxPossibleScoresSource().get() : nullptr;
    return CalculateAccuracy(score, maxScores, trackData ? trackData->NoteCount() : 0, maxPossibleScore, noteRange);
}

void SongCompletedMenu::DescribeFields(engine::FieldList<SongCompletedMenu>& f) {
    f.Base<VurnMenu>();
    f.Add("showHud", &SongCompletedMenu::showHud);
    f.Add("canShowLevelUp", &SongCompletedMenu::canShowLevelUp);
}

} // namespace vurn
