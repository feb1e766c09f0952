#pragma once
// The kind of a track (flags).

#include <cstdint>

namespace vurn {

// The kind of a track (flags).
enum class TrackType : std::int32_t {
    None = 0,
    Song = 1,
    Calibration = 2,
    Tutorial = 4,
    Editor = 8,
    Random = 16,
    CreateCustom = 32,
    EditorFunction = 64,
    TweakSettings = 128,
};

}  // namespace vurn
