#pragma once
// The base of components that lay out their children: it collects the
// children that take part (active, not ignoring layout), reports the
// group's own sizes to the layout system, and places children from the
// parent's top-left corner inside the padding. Children it drives get
// top-left anchors; their size (when controlled) and position on each axis
// are written by the group and recorded in its tracker.
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    static void DescribeFields(FieldList<LayoutGroup>& f);
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(RectOffset value) { Set(m_padding, value); }
    // Where children sit when they do not fill the group.
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor value) { Set(m_childAlignment, value); }

    // ILayoutElement: the horizontal step also collects the children.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    void OnDidApplyAnimationProperties() override { SetDirty(); }

    // The children laid out in the last pass, in sibling order.
    int rectChildCount() const { return static_cast<int>(m_rectChildren.size()); }
    RectTransform* rectChild(int index) const;

protected:
    float GetTotalMinSize(int axis) const { return m_totalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexibleSize[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // 0 (left / top) .. 1 (right / bottom) on the axis, from childAlignment.
    float GetAlignmentOnAxis(int axis) const;
    // Where content needing this much space (padding excluded) starts, from
    // the left or top edge, aligned in the space the group has.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places rect at pos from the group's left (axis 0) or top (axis 1)
    // edge, keeping its size, or giving it size. scaleFactor is the child's
    // scale on the axis when children's scale counts.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float scaleFactor = 1.0f);
    void SetChildAlongAxisWithSize(RectTransform* rect, int axis, float pos, float size, float scaleFactor = 1.0f);

    // Marks the layout for rebuild; while a pass runs, at the next canvas update.
    void SetDirty();
    // No group on the parent drives this one.
    bool isRootLayoutGroup() const;

    template <class T>
    void Set(T& field, T value) {
        if (detail::ChangeValue(field, value)) SetDirty();
    }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }

    DrivenRectTransformTracker m_Tracker;

private:
    RectOffset m_padding;
    // Zero is UpperLeft.
    TextAnchor m_childAlignment{};
    std::vector<Handle<RectTransform>> m_rectChildren;
    float m_totalMinSize[2] = {0.0f, 0.0f};
    float m_totalPreferredSize[2] = {0.0f, 0.0f};
    float m_totalFlexibleSize[2] = {0.0f, 0.0f};
};

namespace detail {
inline const RegisterType<LayoutGroup, MonoBehaviour> layoutGroupRegistration{"engine::LayoutGroup"};
} // namespace detail

} // namespace engine
