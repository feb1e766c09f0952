#pragma once
// The hidden per-frame hook whose update runs before every other.

#include <climits>
#include <functional>

#include "engine/scene/Component.h"

namespace vurn {

// The hidden per-frame hook whose update runs before every other of the
// program: what must happen first in a frame subscribes to OnUpdate.
class EarliestExecutionOrder : public engine::MonoBehaviour {
public:
    using Action = std::function<void()>;
    using Token = unsigned long long;

    // Safe from any thread; the handler runs on the main thread.
    static Token AddOnUpdate(Action handler);
    static void RemoveOnUpdate(Token token);
    static bool HasOnUpdateSubscribers();

    // Load hook before the first scene: the never-saved object that survives scene loads.
    static void InitializeBeforeSceneLoad();

    int DefaultExecutionOrder() const override { return INT_MIN; }

protected:
    void Update() override;
};

} // namespace vurn
