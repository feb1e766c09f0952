// Light: its direction and the list of enabled lights.
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/content/Json.h"

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Handles are held instead of pointers, so an entry whose light is gone shows up as missing and
// can be dropped.
std::vector<Handle<Light>>& EnabledLights() {
    static std::vector<Handle<Light>> lights;
    return lights;
}

} // namespace

Vector3 Light::direction() const {
    const Transform* t = transform();
    return t ? t->rotation() * Vector3::forward : Vector3::forward;
}

void Light::DescribeFields(FieldList<Light>& f) {
    f.Add("type", &Light::type);
    f.Add("color", &Light::color);
    f.Add("intensity", &Light::intensity);
}

std::vector<Light*> Light::allLights() {
    std::vector<Light*> out;
    GetAllLights(out);
    return out;
}

void Light::GetAllLights(std::vector<Light*>& out) {
    out.clear();
    // Missing entries must go before the loop, which dereferences each handle that is left. A
    // listed light can still be filtered out there by isActiveAndEnabled.
    std::erase_if(EnabledLights(), [](const Handle<Light>& h) { return h.IsMissing(); });
    for (const Handle<Light>& h : EnabledLights())
        if (h->isActiveAndEnabled()) out.push_back(h.Get());
}

void Light::OnEnable() { EnabledLights().emplace_back(this); }

void Light::OnDisable() {
    // Removes this light's entry and sweeps out missing ones on the way.
    std::erase_if(EnabledLights(), [this](const Handle<Light>& h) { return h.Get() == this || h.IsMissing(); });
}

} // namespace engine
