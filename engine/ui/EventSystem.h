#pragma once
// The interface's input plumbing: an event system with its input modules and
// input sources, all components on the event system's object. The headless
// engine delivers no pointer events; what exists is the arrangement game code
// switches (which modules and sources are enabled) and the module list the
// event system refreshes on request.

#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

// An input source that modules read pointers and keys from.
class BaseInput : public MonoBehaviour {};

// Turns input into interface events.
class BaseInputModule : public MonoBehaviour {};

class StandaloneInputModule : public BaseInputModule {};

class EventSystem : public MonoBehaviour {
public:
    // The most recently enabled event system that is still enabled; null when none.
    static EventSystem* current();

    // Takes up the enabled input modules of its object, in component order.
    void UpdateModules();
    const std::vector<BaseInputModule*>& Modules() const { return m_modules; }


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
} // namespace detail

} // namespace engine
