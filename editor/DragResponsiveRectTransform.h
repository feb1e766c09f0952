#pragma once
// An interface rectangle that reports drags over it (start, movement, stop) in
// fractions of its size on screen, keeping the game's keyboard input blocked
// while a drag lasts.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}

namespace vurn {

// Drags begin with the first movement of a pressed pointer (no threshold).
// Each drag (one per pointer) raises the keyboard input service's count of sources preventing
// keyboard input by one until it stops; a drag cut short by the area being
// disabled or destroyed stops there. Main thread only.
class DragResponsiveRectTransform : public engine::MonoBehaviour,
                                    public engine::IDragHandler,
                                    public engine::IInitializePotentialDragHandler,
                                    public engine::IBeginDragHandler,
                                    public engine::IEndDragHandler {
public:
    engine::Event<> OnStartDrag;
    // Relative delta of the movement (not clamped), relative position (clamped to 0 .. 1).
    engine::Event<engine::Vector2, engine::Vector2> OnMoveDrag;
    engine::Event<> OnStopDrag;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Drags begun and not yet stopped (one per pointer).
    int dragCount() const { return m_dragCount; }

    static void DescribeFields(engine::FieldList<DragResponsiveRectTransform>&) {}

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RectTransform* rectangle();
    void StopDrag();

    engine::Handle<engine::RectTransform> m_rectangle;
    int m_dragCount = 0;
};

namespace detail {
inline const engine::RegisterType<DragResponsiveRectTransform, engine::MonoBehaviour>
    dragResponsiveRectTransformRegistration{"vurn::DragResponsiveRectTransform"};
} // namespace detail

} // namespace vurn
