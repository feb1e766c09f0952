#pragma once
// Declarations of the interface library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// ui/animation/AnimateAnimatorTriggers.h
class AnimateAnimatorTriggers;

// ui/animation/AnimationClipEditorHelper.h
class AnimationClipEditorHelper;

// ui/animation/AnimationIgnoreTime.h
class AnimationIgnoreTime;

// ui/animation/DataOnlyComponents.h
class BeatButton;
class BitMaskAttribute;
class HiddenAttribute;
class SetDifficultyColor;

// ui/animation/ImageColorAnimator.h
class ImageColorAnimator;

// ui/animation/LagToTransform.h
class LagToTransform;

// ui/input/AndroidBackButton.h
class AndroidBackButton;

// ui/input/QZInput.h
class QZInput;

// ui/input/QZInputModule.h
class QZInputModule;

// ui/menus/ConfigurationOnlyMenus.h
class ArcadeNameEntryMenu;
class SharedMenuMusic;
class VurnArcadeCredit;

// ui/menus/MenuAdjuster.h
class MenuAdjuster;

// ui/menus/MenuInputSeams.h
class IMenuInputModule;

// ui/menus/MenuSounds.h
class MenuSounds;

// ui/menus/MenuTextSeams.h
class IMenuTextServices;

// ui/menus/ModalDialogSeam.h
class IModalMessageDialogState;

// ui/menus/NavigationType.h
enum class NavigationAxis : std::int32_t;
enum class NavigationType : std::int32_t;

// ui/menus/PlayAudioClip.h
class PlayAudioClip;

// ui/menus/SilentSelection.h
class ISilentSelection;

// ui/menus/SongCompletedMenu.h
class SongCompletedMenu;

// ui/menus/TourWorldSpaceMenu.h
class TourWorldSpaceMenu;

// ui/menus/VurnContextMenu.h
class VurnContextMenu;

// ui/menus/VurnMenu.h
class VurnMenu;

// ui/menus/VurnMenuGroup.h
class VurnMenuGroup;

// ui/menus/VurnMenuTab.h
class VurnMenuTab;

// ui/widgets/PointerForwarders.h
class IPassthroughPointerReceiver;
class MouseOverListener;
class PassthroughPointerDown;

// ui/widgets/QZButton.h
class QZButton;

// ui/widgets/QZDropdown.h
class QZDropdown;

// ui/widgets/QZInputField.h
class QZInputField;
struct QZInputFieldExtensions;

// ui/widgets/QZSelectable.h
class QZSelectable;

// ui/widgets/QZSlider.h
class QZSlider;

// ui/messages/ModalMessageDialog.h
class ModalMessageDialog;

// ui/messages/NotificationSystemGUI.h
class NotificationMessage;
class NotificationSystemGUI;

// ui/messages/OverlayMessage.h
class OverlayMessage;

// ui/messages/ToastMessageManager.h
class ToastMessage;
class ToastMessageManager;

// ui/layout/CustomUIShape.h
class CustomUIShape;

// ui/transitions/ScreenLetterbox.h
class LetterboxAdjuster;
class ScreenLetterbox;

// ui/transitions/ScreenTransitioner.h
class ScreenTransitioner;

// ui/transitions/TransitionSeams.h
class IAssetUnloading;
class IScreenTransitionServices;

} // namespace vurn

namespace vurn {

// ui/graphs/AnimatedGraph.h
class AnimatedGraph;

// ui/graphs/AnimatedBarGraph.h
class AnimatedBarGraph;

// ui/graphs/AnimatedPieGraph.h
class AnimatedPieGraph;

// ui/graphs/PieGroup.h
class PieGroup;

} // namespace vurn

namespace vurn {

// ui/graphs/CodeControlledMaskableGraphic.h
class CodeControlledMaskableGraphic;

} // namespace vurn

namespace vurn {

// ui/layout/HorizontalSlicedUI.h
class HorizontalSlicedUI;

// ui/layout/MeshScaleEffects.h
class AspectRatioMeshEffect;
class ScaleMeshEffect;

} // namespace vurn

namespace vurn {

// ui/layout/CanvasFitters.h
class SetCanvasBounds;
class SetCanvasScaling;
class SetUniformScaling;

// ui/layout/LayoutFitters.h
class AspectRatioLayoutElement;
class PreferredSizeFitter;

// ui/layout/ScaleSpriteToRectTransform.h
class ScaleSpriteToRectTransform;

} // namespace vurn

namespace vurn {

// ui/disc/CDObject.h
class CDObject;
class CDObjectExtenstions;
class TrackRenderObjectKey;

// ui/disc/FallbackAlbumArt.h
class GlobalReferencesFallbackAlbumArt;

// ui/disc/RenderToTextureSeam.h
class ISceneObjectsToRenderTexture;
class ISetupRenderObject;
class ITourDiscTemplate;
class IUniqueRenderObjectKey;
class ObjectRenderedToTextureHandle;
class RenderableFromRenderTexture;
class RenderedSceneObjectSettings;

// ui/disc/SetRawImageFromRenderTexture.h
class SetRawImageFromRenderTexture;

// ui/tutorials/AutoTutorialHand.h
class AutoTutorialHand;

// ui/tutorials/TutorialPopupMenu.h
class TutorialPopupMenu;

// ui/tutorials/TutorialSeams.h
class ITutorialMenuServices;

// ui/tutorials/UITutorialManager.h
class UITutorialManager;
enum class TutorialHintName : std::int32_t;

// ui/tutorials/TutorialTrackName.h
class ITutorialTrackName;

} // namespace vurn

namespace vurn {

// ui/layout/CopyRectTransform.h
class CopyRectTransform;

// ui/layout/FillOutToRectBounds.h
class FillOutToRectBounds;

// ui/layout/UIVertexPositionHelper.h
class UIVertexPositionHelper;

} // namespace vurn

namespace vurn {

// ui/scroll/CustomScrollRect.h
class CustomScrollRect;

} // namespace vurn

namespace vurn {

// ui/text/TextCharacter.h
class TextCharacter;

// ui/text/TextNumber.h
class TextNumber;

// ui/text/RichTextLink.h
class RichTextLink;

// ui/text/ExtensionMethods.h
class ExtensionMethods;

} // namespace vurn
