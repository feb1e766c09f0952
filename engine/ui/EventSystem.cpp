#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Enabled event systems, latest last.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}
} // namespace

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    while (!systems.empty()) {
        if (EventSystem* last = systems.back().Get()) return last;
        systems.pop_back();
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    std::erase_if(systems, [this](const Handle<EventSystem>& h) { return h.Get() == this || !h; });
    systems.push_back(Handle<EventSystem>(this));
}

void EventSystem::OnDisable() {
    std::erase_if(EnabledSystems(), [this](const Handle<EventSystem>& h) { return h.Get() == this || !h; });
}

void EventSystem::UpdateModules() {
    m_modules.clear();
    if (!gameObject()) return;
    for (BaseInputModule* module : gameObject()->GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) m_modules.push_back(module);
}

} // namespace engine
