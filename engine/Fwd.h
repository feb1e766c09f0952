/*
 * Lets a header name the engine's types without including the headers that define them, which
 * keeps include chains short and breaks cycles between headers. A class or struct declared here is
 * incomplete: it can be pointed to, referred to and used in function declarations, but creating
 * one, reading a member or deriving from it needs the defining header. The enumerations are
 * different, because their size is already known. Each declaration has to agree with its
 * definition in namespace, kind, template parameters and underlying type, so a change to one of
 * those in a header must be repeated here.
 */
#pragma once
// Declarations of the platform layer's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace engine {

// engine/Log.h
class Log;
// A source file that reads fields of such a struct has to include the header named above the
// group; this declaration gives it no members.
struct LogMessage;

// engine/Object.h
class Object;
struct ObjectAnchor;
// The single type parameter must match the definition. A function may be declared with a Handle
// parameter after this line, but a class with a Handle member needs engine/Object.h, because the
// member's size is not known here.
template <class T>
class Handle;

// engine/animation/Animation.h
class Animation;
// An enumeration with a stated underlying type is complete enough to be stored, copied and passed
// by value. Its enumerators are still unknown, so naming one needs the header.
enum class AnimationBlendMode : std::int32_t;
class AnimationState;
enum class PlayMode : std::int32_t;

// engine/animation/AnimationBindings.h
class AnimationBindings;

// engine/animation/AnimationClip.h
struct AnimationClipCurve;
struct AnimationEvent;
class AnimationClip;

// engine/animation/AnimationEventReceiver.h
class AnimationEventReceiver;

// engine/animation/AnimationSystem.h
class Animated;
class AnimationSystem;

// engine/animation/Animator.h
class Animator;
enum class AnimatorUpdateMode : std::int32_t;

// engine/animation/AnimatorController.h
enum class AnimatorControllerParameterType : std::int32_t;
// The definitions of these enumerations must state the same underlying type. If one is changed to
// std::uint8_t in its header alone, any source that sees both declarations stops compiling.
enum class AnimatorConditionMode : std::int32_t;
enum class AnimatorLayerBlendingMode : std::int32_t;
enum class TransitionInterruptionSource : std::int32_t;
struct AnimatorControllerParameter;
struct AnimatorCondition;
struct AnimatorStateTransition;
struct AnimatorStateBehaviourEntry;
struct AnimatorState;
struct AnimatorControllerLayer;
struct AnimatorControllerClip;
class AnimatorController;

// engine/animation/AnimatorLayerMachine.h
struct AnimatorActiveState;
struct AnimatorStateTiming;
class AnimatorLayerMachine;

// engine/animation/AnimatorParameters.h
class AnimatorParameters;

// engine/animation/AnimatorPose.h
class AnimatorPose;

// engine/animation/AnimatorStateInfo.h
struct AnimatorStateInfo;

// engine/animation/StateMachineBehaviour.h
class StateMachineBehaviour;

// engine/application/Application.h
class Application;

// engine/application/Screen.h
struct Resolution;
// Static members are out of reach too: a call such as Screen::something() needs the full class
// even though no object is involved.
class Screen;
struct SleepTimeout;

// engine/audio/AudioBackend.h
class AudioBackend;

// engine/audio/AudioClip.h
class AudioClip;

// engine/audio/AudioMixer.h
class AudioMixer;
class AudioMixerGroup;

// engine/audio/AudioSettings.h
class AudioSettings;

// engine/audio/AudioSource.h
class AudioHighPassFilter;
class AudioLowPassFilter;
class AudioSource;

// engine/audio/AudioTypes.h
struct AudioConfiguration;

// engine/audio/NullAudioBackend.h
class NullAudioBackend;

// engine/audio/SdlAudioBackend.h
class SdlAudioBackend;

// engine/audio/VorbisDecoder.h
class VorbisDecoder;
struct VorbisInfo;

// engine/bundles/AssetBundle.h
class AssetBundle;
class AssetBundleCreateRequest;
class AssetBundleRequest;

// engine/bundles/AssetBundleManifest.h
class AssetBundleManifest;

// engine/bundles/AssetBundleWebRequest.h
class AssetBundleWebRequest;
struct BundleDownloadSettings;

// engine/bundles/BundleBuilder.h
struct PackedBundle;

// engine/bundles/BundleOperation.h
class BundleOperation;

// engine/bundles/Caching.h
class Caching;

// engine/bundles/Hash128.h
struct Hash128;
class Hash128Builder;

// engine/content/Asset.h
class Asset;

// engine/content/Fields.h
class FieldInfo;
class FieldListBase;
// No base class can be given in a forward declaration. Until the header is included, the compiler
// cannot convert a pointer to one of these attributes into a pointer to a base.
class PropertyAttribute;
class RangeAttribute;
class TooltipAttribute;

// engine/content/JsonView.h
class JsonView;

// engine/content/ObjectTemplate.h
class ObjectTemplate;
class TemplateTree;

// engine/content/Resources.h
class Resources;

// engine/content/RuntimeAssets.h
class RuntimeAssets;

// engine/content/Sprite.h
class Sprite;

// engine/content/TypeRegistry.h
class TypeAllowList;
class TypeInfo;
class TypeRegistry;

// engine/crypto/Crypto.h
namespace crypto {
// The nested namespace is part of the type's name. Declared directly in engine, this would be a
// second, unrelated type that is never defined, and the mistake would show up only where it is
// used.
class Aes128Block;
class RsaKey;
} // namespace crypto

// engine/display/Display.h
class Display;

// engine/display/DisplayBackend.h
class DisplayBackend;
struct DisplayFacts;
struct WindowSettings;

// engine/display/DisplayEvent.h
struct DisplayEvent;

// engine/display/HeadlessDisplayBackend.h
class HeadlessDisplayBackend;

// engine/display/SdlDisplayBackend.h
class SdlDisplayBackend;

// engine/haptics/Haptics.h
enum class HapticPattern : std::int32_t;
// The keyword follows the definition. The language accepts class and struct interchangeably here,
// but some compilers warn about a mismatch, and Microsoft's puts the keyword into the symbol name,
// which can end in link errors.
struct Haptics;
class IHapticsBackend;

// engine/input/Input.h
class Input;

// engine/input/MidiInput.h
class IMidiInput;
struct MidiEvent;
class MidiInput;
struct MidiPort;

// engine/input/InputState.h
struct ControllerState;
class InputState;

// engine/input/Touch.h
struct Touch;
struct TouchRecord;

// engine/math/AnimationCurve.h
class AnimationCurve;
struct Keyframe;
// With no underlying type stated, a scoped enumeration uses int. That makes this a full
// declaration as well, and adding a different type to the definition would conflict with it.
enum class WrapMode;

// engine/math/Bounds.h
struct Bounds;

// engine/math/Color.h
struct Color;
// Small value types can appear by value in a function's declaration, both as parameters and as
// results. The function's body and its callers need the complete type.
struct Color32;

// engine/math/Gradient.h
class Gradient;
struct GradientAlphaKey;
struct GradientColorKey;
enum class GradientMode;

// engine/math/Mathf.h
struct Mathf;

// engine/math/Matrix4x4.h
struct Matrix4x4;

// engine/math/Plane.h
struct Plane;

// engine/math/Quaternion.h
struct Quaternion;

// engine/math/Random.h
class Random;

// engine/math/Ray.h
struct Ray;

// engine/math/Rect.h
struct Rect;

// engine/math/RectInt.h
struct RectInt;

// engine/math/Vector2.h
struct Vector2;

// engine/math/Vector2Int.h
struct Vector2Int;

// engine/math/Vector3.h
struct Vector3;

// engine/math/Vector4.h
struct Vector4;

// engine/net/HttpsClient.h
class HttpsClient;

// engine/platform/BackgroundWriter.h
class BackgroundWriter;

// engine/platform/CommandLine.h
class CommandLine;

// engine/platform/FileSystem.h
class FileSystem;

// engine/platform/FolderWatcher.h
class FolderWatcher;

// engine/platform/Regex.h
class Regex;
// Types at namespace level can be declared like this, while a type nested in a class cannot be
// declared before its class is complete. A header that needs a nested type has to include the
// defining header.
class RegexMatch;

// engine/platform/Stopwatch.h
class Stopwatch;

// engine/platform/Thread.h
class Thread;

// engine/prefs/PlayerPrefs.h
class PlayerPrefs;
class PreferenceStore;

// engine/render/Camera.h
class Camera;
enum class CameraClearFlags;
enum class CameraEvent : std::int32_t;
enum class CameraRenderType;

// engine/render/CommandBuffer.h
struct ClearCommand;
class CommandBuffer;
// A std::vector of an incomplete type may be declared as a member since C++17, but the type must
// be complete before any of the vector's members is used, including its destructor.
struct DrawCommand;
struct GlobalValueCommand;
struct ProceduralDrawCommand;
struct SetRenderTargetCommand;
struct ViewProjectionCommand;
struct ViewportCommand;

// engine/render/ComputeBuffer.h
class ComputeBuffer;
enum class ComputeBufferType : std::int32_t;

// engine/render/Cubemap.h
class Cubemap;
enum class CubemapFace : std::int32_t;

// engine/render/FrameRenderer.h
class FrameRenderer;

// engine/render/GeometryUtility.h
class GeometryUtility;

// engine/render/Graphics.h
class Graphics;
struct QueuedDraw;
class SystemInfo;

// engine/render/ImageDecoder.h
struct DecodedImage;
// A std::unique_ptr member to a type declared here needs its owner's destructor in a source file
// that includes the full header. A destructor generated inline in the header would try to delete
// an incomplete type and fail to compile.
class ImageDecoder;
struct ImageInfo;

// engine/render/Light.h
class Light;
enum class LightType;

// engine/render/Material.h
class Material;

// engine/render/Mesh.h
struct BoneWeight;
struct CombineInstance;
class Mesh;

// engine/render/MeshLayout.h
enum class IndexFormat : std::int32_t;
enum class MeshTopology : std::int32_t;
// Unsigned, unlike the enumerations around it, and the definition has to say so too. Neither the
// flag values nor any operators for combining them come with this line.
enum class MeshUpdateFlags : std::uint32_t;
struct SubMeshDescriptor;
enum class VertexAttribute : std::int32_t;
struct VertexAttributeDescriptor;
enum class VertexAttributeFormat : std::int32_t;
struct VertexAttributeLayout;

// engine/render/ParticleSystem.h
struct Particle;
class ParticleSystem;

// engine/render/RecordingRenderBackend.h
struct RecordedBufferUpload;
struct RecordedDraw;
struct RecordedProceduralDraw;
class RecordingRenderBackend;

// engine/render/RenderBackend.h
class RenderBackend;

// engine/render/RenderPipeline.h
class CanvasDrawing;
struct CullingOptions;
struct CullingResults;
struct DrawingSettings;
struct FilteringSettings;
class RenderPipeline;
class ScriptableRenderContext;
class ScriptableRenderPass;
// A class that derives from this one must include the header, since a base class has to be
// complete.
class ScriptableRendererFeature;

// engine/render/RenderPipelineAsset.h
class RenderPipelineAsset;

// engine/render/RenderSettings.h
enum class FogMode;
class RenderSettings;

// engine/render/RenderTexture.h
class RenderTexture;
enum class RenderTextureFormat;

// engine/render/Renderer.h
class MeshRenderer;
class Renderer;

// engine/render/Shader.h
class Shader;
struct ShaderBuffer;
// The element type can be stored in a struct by value from here on, whereas the ShaderBuffer above
// it can only be pointed to or referred to.
enum class ShaderBufferElement : std::int32_t;
struct ShaderPass;

// engine/render/ShaderProperties.h
class MaterialPropertyBlock;
class ShaderProperties;

// engine/render/SkinnedMeshRenderer.h
class SkinnedMeshRenderer;

// engine/render/SpriteRenderer.h
enum class SpriteDrawMode : std::int32_t;
class SpriteRenderer;

// engine/render/Texture.h
class Texture;

// engine/render/Texture2D.h
class Texture2D;
enum class TextureFormat : std::int32_t;

// engine/render/TrailRenderer.h
class TrailRenderer;

// engine/render/gl/GlRenderBackend.h
struct GlBackendOptions;
class GlRenderBackend;
class OffscreenGlContext;

// engine/scene/Component.h
class Behaviour;
// The relation between Behaviour and Component is not visible here. Implicit conversions between
// their pointers fail to compile, but a C-style cast would compile as a plain reinterpretation
// without adjusting the address, so include the header before casting.
class Component;

// engine/scene/Engine.h
class Engine;
struct EngineConfig;
struct LoadHookRegistrar;
class LoadHooks;

// engine/scene/Event.h
class EventSubscription;
struct EventToken;

// engine/scene/GameObject.h
enum class HideFlags : unsigned;

// engine/scene/LayerMask.h
struct LayerName;
class LayerTable;
class LayerMask;

// engine/scene/RectTransform.h
class RectTransform;

// engine/scene/Routine.h
class Coroutine;
// A function can be declared to return this by value, which lets an interface mention it without
// the header. Whoever defines or calls that function needs the full type.
class Routine;
struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct WaitUntil;
struct WaitWhile;

// engine/scene/Scene.h
class Scene;
class SceneManager;

// engine/scene/Time.h
class Time;

// engine/scene/Transform.h
class Transform;

// engine/text/Font.h
class Font;
struct GlyphInfo;

// engine/text/FontFace.h
struct FontAtlasGlyph;
class FontFace;
struct FontFaceMetrics;

// engine/text/RichText.h
class RichText;
class RichTextFontAsset;
class RichTextSpriteAsset;
struct RichTextSpriteCharacter;

// engine/text/RichTextBase.h
class RichTextBase;

// engine/text/RichTextGenerator.h
class RichTextGenerator;
struct RichTextSettings;

// engine/text/RichTextInfo.h
struct RichTextCharacterInfo;
struct RichTextInfo;
struct RichTextLineInfo;
struct RichTextLinkInfo;
struct RichTextMaterialReference;
struct RichTextMeshInfo;

// engine/text/RichTextMesh.h
class RichTextMesh;

// engine/text/RichTextTags.h
struct RichTextRange;
struct RichTextTag;
// A switch over this enumeration needs the header for its case labels; passing the value along
// does not.
enum class RichTextUnit;

// engine/text/RightToLeftText.h
struct RightToLeftOptions;
class RightToLeftText;

// engine/text/SpriteAtlas.h
class SpriteAtlas;
class SpriteAtlasManager;

// engine/text/TextMesh.h
enum class TextAnchor;
class TextMesh;

// engine/text/TextOptions.h
enum class FontStyles : std::int32_t;
// These enumerations share a header and state the same underlying type, so one include supplies
// the enumerators of the whole group.
enum class HorizontalAlignmentOptions : std::int32_t;
enum class RichTextElementType : std::int32_t;
enum class TextAlignmentOptions : std::int32_t;
enum class TextOverflowModes : std::int32_t;
enum class VerticalAlignmentOptions : std::int32_t;

// engine/text/TextShaper.h
struct ShapedGlyph;
class TextShaper;

// engine/tween/Sequence.h
class Sequence;

// engine/tween/Tween.h
enum class Ease;
class Tween;
class Tweener;

// engine/ui/AxisSelectable.h
class AxisSelectable;

// engine/ui/BaseInput.h
class BaseInput;

// engine/ui/BaseInputModule.h
class BaseInputModule;

// engine/ui/Button.h
class Button;

// engine/ui/Canvas.h
class Canvas;
enum class RenderMode;

// engine/ui/CanvasBatcher.h
struct CanvasBatch;
class CanvasBatcher;

// engine/ui/CanvasGroup.h
class CanvasGroup;

// engine/ui/CanvasRenderer.h
class CanvasRenderer;

// engine/ui/CanvasScaler.h
class CanvasScaler;

// engine/ui/CanvasUpdateRegistry.h
enum class CanvasUpdate;
class CanvasUpdateRegistry;
// A pointer to an interface can be kept and handed on with this alone. Calling through it, or
// deleting it, needs the definition; deleting an incomplete type would skip a destructor that does
// real work.
class ICanvasElement;

// engine/ui/Clipping.h
class ClipperRegistry;
class IClippable;
class IClipper;

// engine/ui/ContentSizeFitter.h
class ContentSizeFitter;

// engine/ui/DrivenRectTransformTracker.h
class DrivenRectTransformTracker;
// The plain unsigned here must stay the same type in the definition. An alias such as
// std::uint32_t also matches wherever it names unsigned int.
enum class DrivenTransformProperties : unsigned;

// engine/ui/Dropdown.h
class Dropdown;

// engine/ui/EventData.h
class AxisEventData;
class BaseEventData;
enum class MoveDirection;
class PointerEventData;
struct RaycastResult;

// engine/ui/EventSystem.h
class BaseRaycaster;
class EventSystem;

// engine/ui/ExecuteEvents.h
class ExecuteEvents;

// engine/ui/Graphic.h
class Graphic;
class GraphicRegistry;

// engine/ui/GraphicRaycaster.h
class GraphicRaycaster;

// engine/ui/HorizontalLayoutGroup.h
class HorizontalLayoutGroup;

// engine/ui/HorizontalOrVerticalLayoutGroup.h
class HorizontalOrVerticalLayoutGroup;

// engine/ui/Image.h
class Image;

// engine/ui/InputField.h
class InputField;

// engine/ui/LayoutElement.h
class LayoutElement;

// engine/ui/LayoutGroup.h
class LayoutGroup;

// engine/ui/LayoutInterfaces.h
class ILayoutController;
class ILayoutElement;
class ILayoutGroup;
class ILayoutIgnorer;
class ILayoutSelfController;

// engine/ui/LayoutRebuilder.h
class LayoutRebuilder;

// engine/ui/LayoutUtility.h
class LayoutUtility;

// engine/ui/MaskableGraphic.h
class MaskableGraphic;

// engine/ui/MeshModifiers.h
class BaseMeshEffect;
class ICanvasRaycastFilter;
class IMaterialModifier;
class IMeshModifier;

// engine/ui/PointerInputModule.h
class PointerInputModule;

// engine/ui/RawImage.h
class RawImage;

// engine/ui/RectMask2D.h
class RectMask2D;

// engine/ui/RectOffset.h
struct RectOffset;

// engine/ui/RectTransformUtility.h
class RectTransformUtility;

// engine/ui/RichTextSubMeshUI.h
class RichTextSubMeshUI;

// engine/ui/RichTextUI.h
class RichTextUI;

// engine/ui/Scrollbar.h
class Scrollbar;

// engine/ui/ScrollRect.h
class ScrollRect;

// engine/ui/Selectable.h
struct ColorBlock;
struct Navigation;
class Selectable;
struct SpriteState;

// engine/ui/Slider.h
class Slider;

// engine/ui/StandaloneInputModule.h
class StandaloneInputModule;

// engine/ui/Text.h
enum class HorizontalWrapMode;
class Text;

// engine/ui/Toggle.h
class Toggle;

// engine/ui/ToggleGroup.h
class ToggleGroup;

// engine/ui/UIBehaviour.h
class UIBehaviour;

// engine/ui/VertexHelper.h
struct UIVertex;
class VertexHelper;

// engine/ui/VerticalLayoutGroup.h
class VerticalLayoutGroup;

// engine/content/ImageResources.h
struct TextureImportSettings;

// engine/render/Material.h
struct MaterialShader;
// The header engine/render/Material.h has a group further up as well, and so does
// engine/render/Mesh.h, so search by header name before adding a type. Declaring a class twice is
// allowed, but two copies have to be kept in step when the type is renamed or moved.
class MaterialProperties;

// engine/render/Mesh.h
enum class MeshDataPart;

} // namespace engine
