// MIDIWheelInput: MIDI wheels and turntables, scratch boost, grab rules and the short engaged tail.
#include "judging/input/MIDIWheelInput.h"

#include <cmath>

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "judging/input/WheelControllerInput.h"
#include "play/PlayState.h"

namespace vurn {

namespace {
constexpr float kScratchBoost = 6.0f;
constexpr float kEngagedTail = 0.25f;
constexpr float kTailLerpSpeed = 0.65f;
} // namespace

void MIDIWheelInput::Create() { lastEngagedAtTime = Time::time(); }

WheelInputState MIDIWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& /*wheel*/) {
    IWheelControllerInput& input = engine::ProcessInstance<IWheelControllerInput>::GetOrBase();
    const float m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
    const float midi = static_cast<float>(wheel_controllers::SensitivityMultiplierMidi()) / 100.0f;
    const bool inScratch = wheel_controllers::InScratchSection(playState, playState.currentTrackTime, false);
    WheelInputState state;
    wheel_controllers::ControllersOf(playState, m_controllers);
    for (IPlayerGameController* controller : m_controllers) {
        const GameControllerType type = input.GetControllerType(controller);
        if (type != GameControllerType::Midi && type != GameControllerType::DJHero) continue;
        const bool turntable = type == GameControllerType::DJHero;
        const bool grab = input.GetKey(controller, InputMapping::VurnCommands::MidiGrabWheel);
        float v = input.GetKeyValue(controller, InputMapping::VurnCommands::MidiWheelDelta);
        if (turntable) v *= m;
        v *= midi;
        if (inScratch) v *= kScratchBoost;
        if (std::abs(v) > 0.001f) {
            state.cursorAngleDelta += v;
            if (turntable || grab || !preventMovementUntilRegrabbed) state.cursorIsEngaged = true;
        }
        if (input.GetKeyDown(controller, InputMapping::VurnCommands::MidiGrabWheel)) {
            state.tappedWheel = true;
            preventMovementUntilRegrabbed = false;
        }
        if (grab) {
            state.cursorIsHeld = state.holdingWheel = state.cursorIsEngaged = true;
            preventMovementUntilRegrabbed = false;
            lastEngagedAtTime = Time::time();
        } else if (state.cursorIsEngaged) {
            lastEngagedAtTime = Time::time();
        }
        state.tappedDrum |= input.GetKeyDown(controller, InputMapping::VurnCommands::TapDrumButton);
        state.holdingDrum |= input.GetKey(controller, InputMapping::VurnCommands::TapDrumButton);
    }
    if (Time::time() - lastEngagedAtTime < kEngagedTail) {
        state.cursorIsEngaged = true;
        state.desiredVisualLerpSpeed = kTailLerpSpeed;
    }
    return state;
}

} // namespace vurn
