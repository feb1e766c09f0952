#include "chart/SplineTractDataHelper.h"

#include <algorithm>

#include "chart/SplineTrackData.h"
#include "core/math/MathUtils.h"

namespace vurn {

using engine::Quaternion;
using engine::Vector3;

namespace {

OrientedPoint StraightPoint(float time) { return OrientedPoint(Vector3::forward * time, Quaternion::identity); }

// The time at which a per-frame value that grows with the path reaches
// `distance`: the index list gives the frame to start from, a short walk the
// pair of frames around it.
template <typename ValueAt, typename Current>
float TimeForDistance(SplineTrackData& spline, float distance, const std::vector<int>& frameForDistance,
                      const int& validCount, ValueAt valueAt, Current current) {
    while (current() <= distance + 1.0f && spline.SimulateUntilTime(spline.transientData.time + 10.0f)) {
    }
    if (validCount < 2) return 0.0f;
    const int frames = spline.SimulatedFrameCount();
    if (frames < 2) return 0.0f;
    const int k = std::clamp(MathUtils::FloorToInt(distance), 0, validCount - 1);
    int i = frameForDistance[static_cast<std::size_t>(k)];
    const float d0 = valueAt(i);
    const int lastFrame = frames - 1;
    while (i >= 0 && i < lastFrame && !(valueAt(i) <= distance && distance < valueAt(i + 1))) {
        i += d0 < distance ? 1 : -1;
    }
    i = std::clamp(i, 0, frames - 2);
    const float fraction = MathUtils::LinearMap(distance, valueAt(i), valueAt(i + 1));
    return SplineTrackData::TimeForFrame(static_cast<float>(i) + fraction);
}

}  // namespace

OrientedPoint SplineTractDataHelper::GetOriginalPoint(SplineTrackData* spline, float time) {
    return spline ? spline->GetSimLerp(time).GetPoint() : StraightPoint(time);
}

OrientedPoint SplineTractDataHelper::GetUnwrappedPoint(SplineTrackData* spline, float time) {
    return spline ? spline->GetSimLerp(time).GetUnwrappedPoint() : StraightPoint(time);
}

float SplineTractDataHelper::GetUnwrappedDistance(SplineTrackData* spline, float time) {
    return spline ? spline->GetSimLerp(time).GetUnwrappedDistance() : time;
}

float SplineTractDataHelper::GetTraveledDistanceForTime(SplineTrackData* spline, float time) {
    if (!spline) return time;
    spline->SimulateUntilTime(time + 1.0f);
    const SplineTrackData::Data& data = spline->data;
    if (data.frameCount < 2) return 0.0f;
    const float frame = SplineTrackData::FrameForTime(time);
    const int i = std::clamp(MathUtils::FloorToInt(frame), 0, data.frameCount - 2);
    const float a = data.DistanceAt(i);
    const float b = data.DistanceAt(i + 1);
    return a + (b - a) * (frame - static_cast<float>(i));
}

float SplineTractDataHelper::GetTimeForTraveledDistance(SplineTrackData* spline, float distance) {
    if (!spline) return distance;
    const SplineTrackData::Data& data = spline->data;
    return TimeForDistance(
        *spline, distance, data.frameForDistance, data.frameForDistanceCount,
        [&data](int frame) { return data.DistanceAt(frame); },
        [spline] { return spline->transientData.distanceTraveled; });
}

float SplineTractDataHelper::GetTimeForUnwrappedDistance(SplineTrackData* spline, float distance) {
    if (!spline) return distance;
    const SplineTrackData::Data& data = spline->data;
    return TimeForDistance(
        *spline, distance, data.frameForUnwrappedForwardDistance, data.frameForUnwrappedForwardDistanceCount,
        [&data](int frame) { return SplineTrackData::Data::PointAt(data.unwrappedSimulatedPoints, frame).position.z; },
        [spline] { return spline->transientData.prevUnwrappedPoint.position.z; });
}

float SplineTractDataHelper::GetLeadInForTime(SplineTrackData* spline, float forTime, bool cache) {
    if (!spline) return 2.0f;
    SplineTrackData::Cache& stored = spline->cache;
    // Only an answer actually stored serves: the initial -1 pair is not one.
    if (stored.hasLeadIn && forTime == stored.lastAskedForLeadInForTime) return stored.cachedLeadInTime;
    const float leadIn = GetTimeForTraveledDistance(spline, GetTraveledDistanceForTime(spline, forTime) + 2.0f) - forTime;
    if (cache) {
        stored.cachedLeadInTime = leadIn;
        stored.lastAskedForLeadInForTime = forTime;
        stored.hasLeadIn = true;
    }
    return leadIn;
}

}  // namespace vurn
