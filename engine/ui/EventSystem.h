#pragma once
// The interface's input plumbing: an event system with its input modules and
// input sources, all components on the event system's object. The headless
// engine delivers no pointer events; what exists is the arrangement game code
// switches (which modules and sources are enabled), the module list the
// event system refreshes on request, and the ray cast into the enabled
// raycasters that tells what interface lies under a screen point.

#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// An input source that modules read pointers and keys from.
class BaseInput : public MonoBehaviour {};

// Turns input into interface events.
class BaseInputModule : public MonoBehaviour {};

class StandaloneInputModule : public BaseInputModule {};

// One interface element under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
};

// Finds the interface elements under a screen point; each enabled one takes
// part in EventSystem::RaycastAll. The base finds nothing.
class BaseRaycaster : public MonoBehaviour {
public:
    // Appends what lies under the point (screen pixels, origin bottom left).
    virtual void Raycast(Vector2 /*screenPosition*/, std::vector<RaycastResult>& /*resultAppendList*/) const {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class EventSystem : public MonoBehaviour {
public:
    // The most recently enabled event system that is still enabled; null when none.
    static EventSystem* current();

    // Takes up the enabled input modules of its object, in component order.
    void UpdateModules();
    const std::vector<BaseInputModule*>& Modules() const { return m_modules; }
    // Clears the list, then fills it from every enabled raycaster in the order they were enabled.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& raycastResults) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<BaseInputModule*> m_modules;
};

namespace detail {
inline const RegisterType<BaseInput, MonoBehaviour> baseInputRegistration{"engine::BaseInput"};
inline const RegisterType<BaseInputModule, MonoBehaviour> baseInputModuleRegistration{"engine::BaseInputModule"};
inline const RegisterType<StandaloneInputModule, BaseInputModule> standaloneInputModuleRegistration{
    "engine::StandaloneInputModule"};
inline const RegisterType<EventSystem, MonoBehaviour> eventSystemRegistration{"engine::EventSystem"};
inline const RegisterType<BaseRaycaster, MonoBehaviour> baseRaycasterRegistration{"engine::BaseRaycaster"};
} // namespace detail

} // namespace engine
