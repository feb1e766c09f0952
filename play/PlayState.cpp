#include "play/PlayState.h"

#include <algorithm>

#include "framework/game/GlobalReferences.h"
#include "play/ScoreState.h"

namespace vurn {

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

int PlayState::GetMultiplierForBucket(int bucket) {
    if (bucket < 1) return 1;
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references) return 1;
    const auto& ranges = references->multiplierRanges;
    const int steps = std::min(bucket, static_cast<int>(ranges.size()));
    int result = 1;
    for (int i = 0; i < steps; ++i) result += ranges[static_cast<std::size_t>(i)].multiplierIncrease;
    return result;
}

void PlayState::MultiplierIncrease(int comboIncrease, int& multiplierBucket, int& multiplierCombo) {
    multiplierCombo += comboIncrease;
    const GlobalReferences* references = GlobalReferences::Instance();
    if (!references || !references->MultiplierIncrease(multiplierBucket, multiplierCombo)) return;
    multiplierCombo -= references->multiplierRanges[static_cast<std::size_t>(multiplierBucket)].streakLengthIncrease;
    ++multiplierBucket;
}

int PlayState::multiplier() const { return scoreState ? scoreState->multiplier() : 1; }
int PlayState::totalScore() const { return scoreState ? scoreState->totalScore : 0; }
int PlayState::combo() const { return scoreState ? scoreState->combo : 0; }
int PlayState::maxCombo() const { return scoreState ? scoreState->maxCombo : 0; }
int PlayState::multiplierCombo() const { return scoreState ? scoreState->multiplierCombo : 0; }
int PlayState::multiplierBucket() const { return scoreState ? scoreState->multiplierBucket : 0; }
FullComboState PlayState::fullComboState() const {
    return scoreState ? scoreState->fullComboState : FullComboState::PerfectFullCombo;
}
int PlayState::totalScoreWithLowestAccuracy() const { return scoreState ? scoreState->totalScoreWithLowestAccuracy : 0; }
int PlayState::totalScoreWithoutMultiplier() const { return scoreState ? scoreState->totalScoreWithoutMultiplier : 0; }
const std::vector<PlayState::ScoreAdded>& PlayState::scoresAdded() const {
    static const std::vector<ScoreAdded> none;
    return scoreState ? scoreState->scoresAdded : none;
}
bool PlayState::useMultiplier() const { return scoreState ? scoreState->useMultiplier : true; }

} // namespace vurn
