#pragma once
// The screen the game draws to: its size, display modes and sleep timeout.
#include <vector>

namespace engine {

// One display mode.
struct Resolution {
    int width = 0;
    int height = 0;
    // Hertz; 0 when the display does not say.
    int refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The screen the game draws to. An open display reports its modes here;
// headless there are none. Main thread only.
class Screen {
public:
    // The open display's drawable size in pixels; 1280 x 720 without one.
    static int width();
    static int height();
    // Dots per inch; 0 when unknown.
    static float dpi();

    // The display's full-screen modes, smallest first; empty when headless.
    static const std::vector<Resolution>& resolutions();
    static void SetResolutions(std::vector<Resolution> modes);

    // How long the idle screen stays lit: seconds, or a SleepTimeout value.
    // The desktop keeps it for the window layer; it starts at SystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

} // namespace engine
