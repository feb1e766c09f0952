// WacomMultiTouch: active tablet fingers become touch records once a frame.
#include "input/WacomMultiTouch.h"

#include <algorithm>

#include "engine/application/Screen.h"
#include "engine/scene/Time.h"

namespace vurn {

bool WacomMultiTouch::s_hasInitialised = false;
bool WacomMultiTouch::s_hasRegisteredForTouch = false;
// Starts at -1 so that an update on frame 0 is not mistaken for a repeat.
int WacomMultiTouch::s_lastUpdatedOnFrame = -1;
int WacomMultiTouch::s_currentIndividualId = 1;
std::array<WacomMultiTouch::WMTU_TouchData, 256> WacomMultiTouch::s_inTouchData{};
std::vector<engine::Touch> WacomMultiTouch::s_currentTouches;
std::vector<WacomMultiTouch::ActiveTouch> WacomMultiTouch::s_activeTouches;
std::unique_ptr<WacomMultiTouch::NativeLayer> WacomMultiTouch::s_native;

// Makes the layer that does nothing on first use, so a null layer from SetNativeLayer or Reset
// needs no check elsewhere.
WacomMultiTouch::NativeLayer& WacomMultiTouch::Native() {
    if (!s_native) s_native = std::make_unique<NativeLayer>();
    return *s_native;
}

// Swaps the layer and leaves the flags alone: one put in after a successful start is registered
// without WMTU_Initialise unless Reset ran first.
void WacomMultiTouch::SetNativeLayer(std::unique_ptr<NativeLayer> layer) { s_native = std::move(layer); }

void WacomMultiTouch::Reset() {
    s_hasInitialised = s_hasRegisteredForTouch = false;
    s_lastUpdatedOnFrame = -1;
    s_currentIndividualId = 1;
    s_currentTouches.clear();
    s_activeTouches.clear();
    s_native.reset();
}

engine::Status WacomMultiTouch::SetIsEnabled(bool enabled) {
    if (enabled == s_hasRegisteredForTouch) return {};
    // Set before the native calls, so after a failed start a repeated enable returns at once;
    // disabling and enabling again tries anew.
    s_hasRegisteredForTouch = enabled;
    if (!enabled) {
        Native().WMTU_UnregisterFingerCallbacks();
        return {};
    }
    // Marked only on success, so a failed initialisation is tried again by the next real enable.
    if (!s_hasInitialised) {
        if (engine::Status started = Native().WMTU_Initialise(); !started) return started;
        s_hasInitialised = true;
    }
    return Native().WMTU_RegisterFingerCallbacks();
}

const std::vector<engine::Touch>& WacomMultiTouch::touches() {
    // A failed update keeps the last touches; the caller of the frame's update turns the bridge off.
    (void)UpdateIfNeeded();
    return s_currentTouches;
}

engine::Status WacomMultiTouch::UpdateIfNeeded() {
    const int frame = engine::Time::frameCount();
    if (s_lastUpdatedOnFrame == frame) return {};
    // Stamped before the work, so a second call in the same frame leaves the touches and the
    // queues as they are.
    s_lastUpdatedOnFrame = frame;
    std::erase_if(s_activeTouches, [](const ActiveTouch& t) { return !t.stillActive; });
    s_currentTouches.clear();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (ActiveTouch& active : s_activeTouches) {
        WMTU_TouchData state = active.lastState;
        if (!active.touchesStates.empty()) {
            // The newest record gives the position: began at 0.2 then moved to 0.3 in one frame
            // reports Began at 0.3.
            state = active.touchesStates.back();
            // Began and moved within one frame still reports began.
            for (const WMTU_TouchData& queued : active.touchesStates)
                if (queued.TouchState == 1) state.TouchState = 1;
            active.touchesStates.clear();
        } else if (state.TouchState == 1) {
            // A finger with nothing new reports Began for one frame, then Moved while it rests.
            state.TouchState = 2;
        }
        engine::Touch touch;
        touch.fingerId = active.individualID;
        // The tablet counts Y from the top and the engine from the bottom: Y 0.25 on a height of
        // 1080 becomes 810.
        touch.position = engine::Vector2(state.X * width, (1.0f - state.Y) * height);
        touch.phase = state.TouchState == 2   ? engine::TouchPhase::Moved
                      : state.TouchState == 3 ? engine::TouchPhase::Ended
                                              : engine::TouchPhase::Began;
        s_currentTouches.push_back(touch);
        // Keeps the merged state, so a Began put over a later move still turns to Moved on the
        // next quiet frame.
        active.lastState = state;
    }
    return {};
}

} // namespace vurn
