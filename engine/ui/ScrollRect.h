#pragma once
// A view onto content larger than it: the content is dragged or scrolled
// within the viewport, glides on with inertia, and is held in (clamped) or
// springs back (elastic) at the ends. Scrollbars follow and drive it.
#include "engine/math/Vector2.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* value) { m_content = value; }
    // The visible area; its own rectangle when none is set.
    RectTransform* viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* value) { m_viewport = value; }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back past an end.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Pixels per scroll-wheel step.
    float scrollSensitivity = 1.0f;

    Scrollbar* horizontalScrollbar() const { return m_horizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* value);
    Scrollbar* verticalScrollbar() const { return m_verticalScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* value);

    // Pixels per second.
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 value) { m_velocity = value; }
    // 0 at the left or bottom end of the content, 1 at the right or top.
    Vector2 normalizedPosition() const { return Vector2(horizontalNormalizedPosition(), verticalNormalizedPosition()); }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Raised with the normalised position when the content moved or the bounds changed.
    Event<Vector2> onValueChanged;

    void StopMovement() { m_velocity = Vector2(); }
    bool IsActive() const override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static void DescribeFields(FieldList<ScrollRect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The frame's glide and spring, on unscaled time.
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };

    RectTransform* viewRect() const;
    // The view's and the content's rectangles in the view's space.
    void ComputeBounds(Bounds& view, Bounds& content) const;
    void UpdateBounds() { ComputeBounds(m_viewBounds, m_contentBounds); }
    // How far the content must move so that, moved by delta, it covers the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis) const;
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    Handle<Scrollbar> m_horizontalScrollbar;
    Handle<Scrollbar> m_verticalScrollbar;
    EventSubscription m_horizontalListener;
    EventSubscription m_verticalListener;

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    Bounds m_viewBounds;
    Bounds m_contentBounds;
    Bounds m_prevViewBounds;
    Bounds m_prevContentBounds;
    Vector2 m_prevPosition;
    bool m_hasPrevData = false;
};

namespace detail {
inline const RegisterType<ScrollRect, MonoBehaviour> scrollRectRegistration{"engine::ScrollRect"};
} // namespace detail

} // namespace engine
