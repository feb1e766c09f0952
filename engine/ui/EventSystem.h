#pragma once
// The interface's input hub: the selected object, the input modules of its
// object (one active at a time turns input into events), and the ray cast
// into the enabled raycasters that tells what lies under a screen point.
#include <limits>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"
// Code that sets up an event system names its input source and modules through this header.
#include "engine/ui/BaseInput.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/StandaloneInputModule.h"

namespace engine {

// Finds the interface elements under a screen point; each enabled one takes
// part in EventSystem::RaycastAll. The base finds nothing.
class BaseRaycaster : public UIBehaviour {
public:
    // Appends what lies under the point (screen pixels, origin bottom left).
    virtual void Raycast(Vector2 /*screenPosition*/, std::vector<RaycastResult>& /*resultAppendList*/) const {}
    // The camera rays leave from; null for a screen-space overlay.
    virtual Camera* eventCamera() const { return nullptr; }
    // Raycasters of higher priority sort first when their hits are compared;
    // the base's come after every other.
    virtual int sortOrderPriority() const { return std::numeric_limits<int>::min(); }
    virtual int renderOrderPriority() const { return std::numeric_limits<int>::min(); }
    // The raycaster whose hits' depths compare with this one's (one draw order).
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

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
    // The module that processes input; null before the first frame.
    BaseInputModule* currentInputModule() const { return m_currentInputModule.Get(); }
    // Clears the list, then fills it from every enabled raycaster, topmost
    // first: by camera depth, raycaster priorities, sorting layer and order,
    // depth in the draw order, then distance.
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& raycastResults) const;
    // Whether the pointer (the mouse's by default) is over an interface object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The current system's frame: every module is ticked, the first that
    // wants to becomes the active one, and the active one processes (not in
    // the frame it took over).
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { m_hasFocus = hasFocus; }

private:
    void ChangeEventModule(BaseInputModule* module);

    std::vector<BaseInputModule*> m_modules;
    Handle<BaseInputModule> m_currentInputModule;
    Handle<GameObject> m_selected;
    bool m_selecting = false;
    bool m_hasFocus = true;
};

namespace detail {
inline const RegisterType<EventSystem, MonoBehaviour> eventSystemRegistration{"engine::EventSystem"};
inline const RegisterType<BaseRaycaster, MonoBehaviour> baseRaycasterRegistration{"engine::BaseRaycaster"};
} // namespace detail

} // namespace engine
