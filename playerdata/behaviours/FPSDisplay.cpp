// FPSDisplay: the smoothed frame time and rate.
#include "playerdata/behaviours/FPSDisplay.h"

#include <cstdio>

#include "core/time/Time.h"
#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"

namespace vurn {

void FPSDisplay::Start() {
    const int h = engine::Screen::height() * 2 / 80;
    rect = engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(h));
    style.upperLeft = true;
    style.fontSize = h;
    style.textColor = {1.0f, 1.0f, 1.0f, 1.0f};
    engine::DontDestroyOnLoad(gameObject());
}

void FPSDisplay::Update() { Advance(Time::unscaledDeltaTime()); }

void FPSDisplay::Advance(float unscaledDelta) {
    deltaTime += (unscaledDelta - deltaTime) * 0.1f;
    // snprintf's "%.1f" and "%.0f" read the C locale, which the game keeps.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0,
                  1.0 / static_cast<double>(deltaTime));
    text = buffer;
}

} // namespace vurn
