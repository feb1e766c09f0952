// FreestyleSection: finding the segment for a time and the section's shape between segments.
#include "chart/FreestyleSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/math/MathUtils.h"

namespace vurn {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

constexpr float CircleEnd = 0.43588996f;  // sqrt(1 - 0.9^2)

}  // namespace

// Stops at the first later segment, so segments must be in ascending time. Of several segments at
// the same time, the last one is returned.
int FreestyleSection::GetLastSegmentIndexForTime(float time) const {
    int last = -1;
    for (std::size_t i = 0; i < segments.size() && segments[i].time <= time; ++i) last = static_cast<int>(i);
    return last;
}

// Uses the circle only up to 0.9 of its radius, which keeps the slope finite at t = 1. It starts
// slowly: t = 0.5 gives about 0.19.
float FreestyleSection::CircleCurve(float t) {
    return MathUtils::InverseLerp(1.0f, CircleEnd, std::sqrt(1.0f - (0.9f * t) * (0.9f * t)));
}

FreestyleSection::Segment FreestyleSection::GetMinMaxColumnForTime(float forTime, bool straightenFills) const {
    if (segments.empty()) return Segment();
    // Times outside the section hold its first or last shape, which also leaves the code below a
    // following segment to blend towards.
    if (forTime <= Time()) return segments.front();
    if (forTime >= EndTime()) return segments.back();
    const int index = std::max(GetLastSegmentIndexForTime(forTime), 0);
    const Segment& a = segments[static_cast<std::size_t>(index)];
    const Segment& b = segments[std::min(static_cast<std::size_t>(index) + 1, segments.size() - 1)];
    float f = MathUtils::InverseLerp(a.time, b.time, forTime);
    CurveType curve = a.curveType;
    if (curve == CurveType::Fill && straightenFills) curve = CurveType::Straight;
    switch (curve) {
        // Eases in and out: f = 0.25 becomes about 0.15, while 0.5 stays 0.5.
        case CurveType::Cos: f = MathUtils::InverseLerp(1.0f, -1.0f, std::cos(f * std::numbers::pi_v<float>)); break;
        case CurveType::SemiCircle: f = CircleCurve(f); break;
        // The same ease turned round, so it starts fast: f = 0.5 gives about 0.81.
        case CurveType::SemiCircleInverted: f = 1.0f - CircleCurve(1.0f - f); break;
        case CurveType::Fill: {
            if (f <= 0.0f) return a;
            if (f >= 1.0f) return b;
            // Strictly between the ends, a fill covers both extents: columns 0 to 2 and 4 to 6
            // give centre 3 and size 6.
            const float lo = std::min(a.Min(), b.Min());
            const float hi = std::max(a.Max(), b.Max());
            return Segment{forTime, (lo + hi) / 2.0f, hi - lo, CurveType::Cos};
        }
        default: break;  // Straight, and curve codes past the known ones, move linearly
    }
    return Segment{forTime, Lerp(a.center, b.center, f), Lerp(a.size, b.size, f), CurveType::Cos};
}

}  // namespace vurn
