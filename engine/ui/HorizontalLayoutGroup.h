/*
 * Lays children out in a row by passing isVertical as false to the shared base on both axes, so
 * widths add up on axis 0 while axis 1 takes the tallest child. An axis must be calculated before
 * it is set, because placing along the row reads the stored totals.
 */
#pragma once
// Children laid out in a row, left to right.
#include "engine/content/TypeRegistry.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DescribeFields(FieldList<HorizontalLayoutGroup>& f) { f.Base<HorizontalOrVerticalLayoutGroup>(); }
    void CalculateLayoutInputHorizontal() override {
        HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

namespace detail {
inline const RegisterType<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> horizontalLayoutGroupRegistration{"engine::HorizontalLayoutGroup"};
} // namespace detail

} // namespace engine
