// RewardDayItem: a day cell of the daily rewards week.
#include "tour/menu/daily/RewardDayItem.h"

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/rewards/RewardsManager.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/daily/RewardItem.h"
#include "tour/menu/daily/RewardItemChildren.h"

namespace vurn {

// Drives a day cell through two reward states on one animator: the cell itself on layer 0 and a
// wrapper for "today" on layer 1. Setup stores the day, jumps both layers to their state and fills
// the icons, and Update then plays later changes. The wrapper reads everything through its parent
// cell, so it follows the cell's state without a copy.
bool RewardDayItem::TodayStateWrapper::HasReceivedReward() const {
    return parent && parent->state.isToday && parent->HasReceivedReward();
}

bool RewardDayItem::TodayStateWrapper::IsRewardAvailable() const { return parent && parent->state.isToday; }

engine::Animator* RewardDayItem::TodayStateWrapper::RewardAnimator() const {
    return parent ? parent->RewardAnimator() : nullptr;
}

bool RewardDayItem::HasReceivedReward() const {
    const TourData* data = TourData::Instance;
    // Days count from 0, so with 3 received, days 0, 1 and 2 are received and day 3 is not.
    return data && state.totalDayIndex < PlayerValueHelper::GetValue(data->DayRewardsReceived.get(), 0);
}

std::optional<std::pair<const IRewardAnimationState*, int>> RewardDayItem::SubLayer() const {
    // Until the wrapper exists only layer 0 is driven, which is why Setup and OnEnable create it
    // before they touch the animation.
    if (!state.todayWrapper) return std::nullopt;
    return std::make_pair(static_cast<const IRewardAnimationState*>(state.todayWrapper.get()), 1);
}

RewardDayItem::TodayStateWrapper& RewardDayItem::TodayWrapper() {
    // Created once and kept, so the raw pointer given out by SubLayer stays valid as long as the
    // cell's state holds the wrapper.
    if (!state.todayWrapper) state.todayWrapper = std::make_unique<TodayStateWrapper>(*this);
    return *state.todayWrapper;
}

void RewardDayItem::Setup(int totalDayIndex, bool isToday) {
    TodayWrapper();
    const RewardsManager* settings = RewardsManager::Instance();
    const RewardsManager::Day* day = settings ? settings->GetRewardsForDay(totalDayIndex) : nullptr;
    // Both values must be stored before the animation is set, because the cell and its wrapper
    // read them to choose their states.
    state.totalDayIndex = totalDayIndex;
    state.isToday = isToday;
    RewardAnimatorHashes::SetReceivedAnimation(this, 0);
    if (TranslatedRichTextUI* title = dayTitle.Get()) {
        title->paramType = TranslatedRichTextUI::ParamType::Int;
        // The stored number starts at 0 and the title at 1, so day 0 is titled 1.
        title->intParam1 = totalDayIndex + 1;
    }
    // Without settings or a matching day the container is filled from this empty list, while the
    // title and animation are still set.
    static const std::vector<Reward> none;
    RewardItemChildren::Fill(itemContainer.Get(), itemTemplate.Get(), day ? day->rewards : none, this, isToday);
}

RewardItem* RewardDayItem::ItemAt(int index) const { return RewardItemChildren::At(itemContainer.Get(), index); }

void RewardDayItem::OnEnable() {
    TodayWrapper();
    // Runs on each enable, so a day received while the cell was disabled shows as received at
    // once, without "Receiving".
    RewardAnimatorHashes::SetReceivedAnimation(this, 0);
}

// Layer 1 needs no call of its own: it is reached through SubLayer.
void RewardDayItem::Update() { RewardAnimatorHashes::PlayReceivedAnimationIfNeeded(this, 0); }

void RewardDayItem::DescribeFields(engine::FieldList<RewardDayItem>& f) {
    f.Add("animator", &RewardDayItem::animator);
    f.Add("itemTemplate", &RewardDayItem::itemTemplate);
    f.Add("itemContainer", &RewardDayItem::itemContainer);
    f.Add("dayTitle", &RewardDayItem::dayTitle);
}

} // namespace vurn
