#pragma once
// Declarations of the core library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// core/collections/FloatRange.h
struct FloatRange;
struct FloatRangeHelpers;

// core/counters/ChangeCounters.h
class BasicChangeCounter;
struct ChangeCountChecker;
struct ChangeCounterExtensions;
class ChangeCounterFromDelegate;
class ChangeCountersCombined;
class IChangeCounter;
class ImplicitChangeCountChecker;

// core/debug/DebugOptions.h
struct DebugOptions;

// core/files/FileUtils.h
class FileUtils;
class JsonHelper;

// core/graphics/CameraUtils.h
class CameraUtils;

// core/graphics/MaterialUtils.h
class MaterialUtils;

// core/graphics/MeshUtils.h
class MeshUtils;

// core/graphics/TextureUtils.h
class TextureUtils;

// core/math/BPMUtils.h
class BPMUtils;

// core/math/BitUtils.h
class BitUtils;

// core/math/ColorUtils.h
class ColorUtils;

// core/math/MathUtils.h
class MathUtils;

// core/math/RandomUtils.h
class RandomUtils;

// core/math/ScoreUtils.h
class ScoreUtils;

// core/math/SphereSizeSettings.h
struct SphereSizeSettings;

// core/math/SphereWrappingUtils.h
class SphereWrappingUtils;

// core/platform/AudioUtils.h
class AudioUtils;

// core/platform/PlatformUtils.h
class PlatformUtils;

// core/platform/TouchUtils.h
class TouchUtils;

// core/platform/UIUtils.h
class UIUtils;

// core/reflection/InspectorAttributes.h
class DataSourceKeysAttribute;
class StringInList;

// core/reflection/InternalAccess.h
struct ClipboardValuesUtility;
class EngineAccessType;
class InternalAccess;
struct ReflectionValueHelper;

// core/reflection/ReflectionRegistry.h
struct CodeLibraries;
struct ReflectedMember;
class ReflectedType;
class ReflectionRegistry;

// core/scene/AxisFlag.h
enum class AxisFlag : int;

// core/scene/ComponentUtils.h
class ComponentUtils;

// core/scene/SceneObjectUtils.h
class SceneObjectUtils;

// core/scene/TransformUtils.h
struct AllChildrenTransformsRecursiveEnumerator;
struct EachChildTransformEnumerator;
class TransformUtils;

// core/text/BadWords.h
class BadWords;

// core/text/StringUtils.h
class StringUtils;

// core/text/TextResources.h
class TextResources;

// core/threading/ProfilerBlock.h
class ProfilerBlock;

// core/threading/ThreadedAction.h
class ThreadedAction;

// core/time/FakeTime.h
class FakeTime;

// core/time/ITime.h
class EngineTimeImplementation;
class ITime;
class ScaledTime;

// core/time/Time.h
class Time;

// core/values/ConstructorUtils.h
struct ConstructorUtils;

// core/values/EnumUtils.h
struct EnumUtils;

// core/values/Utils.h
struct ObjectUtils;
struct OneWayBool;
struct Utils;

// core/animation/AnimatorUtils.h
struct AnimatorUtils;

// core/platform/Debug.h
class Debug;

// core/text/RichTextUtils.h
struct RichTextUtils;

// core/animation/AnimatorTimeParameterBehaviour.h
class AnimatorTimeParameterBehaviour;

// core/scene/CycleContentAlongAxis.h
class CycleContentAlongAxis;

// core/scene/LockRotation.h
class LockRotation;

// core/scene/ScaleBetweenAspectRatios.h
class ScaleBetweenAspectRatios;

// core/settings/EditorSettings.h
class EditorSettings;
class IEditorSettings;

// core/singletons/SingletonScript.h, core/singletons/Singletone.h
template <class T>
class SingletonScript;
template <class T>
class Singletone;

} // namespace vurn
