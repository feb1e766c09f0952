// TrackAnimator: the animator float "beat" from a music-derived time.
#include "render/track/TrackAnimator.h"

#include "engine/content/Json.h"
#include <cmath>

#include "core/scene/ComponentUtils.h"
#include "framework/game/Game.h"

namespace vurn {

void TrackAnimator::UpdateTimeReactiveObject(TimePayload timePayload) {
    engine::Animator* animator = _animator.Get();
    // Without an animator the payload is dropped, and the next one tries the handle again.
    if (!animator) return;
    const float t = TrackAnimationTime(timeScaleType, timeScale, barOffset, CustomTime, timePayload);
    // A time of 2.75 gives 0.75, so the value starts over at each whole unit; -0.25 stays -0.25
    // instead of wrapping to 0.75.
    animator->SetFloat(beatHash, std::fmod(t, 1.0f));
}

void TrackAnimator::Awake() {
    _animator = ComponentUtils::GetOrCreateComponent<engine::Animator>(engine::Handle<engine::GameObject>(gameObject()));
}

void TrackAnimator::OnEnable() {
    TimeReactiveObjectSystem* system = nullptr;
    // The pointer is read only after a successful lookup. If the system is not there, this
    // component stays unregistered until it is enabled again.
    if (Game::TryGetSystem(system)) system->AddTimeReactiveObject(this);
}

// Mirrors OnEnable, so a disabled component gets no further time updates from the system.
void TrackAnimator::OnDisable() {
    TimeReactiveObjectSystem* system = nullptr;
    if (Game::TryGetSystem(system)) system->RemoveTimeReactiveObject(this);
}

// _animator is not listed because Awake fills it.
void TrackAnimator::DescribeFields(engine::FieldList<TrackAnimator>& f) {
    f.Add("timeScale", &TrackAnimator::timeScale);
    f.Add("barOffset", &TrackAnimator::barOffset);
    f.Add("CustomTime", &TrackAnimator::CustomTime);
    f.Add("timeScaleType", &TrackAnimator::timeScaleType);
}

} // namespace vurn
