#pragma once
// A layer's record of one global object or one repetition of a background object.

#include <limits>

#include "chart/WorldReferences.h"
#include "engine/math/Vector3.h"
#include "world/background/BackgroundAssetInstance.h"

namespace vurn {

struct BackgroundObjectInstance {
    // A copy of the background's record (only the template set for a global object).
    Background::BackgroundObject backgroundObjectInfo;
    // The unwrapped-distance window in which the object is present (everything for global objects).
    float minSpawnDistance = std::numeric_limits<float>::lowest();
    float maxSpawnDistance = std::numeric_limits<float>::max();
    float spawnAtUnwrappedDistance = 0.0f;
    float time = -1.0f;  // -1 for global objects
    engine::Vector3 offset;
    bool hasSpawned = false;
    BackgroundAssetInstance::Reference instance;
};

} // namespace vurn
