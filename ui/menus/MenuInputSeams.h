#pragma once
// What the menus ask of the interface input module, which installs itself
// through `engine::ProcessInstance`; the base body applies while none is.

#include "engine/SeamRegistry.h"

namespace vurn {

// The interface input module's part in closing menus. Base: no drag to cancel.
class IMenuInputModule {
public:
    virtual ~IMenuInputModule() = default;
    // Ends the drags of the left, right and middle mouse buttons.
    virtual void CancelAllMouseDrags() {}
};

inline const bool kMenuInputModuleSeam = engine::RegisterSeam<IMenuInputModule>(
    "IMenuInputModule", "ui/menus/MenuInputSeams.h", "the interface input module's mouse drags",
    "no mouse drag is cancelled when a menu closes");

} // namespace vurn
