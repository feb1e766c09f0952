// RequirementWithRewardItem: a set list's requirement row.
#include "tour/results/RequirementWithRewardItem.h"

#include "core/time/Time.h"
#include "engine/animation/Animation.h"
#include "engine/content/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/career/SetList.h"
#include "tour/results/SetListRewardAmountItem.h"

namespace vurn {

namespace {
// The page counts as faded in above this alpha.
constexpr float kPageShownAlpha = 0.95f;
} // namespace

// Fills a set list's requirement row and later switches it to its achieved or failed look. SetInfo
// stores the list and index that the other methods read, writes the text and hands the same pair
// to the reward amount. With a delay per index it then hides the row's moving parts and arms a
// countdown. Update runs that countdown once the page has faded in and ends it in
// ChangeRewardState. Awake takes the Animation from the row's own object, replacing whatever the
// field held before.
void RequirementWithRewardItem::Awake() { appearAnimation = gameObject()->GetComponent<engine::Animation>(); }

// False covers every case without a readable flag: no list, a negative index, no player values, or
// fewer stored flags than requirements. Any stored number but 0 counts as received.
bool RequirementWithRewardItem::HasUserReceivedReward() const {
    if (!setList || rewardIndex < 0) return false;
    std::shared_ptr<SetListPlayerValues> values = setList->PlayerValues();
    if (!values || rewardIndex >= static_cast<int>(values->RewardHasReceived.size())) return false;
    return PlayerValueHelper::GetValue(values->RewardHasReceived[static_cast<std::size_t>(rewardIndex)].get(), 0) != 0;
}

// May be called again to reuse the row, since it overwrites the list, the index and the pending
// delay. An index outside the requirements clears the text instead of leaving the previous row's.
void RequirementWithRewardItem::SetInfo(SetList* list, int index) {
    setList = list;
    rewardIndex = index;
    if (engine::RichTextUI* text = requirementText.Get()) {
        std::string description;
        if (list && index >= 0 && index < static_cast<int>(list->requirementsAndRewards.size()))
            description = list->requirementsAndRewards[static_cast<std::size_t>(index)].requirement.Description();
        text->SetText(description);
    }
    if (SetListRewardAmountItem* reward = rewardAmountItem.Get()) reward->SetReward(list, index);
    if (playWhenEnabledWithDelayPerIndex > 0.0f) {
        ResetRewardItemAnimation();
        // With a step of 0.2, rows 0, 1 and 2 wait 0, 0.2 and 0.4 seconds. Row 0 is still pending,
        // because only a negative delay means none.
        delayUntilPlayInAnimation = playWhenEnabledWithDelayPerIndex * static_cast<float>(rewardIndex);
        return;
    }
    delayUntilPlayInAnimation = -1.0f;
    // A row that has an animation but no delay keeps its current look here; ChangeRewardState must
    // be called on it from elsewhere.
    if (!appearAnimation) ChangeRewardState(HasUserReceivedReward());
}

// Undoes what ChangeRewardState shows, apart from the reward amount, whose visibility stays as it
// was.
void RequirementWithRewardItem::ResetRewardItemAnimation() {
    if (engine::Image* mark = markImage.Get()) mark->gameObject()->SetActive(false);
    if (engine::Transform* moving = mover.Get()) moving->gameObject()->SetActive(false);
    if (engine::Animation* animation = appearAnimation.Get()) animation->Stop();
    if (engine::RichTextUI* text = requirementText.Get()) text->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// The row's objects are switched on before the animation starts, so the mark and the mover are
// already active when it plays.
void RequirementWithRewardItem::ChangeRewardState(bool isSuccess, std::optional<bool> showRewardOverride) {
    // A reward already received is no longer shown as an amount.
    if (SetListRewardAmountItem* reward = rewardAmountItem.Get())
        reward->gameObject()->SetActive(showRewardOverride ? *showRewardOverride : !isSuccess);
    if (engine::Image* mark = markImage.Get()) {
        mark->gameObject()->SetActive(true);
        mark->SetSprite(isSuccess ? successSprite.Get() : failedSprite.Get());
    }
    if (engine::Transform* moving = mover.Get()) moving->gameObject()->SetActive(true);
    if (engine::RichTextUI* text = requirementText.Get()) text->SetColor(isSuccess ? successTextColor : failedTextColor);
    if (engine::Animation* animation = appearAnimation.Get()) static_cast<void>(animation->Play());
}

void RequirementWithRewardItem::Update() {
    if (!setList || delayUntilPlayInAnimation < 0.0f) return;
    // Looked up once and then kept. A parent without a renderer gets one, as the alpha test below
    // needs it; a row without a parent stays pending.
    if (!parentCanvasRenderer) {
        engine::Transform* parent = transform()->parent();
        if (parent) {
            parentCanvasRenderer = parent->gameObject()->GetComponent<engine::CanvasRenderer>();
            if (!parentCanvasRenderer) parentCanvasRenderer = parent->gameObject()->AddComponent<engine::CanvasRenderer>();
        }
    }
    const engine::CanvasRenderer* page = parentCanvasRenderer.Get();
    // The countdown stands still until the alpha is above 0.95, so time spent fading in doesn't
    // use up a row's delay.
    if (!page || page->GetInheritedAlpha() <= kPageShownAlpha) return;
    delayUntilPlayInAnimation -= Time::deltaTime();
    if (delayUntilPlayInAnimation > 0.0f) return;
    // Back to -1 first, so the appearance runs once per SetInfo. The flag is read only now, so a
    // reward stored during the wait shows as achieved.
    delayUntilPlayInAnimation = -1.0f;
    ChangeRewardState(HasUserReceivedReward());
}

// The list, the index and the running delay are left out, since SetInfo supplies them at run time.
void RequirementWithRewardItem::DescribeFields(engine::FieldList<RequirementWithRewardItem>& f) {
    f.Add("requirementText", &RequirementWithRewardItem::requirementText);
    f.Add("rewardAmountItem", &RequirementWithRewardItem::rewardAmountItem);
    f.Add("mover", &RequirementWithRewardItem::mover);
    f.Add("appearAnimation", &RequirementWithRewardItem::appearAnimation);
    f.Add("playWhenEnabledWithDelayPerIndex", &RequirementWithRewardItem::playWhenEnabledWithDelayPerIndex);
    f.Add("markImage", &RequirementWithRewardItem::markImage);
    f.Add("successTextColor", &RequirementWithRewardItem::successTextColor);
    f.Add("failedTextColor", &RequirementWithRewardItem::failedTextColor);
    f.Add("successSprite", &RequirementWithRewardItem::successSprite);
    f.Add("failedSprite", &RequirementWithRewardItem::failedSprite);
    f.Add("canvasGroup", &RequirementWithRewardItem::canvasGroup);
    f.Add("parentCanvasRenderer", &RequirementWithRewardItem::parentCanvasRenderer);
}

} // namespace vurn
