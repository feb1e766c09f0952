/*
 * Describes a block of integer cells by a stored corner and a signed size. The edge getters sort
 * the two ends of each axis, and containment, overlap and clamping are built on those getters, so
 * they give the same answer whichever corner is stored. The position and size getters return the
 * raw fields instead.
 */
#pragma once
// An integer rectangle.

#include "engine/math/Vector2Int.h"

namespace engine {

// Integer rectangle. Its min corner holds the smaller and its max corner the larger
// coordinate of each axis; a point is inside when min <= p < max.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr RectInt(Vector2Int position, Vector2Int size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // With x 5 and width -3 the edges are 2 and 5. The sum x + width has to fit in an int, since
    // signed overflow is undefined.
    constexpr int xMin() const { return x < x + width ? x : x + width; }
    constexpr int yMin() const { return y < y + height ? y : y + height; }
    constexpr int xMax() const { return x > x + width ? x : x + width; }
    constexpr int yMax() const { return y > y + height ? y : y + height; }
    // The stored corner, which differs from min() when a size is negative.
    constexpr Vector2Int position() const { return Vector2Int(x, y); }
    constexpr Vector2Int size() const { return Vector2Int(width, height); }
    constexpr Vector2Int min() const { return Vector2Int(xMin(), yMin()); }
    constexpr Vector2Int max() const { return Vector2Int(xMax(), yMax()); }
    // Dividing by 2.0f keeps the half of an odd size: x 0 and width 3 give 1.5. It holds for
    // negative sizes as well.
    constexpr Vector2 center() const { return Vector2(x + width / 2.0f, y + height / 2.0f); }

    // Stores the difference as the size, so swapped corners give a negative size that the edge
    // getters sort out again.
    void SetMinMax(Vector2Int minPosition, Vector2Int maxPosition) {
        x = minPosition.x;
        y = minPosition.y;
        width = maxPosition.x - minPosition.x;
        height = maxPosition.y - minPosition.y;
    }
    void SetPosition(Vector2Int p) { x = p.x; y = p.y; }
    void SetSize(Vector2Int s) { width = s.x; height = s.y; }

    constexpr bool Contains(Vector2Int p) const {
        // Width 3 at x 0 holds cells 0, 1 and 2 but not 3; a zero size holds none.
        return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax();
    }
    constexpr bool Overlaps(const RectInt& o) const {
        return o.xMin() < xMax() && o.xMax() > xMin() && o.yMin() < yMax() && o.yMax() > yMin();
    }
    // Shrinks this rectangle to lie within bounds.
    void ClampToBounds(const RectInt& bounds) {
        // All four edges are computed into locals before SetMinMax writes, because the getters
        // read the fields being replaced. Against bounds 0 to 10, a span of 8 to 15 becomes 8 to
        // 10, while 12 to 15 lies wholly outside and collapses to zero width at 10.
        int x0 = xMin() < bounds.xMin() ? bounds.xMin() : (xMin() > bounds.xMax() ? bounds.xMax() : xMin());
        int y0 = yMin() < bounds.yMin() ? bounds.yMin() : (yMin() > bounds.yMax() ? bounds.yMax() : yMin());
        int x1 = xMax() > bounds.xMax() ? bounds.xMax() : (xMax() < bounds.xMin() ? bounds.xMin() : xMax());
        int y1 = yMax() > bounds.yMax() ? bounds.yMax() : (yMax() < bounds.yMin() ? bounds.yMin() : yMax());
        SetMinMax(Vector2Int(x0, y0), Vector2Int(x1, y1));
    }

    friend constexpr bool operator==(const RectInt& a, const RectInt& b) {
        // Compares fields, not covered cells, so the same area stored from opposite corners is
        // unequal.
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const RectInt& a, const RectInt& b) { return !(a == b); }
};

} // namespace engine
