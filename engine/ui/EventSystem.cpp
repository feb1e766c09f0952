// EventSystem: the enabled systems and raycasters, raycasting and updating input modules.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {
// Enabled event systems, latest last.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

std::vector<Handle<BaseRaycaster>>& EnabledRaycasters() {
    static std::vector<Handle<BaseRaycaster>> raycasters;
    return raycasters;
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
    if (firstSelectedGameObject && !m_selected) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    if (m_selecting) return;
    if (selected == m_selected.Get()) return;
    m_selecting = true;
    BaseEventData own(this);
    BaseEventData& data = pointer ? *pointer : own;
    ExecuteEvents::Execute<IDeselectHandler>(m_selected.Get(), data, ExecuteEvents::deselectHandler);
    m_selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data, ExecuteEvents::selectHandler);
    m_selecting = false;
}

void EventSystem::OnDisable() {
    std::erase_if(EnabledSystems(), [this](const Handle<EventSystem>& h) { return h.Get() == this || !h; });
}

void BaseRaycaster::OnEnable() {
    auto& raycasters = EnabledRaycasters();
    std::erase_if(raycasters, [this](const Handle<BaseRaycaster>& h) { return h.Get() == this || !h; });
    raycasters.push_back(Handle<BaseRaycaster>(this));
}

void BaseRaycaster::OnDisable() {
    std::erase_if(EnabledRaycasters(), [this](const Handle<BaseRaycaster>& h) { return h.Get() == this || !h; });
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& raycastResults) const {
    raycastResults.clear();
    auto& raycasters = EnabledRaycasters();
    std::erase_if(raycasters, [](const Handle<BaseRaycaster>& h) { return !h; });
    for (const Handle<BaseRaycaster>& h : raycasters)
        if (const BaseRaycaster* raycaster = h.Get()) raycaster->Raycast(screenPosition, raycastResults);
}

void EventSystem::UpdateModules() {
    m_modules.clear();
    if (!gameObject()) return;
    for (BaseInputModule* module : gameObject()->GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) m_modules.push_back(module);
}

} // namespace engine
