/*
 * Clamps 64-bit results into the int range and sorts cue points in place by CuePoint::Sort.
 */
#pragma once
// Helpers that ClipInfo's timing queries and its editing operations share.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "chart/ClipInfo.h"

namespace vurn::clipinfo {

inline constexpr float kMaxFloat = std::numeric_limits<float>::max();

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
inline int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The sort is stable, so cue points that compare equal keep their relative order.
inline void SortCuePoints(std::vector<CuePoint>& cuePoints) {
    std::stable_sort(cuePoints.begin(), cuePoints.end(),
                     [](const CuePoint& a, const CuePoint& b) { return CuePoint::Sort(a, b) < 0; });
}

}  // namespace vurn::clipinfo
