#pragma once
// Children in one row (horizontal) or one column (vertical), spacing apart.
// On each axis a group can control its children's sizes (from their min,
// preferred and flexible sizes) or leave them as they are, force them to
// take a share of the spare room (as if flexible 1), and count their scale.
// Along the row: from min to preferred size as the room allows, then the
// room left over shared by flexible size. Across: the room inside the
// padding, limited to the child's preferred size unless it is flexible.
#include "engine/ui/LayoutGroup.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void DescribeFields(FieldList<HorizontalOrVerticalLayoutGroup>& f);
    float spacing() const { return m_spacing; }
    void SetSpacing(float value) { Set(m_spacing, value); }
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { Set(m_childForceExpandWidth, value); }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { Set(m_childForceExpandHeight, value); }
    bool childControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool value) { Set(m_childControlWidth, value); }
    bool childControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool value) { Set(m_childControlHeight, value); }
    bool childScaleWidth() const { return m_childScaleWidth; }
    void SetChildScaleWidth(bool value) { Set(m_childScaleWidth, value); }
    bool childScaleHeight() const { return m_childScaleHeight; }
    void SetChildScaleHeight(bool value) { Set(m_childScaleHeight, value); }
    // Lays the children out from the last to the first.
    bool reverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool value) { Set(m_reverseArrangement, value); }

protected:
    // The group's sizes on axis; isVertical says which way the children run.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    ChildSizes GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand) const;
    float ScaleOf(const RectTransform* child, int axis) const;

    float m_spacing = 0.0f;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childScaleWidth = false;
    bool m_childScaleHeight = false;
    bool m_reverseArrangement = false;
};

namespace detail {
inline const RegisterType<HorizontalOrVerticalLayoutGroup, LayoutGroup> horizontalOrVerticalLayoutGroupRegistration{"engine::HorizontalOrVerticalLayoutGroup"};
} // namespace detail

} // namespace engine
