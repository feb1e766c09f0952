// EventSystem: the enabled systems and raycasters, raycasting and updating input modules.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {
// Enabled event systems, latest last.
std::vector<Handle<EventSystem>>& EnabledSystems() {
    // Held as a function's static so the list exists whenever a system first enables, whatever the
    // order of static initialization.
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

std::vector<Handle<BaseRaycaster>>& EnabledRaycasters() {
    static std::vector<Handle<BaseRaycaster>> raycasters;
    return raycasters;
}

// Whether a is drawn over b.
bool TopmostFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module && a.module && b.module) {
        // Camera depth decides only when both raycasters have a camera; an overlay has none, so
        // its hits go on to the priorities.
        const Camera* ca = a.module->eventCamera();
        const Camera* cb = b.module->eventCamera();
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (a.module->sortOrderPriority() != b.module->sortOrderPriority())
            return a.module->sortOrderPriority() > b.module->sortOrderPriority();
        if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
            return a.module->renderOrderPriority() > b.module->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depths count within one draw order only.
    const bool oneOrder = a.module == b.module || (a.module && b.module && a.module->rootRaycaster() == b.module->rootRaycaster());
    // For example, depth 7 beats depth 3 under the same root raycaster, but between unrelated
    // roots both numbers are ignored and the nearer hit wins.
    if (a.depth != b.depth && oneOrder) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}
} // namespace

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    // Dead handles are dropped from the back until a live system turns up, so a destroyed system
    // hands over to the one enabled before it.
    while (!systems.empty()) {
        if (EventSystem* last = systems.back().Get()) return last;
        systems.pop_back();
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    // Taking out its own old entry first keeps the system listed once and moves it to the end,
    // which makes it the current one.
    std::erase_if(systems, [this](const Handle<EventSystem>& h) { return h.Get() == this || !h; });
    systems.push_back(Handle<EventSystem>(this));
    UpdateModules();
    // OnDisable leaves the selection alone, so a system enabled again keeps a selected object that
    // still exists.
    if (firstSelectedGameObject && !m_selected) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    // A handler that tries to change the selection during a change is ignored, which keeps the
    // select and deselect calls from nesting.
    if (m_selecting) return;
    if (selected == m_selected.Get()) return;
    m_selecting = true;
    BaseEventData own(this);
    BaseEventData& data = pointer ? *pointer : own;
    // Deselect goes out before the switch, so its handlers still see the old object as selected
    // while select handlers see the new one. Execute catches what handlers throw, so the flag is
    // cleared afterwards.
    ExecuteEvents::Execute<IDeselectHandler>(m_selected.Get(), data, ExecuteEvents::deselectHandler);
    m_selected = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, data, ExecuteEvents::selectHandler);
    m_selecting = false;
}

void EventSystem::OnDisable() {
    // The module is told to let go while it is still the current one; the handle is emptied after
    // that.
    if (BaseInputModule* module = m_currentInputModule.Get()) module->DeactivateModule();
    m_currentInputModule = nullptr;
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
    // The stable sort keeps hits that tie on everything in the order the raycasters added them, so
    // equal hits do not swap from frame to frame.
    std::stable_sort(raycastResults.begin(), raycastResults.end(), TopmostFirst);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = m_currentInputModule.Get();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (m_currentInputModule.Get() == module) return;
    // The old module lets go before the new one takes over, and the handle changes last, so during
    // both calls currentInputModule() still gives the old module.
    if (BaseInputModule* old = m_currentInputModule.Get()) old->DeactivateModule();
    if (module) module->ActivateModule();
    m_currentInputModule = module;
}

void EventSystem::Update() {
    if (current() != this) return;
    // By index: a module's step may enable or disable modules, which rebuilds the list.
    for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->UpdateModule();

    BaseInputModule* active = m_currentInputModule.Get();
    if (active && std::find(m_modules.begin(), m_modules.end(), active) == m_modules.end()) {
        // Disabled or gone since: it lets go of what it held.
        active->DeactivateModule();
        m_currentInputModule = nullptr;
    }
    bool changed = false;
    for (std::size_t i = 0; i < m_modules.size(); ++i) {
        BaseInputModule* module = m_modules[i];
        // List order is priority: the first supported module that wants to be active wins, even
        // over a later one that is active now. If none wants to, the active module stays.
        if (!module->IsModuleSupported() || !module->ShouldActivateModule()) continue;
        if (m_currentInputModule.Get() != module) {
            ChangeEventModule(module);
            changed = true;
        }
        break;
    }
    // With nothing active and no module asking, the first supported one is taken anyway, so input
    // has a module to go to.
    if (!m_currentInputModule) {
        for (std::size_t i = 0; i < m_modules.size(); ++i) {
            if (!m_modules[i]->IsModuleSupported()) continue;
            ChangeEventModule(m_modules[i]);
            changed = true;
            break;
        }
    }
    if (BaseInputModule* module = m_currentInputModule.Get(); module && !changed) module->Process();
}

void EventSystem::UpdateModules() {
    // The list holds plain pointers, so it must be rebuilt whenever a module of this object is
    // enabled, disabled or destroyed.
    m_modules.clear();
    if (!gameObject()) return;
    for (BaseInputModule* module : gameObject()->GetComponents<BaseInputModule>())
        if (module->isActiveAndEnabled()) m_modules.push_back(module);
}

} // namespace engine
