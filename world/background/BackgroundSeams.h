#pragma once
// What the background layers ask of pieces not built yet (the tour's world menu,
// the play's game states, the debug override) and of the build settings and
// camera rig.
// Each is installed through engine::ProcessInstance; the bases answer as if the
// piece were absent.

#include <optional>
#include <vector>

#include "engine/SeamRegistry.h"

namespace engine {
class Camera;
class Material;
}

namespace vurn {

class BackgroundActiveLayer;
class BackgroundAssetReference;
class PlayableTrackDataHandle;

class IBackgroundWorldContext {
public:
    virtual ~IBackgroundWorldContext() = default;
    // The world menu state is active. Base: the conductor's world-menu state.
    virtual bool IsInWorldMenu();
    // The world menu's forward position along its path; 0 without a world menu.
    virtual float WorldMenuForwardPosition() { return 0.0f; }
    // The load-into-playing state is active, and its chart handle (none when it has none).
    virtual bool IsLoadIntoPlayingActive() { return false; }
    virtual PlayableTrackDataHandle* LoadIntoPlayingHandle() { return nullptr; }
    // The item-select menu's unwrapped distance while it is active.
    virtual std::optional<float> ItemSelectUnwrappedDistance() { return std::nullopt; }
    // The debug option; -1 for no override.
    virtual int DebugBackgroundOverride();
    // Background cameras enabled by the player's settings and the debug switch.
    virtual bool BackgroundCamerasEnabled() { return true; }
    // The build settings' world-select and debug backgrounds and the sky material.
    // Base: the installed build settings' (copied typed by the background
    // manager; none without a manager), the sky material once it has loaded.
    virtual bool HasBuildSettings();
    virtual BackgroundAssetReference* WorldSelectBackground();
    virtual const std::vector<BackgroundAssetReference*>* DebugBackgrounds();
    virtual engine::Material* BackgroundSkyboxMaterial();
    // The camera rig's first or second background camera. Base: the live rig's.
    virtual engine::Camera* BackgroundCamera(bool second);
};

inline const bool kBackgroundWorldContextSeam = engine::RegisterSeam<IBackgroundWorldContext>(
    "IBackgroundWorldContext", "world/background/BackgroundSeams.h",
    "the tour world menu, the play's game states and the debug tools",
    "no world menu position, no override; backgrounds, sky material and cameras from the build settings and rig");

} // namespace vurn
