// DelayExecute: an action tied to the end of a short-lived scene object.
#include "ads_analytics/analytics/DelayExecute.h"

#include "core/time/Time.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// The action and its timing go into the DelayHack before any destruction is requested, because
// OnDestroy runs whatever callback the component holds.
void DelayExecute::ExecuteAfter(std::function<void()> callback, float seconds) {
    if (!callback) return;
    engine::GameObject* object = engine::GameObject::Create("");
    if (!object) return;
    DelayHack* hack = object->AddComponent<DelayHack>();
    hack->callback = std::move(callback);
    hack->seconds = seconds;
    hack->startedAt = Time::unscaledTime();
    if (seconds <= 0.0f) engine::Destroy(object);
}

void DelayExecute::DelayHack::Update() {
    if (Time::unscaledTime() - startedAt >= seconds) engine::Destroy(gameObject());
}

void DelayExecute::DelayHack::OnDestroy() {
    // Moving the action out and clearing the member first means a repeated OnDestroy, even one set
    // off by the action, finds nothing to run.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

} // namespace vurn
