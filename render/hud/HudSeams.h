#pragma once
// What the HUD asks of layers not built yet: the career set lists' titles.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

// Installed through engine::ProcessInstance; the base answers as below.
class IHudServices {
public:
    virtual ~IHudServices() = default;
    // The translation key of a career set list's title. Base: none.
    virtual std::string CareerSetListTitleKey(int /*setListId*/) { return {}; }
};

inline const bool kHudServicesSeam = engine::RegisterSeam<IHudServices>(
    "IHudServices", "render/hud/HudSeams.h", "the career set lists' titles",
    "career plays show an empty difficulty title");

} // namespace vurn
