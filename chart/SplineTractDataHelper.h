#pragma once
// The track path queries asked every frame, answering for a straight path when there is none.

#include <vector>

#include "chart/OrientedPoint.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace vurn {

class INotePlayStateQueries;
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

    // The path's point, moved by the play's realignment when its modifiers allow one.
    static OrientedPoint GetPoint(SplineTrackData* spline, float time, INotePlayStateQueries* playState);
    // The offset the play's modifiers ask for at a time; zero without modifiers.
    static engine::Vector3 GetPositionRealignment(SplineTrackData* spline, float time, INotePlayStateQueries* playState);
    // The realignment as a pose in the path point's own space: the offset, and
    // the rotation that follows the realigned path around the time.
    static OrientedPoint GetPointRealignment(SplineTrackData* spline, float time, INotePlayStateQueries* playState);

    // Scene transforms as poses. A missing transform gives the default pose or is left alone.
    static OrientedPoint GetWorldOrientedPointNoScale(const engine::Transform* transform);
    static OrientedScaledPoint GetWorldOrientedPoint(const engine::Transform* transform);
    static OrientedScaledPoint GetLocalOrientedPoint(const engine::Transform* transform);
    static void SetLocalOrientedPoint(engine::Transform* transform, const OrientedScaledPoint& point);
    static void SetLocalOrientedPoint(engine::Transform* transform, const OrientedPoint& point);
    static void SetWorldOrientedPoint(engine::Transform* transform, const OrientedPoint& point);
    // The point's scale becomes the world scale; zero under a parent (or for a
    // point) with a vanishing axis, which no local scale could undo.
    static void SetWorldOrientedPoint(engine::Transform* transform, const OrientedScaledPoint& point);
    // The transforms strictly between an ancestor and its descendant, from the
    // descendant's parent up (either argument may be the ancestor); null when
    // they are unrelated, the same, adjacent or missing. The list is borrowed
    // from ListPool<engine::Transform*>: return it.
    static std::vector<engine::Transform*>* GetTransformsBetweenParentAndChild(engine::Transform* parent,
                                                                             engine::Transform* child);
    // The child's pose in the parent's space, from the local poses between them.
    static OrientedScaledPoint GetLocalPointOfChild(engine::Transform* parent, engine::Transform* child);
};

}  // namespace vurn
