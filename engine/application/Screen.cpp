// Screen: the sleep timeout and the display modes.
#include "engine/application/Screen.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::vector<Resolution>& Modes() {
    static std::vector<Resolution> modes;
    return modes;
}

int& SleepTimeoutValue() {
    static int value = SleepTimeout::SystemSetting;
    return value;
}

} // namespace

int Screen::sleepTimeout() { return SleepTimeoutValue(); }
void Screen::SetSleepTimeout(int value) { SleepTimeoutValue() = value; }

const std::vector<Resolution>& Screen::resolutions() { return Modes(); }

void Screen::SetResolutions(std::vector<Resolution> modes) {
    // Readers take the last mode as the largest.
    std::stable_sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    Modes() = std::move(modes);
}

} // namespace engine
