// CheckpointSection: the difficulty index, the medal score thresholds and the medal for a time.
#include "chart/CheckpointSection.h"

#include <cstdint>

#include "core/math/MathUtils.h"

namespace vurn {

namespace {

// maxScore x percent / 100 floored to a multiple of 50, in exact integers so
// that 95 % of 1000 is 950 and not a float's 949.99.
int ThresholdFor(int maxScore, int percent) {
    // Widened before the multiplication, because an int product with 95 would overflow from a
    // maximum score of about 22.6 million.
    const std::int64_t scaled = std::int64_t{maxScore} * percent;
    // One division takes off the percent and the rounding together: 1230 at 33 % is 40590, which
    // holds 8 whole steps of 5000, so the threshold is 400.
    constexpr std::int64_t step = 50 * 100;
    std::int64_t steps = scaled / step;
    // Integer division cuts toward zero, so a negative product with a remainder needs one step
    // less to be a true floor.
    if (scaled % step != 0 && scaled < 0) --steps;
    return static_cast<int>(steps * 50);
}

}  // namespace

int CheckpointSection::difficultyIndex() const {
    switch (difficultyType) {
        case TrackData::DifficultyType::Easy: return 0;
        case TrackData::DifficultyType::Normal: return 1;
        case TrackData::DifficultyType::Hard: return 2;
        default: return -1;
    }
}

int CheckpointSection::medalScoreThreshold1() const { return ThresholdFor(maxPossibleScore, 33); }
int CheckpointSection::medalScoreThreshold2() const { return ThresholdFor(maxPossibleScore, 66); }
int CheckpointSection::medalScoreThreshold3() const { return ThresholdFor(maxPossibleScore, 95); }

int CheckpointSection::GetMedalForTime(float time) const {
    // Tested from the last medal down, which relies on the three times being in rising order.
    // Reaching a medal's time exactly earns it.
    if (time >= thirdMedalTime) return 3;
    if (time >= secondMedalTime) return 2;
    if (time >= firstMedalTime) return 1;
    return 0;
}

float CheckpointSection::GetStartTimeForMedal(int medalIndex) const {
    // The index here counts from 0: medal 0 runs from startTime to firstMedalTime, 1 on to
    // secondMedalTime, 2 on to thirdMedalTime. Any other index falls back to the stretch of medal
    // 0, here and in GetCompleteTimeForMedal.
    if (medalIndex == 1) return firstMedalTime;
    if (medalIndex == 2) return secondMedalTime;
    return startTime;
}

float CheckpointSection::GetCompleteTimeForMedal(int medalIndex) const {
    if (medalIndex == 1) return secondMedalTime;
    if (medalIndex == 2) return thirdMedalTime;
    return firstMedalTime;
}

float CheckpointSection::GetProgressTowardsMedalForTime(int medalIndex, float time) const {
    // With medal times 20 and 30, time 25 is halfway through the stretch of medal 1 and gives 0.5.
    return MathUtils::LinearMap(time, GetStartTimeForMedal(medalIndex), GetCompleteTimeForMedal(medalIndex));
}

float CheckpointSection::GetProgressTowardsSectionForTime(float time) const {
    return MathUtils::LinearMap(time, startTime, thirdMedalTime);
}

}  // namespace vurn
