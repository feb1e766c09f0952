// PlatformUtils: the screen's DPI and whether the device is a tablet.
#include "core/platform/PlatformUtils.h"

#include <cmath>

#include "engine/display/Display.h"

namespace vurn {

float PlatformUtils::DPI() {
    const engine::Display* display = engine::Display::Current();
    return DPI(display ? display->facts().dpi : 0.0f);
}

bool PlatformUtils::IsTablet() {
    const engine::Display* display = engine::Display::Current();
    const int w = display ? display->facts().width : 0, h = display ? display->facts().height : 0;
    // With no display the size is 0 x 0, the diagonal 0, and the answer false on every platform.
    return IsTablet(engine::Application::platform(), w, h, display ? display->facts().dpi : 0.0f);
}

bool PlatformUtils::IsTablet(engine::RuntimePlatform platform, int widthPixels, int heightPixels, float reportedDpi) {
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer) return false;
    // The fallback also keeps the divisions below from dividing by zero. For example, 1080 x 2400
    // with 0 reported uses 450: 2.4 x 5.33 inches, a diagonal of about 5.85, so not a tablet.
    const float d = DPI(reportedDpi);
    const float w = static_cast<float>(widthPixels) / d, h = static_cast<float>(heightPixels) / d;
    return std::sqrt(h * h + w * w) >= 7.0f;
}

} // namespace vurn
