#pragma once

#include "chart/OrientedPoint.h"

namespace vurn {

class SplineTrackData;

// The path queries asked every frame. Each accepts a missing path and then
// answers for a straight path along forward at one unit per second.
class SplineTractDataHelper {
public:
    static OrientedPoint GetOriginalPoint(SplineTrackData* spline, float time);
    static OrientedPoint GetUnwrappedPoint(SplineTrackData* spline, float time);
    static float GetUnwrappedDistance(SplineTrackData* spline, float time);
    // The distance travelled since the path's start; 0 before two frames exist.
    static float GetTraveledDistanceForTime(SplineTrackData* spline, float time);
    static float GetTimeForTraveledDistance(SplineTrackData* spline, float distance);
    static float GetTimeForUnwrappedDistance(SplineTrackData* spline, float distance);
    // Seconds from forTime until the path has travelled 2 more units. A stored
    // answer serves a later ask for the same time; `cache` stores this one.
    static float GetLeadInForTime(SplineTrackData* spline, float forTime, bool cache);
};

}  // namespace vurn
