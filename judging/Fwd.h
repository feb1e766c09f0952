#pragma once
// Declarations of the judging library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

#include <cstdint>

namespace vurn {

// judging/TrackEvent.h
struct TrackEvent;
enum class TrackEventType : std::int32_t;

// judging/TrackGameplayAdapter.h
class TrackGameplayAdapter;

// judging/TrackGameplayEffects.h
class ITrackGameplayEffects;
struct TrackGameplayEffects;

// judging/TrackGameplayLogic.h
enum class GameplayHapticType : std::int32_t;
class TrackGameplayLogic;

// judging/TrackGameplaySections.h
struct TrackGameplaySections;

// judging/Wheel.h
class Wheel;

// judging/WheelFrame.h
struct WheelFrame;

// judging/WheelInputFrameState.h
struct WheelInputFrameState;

// judging/WheelParticleColors.h
class IWheelParticleColors;
// judging/WheelWedgeColoring.h
class IWheelWedgeColoring;

// judging/WheelShieldVisual.h
class WheelShieldVisual;

// judging/WheelStatisticGatherer.h
class WheelStatisticGatherer;

// judging/WheelUpdateHooks.h
class WheelInputDisableScope;
struct WheelUpdateHooks;

// judging/WheelVisuals.h
class WheelVisuals;

// judging/input/AIWheelInputMethod.h
class AIWheelInputMethod;

// judging/input/ControllerRotationWheelInputMethod.h
class ControllerRotationWheelInputMethod;

// judging/input/ControllerSingleAxisWheelInput.h
class ControllerSingleAxisWheelInput;

// judging/input/MIDIWheelInput.h
class MIDIWheelInput;

// judging/input/MotionInput.h
class MotionInput;

// judging/input/MouseWheelInput.h
class MouseWheelInput;

// judging/input/RecordedInputPlaybackWheelInput.h
class RecordedInputPlaybackWheelInput;

// judging/input/TouchWheelInput.h
class TouchWheelInput;

// judging/input/WheelInputMethod.h
class WheelInputMethod;

// judging/input/WheelInputState.h
struct WheelInputState;
enum class WheelInputType : std::int32_t;

// judging/input/WheelControllerInput.h
class IWheelControllerInput;

} // namespace vurn
