#pragma once
// What the world's effect and placement behaviours ask of the rest of the
// world: the background layer a behaviour belongs to (its track data, play
// state, time, note range and sphere), the camera rig's current camera and the
// faceted ground's height-map position. Installed through
// engine::ProcessInstance; the sphere and ground answers of the base come from
// the background layer above the behaviour, the others stand for an empty world.

#include "core/collections/IntRange.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/SeamRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Component;
}

namespace vurn {

class PlayableTrackData;
class PlayState;

// The track data of a behaviour's background layer in this frame.
struct BackgroundLayerTrackView {
    const PlayableTrackData* trackData = nullptr;
    const PlayState* playState = nullptr;  // none outside a play
    float currentTime = 0.0f;
    // From the first note of the loaded background's first chart section to
    // one past the last note of its last section.
    IntRange noteRange;
};

class IWorldEffectsServices {
public:
    virtual ~IWorldEffectsServices() = default;

    // False while the behaviour has no background layer with track data.
    virtual bool TryGetLayerTrackView(const engine::Component& /*behaviour*/, BackgroundLayerTrackView& /*out*/) {
        return false;
    }
    // The sphere of the background layer the behaviour sits under; the default sphere outside one.
    virtual SphereSizeSettings SphereOf(const engine::Component& behaviour);
    // The height-map layer of the behaviour's background layer; -1: the "HeightMap" layer.
    virtual int HeightMapLayerOf(const engine::Component& behaviour);
    // The active faceted ground of the behaviour's layer: its position in front of its height-map camera.
    virtual bool TryGetGroundPositionInFrontOfCamera(const engine::Component& behaviour, engine::Vector3& out);
    // The camera rig's current camera.
    virtual engine::Camera* CurrentCamera() { return nullptr; }
};

inline const bool kWorldEffectsServicesSeam = engine::RegisterSeam<IWorldEffectsServices>(
    "IWorldEffectsServices", "world/WorldEffectsServices.h",
    "the background layers' track views and the camera rig, for the world's effects",
    "note bursts never fire; no camera for the effects");

} // namespace vurn
