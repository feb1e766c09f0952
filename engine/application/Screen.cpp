// Screen: the sleep timeout and the display modes.
#include "engine/application/Screen.h"

#include <algorithm>
#include <utility>

#include "engine/display/Display.h"

namespace engine {
namespace {

// A function's static is built on first use, so the list is ready even if another file's static
// initializer asks for it. resolutions() hands out a reference to this same vector, so a caller
// keeping a mode across SetResolutions must copy it.
std::vector<Resolution>& Modes() {
    static std::vector<Resolution> modes;
    return modes;
}

int& SleepTimeoutValue() {
    static int value = SleepTimeout::SystemSetting;
    return value;
}

constexpr int kHeadlessWidth = 1280;
constexpr int kHeadlessHeight = 720;

} // namespace

int Screen::width() {
    const Display* d = Display::Current();
    // The fallback also covers an open display that reports no width yet, so callers may divide by
    // the result. Height is judged separately in the same way.
    return d && d->facts().width > 0 ? d->facts().width : kHeadlessWidth;
}

int Screen::height() {
    const Display* d = Display::Current();
    return d && d->facts().height > 0 ? d->facts().height : kHeadlessHeight;
}

float Screen::dpi() {
    const Display* d = Display::Current();
    return d ? d->facts().dpi : 0.0f;
}

int Screen::sleepTimeout() { return SleepTimeoutValue(); }
void Screen::SetSleepTimeout(int value) { SleepTimeoutValue() = value; }

const std::vector<Resolution>& Screen::resolutions() { return Modes(); }

void Screen::SetResolutions(std::vector<Resolution> modes) {
    // Readers take the last mode as the largest.
    std::stable_sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        // Refresh rate matters only between equal sizes: 1920x1080 at 144, 1280x720 at 60 and
        // 1920x1080 at 60 end as 1280x720, then 1920x1080 at 60, then at 144.
        if (a.width != b.width) return a.width < b.width;
        if (a.height != b.height) return a.height < b.height;
        return a.refreshRate < b.refreshRate;
    });
    Modes() = std::move(modes);
}

} // namespace engine
