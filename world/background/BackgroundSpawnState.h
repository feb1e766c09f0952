#pragma once
// Why and where a background copy exists: its template, layer, creator and placement.
// A value: copied whole wherever it is passed.

#include "chart/OrientedPoint.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace vurn {

class BackgroundActiveLayer;
class BackgroundAssetInstance;
class BackgroundBehaviour;
class SceneObjectAssetReference;

struct BackgroundSpawnState {
    // What a creator passes when it knows no time; any time below the buffer counts as unknown.
    static constexpr float UnknownTime = -50000.0f;
    static constexpr float UnknownTimeBuffer = -25000.0f;

    // The facts about a copy that Fixed rebuilds a state from.
    struct FixedSource {
        engine::Handle<BackgroundActiveLayer> activeLayer;
        engine::Handle<engine::Object> templateObject;
        engine::Handle<engine::Transform> instanceTransform;
    };

    bool everSet = false;
    engine::Handle<engine::Object> templateObject;
    bool isWrapped = false;
    int creationDepth = 0;
    int localIndex = 0;
    int recursionDepth = 0;
    engine::Handle<BackgroundActiveLayer> activeLayer;
    engine::Handle<BackgroundAssetInstance> parent;
    engine::Handle<BackgroundBehaviour> createdInBehaviour;
    engine::Handle<engine::Transform> parentTransform;
    OrientedScaledPoint localPoint;
    OrientedScaledPoint worldPoint;
    OrientedScaledPoint unwrappedPoint;
    float trackTime = 0.0f;

    BackgroundSpawnState() = default;
    // What every creator uses. The template is the reference's loaded asset (no load is
    // attempted); a missing creator is found above the parent transform.
    BackgroundSpawnState(BackgroundActiveLayer* layer, SceneObjectAssetReference* templateReference,
                         BackgroundBehaviour* creator, BackgroundAssetInstance* parentInstance,
                         engine::Transform* parentTransform, int localIndex, bool isWrapped,
                         const OrientedScaledPoint& localPoint, float trackTime);
    // The same with the template object given directly.
    BackgroundSpawnState(BackgroundActiveLayer* layer, engine::Object* templateObject, BackgroundBehaviour* creator,
                         BackgroundAssetInstance* parentInstance, engine::Transform* parentTransform, int localIndex,
                         bool isWrapped, const OrientedScaledPoint& localPoint, float trackTime);

    // A state for a copy rebuilt from its facts, keeping this state's placement when it was set.
    BackgroundSpawnState Fixed(const FixedSource& values) const;
    // Within the depth limits, not scaled to nothing, and under the cap of activated copies.
    bool CanCreate() const;
    // Every axis within 0.001 of zero.
    bool IsScaleAboutZero() const;
};

} // namespace vurn
