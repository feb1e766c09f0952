#pragma once
// The results menu's base and its accuracy formula.

#include <cstdint>

#include "core/collections/IntRange.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

class IMaxPossibleScores;
class PlayState;
class PlayableTrackData;

class SongCompletedMenu : public VurnMenu {
public:
    bool showHud = false;
    bool canShowLevelUp = true;

    // The play's score without multipliers as whole percent of the best
    // play's over the notes of the range, both ends included ((0, 0): the whole
    // chart); maxPossibleScore becomes the best play's total score.
    static int CalculateAccuracy(const PlayState* playState, const PlayableTrackData* trackData,
                                 int& maxPossibleScore, IntRange noteRange);
    // The same over a best play's source and the chart's note count.
    static int CalculateAccuracy(int scoreWithoutMultiplier, const IMaxPossibleScores* maxScores, int noteCount,
                                 int& maxPossibleScore, IntRange noteRange);
    // score x 100 / maximum, truncated, worked in 64 bits so large scores do
    // not overflow; 0 for a maximum below 1.
    static int AccuracyPercent(std::int64_t scoreWithoutMultiplier, std::int64_t maxScoreWithoutMultiplier);

    static void DescribeFields(engine::FieldList<SongCompletedMenu>& f);
};

namespace detail {
inline const engine::RegisterType<SongCompletedMenu, VurnMenu> songCompletedMenuRegistration{
    "vurn::SongCompletedMenu"};
} // namespace detail

} // namespace vurn
