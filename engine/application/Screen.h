#pragma once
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

// The screen the game draws to. An open display reports its modes here;
// headless there are none. Main thread only.
class Screen {
public:
    // The display's full-screen modes, smallest first; empty when headless.
    static const std::vector<Resolution>& resolutions();
    static void SetResolutions(std::vector<Resolution> modes);
};

} // namespace engine
