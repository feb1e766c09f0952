#pragma once
// The gold a set-list requirement pays, inside its requirement row, with one
// look while the reward is still to be earned and another once it was paid.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Image;
class RichTextUI;
}

namespace vurn {

class SetList;

class SetListRewardAmountItem final : public engine::MonoBehaviour {
public:
    struct VisualState {
        engine::Color backingColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color graphicColor{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Handle<engine::Material> graphicMaterial;
        static void DescribeFields(engine::FieldList<VisualState>& f);
    };
    struct Reward {
        vurn::SetList* SetList = nullptr;
        int RewardIndex = 0;
        // The set list's stored flag for the reward; false outside its values.
        bool HasReceivedReward() const;
    };

    VisualState awardedVisualState;
    VisualState notAwardedVisualState;
    engine::Handle<engine::RichTextUI> amount;
    engine::Handle<engine::Image> backing;
    engine::Handle<engine::Graphic> graphic;
    Reward _reward;

    void SetReward(SetList* setList, int rewardIndex);
    bool HasBeenRewarded() const { return _reward.HasReceivedReward(); }
    const VisualState& CurrentVisualState() const {
        return HasBeenRewarded() ? awardedVisualState : notAwardedVisualState;
    }
    void ApplyState(const VisualState& state);

    static void DescribeFields(engine::FieldList<SetListRewardAmountItem>& f);

protected:
    void Start() override;
    // The look follows the stored flag in the frame it is set.
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<SetListRewardAmountItem, engine::MonoBehaviour> setListRewardAmountItemRegistration{
    "vurn::SetListRewardAmountItem"};
} // namespace detail

} // namespace vurn
