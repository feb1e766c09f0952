#pragma once
// An interface rectangle that reports the pointer hovering over it (enter,
// movement, exit) in fractions of its size on screen.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}

namespace vurn {

// Positions and movements relative to a rectangle on screen. On an axis of
// zero size both are 0, never a division by zero.
namespace responsive_rect {
// The rectangle of the transform in screen pixels; empty without one.
engine::Rect ScreenRect(const engine::RectTransform* transform);
// Where the point lies in the rectangle, each axis clamped to 0 .. 1.
engine::Vector2 RelativePosition(const engine::Rect& screenRect, engine::Vector2 point);
// A movement in pixels as fractions of the rectangle's size, not clamped.
engine::Vector2 RelativeDelta(const engine::Rect& screenRect, engine::Vector2 pixels);
} // namespace responsive_rect

// Raises the pointer's entry, each movement while it is inside (delta and
// position relative to the rectangle) and its exit. Main thread only.
class PointerResponsiveRectTransform : public engine::MonoBehaviour,
                                       public engine::IPointerEnterHandler,
                                       public engine::IPointerExitHandler {
public:
    // The relative position of the mouse on entry.
    engine::Event<engine::Vector2> OnPointerEntered;
    // Relative delta since the last report, relative position.
    engine::Event<engine::Vector2, engine::Vector2> OnPointerUpdate;
    engine::Event<> OnPointerExited;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    bool pointerIsInRect() const { return m_pointerIsInRect; }
    engine::Vector3 lastPointerPosition() const { return m_lastPointerPosition; }

    static void DescribeFields(engine::FieldList<PointerResponsiveRectTransform>&) {}

protected:
    void Update() override;

private:
    engine::RectTransform* rectangle();

    engine::Handle<engine::RectTransform> m_rectangle;
    bool m_pointerIsInRect = false;
    engine::Vector3 m_lastPointerPosition;
};

namespace detail {
inline const engine::RegisterType<PointerResponsiveRectTransform, engine::MonoBehaviour>
    pointerResponsiveRectTransformRegistration{"vurn::PointerResponsiveRectTransform"};
} // namespace detail

} // namespace vurn
