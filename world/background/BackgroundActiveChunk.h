#pragma once
// A layer's record of one chunk index it wants or holds.

#include "engine/Object.h"
#include "world/background/BackgroundAssetInstance.h"

namespace vurn {

class BackgroundChunk;

struct BackgroundActiveChunk {
    // The chunk spans [chunkIndex, chunkIndex + 1) chunk lengths of unwrapped distance.
    int chunkIndex = 0;
    engine::Handle<BackgroundChunk> backgroundChunk;
    BackgroundAssetInstance::Reference chunkInstance;
};

} // namespace vurn
