// ContentSizeFitter: a rect sized to its own content.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/Json.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Sets the rect's size one axis at a time from the min or preferred size that LayoutUtility
// reports. The horizontal pass has to run first, because it clears the tracker and the vertical
// pass only adds to it.
void ContentSizeFitter::SetLayoutHorizontal() {
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() { HandleSelfFittingAlongAxis(1); }

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const FitMode fit = axis == 0 ? m_horizontalFit : m_verticalFit;
    // An axis left alone is not recorded as driven either.
    if (fit == FitMode::Unconstrained) return;
    m_Tracker.Add(this, rect, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    // Marked directly, without SetDirty's IsActive test, so the rebuild is requested even if the
    // component already counts as inactive.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
    f.Add("horizontalFit", &ContentSizeFitter::m_horizontalFit);
    f.Add("verticalFit", &ContentSizeFitter::m_verticalFit);
}

} // namespace engine
