// HorizontalOrVerticalLayoutGroup: sizes and places children in a row or a column.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/content/Json.h"
#include "engine/math/Mathf.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

// Sizes are unscaled here; callers apply ScaleOf themselves. Flexible stays 0 unless the group
// controls the size or forces expansion.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child,
                                                                                           int axis, bool controlSize,
                                                                                           bool forceExpand) const {
    ChildSizes sizes;
    if (controlSize) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is its own takes what it has, and no spare room.
        sizes.min = sizes.preferred = child->sizeDelta()[axis];
    }
    // Raises the flexible size to at least 1 without lowering a larger one: 0 becomes 1, but 3
    // stays 3 and still takes three shares.
    if (forceExpand) sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    return sizes;
}

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform* child, int axis) const {
    const bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    return useScale ? child->localScale()[axis] : 1.0f;
}

// Works out the group's own min, preferred and flexible size on one axis and stores them for the
// parent layout and for SetChildrenAlongAxis.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    // True when the axis is not the one the children run along. For a row (isVertical false), axis
    // 0 gives false and axis 1 gives true; for a column it is the other way round.
    const bool across = isVertical != (axis == 1);

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    const int count = rectChildCount();
    for (int i = 0; i < count; ++i) {
        const RectTransform* child = rectChild(i);
        if (!child) continue;
        ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
        const float scale = ScaleOf(child, axis);
        s.min *= scale;
        s.preferred *= scale;
        s.flexible *= scale;
        // Across the run the children lie side by side, so the largest one decides: heights 30 and
        // 50 with padding 20 give 70. Starting the totals at the padding covers a group with no
        // children.
        if (across) {
            totalMin = Mathf::Max(s.min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + m_spacing;
            totalPreferred += s.preferred + m_spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds spacing after every child, the last included, so one is taken back. Three
    // children of 50 with spacing 10 and padding 20: 20 + 3 * 60 - 10 = 190.
    if (!across && count > 0) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred from falling below min, which a child with min 80 and preferred 50 would
    // otherwise cause.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Along the run this reads the totals CalcAlongAxis stored for the same axis, so that must have
// run since the children or settings last changed.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = self->rect().size()[axis];
    const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    const int count = rectChildCount();

    if (across) {
        const float innerSize = size - combinedPadding;
        for (int n = 0; n < count; ++n) {
            // Reversing only changes which child is taken first; positions still run from the left
            // or top.
            RectTransform* child = rectChild(m_reverseArrangement ? count - 1 - n : n);
            if (!child) continue;
            // Say size is 100, padding 20, min 30 and preferred 50: the child gets 50, or the full
            // inner 80 if it is flexible. A min above the inner size wins, and the child then
            // overflows the padding.
            const ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
            const float scale = ScaleOf(child, axis);
            // The room inside the padding, at least the min size, at most the preferred unless flexible.
            const float required = Mathf::Clamp(innerSize, s.min, s.flexible > 0.0f ? size : s.preferred);
            // The offset is found from the scaled size, the space the child really covers, while
            // the size handed to the child stays unscaled.
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize)
                SetChildAlongAxisWithSize(child, axis, start, required, scale);
            else
                SetChildAlongAxis(child, axis, start + (required - child->sizeDelta()[axis]) * alignment, scale);
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleShare = 0.0f;
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    // Room beyond the preferred total. With no flexible child the whole block is moved by the
    // alignment; otherwise the room is split by flexible size: 100 spare over a total of 2 gives
    // 50 per unit.
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        else if (totalFlexible > 0.0f)
            flexibleShare = surplus / totalFlexible;
    }
    // Short of the preferred sizes, every child shrinks alike towards its min.
    const float minToPreferred =
        totalMin != totalPreferred ? Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin)) : 0.0f;
    for (int n = 0; n < count; ++n) {
        RectTransform* child = rectChild(m_reverseArrangement ? count - 1 - n : n);
        if (!child) continue;
        const ChildSizes s = GetChildSizes(child, axis, controlSize, forceExpand);
        const float scale = ScaleOf(child, axis);
        // With size 150, total min 100 and total preferred 200, the blend is 0.5, so a child of
        // min 20 and preferred 60 gets 40. Below the total min the blend is 0 and children keep
        // their min, running past the group's edge. The flexible share is above 0 only when there
        // is a surplus, and the blend is then 1 if the totals differ.
        const float childSize = Mathf::LerpUnclamped(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
        if (controlSize)
            SetChildAlongAxisWithSize(child, axis, pos, childSize, scale);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->sizeDelta()[axis]) * alignment, scale);
        // Advances by the scaled size: a child of 40 at scale 0.5 with spacing 10 moves the next
        // one on by 30.
        pos += childSize * scale + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::DescribeFields(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
    f.Base<LayoutGroup>();
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
    f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
    f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
    f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
    f.Add("childScaleWidth", &HorizontalOrVerticalLayoutGroup::m_childScaleWidth);
    f.Add("childScaleHeight", &HorizontalOrVerticalLayoutGroup::m_childScaleHeight);
    f.Add("reverseArrangement", &HorizontalOrVerticalLayoutGroup::m_reverseArrangement);
}

} // namespace engine
