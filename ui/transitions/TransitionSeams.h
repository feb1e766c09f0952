#pragma once
// What the screen transitioner asks of layers not built yet: progression's
// battery-use animation, which hides the cover, and the engine's unloading of
// unreferenced assets and full collection, run behind the cover.

#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"

namespace vurn {

// A pending asynchronous unloading, polled.
class IAssetUnloading {
public:
    virtual ~IAssetUnloading() = default;
    virtual bool isDone() const = 0;
};

class IScreenTransitionServices {
public:
    virtual ~IScreenTransitionServices() = default;
    // The progression bar's battery-use animation runs. Base: never.
    virtual bool IsStoppingTransition() const { return false; }
    // Starts unloading unreferenced assets. Base: nothing to wait for.
    virtual std::shared_ptr<IAssetUnloading> UnloadUnusedAssets() { return nullptr; }
    // A full collection with collection enabled meanwhile. Base: nothing.
    virtual void CollectGarbage() {}
};

inline const bool kScreenTransitionServicesSeam = engine::RegisterSeam<IScreenTransitionServices>(
    "IScreenTransitionServices", "ui/transitions/TransitionSeams.h",
    "progression's battery animation and the engine's asset unloading and collection",
    "the cover is never hidden for the battery animation, no assets are unloaded, nothing is collected");

} // namespace vurn
