#pragma once
// The interface's input hub: the selected object, the input modules of its
// object (one active at a time turns input into events), and the ray cast
// into the enabled raycasters that tells what lies under a screen point.
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;

// An input source that modules read pointers and keys from.
class BaseInput : public UIBehaviour {};

// Turns input into interface events.
class BaseInputModule : public UIBehaviour {};

class StandaloneInputModule : public BaseInputModule {};

// Finds the interface elements under a screen point; each enabled one takes
// part in EventSystem::RaycastAll. The base finds nothing.
class BaseRaycaster : public UIBehaviour {
public:
    // Appends what lies under the point (screen pixels, origin bottom left).
    virtual void Raycast(Vector2 /*screenPosition*/, std::vector<RaycastResult>& /*resultAppendList*/) const {}
    // The camera rays leave from; null for a screen-space overlay.
    virtual Camera* eventCamera() const { return nullptr; }
    // Raycasters of higher priority sort first when their hits are compared.
    virtual int sortOrderPriority() const { return 0; }
    virtual int renderOrderPriority() const { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class EventSystem : public UIBehaviour {
public:
    // The most recently enabled event system that is still enabled; null when none.
    static EventSystem* current();

    // Selected when the system is first enabled.
    Handle<GameObject> firstSelectedGameObject;
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    // Deselects the old selection and selects the new (null clears it); does
    // nothing while a selection change is being sent.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);
    bool alreadySelecting() const { return m_selecting; }

    // Whether modules send move, submit and cancel events.
    bool sendNavigationEvents = true;
    // Pixels a pointer must move before a drag begins.
    int pixelDragThreshold = 10;
    // Whether the application window has the focus.
    bool isFocused() const { return m_hasFocus; }

    // Takes up the enabled input modules of its object, in component order.
    void UpdateModules();
    const std::vector<BaseInputModule*>& Modules() const { return m_modules; }
    // Clears the list, then fills it from every enabled raycaster, topmost first.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& raycastResults) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { m_hasFocus = hasFocus; }

private:
    std::vector<BaseInputModule*> m_modules;
    Handle<GameObject> m_selected;
    bool m_selecting = false;
    bool m_hasFocus = true;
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
