#pragma once
// The reward icons under a container, one per reward, made from the template
// where missing; the children past the rewards are hidden.

#include <vector>

#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace vurn {

struct Reward;
class IRewardAnimationState;
class RewardItem;

class RewardItemChildren {
public:
    static void Fill(engine::Transform* container, const RewardItem* itemTemplate, const std::vector<Reward>& rewards,
                     const IRewardAnimationState* parent, bool isToday);
    // The icon of the child at `index`; null when none.
    static RewardItem* At(const engine::Transform* container, int index);
};

} // namespace vurn
