/*
 * Stores four whole-number insets, sums opposite sides for the space they take from a width or
 * height, and lists each field by name.
 */
#pragma once
// Insets of a rectangle's four sides, in canvas units: a layout group's padding.
#include "engine/content/Fields.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    // Order is left, right, top, bottom, unlike RectMask2D's padding vector, which runs left,
    // bottom, right, top.
    constexpr RectOffset(int left_, int right_, int top_, int bottom_)
        : left(left_), right(right_), top(top_), bottom(bottom_) {}

    // Left 4 and right 6 take 10 from the width.
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;

    static void DescribeFields(FieldList<RectOffset>& f) {
        f.Add("left", &RectOffset::left);
        f.Add("right", &RectOffset::right);
        f.Add("top", &RectOffset::top);
        f.Add("bottom", &RectOffset::bottom);
    }
};

} // namespace engine
