// AspectRatioLayoutElement and PreferredSizeFitter.
#include "ui/layout/LayoutFitters.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace vurn {

// Holds two independent layout helpers. AspectRatioLayoutElement only reports a size, computed
// from the parent's other side when it is asked, and leaves applying it to the caller.
// PreferredSizeFitter resizes its own rect directly each frame from another rect's preferred size.
engine::RectTransform* AspectRatioLayoutElement::RectTransform() const {
    if (!m_rectTransform.Get()) m_rectTransform = GetComponent<engine::RectTransform>();
    return m_rectTransform.Get();
}

engine::Vector2 AspectRatioLayoutElement::ParentSize() const {
    const engine::Transform* parent = transform()->parent();
    // The cast of a null parent is null as well, so an object without a parent also reports (0,
    // 0).
    const auto* parentRect = dynamic_cast<const engine::RectTransform*>(parent);
    if (!parentRect) return {0.0f, 0.0f};
    const engine::Rect r = parentRect->rect();
    return {r.width, r.height};
}

float AspectRatioLayoutElement::preferredWidth() const {
    // -1 is returned for the side this mode does not drive and while inactive; minWidth passes on
    // the same value.
    if (layoutMode != LayoutMode::SetWidthBasedOnParentHeight || !IsActive()) return -1.0f;
    return ParentSize().y * ratio;
}

float AspectRatioLayoutElement::preferredHeight() const {
    if (layoutMode != LayoutMode::SetHeightBasedOnParentWidth || !IsActive()) return -1.0f;
    // The ratio multiplies here too, so in this mode it means height over width: a parent 300 wide
    // at ratio 0.5 gives 150.
    return ParentSize().x * ratio;
}

void AspectRatioLayoutElement::DescribeFields(engine::FieldList<AspectRatioLayoutElement>& f) {
    f.Add("layoutMode", &AspectRatioLayoutElement::layoutMode);
    f.Add("ratio", &AspectRatioLayoutElement::ratio);
    f.Add("FlexibleHeight", &AspectRatioLayoutElement::FlexibleHeight);
    f.Add("FlexibleWidth", &AspectRatioLayoutElement::FlexibleWidth);
}

void PreferredSizeFitter::Awake() { m_Rect = GetComponent<engine::RectTransform>(); }

void PreferredSizeFitter::Fit() {
    // Cleared before the early return and the axis checks, so an axis that is no longer driven is
    // not registered again.
    m_Tracker.Clear();
    if (!m_Rect.Get()) m_Rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* own = m_Rect.Get();
    const engine::RectTransform* source = sourceRect.Get();
    if (!own || !source) return;
    using Driven = engine::DrivenTransformProperties;
    using Axis = engine::RectTransform::Axis;
    if (doWidth) {
        m_Tracker.Add(this, own, Driven::SizeDeltaX);
        // With a limit of 300, a preferred width of 340 gives 300 and one of 120 stays 120. The
        // default limit of 0 never lets the width exceed 0.
        own->SetSizeWithCurrentAnchors(Axis::Horizontal, std::min(engine::LayoutUtility::GetPreferredWidth(source), minSize));
    }
    if (doHeight) {
        m_Tracker.Add(this, own, Driven::SizeDeltaY);
        own->SetSizeWithCurrentAnchors(Axis::Vertical, std::min(engine::LayoutUtility::GetPreferredHeight(source), minHeight));
    }
}

void PreferredSizeFitter::DescribeFields(engine::FieldList<PreferredSizeFitter>& f) {
    f.Add("sourceRect", &PreferredSizeFitter::sourceRect);
    f.Add("minSize", &PreferredSizeFitter::minSize);
    f.Add("minHeight", &PreferredSizeFitter::minHeight);
    f.Add("doWidth", &PreferredSizeFitter::doWidth);
    f.Add("doHeight", &PreferredSizeFitter::doHeight);
}

} // namespace vurn
