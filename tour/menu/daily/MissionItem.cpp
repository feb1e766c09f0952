// MissionItem: a daily mission row and its award.
#include "tour/menu/daily/MissionItem.h"

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "progression/TourData.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/daily/RewardItem.h"
#include "tour/menu/daily/RewardItemChildren.h"

namespace vurn {

namespace {

// Fills a mission row, tracks its progress and pays its award. SetMission rebuilds the row only
// when the index or the content compared here changes, while Update refreshes the progress number
// and lets the animator follow the state. A button press runs AwardMission, which marks the
// mission in today's data before GrantRewards adds the items, so a second press stops at the
// received check. Progress and completion depend on the first requirement alone.
bool SameMissionForRow(const RewardsManager::Mission& a, const RewardsManager::Mission& b) {
    if (a.missionName != b.missionName || a.description.key != b.description.key) return false;
    if (a.requirements.size() != b.requirements.size() || a.rewards.size() != b.rewards.size()) return false;
    // The size check above makes it valid to index both lists with one counter.
    for (std::size_t i = 0; i < a.requirements.size(); ++i)
        if (a.requirements[i].saveValueName != b.requirements[i].saveValueName ||
            a.requirements[i].amount != b.requirements[i].amount)
            return false;
    for (std::size_t i = 0; i < a.rewards.size(); ++i)
        if (a.rewards[i].unlockType != b.rewards[i].unlockType || a.rewards[i].value != b.rewards[i].value) return false;
    return true;
}

} // namespace

void MissionItem::Awake() {
    engine::Button* button = awardMissionButton.Get();
    // The field is optional: without it the row uses a button found among its children, and with
    // neither it has no award click.
    if (!button) button = gameObject()->GetComponentInChildren<engine::Button>(true);
    if (!button) return;
    engine::Handle<MissionItem> self(this);
    m_awardClick = button->onClick.SubscribeScoped([self] {
        if (MissionItem* row = self.Get()) row->AwardMission();
    });
}

bool MissionItem::HasReceivedMissionReward() const {
    TourData* data = TourData::Instance;
    // The index is -1 until SetMission runs, and such a row counts as not received.
    if (!data || state.missionIndex < 0) return false;
    std::shared_ptr<TourData::DayData> today = data->CurrentDayData();
    return today && today->HasReceivedMissionReward(state.missionIndex);
}

int MissionItem::GetCurrentUserValue() const {
    TourData* data = TourData::Instance;
    if (!data || !state.mission || state.mission->requirements.empty()) return 0;
    return data->CompareDayValue(state.mission->requirements.front().saveValueName);
}

bool MissionItem::HasCompletedMission() const {
    // A mission without requirements never counts as completed, even though its value and amount
    // would both be 0.
    if (!state.mission || state.mission->requirements.empty()) return false;
    return GetCurrentUserValue() >= state.mission->requirements.front().amount;
}

void MissionItem::SetMission(const RewardsManager::Mission& mission, int missionIndex) {
    // Repeated calls with the same mission stop here, so they neither refill the reward icons nor
    // restart the animation.
    if (state.mission && state.missionIndex == missionIndex && SameMissionForRow(*state.mission, mission)) return;
    // Stored before the texts and the animation below, because GetCurrentUserValue and the
    // received and completed checks read the state, not the parameters.
    state.mission = mission;
    state.missionIndex = missionIndex;
    const int amount = mission.requirements.empty() ? 0 : mission.requirements.front().amount;
    if (TranslatedRichTextUI* text = description.Get()) {
        TranslatedRichTextUIExtensions::SetTranslation(text, mission.description);
        TranslatedRichTextUIExtensions::SetIntParam(text, amount);
    }
    if (TranslatedRichTextUI* text = progress.Get()) {
        // Shows current value and target as a pair, such as 3 and 10. The target stays as set
        // here; Update later changes only the first number.
        text->paramType = TranslatedRichTextUI::ParamType::IntInt;
        text->intParam1 = GetCurrentUserValue();
        text->intParam2 = amount;
    }
    RewardItemChildren::Fill(rewardsContainer.Get(), rewardItemTemplate.Get(), mission.rewards, this, true);
    // Jumps straight to the new mission's state, so a row reused for another mission does not play
    // a change that belongs to the old one.
    RewardAnimatorHashes::SetReceivedAnimation(this, 0);
}

void MissionItem::AwardMission() {
    // Checked at the press itself, since the button's click is connected whatever state the
    // mission is in.
    if (HasReceivedMissionReward() || !HasCompletedMission()) return;
    TourData* data = TourData::Instance;
    std::shared_ptr<TourData::DayData> today = data ? data->CurrentDayData() : nullptr;
    // Without day data the mark could not be stored, so nothing is marked or granted.
    if (!today) return;
    today->SetMissionReceived(state.missionIndex);
    // Granted only once the mark holds, so a press that could not mark it grants nothing.
    if (HasReceivedMissionReward()) GrantRewards();
}

void MissionItem::GrantRewards() {
    TourData* data = TourData::Instance;
    if (!data || !state.mission) return;
    for (const Reward& reward : state.mission->rewards) {
        // Zero and negative values are skipped, so a reward can never reduce an item's amount.
        if (reward.value <= 0) continue;
        // Only these five kinds are added to the tour data here; the default case grants nothing.
        switch (reward.unlockType) {
        case UnlockType::GET_ENERGY:
        case UnlockType::GET_REVIALITEM:
        case UnlockType::GET_SHIELD_ITEM:
        case UnlockType::GET_GOLD:
        case UnlockType::GET_CRYSTAL:
            // The full amount is in the tour data at once; the call below concerns only how it is
            // displayed.
            data->AddItemAmount(reward.unlockType, reward.value);
            // The counter holds it back until it has flown in from the row's icon.
            static_cast<void>(ItemAmountDisplayManagerExtensions::RewardReceived(reward.unlockType, reward.value));
            break;
        default: break;
        }
    }
}

RewardItem* MissionItem::ItemAt(int index) const { return RewardItemChildren::At(rewardsContainer.Get(), index); }

// Time spent disabled had no Update calls, so the state is set directly instead of playing a late
// transition.
void MissionItem::OnEnable() { RewardAnimatorHashes::SetReceivedAnimation(this, 0); }

void MissionItem::Update() {
    // Progress can change while the row is shown, and SetMission returns early for an unchanged
    // mission, so the number is refreshed here.
    if (TranslatedRichTextUI* text = progress.Get()) text->intParam1 = GetCurrentUserValue();
    RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(this, 0);
}

void MissionItem::DescribeFields(engine::FieldList<MissionItem>& f) {
    f.Add("animator", &MissionItem::animator);
    f.Add("description", &MissionItem::description);
    f.Add("progress", &MissionItem::progress);
    f.Add("rewardsContainer", &MissionItem::rewardsContainer);
    f.Add("rewardItemTemplate", &MissionItem::rewardItemTemplate);
    f.Add("awardMissionButton", &MissionItem::awardMissionButton);
}

} // namespace vurn
