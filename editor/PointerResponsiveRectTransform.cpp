// PointerResponsiveRectTransform: hover reports in fractions of the rectangle, and the shared rectangle maths.
#include "editor/PointerResponsiveRectTransform.h"

#include <cmath>
#include <limits>

#include "core/math/MathUtils.h"
#include "core/scene/TransformUtils.h"
#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"

namespace vurn {

namespace responsive_rect {

namespace {
// An empty axis (or one not a number) gives 0: the callers turn these into sample indices.
float FractionOfSize(float value, float size) {
    // Written as a negated comparison so that a NaN size is caught together with zero.
    if (!(std::fabs(size) > 0.0f)) return 0.0f;
    const float fraction = value / size;
    // A tiny size can still overflow the quotient to infinity, which also becomes 0.
    return std::isfinite(fraction) ? fraction : 0.0f;
}
} // namespace

engine::Rect ScreenRect(const engine::RectTransform* transform) {
    return transform ? TransformUtils::RectTransformToScreenSpace(transform) : engine::Rect();
}

engine::Vector2 RelativePosition(const engine::Rect& screenRect, engine::Vector2 point) {
    // For a rectangle at x = 100 with width 200, a point at 150 gives 0.25 and one at 350 is
    // clamped to 1.
    return engine::Vector2(MathUtils::Clamp01(FractionOfSize(point.x - screenRect.x, screenRect.width)),
                           MathUtils::Clamp01(FractionOfSize(point.y - screenRect.y, screenRect.height)));
}

engine::Vector2 RelativeDelta(const engine::Rect& screenRect, engine::Vector2 pixels) {
    // The sign is kept: 50 pixels to the left over a width of 200 give -0.25.
    return engine::Vector2(FractionOfSize(pixels.x, screenRect.width), FractionOfSize(pixels.y, screenRect.height));
}

} // namespace responsive_rect

engine::RectTransform* PointerResponsiveRectTransform::rectangle() {
    // Looked up on first use and again whenever the handle no longer yields an object. The result
    // can still be null, which ScreenRect accepts.
    if (!m_rectangle.Get()) m_rectangle = GetComponent<engine::RectTransform>();
    return m_rectangle.Get();
}

void PointerResponsiveRectTransform::OnPointerEnter(engine::PointerEventData&) {
    m_pointerIsInRect = true;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // Stored even without subscribers, so that the first Update measures its movement from the
    // entry point and not from where the pointer was during an earlier hover.
    m_lastPointerPosition = engine::Vector3(mouse.x, mouse.y, 0.0f);
    if (OnPointerEntered.HasSubscribers())
        OnPointerEntered.Raise(responsive_rect::RelativePosition(responsive_rect::ScreenRect(rectangle()), mouse));
}

void PointerResponsiveRectTransform::Update() {
    if (!m_pointerIsInRect) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    // The smallest positive float makes this practically an exact comparison: a resting pointer
    // raises nothing, and even a very small real movement is reported.
    constexpr float kSame = std::numeric_limits<float>::denorm_min();
    const float dx = mouse.x - m_lastPointerPosition.x;
    const float dy = mouse.y - m_lastPointerPosition.y;
    if (std::fabs(dx) <= kSame && std::fabs(dy) <= kSame) return;
    if (OnPointerUpdate.HasSubscribers()) {
        // Read once, so that delta and position refer to the same rectangle.
        const engine::Rect screen = responsive_rect::ScreenRect(rectangle());
        OnPointerUpdate.Raise(responsive_rect::RelativeDelta(screen, engine::Vector2(dx, dy)),
                              responsive_rect::RelativePosition(screen, mouse));
    }
    // Moves on even when nobody listens; otherwise a late subscriber would first receive all the
    // movement since entry as one jump.
    m_lastPointerPosition = engine::Vector3(mouse.x, mouse.y, 0.0f);
}

void PointerResponsiveRectTransform::OnPointerExit(engine::PointerEventData&) {
    // Cleared before the event, so a subscriber that asks pointerIsInRect() already gets false.
    m_pointerIsInRect = false;
    if (OnPointerExited.HasSubscribers()) OnPointerExited.Raise();
}

} // namespace vurn
