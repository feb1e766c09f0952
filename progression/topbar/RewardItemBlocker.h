#pragma once
// Holds the top bar's counters of one kind, or of every kind, while it is
// enabled and `delay` seconds after.

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/game/UnlockType.h"

namespace vurn {

class RewardItemBlocker final : public engine::MonoBehaviour {
public:
    bool anyType = false;
    UnlockType unlockType = UnlockType::NEW_TRACK;
    float delay = 0.0f;

    void Block();

    static void DescribeFields(engine::FieldList<RewardItemBlocker>& f) {
        f.Add("anyType", &RewardItemBlocker::anyType);
        f.Add("unlockType", &RewardItemBlocker::unlockType);
        f.Add("delay", &RewardItemBlocker::delay);
    }

protected:
    void OnEnable() override { Block(); }
    void Update() override { Block(); }
};

inline const engine::RegisterType<RewardItemBlocker, engine::MonoBehaviour> rewardItemBlockerType{
    "vurn::RewardItemBlocker"};

} // namespace vurn
