#pragma once
// What the tour build settings' game start asks of the HUD layer, which sits
// above the framework.

#include "engine/SeamRegistry.h"

namespace vurn {

class BuildSettingsTour;
class ITrack;

// Installed through engine::ProcessInstance; the base makes no HUD.
class ITourGameStart {
public:
    virtual ~ITourGameStart() = default;
    // The play screen's canvas and the settings' HUD template made for the conductor.
    virtual void CreateHud(ITrack& /*trackObject*/, BuildSettingsTour& /*settings*/) {}
};

inline const bool kTourGameStartSeam = engine::RegisterSeam<ITourGameStart>(
    "ITourGameStart", "framework/game/TourGameStartSeam.h", "the HUD layer's play screen canvas and HUD",
    "a play shows no HUD and no pause panel");

} // namespace vurn
