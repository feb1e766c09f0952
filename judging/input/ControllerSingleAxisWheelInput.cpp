// ControllerSingleAxisWheelInput: the axis pushes a damped cursor; flicks start spins; scratches push by reversal.
#include "judging/input/ControllerSingleAxisWheelInput.h"

#include <cmath>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "chart/PlayableTrackData.h"
#include "judging/Wheel.h"
#include "judging/input/WheelControllerInput.h"
#include "play/PlayState.h"
#include "play/PlayStateNoteFilter.h"
#include "play/Track.h"

namespace vurn {

namespace {
// Turns one axis value into the movement of a cursor that has speed and friction. Each frame the
// controllers' axes are summed, DetectFlick checks the raw sum for a spin, and AutoAim may
// strengthen or drop the push. A scratch section then replaces both strength and push with its
// own. The result is integrated into cursorVelocity, which lives on between frames, so the cursor
// coasts after the stick is let go.
constexpr float kRestValue = 0.15f;
constexpr float kFlickTime = 0.15f;
} // namespace

void ControllerSingleAxisWheelInput::DetectFlick(float v, float now, WheelInputState& state) {
    // Everything below 0.15 arms the right flick, even a stick held far left, so a fast swing from
    // one end to the other fires too.
    if (v < kRestValue) {
        canSpinToTheRight = true;
        lastAtAcceptableSpinRightRestPostAtTime = now;
    }
    if (v > -kRestValue) {
        canSpinToTheLeft = true;
        lastAtAcceptableSpinLeftRestPostAtTime = now;
    }
    if (std::abs(v) <= spinThreshold) return;
    // Last below 0.15 at 10.00 s, a value of 0.95 fires at 10.10 s but not at 10.20 s. Firing
    // disarms this side, so a held stick starts one spin and must come back below 0.15 before the
    // next.
    if (v > 0 && canSpinToTheRight && now - lastAtAcceptableSpinRightRestPostAtTime < kFlickTime) {
        state.spinStartedThisFrame = -1;
        state.shouldFailRightSpins = true;
        canSpinToTheRight = false;
    } else if (v < 0 && canSpinToTheLeft && now - lastAtAcceptableSpinLeftRestPostAtTime < kFlickTime) {
        state.spinStartedThisFrame = 1;
        state.shouldFailLeftSpins = true;
        canSpinToTheLeft = false;
    }
}

bool ControllerSingleAxisWheelInput::AutoAim(PlayState& playState, Wheel& wheel, float now, float friction, float push,
                                             float& b) const {
    const PlayableTrackData* chart = playState.trackData();
    // True leaves the push as it is. Friction outside 0 to 1 gives no aim, as do a missing chart
    // and, below, the lack of a next coloured note.
    if (!chart || !(friction > 0.0f && friction < 1.0f)) return true;
    const PlayableNoteData& notes = chart->NoteData();
    const PlayStateNoteFilter counts(&playState, notes);
    auto nextColored = [&](int from, int direction, bool stopAtSpin) {
        return notes.NextNoteWithColor(from, direction, -1, stopAtSpin, counts);
    };
    const int next = nextColored(chart->GetLastNoteIndexBeforeTime(now), 1, false);
    if (next < 0 || next >= chart->NoteCount()) return true;
    const int prev = nextColored(next, -1, true);
    const auto& states = playState.noteStates();
    const bool prevPending =
        prev >= 0 && prev < static_cast<int>(states.size()) && !states[static_cast<std::size_t>(prev)].IsDoneWith();
    // A note before the next one that is not done with yet is still to be played, so it is aimed
    // at first.
    const int target = prevPending ? prev : next;
    float targetTime = notes.GetNote(target).time;
    float desired = wheel.GetDesiredWheelAngleForNote(chart, &playState, target);
    // In a running hold the aim follows the middle of its columns just ahead.
    const int hold = wheel.LastHoldIndexAt(*chart, now);
    const auto& holds = notes.freestyleSections();
    if (hold >= 0 && hold < static_cast<int>(holds.size()) && now >= holds[static_cast<std::size_t>(hold)].Time() &&
        now < holds[static_cast<std::size_t>(hold)].EndTime()) {
        const FreestyleSection& section = holds[static_cast<std::size_t>(hold)];
        targetTime = now + 0.05f;
        // Half a colour is added to reach the middle of a colour's band: colour 0 subtracts 0.5
        // colour angles, colour 1 subtracts 1.5.
        desired = section.GetMinMaxColumnForTime(targetTime, false).center * wheel.columnOffsetAngle() -
                  (static_cast<float>(section.color) + 0.5f) * wheel.colorAngle();
    }
    // Wheel angles two colours apart count as the same aim, so turns are measured wrapped over
    // this cycle.
    const float cycle = 2.0f * wheel.colorAngle();
    // Fast enough to make the turn from the note before at twice the average speed it needs.
    const int before = target == next ? prev : nextColored(target, -1, true);
    if (before >= 0) {
        const float gap = targetTime - notes.GetNote(before).time;
        // Notes at the same time leave no gap to divide by, so b stays unchanged.
        if (gap > 0.0f) {
            const float beforeDesired = wheel.GetDesiredWheelAngleForNote(chart, &playState, before);
            const float needed = std::fabs(MathUtils::DeltaRepeat(beforeDesired, desired, cycle)) / gap;
            const float terminal = MathUtils::GetTerminalVelocity(friction, std::fabs(b));
            // b is only ever raised. If the turn needs 100 degrees per second and a full push tops
            // out at 150, b grows by 200 / 150.
            if (terminal > 0.0f && 2.0f * needed > terminal) b *= 2.0f * needed / terminal;
        }
    }
    // Coasting would already carry the cursor past the target.
    const float coast = MathUtils::GetPositionOffsetForTime(0.1f, friction, 0.0f, cursorVelocity);
    const float turn = MathUtils::DeltaRepeat(wheel.currentAngle(), desired, cycle);
    // The push is dropped only when it points the way the cursor coasts: with a coast of 12 and a
    // turn of 8 it is cut, but a push the other way still brakes.
    return !(std::fabs(coast) > std::fabs(turn) && MathUtils::Sign(coast) == MathUtils::Sign(b * push));
}

WheelInputState ControllerSingleAxisWheelInput::CalculateWheelInputState(PlayState& playState, Wheel& wheel) {
    const Track* track = Track::Instance();
    const float now = track ? track->currentAudioTrackTime : playState.currentTrackTime;
    const bool rotating = wheel_controllers::UseRotatingJoystickControls();

    WheelInputState state;
    float v = 0.0f;
    wheel_controllers::ControllersOf(playState, m_controllers);
    for (IGameController* controller : m_controllers) {
        // With rotating sticks on, a controller's stick belongs to the dial.
        if (rotating && controller->GetControllerType() == GameControllerType::Controller) continue;
        state.tappedDrum |= controller->GetKeyDown(InputMapping::VurnCommands::TapDrumButton);
        state.holdingDrum |= controller->GetKey(InputMapping::VurnCommands::TapDrumButton);
        state.tappedWheel |= controller->GetKeyDown(InputMapping::VurnCommands::ControllerTapWheel);
        state.holdingWheel |= controller->GetKey(InputMapping::VurnCommands::ControllerTapWheel);
        const float axis = controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta) -
                           controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta_Left) +
                           controller->GetKeyValue(InputMapping::VurnCommands::ControllerWheelDelta_Right);
        const float menu = controller->GetKeyValue(InputMapping::VurnCommands::JoystickMenu);
        // The stronger of the two values counts, not their sum: an axis of 0.4 and a menu value of
        // -0.7 give -0.7. On a tie the menu value wins.
        v += std::abs(menu) >= std::abs(axis) ? menu : axis;
    }
    // Takes the raw value, so neither sensitivity nor aiming shifts the flick threshold.
    DetectFlick(v, now, state);

    const float m = static_cast<float>(wheel_controllers::SensitivityMultiplier()) / 100.0f;
    float b = wheel.controllerSensitivity * m;
    const float friction = wheel.wheelFriction * wheel.controllerFrictionScale;
    float push = v;
    // Without a push there is nothing to aim.
    if (v != 0.0f && wheel_controllers::ControllerAutoAim() && !AutoAim(playState, wheel, now, friction, v, b))
        push = 0.0f;
    if (wheel_controllers::InScratchSection(playState, now, true)) {
        const Wheel::WheelState& ws = wheel.wheelState;
        const int sign = v > 0 ? 1 : (v < 0 ? -1 : 0);
        // A reversal after a long run pushes weakly, after a short one strongly.
        b = wheel.controllerSensitivity * (sign == ws.currentMovingDirection
                                               ? 30.0f
                                               : MathUtils::LinearMap(ws.totalAngleMovedInThisDirection, 200, 50, 2, 30));
        push = v;
    }
    // cursorVelocity goes in as the starting speed and takes the new one, so this must run once
    // per frame, also with no push, for the cursor to slow down.
    const float delta = MathUtils::GetPositionOffsetForTime(Time::deltaTime(), friction, b * push, cursorVelocity,
                                                            cursorVelocity);
    state.cursorAngleDelta = delta;
    // Follows the movement and not the stick, so the cursor stays engaged while it coasts.
    state.cursorIsEngaged = std::abs(delta) > 0.00001f;
    return state;
}

} // namespace vurn
