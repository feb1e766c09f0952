#pragma once
// The pen tablet's finger touches as engine touch records, read through the
// tablet's native library. On this platform the library does nothing, so the
// bridge never produces a touch.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Status.h"
#include "engine/input/Touch.h"

namespace vurn {

class WacomMultiTouch {
public:
    // The native layer's record of one finger.
    struct WMTU_TouchData {
        std::int32_t deviceID = 0;
        std::int32_t fingerID = 0;
        // 0..1 across the screen, and from the top.
        float X = 0.0f;
        float Y = 0.0f;
        std::int32_t FrameNumber = 0;
        // 1 began, 2 moved, 3 ended.
        std::int32_t TouchState = 0;
    };

    struct ActiveTouch {
        bool stillActive = false;
        int fingerID = 0;
        int deviceID = 0;
        int individualID = 0;
        WMTU_TouchData lastState;
        // Queued since the last update.
        std::vector<WMTU_TouchData> touchesStates;
    };

    // The tablet library's four functions. The base does nothing, as on this platform.
    class NativeLayer {
    public:
        virtual ~NativeLayer() = default;
        virtual engine::Status WMTU_Initialise() { return {}; }
        virtual engine::Status WMTU_RegisterFingerCallbacks() { return {}; }
        virtual bool WMTU_UnregisterFingerCallbacks() { return false; }
        virtual bool WMTU_ReadDeviceData(WMTU_TouchData&) { return false; }
    };

    static bool IsEnabled() { return s_hasRegisteredForTouch; }
    // Enabling initialises the native layer once and registers its callbacks; disabling unregisters them.
    static engine::Status SetIsEnabled(bool enabled);
    // Updates if needed, then the touches.
    static const std::vector<engine::Touch>& touches();
    // At most once per engine frame.
    static engine::Status UpdateIfNeeded();

    // Where the native finger callbacks queue their records.
    static std::vector<ActiveTouch>& activeTouches() { return s_activeTouches; }
    // Tests and other platforms replace the native layer; null restores the one that does nothing.
    static void SetNativeLayer(std::unique_ptr<NativeLayer> layer);
    static void Reset();

private:
    static NativeLayer& Native();

    static bool s_hasInitialised;
    static bool s_hasRegisteredForTouch;
    static int s_lastUpdatedOnFrame;
    static int s_currentIndividualId;
    static std::array<WMTU_TouchData, 256> s_inTouchData;
    static std::vector<engine::Touch> s_currentTouches;
    static std::vector<ActiveTouch> s_activeTouches;
    static std::unique_ptr<NativeLayer> s_native;
};

} // namespace vurn
