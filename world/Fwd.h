#pragma once
// Declarations of the world library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// world/Layers.h
class Layers;
// world/WorldServices.h
class WorldServices;

// world/background/BackgroundActiveLayer.h
class BackgroundActiveLayer;
class BackgroundActiveLayerHelper;
// world/background/ActiveReplacements.h
class IActiveReplacements;
class ActiveReplacements;
// world/background/BackgroundAssetInstance.h
class BackgroundAssetInstance;
class BackgroundAssetInstanceHelper;
// world/background/BackgroundBehaviour.h
class BackgroundBehaviour;
// world/background/BackgroundObjectInstance.h
struct BackgroundObjectInstance;
// world/background/BackgroundParticleSystem.h
class BackgroundParticleSystem;
// world/background/BackgroundSpawnState.h
struct BackgroundSpawnState;
// world/background/BackgroundTemplateHandle.h
enum class BackgroundActivationState;
class TemplateHandle;
struct TemplateHandleRef;
// world/background/BackgroundChunk.h
class BackgroundChunk;
// world/background/BackgroundManager.h
class BackgroundManager;
// world/background/BackgroundSky.h
class BackgroundSky;
// world/background/BackgroundSeams.h
class IBackgroundWorldContext;
// world/background/BuildSettingsBackgrounds.h
class BuildSettingsBackgrounds;

// world/WorldEffectsServices.h
struct BackgroundLayerTrackView;
class IWorldEffectsServices;

// world/meshes/
class MakeMeshWireframe;
class MaterialDatabase;
class MaterialPropertyBlockSettings;
class FullscreenEffect;
class ProceduralMeshRenderer;
class RenderingUtils;

// world/placement/
class FieldOfViewSetter;
class PlaceInFrontOfHeightmapCamera;
class PlaceOnWorldOffsetFromTransform;
class PositionRelativeToCameraPlaneOnLine;
class RotateObject;
class TemplateLightmap;
class ClipBetweenPlanesNode;

// world/effects/
class EmitParticlesWithNoteType;
class EmitParticlesWithTrackTime;
class EqualizerVisualizer;
class EqualizerVisualizerUIHelper;
class KaleidoscopeMesh;
class MoveWithTrackSpectrum;

// world/ground/FacetedGroundMesh.h
class FacetedGroundMesh;

// world/sphere/
class MeshWrappedAroundSphere;
class MeshWrappedAroundSphereCache;
class WrapChildrenAroundSphere;
class WrapOtherTransformAroundSphere;
class RotateBasedOnSpherePosition;

// world/portal/
class BackgroundEffect;
struct ShaderPropertyId;
template <class T>
struct MaterialPropertyVariable;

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

namespace vurn {

// world/background/BackgroundActiveChunk.h
struct BackgroundActiveChunk;
// world/background/BackgroundReplacedBackgroundObjects.h
class BackgroundReplacedBackgroundObjects;
class BackgroundReplacedBackgroundObjectHelper;
// world/background/BackgroundAssetReplacementContext.h
class BackgroundAssetReplacementContext;
// world/background/BackgroundTemplateLoader.h
class BackgroundTemplateLoader;
class BackgroundTemplateLoadInChildren;
// world/background/RepeatedBackgroundTemplateLoader.h
class RepeatedBackgroundTemplateLoader;

} // namespace vurn
