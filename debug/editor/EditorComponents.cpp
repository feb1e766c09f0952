// The authoring environment's scene components.
#include "debug/editor/EditorComponents.h"

#include <algorithm>
#include <cmath>

#include "core/settings/EditorSettings.h"
#include "core/time/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "play/TrackAudioClock.h"

namespace vurn {

// Three independent components: one fades an icon out after an audio desync, one eases its object
// towards the mouse, one destroys objects as it awakes. The icon shows until the curve's last key
// time has passed since the desync.
void DspSyncVisual::Update() {
    engine::Image* image = dspDesyncImage.Get();
    if (!image) return;
    const int keys = iconFadeoutTimeAndCurve.length();
    const float showFor = keys == 0 ? 0.0f : iconFadeoutTimeAndCurve[keys - 1].time;
    const float since = Time::time() - TrackAudioClock::s_lastDspDesync;
    if (showFor > since) {
        image->SetEnabled(true);
        image->SetColor(engine::Color(1, 1, 1, 1 - iconFadeoutTimeAndCurve.Evaluate(since)));
    } else {
        image->SetEnabled(false);
    }
}

void TestPerformance::Update() {
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Vector3 target(mouse.x * 0.01f, mouse.y * 0.01f, 0.0f);
    // Scaling the exponent by frame time keeps the easing speed independent of frame rate: one
    // step at 30 fps keeps 0.81, like two at 60.
    const float keep = std::clamp(std::pow(0.9f, Time::deltaTime() * 60.0f), 0.0f, 1.0f);
    engine::Transform* t = transform();
    t->SetPosition(target + (t->position() - target) * keep);
}

void ConditionalDestroyOnCreate::Awake() {
    if (!(keepForTour || (keepForEditor && EditorSettings::IsEditor)))
        for (const auto& target : targets)
            if (engine::GameObject* object = target.Get()) engine::Destroy(object);
    // Decided apart from the keep flags, so the component's own object can go while its targets
    // stay.
    if (destroySelf) engine::Destroy(gameObject());
}

} // namespace vurn
