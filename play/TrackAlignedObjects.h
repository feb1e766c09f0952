#pragma once
// The conductor's scene records placed along the track: tutorial texts, decorations and bonus tunnels.
#include <vector>

#include "chart/OrientedPoint.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}

namespace vurn {

// One tutorial text riding the track; the conductor places it each frame.
class TrackAlignedObject {
public:
    int alignedWithNote = -1;
    float trackTime = 0.0f;
    bool pauseAtFront = true;
    engine::Vector3 alignmentOffset;
    engine::Quaternion rotationOffset = engine::Quaternion::identity;
    engine::Handle<engine::GameObject> sceneObject;
    engine::Handle<engine::Transform> transform;
    float inTimeOffset = 0.3f;
    bool canFadeOff = false;
    // The text's fade group (the interface layer's), faded when canFadeOff.
    engine::Handle<engine::Object> canvasGroup;
    float cachedSplineTime = -100.0f;
    OrientedPoint cachedPoint;
};

// A scene decoration placed along the track path, set up in the scene.
class TrackAlignedTransform {
public:
    engine::Handle<engine::Transform> transform;
    float angle = 0.0f;
    float zDistance = 0.0f;
    engine::Vector3 offset;
    bool useWheelAngle = false;
    bool useWheelTilt = false;
    float splineOffset = 0.0f;
    bool splineOffsetRelativeToLeadInTime = false;
};

// One effect of the bonus section, set up in the scene.
class BonusTunnel {
public:
    engine::Handle<engine::GameObject> tunnelObject;
    // Filled from the tunnel object on first use.
    const std::vector<engine::Handle<engine::ParticleSystem>>& particleSystems();
    void particleSystems(std::vector<engine::Handle<engine::ParticleSystem>> systems) {
        m_particleSystems = std::move(systems);
        m_filled = true;
    }

private:
    std::vector<engine::Handle<engine::ParticleSystem>> m_particleSystems;
    bool m_filled = false;
};

} // namespace vurn
