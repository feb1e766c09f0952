// SetListRewardAmountItem: a requirement's gold, in its paid or unpaid look.
#include "tour/results/SetListRewardAmountItem.h"

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/career/SetList.h"

namespace vurn {

// Shows the gold of one requirement and keeps its colours and material in step with the stored
// reward flag. SetReward remembers the list and index and writes the amount once. Start and Update
// then read the flag through that pair and apply the awarded or not awarded look, so a payment
// needs no call to this item.
bool SetListRewardAmountItem::Reward::HasReceivedReward() const {
    if (!SetList || RewardIndex < 0) return false;
    std::shared_ptr<SetListPlayerValues> values = SetList->PlayerValues();
    // The stored flags can be fewer than the requirements; a reward without one counts as not
    // received.
    if (!values || RewardIndex >= static_cast<int>(values->RewardHasReceived.size())) return false;
    return PlayerValueHelper::GetValue(values->RewardHasReceived[static_cast<std::size_t>(RewardIndex)].get(), 0) != 0;
}

void SetListRewardAmountItem::SetReward(SetList* setList, int rewardIndex) {
    // Stored before the text is checked, so the look still follows the right reward when there is
    // no amount text.
    _reward.SetList = setList;
    _reward.RewardIndex = rewardIndex;
    engine::RichTextUI* text = amount.Get();
    if (!text) return;
    int gold = 0;
    // An index outside the set list's requirements shows 0 rather than reading past them.
    if (setList && rewardIndex >= 0 && rewardIndex < static_cast<int>(setList->requirementsAndRewards.size()))
        gold = setList->requirementsAndRewards[static_cast<std::size_t>(rewardIndex)].gold;
    text->SetText(std::to_string(gold));
}

// Runs each frame, so a colour is written only when it differs; the material is set every time.
// Each part is optional and skipped when absent.
void SetListRewardAmountItem::ApplyState(const VisualState& state) {
    if (engine::RichTextUI* text = amount.Get(); text && text->color() != state.textColor) text->SetColor(state.textColor);
    if (engine::Image* image = backing.Get(); image && image->color() != state.backingColor)
        image->SetColor(state.backingColor);
    if (engine::Graphic* shown = graphic.Get()) {
        if (shown->color() != state.graphicColor) shown->SetColor(state.graphicColor);
        shown->SetMaterial(state.graphicMaterial.Get());
    }
}

// Applies the look before the first Update, so the item doesn't start in the colours it was loaded
// with.
void SetListRewardAmountItem::Start() { ApplyState(CurrentVisualState()); }

void SetListRewardAmountItem::Update() { ApplyState(CurrentVisualState()); }

void SetListRewardAmountItem::VisualState::DescribeFields(engine::FieldList<VisualState>& f) {
    f.Add("backingColor", &VisualState::backingColor);
    f.Add("textColor", &VisualState::textColor);
    f.Add("graphicColor", &VisualState::graphicColor);
    f.Add("graphicMaterial", &VisualState::graphicMaterial);
}

// The reward pair is not listed, as it comes from SetReward; until then the list is null and the
// not awarded look applies.
void SetListRewardAmountItem::DescribeFields(engine::FieldList<SetListRewardAmountItem>& f) {
    f.Add("awardedVisualState", &SetListRewardAmountItem::awardedVisualState);
    f.Add("notAwardedVisualState", &SetListRewardAmountItem::notAwardedVisualState);
    f.Add("amount", &SetListRewardAmountItem::amount);
    f.Add("backing", &SetListRewardAmountItem::backing);
    f.Add("graphic", &SetListRewardAmountItem::graphic);
}

} // namespace vurn
