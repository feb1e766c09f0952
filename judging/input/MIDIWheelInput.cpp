// MIDIWheelInput: MIDI wheels and turntables, scratch boost, grab rules and the short engaged tail.
#include "judging/input/MIDIWheelInput.h"

#include <cmath>

#include "core/time/Time.h"
#include "judging/input/WheelControllerInput.h"
#include "play/PlayState.h"

namespace vurn {

namespace {
// Adds up the turns of the player's MIDI wheels and turntables and decides whether they engage the
// cursor. Turning and grabbing both refresh lastEngagedAtTime, which keeps the cursor engaged for
// a short tail afterwards. A spin start sets preventMovementUntilRegrabbed, and from then on a
// plain MIDI wheel's turn alone no longer engages until a grab clears it.
constexpr float kScratchBoost = 6.0f;
constexpr float kEngagedTail = 0.25f;
constexpr float kTailLerpSpeed = 0.65f;
} // namespace

// Counts creation as an engagement, so the tail also runs for the first 0.25 s.
void MIDIWheelInput::Create() { lastEngagedAtTime = Time::time(); }

WheelInputState MIDIWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& /*wheel*/) {
    WheelInputState state;
    wheel_controllers::ControllersOf(playState, m_controllers);
    // The settings and the section are looked up only once a MIDI device is there.
    bool looked = false;
    float m = 1.0f;
    float midi = 1.0f;
    bool inScratch = false;
    for (IGameController* controller : m_controllers) {
        const GameControllerType type = controller->GetControllerType();
        if (type != GameControllerType::Midi && type != GameControllerType::DJHero) continue;
        if (!looked) {
            looked = true;
            m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
            midi = static_cast<float>(wheel_controllers::SensitivityMultiplierMidi()) / 100.0f;
            inScratch = wheel_controllers::InScratchSection(playState, playState.currentTrackTime, false);
        }
        const bool turntable = type == GameControllerType::DJHero;
        const bool grab = controller->GetKey(InputMapping::VurnCommands::MidiGrabWheel);
        float v = controller->GetKeyValue(InputMapping::VurnCommands::MidiWheelDelta);
        // A turntable gets both settings, a MIDI wheel only its own: at 150 and 200 a turntable's
        // value is tripled and a MIDI wheel's doubled.
        if (turntable) v *= m;
        v *= midi;
        if (inScratch) v *= kScratchBoost;
        if (std::abs(v) > 0.001f) {
            // The turn is reported even when it may not engage the cursor.
            state.cursorAngleDelta += v;
            if (turntable || grab || !preventMovementUntilRegrabbed) state.cursorIsEngaged = true;
        }
        if (controller->GetKeyDown(InputMapping::VurnCommands::MidiGrabWheel)) {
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
        state.tappedDrum |= controller->GetKeyDown(InputMapping::VurnCommands::TapDrumButton);
        state.holdingDrum |= controller->GetKey(InputMapping::VurnCommands::TapDrumButton);
    }
    // The tail does not refresh the time, so it runs out 0.25 s after the last real engagement.
    // Frames that engage pass this test too and get the same lerp speed.
    if (Time::time() - lastEngagedAtTime < kEngagedTail) {
        state.cursorIsEngaged = true;
        state.desiredVisualLerpSpeed = kTailLerpSpeed;
    }
    return state;
}

} // namespace vurn
