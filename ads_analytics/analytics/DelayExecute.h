#pragma once
// Runs an action after a delay, when a short-lived scene object ends.

#include <functional>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class DelayExecute {
public:
    // With 0 s the action runs at the end of the current frame, never at once.
    // It also runs when the object ends early (scene unload, quit). A missing
    // action is ignored. Main thread only.
    static void ExecuteAfter(std::function<void()> callback, float seconds);

    // The object's behaviour: it ends its object once the delay has passed.
    class DelayHack final : public engine::MonoBehaviour {
    public:
        static void DescribeFields(engine::FieldList<DelayHack>&) {}
        std::function<void()> callback;
        float seconds = 0.0f;
        float startedAt = 0.0f;

    protected:
        void Update() override;
        void OnDestroy() override;
    };
};

inline const engine::RegisterType<DelayExecute::DelayHack, engine::MonoBehaviour> delayHackType{
    "vurn::DelayExecute::DelayHack"};

} // namespace vurn
