// SetList: unlocks, the mix, the play set-up and the set lists' player values.
#include "progression/career/SetList.h"

#include <algorithm>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/References.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {
using H = PlayerValueHelper;

IPlayerValue* At(const std::vector<PlayerValuePtr>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace

float SetList::PotentialTrackAndDifficulty::MatchPercentage(const PotentialTrackAndDifficulty& other) const {
    if (TrackId != other.TrackId) return 0.0f;
    return TrackDifficulty == other.TrackDifficulty ? 1.0f : 0.75f;
}

int SetList::GetCountForValueName(const std::string& valueName) {
    if (valueName == "TrackIds" || valueName == "TrackDifficulties") return static_cast<int>(sections.size());
    if (valueName == "RewardHasReceived") return static_cast<int>(requirementsAndRewards.size());
    return 0;
}

std::shared_ptr<SetListPlayerValues> SetList::PlayerValues() { return H::GetPlayerValues<SetListPlayerValues>(this); }

int SetList::TrackIdOf(int section) { return H::GetValue(At(PlayerValues()->TrackIds, section), 0); }

int SetList::TrackDifficultyOf(int section) { return H::GetValue(At(PlayerValues()->TrackDifficulties, section), 0); }

bool SetList::IsUnlocked() const {
    TrackList* list = TrackList::PrimaryList();
    for (const UnlockRequirement& requirement : unlockRequirements) {
        int medals = 0;
        const int index = static_cast<int>(requirement.type);
        if (list && index >= 0 && index < TrackList::MEDAL_SLOTS)
            medals = list->medalsEarnedForDifficulty()[static_cast<std::size_t>(index)];
        if (medals < requirement.amount) return false;
    }
    return true;
}

std::vector<int> SetList::AllowedTrackIds() const {
    std::vector<int> ids;
    TrackList::FilteredTrackList* tracks = TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp);
    if (!tracks) return ids;
    const MetadataHandleArray& handles = tracks->FilteredHandles();
    for (int index : allowedTrackInfoIndices) {
        if (index < 0 || index >= static_cast<int>(handles.size())) continue;
        MetadataHandle* handle = handles[static_cast<std::size_t>(index)].get();
        if (handle && handle->State() == HandleState::Loaded && MetadataHandleHelpers::IsUnlockedAndPurchased(handle))
            ids.push_back(MetadataHandleHelpers::GetTrackId(handle));
    }
    return ids;
}

std::vector<int> SetList::GetPotentialTrackIdsForSection(int sectionIndex) {
    return GetPotentialTrackIdsForSection(sectionIndex, AllowedTrackIds());
}

std::vector<int> SetList::GetPotentialTrackIdsForSection(int sectionIndex, const std::vector<int>& allowedTrackIds) {
    std::vector<int> ids;
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(sections.size())) return ids;
    for (int id : allowedTrackIds) {
        bool pickedElsewhere = false;
        for (int other = 0; other < static_cast<int>(sections.size()); ++other)
            if (other != sectionIndex && TrackIdOf(other) == id) pickedElsewhere = true;
        if (!pickedElsewhere) ids.push_back(id);
    }
    return ids;
}

OptionPicker<SetList::PotentialTrackAndDifficulty> SetList::CandidatesForSection(int sectionIndex,
                                                                               const std::vector<int>& allowedTrackIds,
                                                                               const std::vector<SetList*>& others) {
    OptionPicker<PotentialTrackAndDifficulty> picker;
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(sections.size())) return picker;
    for (int id : GetPotentialTrackIdsForSection(sectionIndex, allowedTrackIds))
        for (int checkpoint : sections[static_cast<std::size_t>(sectionIndex)].allowedCheckpoints)
            picker.AddOption({id, checkpoint});
    for (SetList* other : others) {
        if (!other || other == this) continue;
        for (int s = 0; s < static_cast<int>(other->sections.size()); ++s)
            if (other->TrackIdOf(s) > 0) picker.DecreaseOptionChance({other->TrackIdOf(s), other->TrackDifficultyOf(s)});
    }
    return picker;
}

void SetList::PickSelectionForSection(int sectionIndex) {
    const std::vector<SetList*>* all = CareerSetLists::AllSetLists();
    PickSelectionForSection(sectionIndex, AllowedTrackIds(), all ? *all : std::vector<SetList*>{});
}

void SetList::PickSelectionForSection(int sectionIndex, const std::vector<int>& allowedTrackIds,
                                      const std::vector<SetList*>& others, std::optional<float> draw) {
    if (sectionIndex < 0 || sectionIndex >= static_cast<int>(sections.size())) return;
    // The seen marker −1 is no pick.
    if (TrackIdOf(sectionIndex) > 0) return;
    OptionPicker<PotentialTrackAndDifficulty> picker = CandidatesForSection(sectionIndex, allowedTrackIds, others);
    float total = 0.0f;
    for (float weight : picker.chanceValues) total += weight;
    const PotentialTrackAndDifficulty picked = draw ? picker.PickOption(*draw * total) : picker.PickOption();
    if (!picked.IsValid()) return;
    const auto values = PlayerValues();
    H::SetValue(At(values->TrackIds, sectionIndex), picked.TrackId);
    H::SetValue(At(values->TrackDifficulties, sectionIndex), picked.TrackDifficulty);
}

void SetList::PickTrackAndDifficultyToUse() {
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) PickSelectionForSection(s);
}

bool SetList::HasPickedTracksAndDifficultyToUse() {
    for (int s = 0; s < static_cast<int>(sections.size()); ++s)
        if (TrackIdOf(s) <= 0) return false;
    return true;
}

void SetList::ClearPickedTrackAndDifficulty() {
    const auto values = PlayerValues();
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        H::SetValue(At(values->TrackIds, s), 0);
        H::SetValue(At(values->TrackDifficulties, s), 0);
    }
}

std::optional<PlayableTrackDataSetup> SetList::CreateSetup() {
    std::vector<TrackDataSegment> segments;
    TrackList* list = TrackList::PrimaryList();
    for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
        const int id = TrackIdOf(s);
        if (id < 1 || !list) return std::nullopt;
        std::shared_ptr<MetadataHandle> track = TrackListHelpers::GetTrackById(list, id);
        if (!track || track->State() != HandleState::Loaded) return std::nullopt;
        TrackDataSegment segment;
        segment.trackInfoRef = AssetReferenceHelpers::CreateCopy<TrackInfoAssetReference>(track->TrackInfoRef());
        if (TrackDataAssetReference* chart = track->TrackDataRefForActiveIndex(TrackDifficultyOf(s)))
            segment.trackDataRef = AssetReferenceHelpers::CreateCopy<TrackDataAssetReference>(chart);
        segments.push_back(std::move(segment));
    }
    SetupParameters parameters;
    parameters.playType = PlayType::Career;
    PlayableTrackDataSetup setup(std::move(segments), parameters);
    setup.userData = std::make_shared<PlayableTrackSetupUserData>(setListId);
    return setup;
}

// ---- Helpers ----

bool SetListHelper::HasAnyData(SetList* setList) {
    if (!setList) return false;
    for (int s = 0; s < static_cast<int>(setList->sections.size()); ++s)
        if (setList->TrackIdOf(s) != 0) return true;
    return false;
}

bool SetListHelper::AreTracksPicked(SetList* setList) { return setList && setList->HasPickedTracksAndDifficultyToUse(); }

bool SetListHelper::HasSeenUnlock(SetList* setList) {
    if (!setList) return false;
    return setList->TrackIdOf(0) < 0 || AreTracksPicked(setList);
}

void SetListHelper::SetHasSeenUnlock(SetList* setList) {
    if (setList) H::SetValue(At(setList->PlayerValues()->TrackIds, 0), -1);
}

float SetListHelper::GetDifficultyFillAmount(SetList* setList) {
    const References* references = References::Instance();
    if (!setList || !references || references->difficultyFillMaxAmount <= 0) return 0.0f;
    return static_cast<float>(setList->difficulty) / static_cast<float>(references->difficultyFillMaxAmount);
}

// ---- The career references' set lists ----

const std::vector<SetList*>* CareerSetLists::AllSetLists() {
    References* references = References::Instance();
    if (!references) return nullptr;
    static std::vector<SetList*> lists;
    lists.clear();
    for (AssetReference<>& reference : references->setLists) {
        SetList* list = nullptr;
        if (AssetReferenceHelpers::TryGetLoadedAsset(&reference, list, true) && list) lists.push_back(list);
    }
    return &lists;
}

int CareerSetLists::UnlockedSetListCount() {
    TourData* store = TourData::Instance;
    const std::vector<SetList*>* lists = AllSetLists();
    if (!store || !store->IsCareerUnlocked() || !lists) return 0;
    return static_cast<int>(std::count_if(lists->begin(), lists->end(), [](SetList* l) { return l->IsUnlocked(); }));
}

SetList* CareerSetLists::GetSetListById(int id) {
    const std::vector<SetList*>* lists = AllSetLists();
    if (!lists) return nullptr;
    for (SetList* list : *lists)
        if (list->setListId == id) return list;
    return nullptr;
}

} // namespace vurn
