/*
 * Holds a rectangle as one corner plus a signed size, and works out the far edges from those four
 * floats on each call. Nothing is cached, so a setter only has to write the fields and the getters
 * follow. The edges are not sorted: with a negative width xMax lies below xMin, and Contains sorts
 * them itself before testing. The static helpers convert between points and fractions of the
 * rectangle through Mathf.
 */
#pragma once
// A float rectangle.

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Float rectangle (x, y, width, height); xMax = x + width, yMax = y + height.
// A negative width or height is kept as given.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    // The corners are taken as given and not swapped, so xmin 5 with xmax 2 yields width -3.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return Vector2(x, y); }
    constexpr Vector2 size() const { return Vector2(width, height); }
    constexpr Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    constexpr Vector2 min() const { return Vector2(xMin(), yMin()); }
    constexpr Vector2 max() const { return Vector2(xMax(), yMax()); }

    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX; y = newY; width = newWidth; height = newHeight;
    }
    void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    void SetSize(Vector2 s) { width = s.x; height = s.y; }
    // Moves the rectangle without resizing it: width 4 centred on 10 puts x at 8.
    void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }
    // The edge setters keep the opposite edge where it is.
    void SetXMin(float v) { float xmax = xMax(); x = v; width = xmax - x; }
    // The old yMax must be read before y is written, because yMax() is computed from y. With y 2
    // and height 8, SetYMin(4) gives height 6 and the top stays at 10.
    void SetYMin(float v) { float ymax = yMax(); y = v; height = ymax - y; }
    // Only the size changes, so a value below x leaves a negative width.
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
    void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }

    // Min edges inclusive, max edges exclusive; works for negative sizes too.
    bool Contains(Vector2 p) const {
        // Sorting the edges first is what lets negative sizes work: x 10 with width -4 spans 6 to
        // 10, so 6 is inside and 10 is not. A zero width contains nothing.
        float x0 = Mathf::Min(xMin(), xMax()), x1 = Mathf::Max(xMin(), xMax());
        float y0 = Mathf::Min(yMin(), yMax()), y1 = Mathf::Max(yMin(), yMax());
        return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
    }
    bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }
    bool Overlaps(const Rect& o) const {
        // The strict comparisons mean that rectangles which merely share an edge do not overlap: 0
        // to 10 and 10 to 20 give false.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    static Vector2 NormalizedToPoint(const Rect& r, Vector2 normalized) {
        return Vector2(Mathf::Lerp(r.x, r.xMax(), normalized.x), Mathf::Lerp(r.y, r.yMax(), normalized.y));
    }
    static Vector2 PointToNormalized(const Rect& r, Vector2 point) {
        return Vector2(Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y));
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        // Exact comparison of the stored fields, without the tolerance Vector2 uses. (0, 0, 4, 4)
        // and (4, 4, -4, -4) cover the same area yet differ.
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
