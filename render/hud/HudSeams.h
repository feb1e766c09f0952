#pragma once
// What the HUD asks of layers not built yet: the debug tools' track-details
// switch and the career set lists' titles.

#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

// Installed through engine::ProcessInstance; the base answers as below.
class IHudServices {
public:
    virtual ~IHudServices() = default;
    // The debug option that hides the track's title and artist. Base: off.
    virtual bool HideTrackDetails() { return false; }
    // The translation key of a career set list's title. Base: none.
    virtual std::string CareerSetListTitleKey(int /*setListId*/) { return {}; }
};

inline const bool kHudServicesSeam = engine::RegisterSeam<IHudServices>(
    "IHudServices", "render/hud/HudSeams.h", "the debug tools' track-details switch and the career set lists' titles",
    "track details are never hidden by a debug option; career plays show an empty difficulty title");

} // namespace vurn
