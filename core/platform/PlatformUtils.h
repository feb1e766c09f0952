#pragma once
// Device facts with the game's fallbacks: screen DPI, tablets and the safe area.
#include "engine/application/Application.h"
#include "engine/math/Rect.h"

namespace vurn {

// Device facts with the game's fallbacks. Main thread only.
class PlatformUtils {
public:
    // The screen's dots per inch; 450 when the platform reports 0 or less.
    static float DPI();
    static float DPI(float reported) { return reported > 0.0f ? reported : 450.0f; }
    // A phone or tablet platform whose screen diagonal is 7 inches or more.
    static bool IsTablet();
    static bool IsTablet(engine::RuntimePlatform platform, int widthPixels, int heightPixels, float reportedDpi);
    // The whole screen, in fractions.
    static engine::Rect GetRelativeSafeArea() { return engine::Rect(0.0f, 0.0f, 1.0f, 1.0f); }
};

// Screen helpers have no state and no operations.
class ScreenUtils {};

} // namespace vurn
