#pragma once
// The game's scroll view: drags, the wheel and an exactly integrated glide move
// the content inside the viewport, with elastic or clamped edges and optional
// scrollbars. Glides can be steered to rest on multiples of a snap spacing, a
// drag mostly along an axis this view cannot scroll goes to the view above it,
// and the distance of the current drag is kept so items can tell taps from drags.
#include <cstdint>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace vurn {

class CustomScrollRect : public engine::UIBehaviour,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IDragHandler,
                         public engine::IScrollHandler,
                         public engine::ICanvasElement,
                         public engine::ILayoutElement,
                         public engine::ILayoutGroup {
public:
    enum class MovementType : std::int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility : std::int32_t { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    class ScrollRectEvent : public engine::Event<engine::Vector2> {};

    // ---- Settings
    engine::RectTransform* content() const { return m_Content.Get(); }
    void SetContent(engine::RectTransform* value) { m_Content = value; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType value) { m_MovementType = value; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    // The share of the glide velocity kept per second; snapping needs 0 < rate < 1.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
    engine::RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(engine::RectTransform* value);
    // Snap spacing per axis in content units; 0 or less does not snap.
    engine::Vector2 snapToClosest() const { return m_SnapToClosest; }
    void SetSnapToClosest(engine::Vector2 value) { m_SnapToClosest = value; }
    engine::Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.Get(); }
    void SetHorizontalScrollbar(engine::Scrollbar* value);
    engine::Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.Get(); }
    void SetVerticalScrollbar(engine::Scrollbar* value);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalScrollbarVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility value);
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalScrollbarVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility value);
    float horizontalScrollbarSpacing() const { return m_HorizontalScrollbarSpacing; }
    void SetHorizontalScrollbarSpacing(float value);
    float verticalScrollbarSpacing() const { return m_VerticalScrollbarSpacing; }
    void SetVerticalScrollbarSpacing(float value);
    ScrollRectEvent& onValueChanged() { return m_OnValueChanged; }

    // ---- State
    // Per-axis sum of the pointer's movement during the current drag, in viewport units.
    engine::Vector2 TotalDragDistance() const { return m_TotalDragDistance; }
    bool IsDragging() const { return m_Dragging; }
    engine::Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(engine::Vector2 value) { m_Velocity = value; }
    engine::RectTransform* viewRect() const;
    engine::RectTransform* rectTransform() const;

    // Read from freshly updated bounds.
    engine::Vector2 normalizedPosition();
    void SetNormalizedPosition(engine::Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Moves the content so that the axis's normalised position is value; a change of
    // 0.01 units or less does nothing.
    virtual void SetNormalizedPosition(float value, int axis);

    // ---- Glide and snapping
    virtual void StopMovement() { m_Velocity = engine::Vector2(); }
    // Sets the axis's velocity so the glide comes to rest at this anchored position.
    void SnapToPosition(int axis, float preferredLandingPosition);
    // Steers each snapping axis's glide onto the nearest slot, a weak flick onto the next.
    void DoSnapToClosest();
    // Total travel of a glide per unit of starting velocity: -1 / ln(rate).
    float GlideTravelPerVelocity() const;

    // ---- Toolkit callbacks
    void Rebuild(engine::CanvasUpdate executing) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    engine::Transform* transform() const override { return Component::transform(); }
    bool IsDestroyed() const override { return UIBehaviour::IsDestroyed(); }
    bool IsActive() const override;

    void OnScroll(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    virtual void SetContentAnchoredPosition(engine::Vector2 position);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1.0f; }
    float preferredWidth() const override { return -1.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return -1.0f; }
    float preferredHeight() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void DescribeFields(engine::FieldList<CustomScrollRect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    // The glide, the spring back at the edges and the release check, on unscaled time.
    void LateUpdate() override;

private:
    struct Bounds {
        engine::Vector2 min;
        engine::Vector2 max;
        engine::Vector2 size() const { return max - min; }
    };

    void SetDirty();
    void SetDirtyCaching();
    void EnsureLayoutHasRebuilt();
    void UpdateCachedData();
    void UpdateBounds();
    Bounds GetBounds();
    static void AdjustBounds(const Bounds& view, engine::Vector2 contentPivot, Bounds& content);
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;
    void UpdateScrollbars(engine::Vector2 offset);
    void UpdatePrevData();
    void UpdateScrollbarVisibility();
    void UpdateScrollbarLayout();
    void AddScrollbarListeners();
    void RemoveScrollbarListeners();
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;
    float NormalizedPosition(int axis) const;
    void ReleaseCheck();
    void StepMotion(engine::Vector2 offset, float dt);
    // Sends the event to the nearest handler of its kind from the parent object up.
    template <class Handler>
    void ForwardToParent(engine::PointerEventData& data, void (*functor)(Handler&, engine::BaseEventData&));
    static float RubberDelta(float overStretching, float viewSize);

    // Settings
    engine::Handle<engine::RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    engine::Handle<engine::RectTransform> m_Viewport;
    engine::Vector2 m_SnapToClosest;
    engine::Handle<engine::Scrollbar> m_HorizontalScrollbar;
    engine::Handle<engine::Scrollbar> m_VerticalScrollbar;
    ScrollbarVisibility m_HorizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_VerticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float m_HorizontalScrollbarSpacing = 0.0f;
    float m_VerticalScrollbarSpacing = 0.0f;
    ScrollRectEvent m_OnValueChanged;

    // Run-time state
    bool m_routeToParent = false;
    engine::Vector2 m_PointerStartLocalCursor;
    engine::Vector2 m_PointerPrevLocalCursor;
    engine::Vector2 m_ContentStartPosition;
    engine::Vector2 m_TotalDragDistance;
    mutable engine::Handle<engine::RectTransform> m_ViewRect;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    engine::Vector2 m_Velocity;
    bool m_Dragging = false;
    engine::Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    float m_HSliderHeight = 0.0f;
    float m_VSliderWidth = 0.0f;
    mutable engine::Handle<engine::RectTransform> m_Rect;
    engine::Handle<engine::RectTransform> m_HorizontalScrollbarRect;
    engine::Handle<engine::RectTransform> m_VerticalScrollbarRect;
    engine::DrivenRectTransformTracker m_Tracker;
    std::vector<int> m_pottentialDragPointers;
    engine::Vector3 m_Corners[4];
    engine::EventSubscription m_HorizontalListener;
    engine::EventSubscription m_VerticalListener;
};

namespace detail {
inline const engine::RegisterType<CustomScrollRect, engine::MonoBehaviour> customScrollRectRegistration{
    "vurn::CustomScrollRect"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::CustomScrollRect::MovementType> {
    using E = vurn::CustomScrollRect::MovementType;
    static constexpr EnumEntry<E> table[] = {
        {E::Unrestricted, "Unrestricted"}, {E::Elastic, "Elastic"}, {E::Clamped, "Clamped"}};
};

template <>
struct engine::EnumNames<vurn::CustomScrollRect::ScrollbarVisibility> {
    using E = vurn::CustomScrollRect::ScrollbarVisibility;
    static constexpr EnumEntry<E> table[] = {
        {E::Permanent, "Permanent"}, {E::AutoHide, "AutoHide"}, {E::AutoHideAndExpandViewport, "AutoHideAndExpandViewport"}};
};
