#pragma once
// Two small forwarders of pointer events: callbacks on hover and press, and a
// region that hands its presses and drags to a receiver elsewhere.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
}

namespace vurn {

class MouseOverListener : public engine::MonoBehaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerDownHandler {
public:
    engine::Event<> onPointerEnter;
    engine::Event<> onPointerDown;

    void OnPointerEnter(engine::PointerEventData&) override { onPointerEnter.Raise(); }
    void OnPointerDown(engine::PointerEventData&) override { onPointerDown.Raise(); }

    static void DescribeFields(engine::FieldList<MouseOverListener>&) {}
};

// Told of each press, drag and release on a passthrough region, with the
// region's object.
class IPassthroughPointerReceiver {
public:
    virtual ~IPassthroughPointerReceiver() = default;
    virtual void PointerDown(engine::PointerEventData& eventData, engine::GameObject* receivedBy) = 0;
    virtual void PointerDragged(engine::PointerEventData& eventData, engine::GameObject* receivedBy) = 0;
    virtual void PointerUp(engine::PointerEventData& eventData, engine::GameObject* receivedBy) = 0;
};

class PassthroughPointerDown : public engine::MonoBehaviour,
                               public engine::IPointerDownHandler,
                               public engine::IDragHandler,
                               public engine::IPointerUpHandler {
public:
    // Set by whoever adds the region; it must outlive the region or be reset.
    IPassthroughPointerReceiver* receiver = nullptr;

    void OnPointerDown(engine::PointerEventData& eventData) override {
        if (receiver) receiver->PointerDown(eventData, gameObject());
    }
    void OnDrag(engine::PointerEventData& eventData) override {
        if (receiver) receiver->PointerDragged(eventData, gameObject());
    }
    void OnPointerUp(engine::PointerEventData& eventData) override {
        if (receiver) receiver->PointerUp(eventData, gameObject());
    }

    static void DescribeFields(engine::FieldList<PassthroughPointerDown>&) {}
};

namespace detail {
inline const engine::RegisterType<MouseOverListener, engine::MonoBehaviour> mouseOverListenerRegistration{
    "vurn::MouseOverListener"};
inline const engine::RegisterType<PassthroughPointerDown, engine::MonoBehaviour> passthroughPointerDownRegistration{
    "vurn::PassthroughPointerDown"};
} // namespace detail

} // namespace vurn
