#pragma once
// One reward icon of a day cell or a mission row: the amount, the icon (the
// disc art of a track reward), and the reward source through which today's
// rewards fly into the top-bar counters. Its animator follows the row's state.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "tour/menu/daily/RewardAnimatorHashes.h"

namespace engine {
class Animator;
}

namespace vurn {

struct Reward;
class RewardItemSource;
class SetRawImageFromRenderTexture;
class TranslatedRichTextUI;

class RewardItem : public engine::MonoBehaviour, public IRewardAnimationState {
public:
    engine::Handle<TranslatedRichTextUI> amount;
    engine::Handle<SetRawImageFromRenderTexture> image;
    engine::Handle<engine::Animator> animator;
    engine::Handle<RewardItemSource> rewardItemSource;

    // Those of the parent state; false without one.
    bool HasReceivedReward() const override;
    bool IsRewardAvailable() const override;
    engine::Animator* RewardAnimator() const override { return animator.Get(); }

    // The day cell or mission row it belongs to; none once that is gone.
    const IRewardAnimationState* parentRewardState() const;
    // Today's icons hold their value with priority 1, the others nothing with priority 0.
    void SetReward(const Reward& reward, const IRewardAnimationState* parentRewardState, bool isToday);

    static void DescribeFields(engine::FieldList<RewardItem>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetImage(const Reward& reward);

    const IRewardAnimationState* m_parentRewardState = nullptr;
    // The parent's component, so a destroyed parent reads as none.
    engine::Handle<engine::Component> m_parentComponent;
};

namespace detail {
inline const engine::RegisterType<RewardItem, engine::MonoBehaviour> rewardItemRegistration{"vurn::RewardItem"};
} // namespace detail

} // namespace vurn
