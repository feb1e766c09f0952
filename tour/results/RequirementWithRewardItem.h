#pragma once
// One requirement row of a career set list: its text, the mark that shows
// whether the player achieved it, and an appearance that can wait its turn
// until the page around it has faded in.

#include <optional>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class CanvasGroup;
class CanvasRenderer;
class Image;
class RichTextUI;
class Sprite;
class Transform;
}

namespace vurn {

class SetList;
class SetListRewardAmountItem;

class RequirementWithRewardItem final : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> requirementText;
    engine::Handle<SetListRewardAmountItem> rewardAmountItem;
    engine::Handle<engine::Transform> mover;
    engine::Handle<engine::Animation> appearAnimation;
    // Rows with a delay appear one after another, this far apart.
    float playWhenEnabledWithDelayPerIndex = 0.0f;
    engine::Handle<engine::Image> markImage;
    engine::Color successTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color failedTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Handle<engine::Sprite> successSprite;
    engine::Handle<engine::Sprite> failedSprite;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasRenderer> parentCanvasRenderer;
    SetList* setList = nullptr;
    int rewardIndex = 0;
    // -1 while no appearance is pending.
    float delayUntilPlayInAnimation = -1.0f;

    // The set list's stored flag for this row's reward.
    bool HasUserReceivedReward() const;

    void SetInfo(SetList* list, int index);
    void ResetRewardItemAnimation();
    // showRewardOverride: whether the reward amount shows; without it, only when not achieved.
    void ChangeRewardState(bool isSuccess, std::optional<bool> showRewardOverride = std::nullopt);

    static void DescribeFields(engine::FieldList<RequirementWithRewardItem>& f);

protected:
    void Awake() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<RequirementWithRewardItem, engine::MonoBehaviour> requirementWithRewardItemRegistration{
    "vurn::RequirementWithRewardItem"};
} // namespace detail

} // namespace vurn
