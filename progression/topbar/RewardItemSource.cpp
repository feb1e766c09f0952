// RewardItemSource and RewardItemBlocker: rewards on screen registering with their counters.
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "progression/topbar/RewardItemBlocker.h"

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/application/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace vurn {

// Read from the live component on each call, so a changed priority counts at once; an entry whose
// source no longer resolves falls to -1000.
int RewardItemSource::ActiveState::priority() const {
    const RewardItemSource* live = source.Get();
    return live ? live->priority : -1000;
}

bool RewardItemSource::ActiveState::holdOntoReward() const {
    const RewardItemSource* live = source.Get();
    return live && live->holdOntoReward;
}

engine::Vector2 RewardItemSource::ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

// The opposite corners 0 and 2 average to the rectangle's centre: (100, 40) and (300, 80) give
// (200, 60). A source without a rectangle reports the middle of the screen.
engine::Vector2 RewardItemSource::screenPosition() const {
    const engine::RectTransform* rect = rectTrans.Get();
    if (!rect) return ScreenCentre();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    // An overlay canvas already lays out in screen pixels, so it is converted with a null camera;
    // so is a rectangle under no canvas.
    const engine::Camera* camera =
        canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
}

// Keeps one entry per source in the counter's state: later calls refresh the same entry, and
// without a state for this unlock type nothing is recorded.
void RewardItemSource::UpdateState() {
    ItemAmountDisplayManager::RewardStateForUnlockType* state = nullptr;
    if (!ItemAmountDisplayManagerExtensions::TryGetRewardState(unlockType, state)) return;
    std::vector<ActiveState>& entries = state->activeStates;
    std::size_t index = 0;
    while (index < entries.size() && entries[index].source.Get() != this) ++index;
    if (index == entries.size()) entries.emplace_back();
    // Taken after the append, because growing the vector may move its elements and leave an
    // earlier reference dangling.
    ActiveState& entry = entries[index];
    entry.activeState = nullptr;
    entry.screenPosition = screenPosition();
    entry.frame = Time::frameCount();
    entry.source = this;
    entry.holdingAmount = HoldingAmount;
    currentRewardStateForUnlockType = state;
    currentRewardStateForUnlockType->SetRequiresUpdate();
}

// Drops this component's pointer to the state; its entry stays in the list, where the ActiveState
// getters handle a missing source.
void RewardItemSource::OnDestroy() { currentRewardStateForUnlockType = nullptr; }

void RewardItemSource::DescribeFields(engine::FieldList<RewardItemSource>& f) {
    f.Add("rectTrans", &RewardItemSource::rectTrans);
    f.Add("priority", &RewardItemSource::priority);
    f.Add("unlockType", &RewardItemSource::unlockType);
    f.Add("holdOntoReward", &RewardItemSource::holdOntoReward);
}

// Runs on enable and again on each update, so the delay keeps being renewed until the component
// stops updating.
void RewardItemBlocker::Block() {
    if (anyType)
        ItemAmountDisplayManager::BlockAllRewards(delay);
    else
        static_cast<void>(ItemAmountDisplayManagerExtensions::BlockRewards(unlockType, delay));
}

} // namespace vurn
