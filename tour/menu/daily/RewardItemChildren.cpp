// RewardItemChildren: the reward icons of a day cell or a mission row.
#include "tour/menu/daily/RewardItemChildren.h"

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/rewards/RewardsManager.h"
#include "tour/menu/daily/RewardItem.h"

namespace vurn {

// Matches a container's children to a reward list by index, hiding the surplus, making what is
// missing and passing each reward to its icon's SetReward. Fill looks its icons up through At,
// whose null covers a bad index as well as a child without the component.
RewardItem* RewardItemChildren::At(const engine::Transform* container, int index) {
    if (!container || index < 0 || index >= container->childCount()) return nullptr;
    engine::Transform* child = container->GetChild(index);
    return child ? child->gameObject()->GetComponent<RewardItem>() : nullptr;
}

void RewardItemChildren::Fill(engine::Transform* container, const RewardItem* itemTemplate,
                              const std::vector<Reward>& rewards, const IRewardAnimationState* parent, bool isToday) {
    if (!container) return;
    const int count = static_cast<int>(rewards.size());
    // With 5 children and 3 rewards, children 3 and 4 are hidden and kept for a longer list.
    for (int i = count; i < container->childCount(); ++i)
        if (engine::Transform* child = container->GetChild(i)) child->gameObject()->SetActive(false);
    for (int i = 0; i < count; ++i) {
        // Normally makes one child per missing index. The break on a failed instantiation matters,
        // as the child count would otherwise never rise and the loop never end.
        while (container->childCount() <= i && itemTemplate) {
            if (!engine::Instantiate(itemTemplate, container)) break;
        }
        RewardItem* item = At(container, i);
        if (!item) continue;
        // A child hidden for a shorter list shows again.
        item->gameObject()->SetActive(true);
        item->SetReward(rewards[static_cast<std::size_t>(i)], parent, isToday);
    }
}

} // namespace vurn
