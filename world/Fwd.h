#pragma once
// Declarations of the world library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// world/Layers.h
class Layers;

// world/background/BackgroundActiveLayer.h
class BackgroundActiveLayer;
class BackgroundActiveLayerHelper;
// world/background/BackgroundAssetInstance.h
class BackgroundAssetInstance;
// world/background/BackgroundChunk.h
class BackgroundChunk;
// world/background/BackgroundManager.h
class BackgroundManager;
// world/background/BackgroundSeams.h
class IBackgroundWorldContext;
class IBackgroundLayerPasses;
// world/background/MaterialPropertyBlockSettings.h
struct MaterialPropertyBlockSettings;

// world/camera/BackgroundEffectSeam.h
class IBackgroundEffect;
struct PortalEffectState;
// world/camera/MainCamera.h
class MainCamera;
// world/lighting/BackgroundLayerLighting.h
class BackgroundLayerLighting;
// world/lighting/LightingState.h
class LightingState;
struct LightingSettingsToApply;
// world/lighting/WorldMenuLightingSeam.h
class IWorldMenuLighting;

} // namespace vurn
