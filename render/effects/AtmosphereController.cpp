// AtmosphereController: the scene's atmosphere effects; the normal mode's starts stopped.
#include "render/effects/AtmosphereController.h"

#include "engine/content/Json.h"

#include "engine/ProcessInstance.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace vurn {

namespace {
// The shared handle lives inside a function, so it is built on first use, whatever the order of
// static initialisation.
engine::Handle<AtmosphereController>& Current() {
    static engine::Handle<AtmosphereController> current;
    return current;
}
} // namespace

AtmosphereController* AtmosphereController::Instance() { return Current().Get(); }

void AtmosphereController::DescribeFields(engine::FieldList<AtmosphereController>& f) {
    f.Add("normalModeAtmosphereEffect", &AtmosphereController::normalModeAtmosphereEffect);
    f.Add("hardModeAtmosphereEffect", &AtmosphereController::hardModeAtmosphereEffect);
    f.Add("feverTimeEffect_dust", &AtmosphereController::feverTimeEffect_dust);
    f.Add("feverTimeEffect_goldenFog_normal", &AtmosphereController::feverTimeEffect_goldenFog_normal);
    f.Add("feverTimeEffect_goldenFog_hard", &AtmosphereController::feverTimeEffect_goldenFog_hard);
}

void AtmosphereController::Start() {
    // Overwrites any earlier controller; before the first Start, Instance gives null.
    Current() = engine::Handle<AtmosphereController>(this);
    // Stops the effect and the systems beneath it, inactive ones included. The hard mode and fever
    // effects are not touched here.
    if (engine::ParticleSystem* normal = normalModeAtmosphereEffect.Get())
        for (engine::ParticleSystem* each : normal->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            each->Stop();
}

void AtmosphereController::OnDestroy() {
    // Clears only its own registration: when a new controller starts before the old one is
    // destroyed, the old one must not erase it.
    if (Current().Get() == this) Current().Reset();
}

} // namespace vurn
