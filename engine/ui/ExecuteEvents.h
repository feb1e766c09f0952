#pragma once
// Sends an interface event to the handlers of one kind on an object: each
// enabled component deriving from the handler gets it, in component order.
//     ExecuteEvents::Execute(go, pointerData, ExecuteEvents::pointerClickHandler);
// The functors name the kinds; ExecuteHierarchy sends to the first object
// from `root` up that has a handler.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

namespace detail {
// Whether a component takes events: a behaviour must be active and enabled.
bool TakesEvents(Component* component);
// Logs a handler's exception so one bad handler does not end the dispatch.
void ReportHandlerFailure(const GameObject* go, const char* what);
} // namespace detail

class ExecuteEvents {
public:
    template <class Handler, class Data>
    using EventFunction = void (*)(Handler& handler, Data& eventData);

    static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(Pointer(d)); }
    static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(Pointer(d)); }
    static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(Pointer(d)); }
    static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(Pointer(d)); }
    static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(Pointer(d)); }
    static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
        h.OnInitializePotentialDrag(Pointer(d));
    }
    static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(Pointer(d)); }
    static void dragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(Pointer(d)); }
    static void endDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(Pointer(d)); }
    static void dropHandler(IDropHandler& h, BaseEventData& d) { h.OnDrop(Pointer(d)); }
    static void scrollHandler(IScrollHandler& h, BaseEventData& d) { h.OnScroll(Pointer(d)); }
    static void updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }
    static void selectHandler(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
    static void deselectHandler(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }
    static void moveHandler(IMoveHandler& h, BaseEventData& d) { h.OnMove(Axis(d)); }
    static void submitHandler(ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }
    static void cancelHandler(ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }

    // Whether a handler of the kind took it; false for a null object. The
    // data must be of the kind's type (pointer data for pointer events).
    template <class Handler>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<Handler, BaseEventData> functor);
    // Sends to the first object from root up that handles the kind; returns it, or null.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData,
                                        EventFunction<Handler, BaseEventData> functor);
    template <class Handler>
    static bool CanHandleEvent(GameObject* go);
    // The first object from root up that handles the kind, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root);

private:
    static PointerEventData& Pointer(BaseEventData& d) { return static_cast<PointerEventData&>(d); }
    static AxisEventData& Axis(BaseEventData& d) { return static_cast<AxisEventData&>(d); }
};

template <class Handler>
bool ExecuteEvents::CanHandleEvent(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAtIndex(i);
        if (FastCast<Handler>(c) && detail::TakesEvents(c)) return true;
    }
    return false;
}

template <class Handler>
bool ExecuteEvents::Execute(GameObject* target, BaseEventData& eventData,
                            EventFunction<Handler, BaseEventData> functor) {
    if (!target || !target->activeInHierarchy()) return false;
    // Handlers are gathered first: one may add or remove components.
    std::vector<Handle<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAtIndex(i);
        if (FastCast<Handler>(c) && detail::TakesEvents(c)) handlers.emplace_back(c);
    }
    for (const Handle<Component>& h : handlers) {
        Component* c = h.Get();
        if (!c || !detail::TakesEvents(c)) continue;
        try {
            functor(*FastCast<Handler>(c), eventData);
        } catch (...) {
            detail::ReportHandlerFailure(target, "An interface event handler");
        }
    }
    return !handlers.empty();
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (CanHandleEvent<Handler>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class Handler>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, BaseEventData& eventData,
                                            EventFunction<Handler, BaseEventData> functor) {
    for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
        if (Execute<Handler>(t->gameObject(), eventData, functor)) return t->gameObject();
    return nullptr;
}

} // namespace engine
