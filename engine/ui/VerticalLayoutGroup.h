/*
 * Handles the column case of a layout that is shared with rows: each override forwards to the
 * inherited axis helpers, with axis 0 for widths and 1 for heights, and passes true in both.
 */
#pragma once
// Children laid out in a column, top to bottom.
#include "engine/content/TypeRegistry.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DescribeFields(FieldList<VerticalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); }
    void CalculateLayoutInputHorizontal() override {
        // Only the horizontal pass calls the base version, and does so before measuring, so
        // whatever that call sets up is ready for the vertical pass only if the horizontal one ran
        // first.
        HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

namespace detail {
inline const RegisterType<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> verticalLayoutGroupRegistration{"engine::VerticalLayoutGroup"};
} // namespace detail

} // namespace engine
