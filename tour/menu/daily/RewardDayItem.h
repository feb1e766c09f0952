#pragma once
// One day cell of the daily rewards week: its title, its reward icons and an
// animator whose layer 0 shows whether the day was received and whose layer 1
// shows the "today" state (only today's cell shows other than "NotAvailable").

#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "tour/menu/daily/RewardAnimatorHashes.h"

namespace engine {
class Animator;
class Transform;
}

namespace vurn {

class RewardItem;
class TranslatedRichTextUI;

class RewardDayItem : public engine::MonoBehaviour, public IRewardAnimationStateWithSubLayer {
public:
    // The cell's "today" state, shown on layer 1 of its animator.
    class TodayStateWrapper : public IRewardAnimationState {
    public:
        explicit TodayStateWrapper(const RewardDayItem& cell) : parent(&cell) {}
        const RewardDayItem* parent;

        bool HasReceivedReward() const override;
        bool IsRewardAvailable() const override;
        engine::Animator* RewardAnimator() const override;
    };

    struct State {
        bool isToday = false;
        // Running day number from 0.
        int totalDayIndex = 0;
        std::unique_ptr<TodayStateWrapper> todayWrapper;
    };

    engine::Handle<engine::Animator> animator;
    engine::Handle<RewardItem> itemTemplate;
    engine::Handle<engine::Transform> itemContainer;
    engine::Handle<TranslatedRichTextUI> dayTitle;
    State state;

    // Days before the tour's received count.
    bool HasReceivedReward() const override;
    bool IsRewardAvailable() const override { return true; }
    engine::Animator* RewardAnimator() const override { return animator.Get(); }
    // The today wrapper on layer 1.
    std::optional<std::pair<const IRewardAnimationState*, int>> SubLayer() const override;

    void Setup(int totalDayIndex, bool isToday);
    // The reward icon at that place among the container's children; null when none.
    RewardItem* ItemAt(int index) const;

    static void DescribeFields(engine::FieldList<RewardDayItem>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    TodayStateWrapper& TodayWrapper();
};

namespace detail {
inline const engine::RegisterType<RewardDayItem, engine::MonoBehaviour> rewardDayItemRegistration{
    "vurn::RewardDayItem"};
} // namespace detail

} // namespace vurn
