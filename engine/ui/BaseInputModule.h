#pragma once
// The base of input modules: a module of an event system's object turns an
// input source into interface events while it is the system's active one.
// The system ticks every module each frame, makes active the first that
// wants to be, and lets only that one process.
#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInput;
class EventSystem;

class BaseInputModule : public UIBehaviour {
public:
    ~BaseInputModule() override;

    // The override when one is set, else the plain BaseInput of this object
    // (added when missing).
    BaseInput* input() const;
    BaseInput* inputOverride() const { return m_inputOverride.Get(); }
    // Replaces the input source; null goes back to the object's own.
    void SetInputOverride(BaseInput* input) { m_inputOverride = input; }
    // The event system of this object; null without one.
    EventSystem* eventSystem() const;

    // Every frame for every module, active or not.
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() const { return true; }
    // Whether it wants to become the active module; the base: enabled and active.
    virtual bool ShouldActivateModule();
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    // The active module's frame of events; the base sends nothing.
    virtual void Process() {}
    virtual bool IsPointerOverGameObject(int /*pointerId*/) const { return false; }

    // The first hit with an object, or an empty result.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // None within the dead zone, else the main direction of (x, y).
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object both are in (themselves included); null when none.
    static GameObject* FindCommonRoot(GameObject* g1, GameObject* g2);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sends exit to what the pointer left and enter to what it is now in,
    // stopping at the object both share; keeps the pointer's hovered list.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
    // The module's own event data, reset for reuse.
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    // Reused by every ray cast of the module.
    std::vector<RaycastResult> m_raycastResultCache;

private:
    mutable Handle<EventSystem> m_eventSystem;
    Handle<BaseInput> m_inputOverride;
    mutable Handle<BaseInput> m_defaultInput;
    std::unique_ptr<AxisEventData> m_axisEventData;
    std::unique_ptr<BaseEventData> m_baseEventData;
    std::vector<Handle<GameObject>> m_leftScratch;
};

namespace detail {
inline const RegisterType<BaseInputModule, MonoBehaviour> baseInputModuleRegistration{"engine::BaseInputModule"};
} // namespace detail

} // namespace engine
