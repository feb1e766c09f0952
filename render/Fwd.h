#pragma once
// Declarations of the render library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// render/colors/AnimatedGameplayColorOnGraphic.h
class AnimatedGameplayColorOnGraphic;

// render/colors/BeatPadColorAnimator.h
class BeatPadColorAnimator;

// render/colors/ColorModification.h
struct ColorModification;

// render/colors/ColorPaletteUpdater.h
class ColorPaletteUpdater;

// render/colors/GameplayColorAppliers.h
class ApplyGameplayColorToParticleSystem;
class ApplyGameplayColorToSpriteRenderer;
class ApplyGameplayTextureToGraphic;
class ApplyGameplayTextureToRenderer;
class GameplayColorApplier;
class GameplayColorSlotApplier;
class GameplayTextureApplier;

// render/colors/GameplayColorBlend.h
class GameplayColorBlend;

// render/colors/GameplayColorBlender.h
class GameplayColorBlender;

// render/colors/GameplayColorGroup.h
class GameplayColorGroup;

// render/colors/GameplayColorPalette.h
class GameplayColorPalette;
struct NeutralSet;

// render/colors/GameplayColorResources.h
class GameplayColorResources;

// render/colors/GameplayColorTypes.h
enum class GameplayColorPaletteType : std::int32_t;
enum class GameplayColorTextureType : std::int32_t;
enum class GameplayColorType : std::int32_t;

// render/colors/GradientEffectColors.h
struct GradientEffectColors;

// render/colors/MenuColors.h
class MenuColors;

// render/colors/ParticleColorReplacements.h
struct ParticleColorReplacements;

// render/colors/WheelWedgeColorApplier.h
class WheelWedgeColorApplier;

// render/effects/AnimateWheelChange.h
class AnimateWheelChange;

// render/effects/AtmosphereController.h
class AtmosphereController;

// render/effects/BulletEffectTest.h
class BulletEffectTest;

// render/effects/ScrollMaterialUV.h
class ScrollMaterialUV;

// render/effects/ShaderAsMaterial.h
struct ShaderAsMaterial;

// render/effects/TrackEffect.h
class TrackEffect;

// render/effects/TrackParticles.h
class TrackParticles;

// render/effects/WheelPanelCamera.h
class WheelPanelCamera;

// render/particles/ActiveParticle.h
struct ActiveParticle;

// render/particles/ParticleAssetReference.h
class ParticleAssetReference;

// render/particles/ParticleCache.h
class ParticleCache;

// render/particles/ParticleReferences.h
class ParticleReferences;

// render/particles/ParticlesPool.h
class ParticlesPool;

// render/particles/WheelParticleColorsFromBlends.h
class WheelParticleColorsFromBlends;

// render/particles/RemoveParticleSystemInPlayMode.h
class RemoveParticleSystemInPlayMode;

// render/particles/TriggerParticles.h
class TriggerParticles;

// render/track/BonusRegion.h
class BonusRegion;

// render/track/CameraShakeStyle.h
class CameraShakeStyles;
struct CameraShakeStyle;

// render/track/TrackAnimation.h
class TrackAnimation;

// render/track/TrackAnimationTimeScale.h
enum class TrackAnimationTimeScale : std::int32_t;

// render/track/TrackAnimator.h
class TrackAnimator;

// render/track/TrackCameraRig.h
class ITrackCameraRig;

// render/track/TrackCanvasBeatRegion.h
class TrackCanvasBeatRegion;

// render/track/TrackCanvasesAndCamera.h
class TrackCanvasesAndCamera;

// render/track/TrackCanvasRegion.h
class TrackCanvasRegion;

// render/track/TrackCanvasScratchRegion.h
class TrackCanvasScratchRegion;

// render/track/TrackCanvasSpinRegion.h
class TrackCanvasSpinRegion;

// render/track/TrackRenderer.h
class TrackRenderer;

// render/track/TrackRenderState.h
class TrackRenderSetupAndState;
struct TrackRenderFrameSettings;
struct TrackRenderSetup;

// render/track/TrackScreenCanvas.h
class TrackScreenCanvas;

// render/preview/PreviewCameraSeams.h
class IPreviewCameraRig;

// render/preview/TrackPreviewCamera.h
class TrackPlayer;
class TrackPreviewCamera;
class TrackPreviewRawImage;

// render/utils/TrackTrackerAndUtils.h
class TrackTrackerAndUtils;
class WrapTerrainAroundSphere;

// render/utils/TriangleGrid.h
class TriangleGrid;

// render/notes/NoteRenderer.h
class NoteRenderer;

// render/notes/NoteRenderingProperties.h
class MeshVertexColors;
struct NoteRenderingProperties;
struct NoteTypeRenderingProperties;

// render/notes/NoteRenderingSettings.h
class NoteRenderingSettings;

// render/notes/NoteRenderingValues.h
struct NoteRenderingValues;

// render/notes/QZNoteRenderingProperties.h
namespace QZ {
struct NoteRenderingProperties;
struct NoteTypeRenderingProperties;
} // namespace QZ

// render/strips/BonedMeshStrip.h
class BonedMeshStrip;

// render/strips/Spline.h
class Spline;

} // namespace vurn

namespace vurn {

// render/gradients/GradientEvaluator.h
class GradientEvaluator;

// render/gradients/GradientMeshEffect.h
class GradientMeshEffect;

// render/gradients/GradientSourceRemapping.h
class GradientSource;
class GradientSourceRemapping;
class GradientSourceRemappingExtensions;

} // namespace vurn

namespace vurn {

// render/feedback/FeedbackPool.h
class FeedbackPool;

// render/feedback/TrackGameplayFeedbackObjects.h
class TrackGameplayFeedbackObjects;

// render/visuals/TrackGameplayVisuals.h
class TrackGameplayVisuals;
class NoteVisualState;
class SpinVisualState;
class ScratchVisualState;
class FreestyleVisualState;
class CheckpointVisualState;

// render/hud/Hud.h
class Hud;

// render/hud/HudComponents.h
class AccuracyEffect;
class FixScoreTextPosition;
class HudDomeRenderers;
class PauseButton;
class ScoreOverTimeEffect;
class ScoreScreenMultiplier;

// render/hud/ComboTextController.h
class ComboTextController;

// render/hud/HudSeams.h
class IHudServices;

// render/hud/InGameTrackDetails.h
class InGameTrackDetails;

// render/hud/PauseMenuInfo.h
class PauseMenuInfo;
class TrackInfoSetter;

} // namespace vurn
