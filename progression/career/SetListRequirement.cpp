// SetListRequirement: what a career play must reach for a set list's reward.
#include <string>
#include <vector>

#include "chart/TranslationProvider.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "play/PlayState.h"
#include "play/ScoreState.h"
#include "progression/career/SetList.h"

namespace vurn {

// Judges a play against a list of typed sub-requirements and fills a translated text with their
// values. Each sub-requirement compares one figure of the PlayState with its own value or with the
// play's maximum possible score state. The list is achieved when all of its entries are, so an
// empty list is achieved by any play.
bool SetListRequirement::SubRequirement::HasBeenAchieved(const PlayState& playState) const {
    const PlayState::ScoreState* best = playState.maxPossibleScoreState();
    switch (type) {
    case SetListRequirementType::Complete: return playState.completed;
    // The comparison is inclusive: a value of 50 is met by a combo of 50.
    case SetListRequirementType::Streak: return playState.maxCombo() >= value;
    case SetListRequirementType::Score: return playState.totalScore() >= value;
    // Measured against the maximum possible state, not against value; without such a state it is
    // not achieved.
    case SetListRequirementType::FullCombo: return best && playState.maxCombo() >= best->maxCombo;
    case SetListRequirementType::CompletionPercentage: return playState.currentPercentage >= value;
    case SetListRequirementType::PerfectFullCombo: return best && playState.totalScore() >= best->totalScore;
    case SetListRequirementType::AccumulatedFans: return false;
    }
    // Invalid content: reported, never achieved, and the results go on.
    engine::Log::Error("Set list requirement: the type " + std::to_string(static_cast<int>(type)) +
                       " is not a requirement type; it is never achieved");
    return false;
}

bool SetListRequirement::HasBeenAchieved(const PlayState& playState) const {
    bool achieved = true;
    // The call stands left of && so that each entry is still checked after one has failed, and an
    // invalid type late in the list is still logged.
    for (const SubRequirement& requirement : requirements) achieved = requirement.HasBeenAchieved(playState) && achieved;
    return achieved;
}

std::string SetListRequirement::Description() {
    std::vector<FormatArgument> arguments;
    arguments.reserve(requirements.size());
    // The arguments keep the order of the requirements, which the translation's placeholders must
    // match.
    for (const SubRequirement& requirement : requirements) arguments.emplace_back(requirement.DescriptionValue());
    return translation.Formatted(std::span<const FormatArgument>(arguments));
}

} // namespace vurn
