// TourPlaySetupRules: what a tour play records in the play states, the track's values and the store.
#include "progression/setup/TourPlaySetupRules.h"

#include <string>

#include "chart/PlayableTrackData.h"
#include "chart/metadata/MetadataHandle.h"
#include "play/PlayState.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"

namespace vurn {

namespace {
using H = PlayerValueHelper;

// Gives null for an index below zero or past the end, so callers can pass checkpoint numbers
// unchecked: with three values, index 2 gives the last one and index 3 gives null. The raw pointer
// is borrowed; the vector's PlayerValuePtr keeps the ownership.
IPlayerValue* RuleValueAt(const std::vector<PlayerValuePtr>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)].get() : nullptr;
}

// A play state without a chart counts as zero sections, so the per-section loops below do nothing
// for it.
int CheckpointCount(const PlayState& playState) {
    const PlayableTrackData* chart = playState.trackData();
    return chart ? static_cast<int>(chart->CheckpointSections().size()) : 0;
}

void SetTab(const char* tab) {
    if (TourData* store = TourData::Instance) H::SetValue(store->LastOpenedMainMenuTab.get(), std::string(tab));
}
} // namespace

// ---- One track ----

void TourPlaySetupRules::SetupPlayState(StandardPlayableTrackSetupUserData& userData, PlayState& playState) {
    const auto values = userData.PlayerValues();
    playState.topScoreWas = H::GetValue(values->BestTotalScore.get(), 0);
    // One recorded attempt still reads as not played before: a stored 1 gives false, a stored 2
    // gives true. StartedPlaying is what adds to this count, so the threshold and the moment of
    // that call belong together.
    playState.hasPlayedBefore = H::GetValue(values->TotalTimesAttempted.get(), 0) > 1;
    const int count = CheckpointCount(playState);
    for (int k = 0; k < count; ++k) {
        CheckpointSectionState* state = playState.EditCheckpointSectionState(k);
        if (!state) continue;
        state->medalsAtStart = H::GetValue(RuleValueAt(values->Medals, k), 0);
        // With startedFromCheckpoint at 2, sections 0 and 1 take their stored bests, and section 2
        // and later start at zero.
        if (k < playState.startedFromCheckpoint) {
            // A play started part-way on begins with the best score of the section before.
            state->finalScore = H::GetValue(RuleValueAt(values->BestScore, k), 0);
            state->finalAccuracy = H::GetValue(RuleValueAt(values->BestAccuracy, k), 0);
            // Each pass hands over that one section's score, not a sum, so the last section before
            // the start decides the total. A play from checkpoint 0 never gets here.
            playState.SetTotalScore(state->finalScore);
        } else {
            state->finalScore = 0;
            state->finalAccuracy = 0;
        }
    }
}

// The track's total goes up even when there are no play states. The count per checkpoint follows
// the first state alone, so several states in one play still add a single attempt: a start at
// checkpoint 2 adds one to TimesAttempted[2].
void TourPlaySetupRules::StartedPlaying(StandardPlayableTrackSetupUserData& userData,
                                        const std::vector<PlayState*>& playStates) {
    const auto values = userData.PlayerValues();
    H::AddValue(values->TotalTimesAttempted.get(), 1);
    const PlayState* first = playStates.empty() ? nullptr : playStates.front();
    if (first) H::AddValue(RuleValueAt(values->TimesAttempted, first->startedFromCheckpoint), 1);
}

void TourPlaySetupRules::AdvancedCheckpoint(StandardPlayableTrackSetupUserData& userData, PlayState& playState) {
    // The section credited is the one currentCheckpoint names at the moment of the call, so
    // changing that index earlier or later in the caller moves the 100 to another section.
    H::SetMaxValue(RuleValueAt(userData.PlayerValues()->BestProgress, playState.currentCheckpoint), 100);
}

void TourPlaySetupRules::LoadedIntoTrack(StandardPlayableTrackSetupUserData& userData,
                                         const std::vector<PlayState*>& playStates) {
    const auto values = userData.PlayerValues();
    const int count = playStates.empty() || !playStates.front() ? 0 : CheckpointCount(*playStates.front());
    // Assigning replaces what an earlier load left, so the list has exactly one entry per section,
    // or none without a first state or a chart. The entries are the medals held at load time and
    // do not follow later changes.
    userData.rewardedMedalsAtGameState.assign(static_cast<std::size_t>(count), 0);
    for (int k = 0; k < count; ++k)
        userData.rewardedMedalsAtGameState[static_cast<std::size_t>(k)] = H::GetValue(RuleValueAt(values->Medals, k), 0);
    if (TourData* store = TourData::Instance) H::SetValue(store->LastPlayedTrackID.get(), userData.GetId());
    SetTab("LevelSelect");
}

// ---- A career set list ----

PlayerValuePtr TourPlaySetupRules::SetListValue(PlayableTrackSetupUserData& userData, const std::string& name) {
    // The value comes from the set list's own map when the id is known. A name missing from that
    // map gives null and does not fall through to the key lookup below.
    if (SetList* setList = CareerSetLists::GetSetListById(userData.setListId)) {
        auto values = setList->PlayerValues();
        auto found = values->allPlayerValues.find(name);
        return found == values->allPlayerValues.end() ? nullptr : found->second;
    }
    // Without the career references the keys are the set list's all the same.
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    // Set list 4 and the name "TrackIds.0" make the key "CareerData.4.TrackIds.0". Without a
    // service manager the answer is null.
    return manager ? manager->GetValue("CareerData." + std::to_string(userData.setListId) + "." + name) : nullptr;
}

std::string TourPlaySetupRules::SetListTitle(PlayableTrackSetupUserData& userData) {
    SetList* setList = CareerSetLists::GetSetListById(userData.setListId);
    return setList ? setList->title.Translation() : std::string();
}

// Unlike the overload for one track, this leaves the checkpoint sections and the total score
// alone, and takes the best score and attempts from the user data's own getters.
void TourPlaySetupRules::SetupPlayState(PlayableTrackSetupUserData& userData, PlayState& playState) {
    playState.topScoreWas = H::GetValue(userData.GetBestScoreValue().get(), 0);
    playState.hasPlayedBefore = H::GetValue(userData.GetTimesAttemptedValue().get(), 0) > 1;
}

void TourPlaySetupRules::StartedPlaying(PlayableTrackSetupUserData& userData, const std::vector<PlayState*>&) {
    H::AddValue(userData.GetTimesAttemptedValue().get(), 1);
}

void TourPlaySetupRules::LoadedIntoTrack(PlayableTrackSetupUserData& userData, const std::vector<PlayState*>&) {
    SetTab("TourCareer");
    if (TourData* store = TourData::Instance) H::SetValue(store->LastPlayedSetListID.get(), userData.setListId);
}

} // namespace vurn
