#pragma once
// Forwards the drag events that the interface toolkit sends to its object (a
// disc's grab region) to a receiver elsewhere, so the region needs no handler
// of its own.

#include "engine/content/TypeRegistry.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace vurn {

class IDragPointerPassthroughReceiver {
public:
    virtual ~IDragPointerPassthroughReceiver() = default;
    virtual void OnInitializePotentialDragPassthrough(engine::PointerEventData& eventData) = 0;
    virtual void OnBeginDragPassthrough(engine::PointerEventData& eventData) = 0;
    virtual void OnDragPassthrough(engine::PointerEventData& eventData) = 0;
    virtual void OnEndDragPassthrough(engine::PointerEventData& eventData) = 0;
};

class IPointerPassthroughReceiver {
public:
    virtual ~IPointerPassthroughReceiver() = default;
    virtual void PointerDown(engine::PointerEventData& eventData) = 0;
    virtual void PointerDragged(engine::PointerEventData& eventData) = 0;
    virtual void PointerUp(engine::PointerEventData& eventData) = 0;
};

class PassthroughPointerEventsToParent : public engine::UIBehaviour,
                                         public engine::IInitializePotentialDragHandler,
                                         public engine::IBeginDragHandler,
                                         public engine::IDragHandler,
                                         public engine::IEndDragHandler,
                                         public engine::ICanvasElement {
public:
    // Set by the receiver; it must outlive this component or clear it
    // (a disc sets itself and lives above its grab region).
    IDragPointerPassthroughReceiver* reciever = nullptr;

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override {
        if (reciever) reciever->OnInitializePotentialDragPassthrough(eventData);
    }
    void OnBeginDrag(engine::PointerEventData& eventData) override {
        if (reciever) reciever->OnBeginDragPassthrough(eventData);
    }
    void OnDrag(engine::PointerEventData& eventData) override {
        if (reciever) reciever->OnDragPassthrough(eventData);
    }
    void OnEndDrag(engine::PointerEventData& eventData) override {
        if (reciever) reciever->OnEndDragPassthrough(eventData);
    }

    // ICanvasElement: nothing to rebuild.
    void Rebuild(engine::CanvasUpdate) override {}
    engine::Transform* transform() const override { return engine::UIBehaviour::transform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() const override { return engine::UIBehaviour::IsDestroyed(); }

    static void DescribeFields(engine::FieldList<PassthroughPointerEventsToParent>&) {}
};

// Forwards pointer down and up on its object (a grab region) to a receiver.
class PassthroughPointerDown : public engine::UIBehaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
public:
    // Set by the receiver, which must outlive this component or clear it.
    IPointerPassthroughReceiver* reciever = nullptr;

    void OnPointerDown(engine::PointerEventData& eventData) override {
        if (reciever) reciever->PointerDown(eventData);
    }
    void OnPointerUp(engine::PointerEventData& eventData) override {
        if (reciever) reciever->PointerUp(eventData);
    }

    static void DescribeFields(engine::FieldList<PassthroughPointerDown>&) {}
};

namespace detail {
inline const engine::RegisterType<PassthroughPointerDown, engine::MonoBehaviour> passthroughPointerDownRegistration{
    "vurn::PassthroughPointerDown"};
inline const engine::RegisterType<PassthroughPointerEventsToParent, engine::MonoBehaviour>
    passthroughPointerEventsRegistration{"vurn::PassthroughPointerEventsToParent"};
} // namespace detail

} // namespace vurn
