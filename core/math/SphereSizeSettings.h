#pragma once

namespace vurn {

// The sphere the flat world is wrapped around: radius `size` in world units (within
// 0.001 of 0: nothing is wrapped) and the sideways stretch `xScale`.
struct SphereSizeSettings {
    float size = 80.0f;
    float xScale = 1.0f;

    static const SphereSizeSettings Default;
};

inline constexpr SphereSizeSettings SphereSizeSettings::Default{80.0f, 1.0f};

}  // namespace vurn
