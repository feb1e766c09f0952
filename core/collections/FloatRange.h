#pragma once
// A float range with its centre and size, and tests of values and ranges within it.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/collections/IntRange.h"
#include "engine/content/Fields.h"
#include "engine/math/Mathf.h"

namespace vurn {

// Float range with no ordering invariant; each test says whether its ends are included.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    static const FloatRange ZeroToOne;

    constexpr FloatRange() = default;
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}

    static constexpr FloatRange SingleValue(float value) { return FloatRange(value, value); }
    static constexpr FloatRange FromCenterAndSize(float center, float size) {
        return FloatRange(center - size * 0.5f, center + size * 0.5f);
    }

    constexpr float center() const { return (min + max) * 0.5f; }
    // Moves the range, keeping its size.
    constexpr void center(float value) {
        const float half = (max - min) * 0.5f;
        min = value - half;
        max = value + half;
    }
    constexpr float size() const { return max - min; }
    // Resizes about the centre.
    constexpr void size(float value) {
        const float c = (min + max) * 0.5f;
        const float half = value * 0.5f;
        min = c - half;
        max = c + half;
    }
    constexpr FloatRange WithSize(float newSize) const {
        FloatRange r = *this;
        r.size(newSize);
        return r;
    }

    constexpr FloatRange Clamp(FloatRange clampRange) const {
        return FloatRange(min > clampRange.min ? min : clampRange.min, max < clampRange.max ? max : clampRange.max);
    }

    // Halves to even; NaN gives 0 and ends beyond the int range saturate.
    IntRange RoundToInt() const { return IntRange(engine::Mathf::RoundToInt(min), engine::Mathf::RoundToInt(max)); }
    IntRange FloorCeilToInt() const {
        return IntRange(engine::Mathf::FloorToInt(min), engine::Mathf::CeilToInt(max));
    }

    bool IsAbout(FloatRange b) const {
        constexpr float tolerance = 0.001f;
        // |a - b| is exactly max(a, b) - min(a, b) in floats, and an end that is not a number fails.
        return std::fabs(min - b.min) <= tolerance && std::fabs(max - b.max) <= tolerance;
    }

    static constexpr FloatRange Lerp(FloatRange a, FloatRange b, float t) {
        t = engine::Mathf::Clamp01(t);
        return FloatRange(a.min + (b.min - a.min) * t, a.max + (b.max - a.max) * t);
    }

    friend constexpr FloatRange operator*(FloatRange r, float amount) { return FloatRange(r.min * amount, r.max * amount); }
    friend constexpr FloatRange operator/(FloatRange r, float amount) { return FloatRange(r.min / amount, r.max / amount); }
    friend constexpr FloatRange operator+(FloatRange r, float amount) { return FloatRange(r.min + amount, r.max + amount); }
    friend constexpr FloatRange operator-(FloatRange r, float amount) { return FloatRange(r.min - amount, r.max - amount); }
    friend constexpr FloatRange operator+(FloatRange r, FloatRange amount) {
        return FloatRange(r.min + amount.min, r.max + amount.max);
    }
    friend constexpr bool operator==(FloatRange a, FloatRange b) { return a.min == b.min && a.max == b.max; }

    constexpr bool ValueIsInRange(float value) const { return min <= value && value < max; }
    constexpr bool OtherRangeIsInRange(FloatRange otherRange) const {
        return otherRange.min >= min && otherRange.max <= max;
    }

    int GetHashCode() const { return HashOf(min) ^ HashOf(max); }

    static void DescribeFields(engine::FieldList<FloatRange>& f) {
        f.Add("min", &FloatRange::min);
        f.Add("max", &FloatRange::max);
    }

private:
    static int HashOf(float x) { return x == 0.0f ? 0 : std::bit_cast<std::int32_t>(x); }
};

inline constexpr FloatRange FloatRange::ZeroToOne{0.0f, 1.0f};

// Value-against-range tests and the ranges of a rectangle.
struct FloatRangeHelpers {
    // Any rectangle type given by position (x, y) and size (width, height).
    template <typename TRect>
    static FloatRange GetRangeX(const TRect& rect) {
        return FloatRange(rect.x, rect.x + rect.width);
    }
    template <typename TRect>
    static FloatRange GetRangeY(const TRect& rect) {
        return FloatRange(rect.y, rect.y + rect.height);
    }

    static constexpr bool Between(float val, FloatRange range) { return range.min <= val && val <= range.max; }
    static constexpr bool AlmostBetween(float val, FloatRange range, float epsilon) {
        return range.min - epsilon <= val && val <= range.max + epsilon;
    }
    static constexpr bool ValueAlmostWithinRange(FloatRange range, float val, float epsilon) {
        return AlmostBetween(val, range, epsilon);
    }
};

}  // namespace vurn

template <>
struct std::hash<vurn::FloatRange> {
    std::size_t operator()(const vurn::FloatRange& r) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(r.GetHashCode()));
    }
};
