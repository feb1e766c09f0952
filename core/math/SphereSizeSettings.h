#pragma once
// The sphere the flat world is wrapped around: its radius and sideways stretch.
#include <cmath>
#include <cstddef>
#include <functional>

namespace vurn {

// The sphere the flat world is wrapped around: radius `size` in world units (within
// 0.001 of 0: nothing is wrapped) and the sideways stretch `xScale`.
struct SphereSizeSettings {
    float size = 80.0f;
    float xScale = 1.0f;

    static const SphereSizeSettings Default;

    bool DoWrap() const { return !(std::fabs(size) <= 0.001f); }
    // Both values within 0.001; NaN is never about anything.
    bool IsAbout(const SphereSizeSettings& other) const {
        return std::fabs(size - other.size) <= 0.001f && std::fabs(xScale - other.xScale) <= 0.001f;
    }
    std::size_t GetHashCode() const { return std::hash<float>{}(size) ^ std::hash<float>{}(xScale); }
};

inline constexpr SphereSizeSettings SphereSizeSettings::Default{80.0f, 1.0f};

}  // namespace vurn
