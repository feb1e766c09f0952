// TouchWheelInput: classifying fingers, turning the wheel by their history and tapping the drums.
#include "input/InputMapping.h"
#include "judging/input/TouchWheelInput.h"

#include <cmath>

#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"
#include "core/platform/PlatformUtils.h"
#include "core/time/Time.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "core/debug/DebugOptions.h"
#include "framework/states/WorldAndInputSeams.h"
#include "input/Haptics.h"
#include "judging/Wheel.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

namespace {

bool IsMobile(engine::RuntimePlatform platform) {
    return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

// All zero when there is no display, so a width of 0 means an unknown screen; GetDelta tests for
// it before dividing.
struct ScreenSize {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;
};

ScreenSize CurrentScreen() {
    const engine::Display* display = engine::Display::Current();
    if (!display) return {};
    return {display->facts().width, display->facts().height, display->facts().dpi};
}

// The setting is a percentage: 150 gives a factor of 1.5, and without settings the factor is 1.
float SensitivityMultiplier() {
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    return static_cast<float>(settings ? PlayerValueHelper::GetValue(settings->SensitivityMultiplier, 100) : 100) /
           100.0f;
}

} // namespace

void TouchWheelInput::Create() { engine::Input::SetSimulateTouchesFromMouse(true); }

bool TouchWheelInput::HasTouches() { return engine::Input::touchCount() > 0; }

TouchWheelInput::ReadOnlyArrayEnumerator<engine::Touch> TouchWheelInput::GetTouches() {
    return ReadOnlyArrayEnumerator<engine::Touch>(engine::Input::touches());
}

// Asked afresh each frame, so turning the phone changes the way a finger already dragging is read.
// A square screen counts as landscape, because the width must be strictly smaller.
bool TouchWheelInput::UseOneToOneInput(engine::RuntimePlatform platform) {
    if (!IsMobile(platform)) return false;
    const ScreenSize screen = CurrentScreen();
    if (PlatformUtils::IsTablet(platform, screen.width, screen.height, screen.dpi)) return false;
    return screen.width < screen.height;
}

TouchWheelInput::ActiveWheelTouch& TouchWheelInput::GetWheelTouch(int activePointerId, bool& found) {
    for (int i = 0; i < activeWheelTouches.Length; ++i) {
        ActiveWheelTouch& t = activeWheelTouches.Values[static_cast<std::size_t>(i)];
        if (t.activePointerId == activePointerId) {
            found = true;
            return t;
        }
    }
    found = false;
    // Index -1 is no tracked finger. The caller must test found before using this slot, as nothing
    // written to it belongs to a finger.
    return activeWheelTouches.GetElementRefOrDefault(-1);
}

bool TouchWheelInput::GetNewTouch(const engine::Touch& touch, ActiveWheelTouch& newWheelTouch) {
    newWheelTouch = ActiveWheelTouch();
    // A finger that landed at 10.0 s is accepted with a record at 10.05 and refused with one at
    // 10.11.
    for (const engine::TouchRecord& record : touch.history)
        if (record.time > touch.startTime + 0.1) return false;
    newWheelTouch.activePointerId = GetTouchId(touch);
    // A second before it landed, so that all of its history counts.
    newWheelTouch.updatedHistoryUntilTime = touch.startTime - 1.0;
    return true;
}

bool TouchWheelInput::IsTouchPositionCovered(engine::Vector2 touchPosition) {
    // Disabled input counts as covered. Classify then gives up, and since a finger is classified
    // once, one that lands during that time stays without effect until it is lifted, even if input
    // comes back.
    if (!InputMapping::IsEnabled()) return true;
    const engine::EventSystem* eventSystem = engine::EventSystem::current();
    if (!eventSystem) return false;
    auto hits = ListPool<engine::RaycastResult>::GetBorrowBlock();
    eventSystem->RaycastAll(touchPosition, *hits.list);
    for (const engine::RaycastResult& hit : *hits.list)
        if (hit.gameObject) return true;
    return false;
}

float TouchWheelInput::GetDelta(const Wheel& wheel, engine::Vector2 currPos, engine::Vector2 prevPos,
                                bool useOneToOneInput) const {
    const float m = SensitivityMultiplier();
    if (useOneToOneInput) {
        const float curr = MathUtils::ToAngle(wheel.ScreenPosToPointOnWheel(currPos));
        const float prev = MathUtils::ToAngle(wheel.ScreenPosToPointOnWheel(prevPos));
        // Wrapping at 360 keeps a step across the seam small: from 359 to 1 degrees is a turn of
        // 2, not 358.
        return m * MathUtils::DeltaRepeat(prev, curr, 360.0f);
    }
    float k = 0.0f;
    if (IsMobile(platform)) {
        // Physical distance counts on mobile: 40 degrees an inch before the multipliers. At 400
        // dpi, 100 pixels to the right give -40 / 400 * 100 = -10.
        k = -40.0f / PlatformUtils::DPI();
    } else {
        const int width = CurrentScreen().width;
        // No screen, no distance to scale by.
        if (width <= 0) return 0.0f;
        // Elsewhere the share of the screen's width counts: on a 1920 pixel screen, 192 pixels to
        // the right give -10 degrees before the multipliers.
        k = -100.0f / static_cast<float>(width);
    }
    // Vertical movement adds nothing here. The wheel's and the debug sensitivity apply to this
    // mode only; one-to-one leaves them out so that the wheel keeps to the finger, scaled by the
    // player's setting alone.
    return m * k * (currPos.x - prevPos.x) * wheel.sensitivity * DebugOptions::RelativeInputSensitivity;
}

float TouchWheelInput::UpdateTouchDelta(ActiveWheelTouch& activeWheelTouch, const engine::Touch& touch,
                                        const Wheel& wheel, bool useOneToOneInput) const {
    float sum = 0.0f;
    const auto& history = touch.history;
    // The history runs newest first, so each record is paired with the older one after it, and the
    // first record too old ends the walk. A finger with a single record has no pair and gives 0.
    for (std::size_t i = 0; i + 1 < history.size(); ++i) {
        if (history[i].time < activeWheelTouch.updatedHistoryUntilTime) break;
        sum += GetDelta(wheel, history[i].position, history[i + 1].position, useOneToOneInput);
    }
    activeWheelTouch.updatedHistoryUntilTime = touch.time;
    return sum;
}

void TouchWheelInput::Classify(ActiveWheelTouch& wheelTouch, const engine::Touch& touch, const Wheel& wheel,
                               bool useOneToOneInput, WheelInputState& state) const {
    const engine::Vector2 s = GetStartPosition(wheelTouch, touch);
    if (IsTouchPositionCovered(s)) return;
    const engine::Vector2 p = wheel.ScreenPosToPointOnWheel(s);
    const float distance = p.magnitude();
    // Both offsets widen the ring, inward and outward, so a finger landing slightly off the drawn
    // wheel still grabs it.
    bool onRing = wheel.innerRadius - wheel.innerRadiusTouchableRegionOffset < distance &&
                  distance < wheel.radius + wheel.radiusTouchableRegionOffset;
    bool below = p.y < wheel.touchInputHeightRange.min;
    bool inBand = !below && p.y <= wheel.touchInputHeightRange.max;
    // Horizontal dragging needs no angle round the centre, so the distance from it stops mattering
    // and the height alone decides.
    if (!useOneToOneInput) onRing = true;
    // On the other platforms the height limits are dropped and any uncovered landing grabs the
    // wheel, unless the player splits the screen. With 0.3 given to the beat and a height of 1000,
    // landings under y = 700 grab the wheel and the rest tap the drum.
    if (!IsMobile(platform) && platform != engine::RuntimePlatform::Switch) {
        below = false;
        inBand = true;
        const PlayerSettingsData* settings = PlayerSettingsData::Instance();
        if (settings && PlayerValueHelper::GetValue(settings->SplitTouchForBeat, 0) != 0)
            inBand = s.y < (1.0f - settings->PercentGivenToBeat()) * static_cast<float>(CurrentScreen().height);
    }

    if (onRing && inBand) {
        Haptics::Prepare(Haptics::HapticType::Selection);
        wheelTouch.isDragging = true;
        state.tappedWheel = true;
        if (DebugOptions::AllowDrumTapsWithWheel) state.tappedDrum = true;
    } else if (!below) {
        state.tappedDrum = true;
        if (DebugOptions::AllowDrumTapsWithWheel) state.tappedWheel = true;
    }
}

// Matches the engine's touches to the tracked fingers, classifies the new ones, merges the turns
// of those dragging, then forgets the fingers that were not seen. Taps are set only in the frame a
// finger is classified; holding lasts as long as a drag does.
WheelInputState TouchWheelInput::CalculateWheelInputState(PlayState& /*playState*/, Wheel& wheel) {
    const bool useOneToOneInput = UseOneToOneInput(platform);
    const bool inputEnabled = InputMapping::IsEnabled();
    const int frame = Time::frameCount();
    WheelInputState state;
    float delta = 0.0f;
    bool holding = false;

    auto touches = GetTouches();
    while (touches.MoveNext()) {
        const engine::Touch& touch = touches.Current();
        bool found = false;
        ActiveWheelTouch* wheelTouch = &GetWheelTouch(GetTouchId(touch), found);
        // A finger landing in the frame after another lifted takes over its
        // id; it is still a new finger.
        if (found && touch.phase == engine::TouchPhase::Began) {
            // The pointer's distance from the start of the array is the finger's index. After the
            // removal the pointer no longer stands for this finger, so found is cleared to have it
            // replaced below.
            activeWheelTouches.RemoveAt(static_cast<int>(wheelTouch - activeWheelTouches.Values.data()));
            found = false;
        }
        if (!found) {
            ActiveWheelTouch fresh;
            // A finger that landed while nobody read is skipped; the fingers after it still count.
            if (!GetNewTouch(touch, fresh)) continue;
            activeWheelTouches.Add(fresh);
            wheelTouch = &activeWheelTouches.Values[static_cast<std::size_t>(activeWheelTouches.Length - 1)];
        }
        if (!wheelTouch->hasInitialised) {
            // Set before classifying and whatever the outcome, so a covered finger is not tried
            // again when it slides off the interface.
            wheelTouch->hasInitialised = true;
            Classify(*wheelTouch, touch, wheel, useOneToOneInput, state);
        }
        if (!inputEnabled) {
            // Only Classify starts a drag, so this ends it for good: when input returns, the
            // finger must lift and land again to turn the wheel.
            wheelTouch->isDragging = false;
        } else if (wheelTouch->isDragging) {
            // The largest turn wins instead of the sum, so two fingers moving together don't
            // double the speed: 3 and -5 give -5.
            delta = MathUtils::MaxAbs(delta, UpdateTouchDelta(*wheelTouch, touch, wheel, useOneToOneInput));
            holding = true;
        }
        wheelTouch->lastReceivedOnFrame = frame;
    }
    touches.Dispose();

    // Fingers not stamped with this frame's number have lifted. The index stays put after a
    // removal, because another finger may now stand in that place and would be skipped.
    for (int i = 0; i < activeWheelTouches.Length;) {
        if (activeWheelTouches.Values[static_cast<std::size_t>(i)].lastReceivedOnFrame < frame)
            activeWheelTouches.RemoveAt(i);
        else
            ++i;
    }

    state.cursorAngleDelta = delta;
    // A finger resting still keeps holding the wheel with a turn of 0, which differs from having
    // let go.
    state.cursorIsHeld = state.cursorIsEngaged = state.holdingWheel = holding;
    return state;
}

} // namespace vurn
