// SplineTractDataHelper: poses along the track path by time and by distance.
#include "chart/SplineTractDataHelper.h"

#include <algorithm>
#include <cmath>

#include "chart/IPlayStateModifiers.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/SplineTrackData.h"
#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/scene/Transform.h"

namespace vurn {

using engine::Quaternion;
using engine::Vector3;

namespace {

// One unit per second along forward makes time and distance the same number: at time 3 the point
// is 3 units ahead. The conversions below rely on this when there is no path and hand their
// argument straight back.
OrientedPoint StraightPoint(float time) { return OrientedPoint(Vector3::forward * time, Quaternion::identity); }

// The time at which a per-frame value that grows with the path reaches
// `distance`: the index list gives the frame to start from, a short walk the
// pair of frames around it.
template <typename ValueAt, typename Current>
float TimeForDistance(SplineTrackData& spline, float distance, const std::vector<int>& frameForDistance,
                      const int& validCount, ValueAt valueAt, Current current) {
    // Simulates in steps of 10 until the path is more than 1 unit past the distance asked for, so
    // that the frames on both sides of it exist, or until a call returns false. current,
    // validCount and the list are read afresh after each step because simulating extends them;
    // that is why they come in as a callable and as references, not as copies.
    while (current() <= distance + 1.0f && spline.SimulateUntilTime(spline.transientData.time + 10.0f)) {
    }
    if (validCount < 2) return 0.0f;
    const int frames = spline.SimulatedFrameCount();
    if (frames < 2) return 0.0f;
    // The index list holds one entry per whole unit. A distance of 7.4 starts at entry 7; with
    // only 5 valid entries it starts at entry 4 and the walk below covers the rest. A negative
    // distance starts at entry 0.
    const int k = std::clamp(MathUtils::FloorToInt(distance), 0, validCount - 1);
    int i = frameForDistance[static_cast<std::size_t>(k)];
    // The starting frame's value fixes the direction once for the whole walk, so the walk can't
    // swing back and forth between two frames.
    const float d0 = valueAt(i);
    const int lastFrame = frames - 1;
    // Stops at the pair with valueAt(i) <= distance < valueAt(i + 1), or when it runs off either
    // end of the simulated frames.
    while (i >= 0 && i < lastFrame && !(valueAt(i) <= distance && distance < valueAt(i + 1))) {
        i += d0 < distance ? 1 : -1;
    }
    // The walk may end at -1 or at the last frame, and neither has a full pair to interpolate in.
    // With 10 frames i is held to 0 to 8, so i + 1 is still a simulated frame.
    i = std::clamp(i, 0, frames - 2);
    const float fraction = MathUtils::LinearMap(distance, valueAt(i), valueAt(i + 1));
    return SplineTrackData::TimeForFrame(static_cast<float>(i) + fraction);
}

// The play and its modifiers, when it has both.
IPlayStateModifiers* ModifiersOf(INotePlayStateQueries* playState, PlayState*& play) {
    // play is set on both paths, to null without a play state. Modifiers are returned only when
    // play is non-null, so a caller that has checked the modifiers may dereference play.
    play = playState ? playState->QueriedPlayState() : nullptr;
    return play ? playState->PlayModifiers() : nullptr;
}

// A zero vector has no heading to look along, so it gives no turn at all.
Quaternion LookAlong(Vector3 direction) {
    return direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction) : Quaternion::identity;
}

// How far before and after the asked time GetPointRealignment samples the path, in the same unit
// as that time.
constexpr float RealignmentStep = 0.05f;
constexpr float VanishingScale = 0.00001f;

// Absolute values make a mirrored axis count by its size: (2, -0.5, 1) gives 0.5, not a negative
// number that would pass for vanishing.
float SmallestAxis(Vector3 scale) { return std::min({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}); }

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
    // Simulates a second past the asked time so that the frame after it is there to interpolate
    // towards, as far as the path goes.
    spline->SimulateUntilTime(time + 1.0f);
    const SplineTrackData::Data& data = spline->data;
    if (data.frameCount < 2) return 0.0f;
    const float frame = SplineTrackData::FrameForTime(time);
    // i stops at the second to last frame, but the fraction below is not clamped. With 10 frames,
    // frame 9.5 gives i = 8 and a fraction of 1.5, so a time past the last frame carries on at the
    // speed of the last pair.
    const int i = std::clamp(MathUtils::FloorToInt(frame), 0, data.frameCount - 2);
    const float a = data.DistanceAt(i);
    const float b = data.DistanceAt(i + 1);
    return a + (b - a) * (frame - static_cast<float>(i));
}

float SplineTractDataHelper::GetTimeForTraveledDistance(SplineTrackData* spline, float distance) {
    if (!spline) return distance;
    const SplineTrackData::Data& data = spline->data;
    // The index list, its count, the per-frame value and the simulation's progress must all
    // measure the same distance, here the one travelled along the path.
    // GetTimeForUnwrappedDistance passes the matching four for the unwrapped path.
    return TimeForDistance(
        *spline, distance, data.frameForDistance, data.frameForDistanceCount,
        [&data](int frame) { return data.DistanceAt(frame); },
        [spline] { return spline->transientData.distanceTraveled; });
}

float SplineTractDataHelper::GetTimeForUnwrappedDistance(SplineTrackData* spline, float distance) {
    if (!spline) return distance;
    const SplineTrackData::Data& data = spline->data;
    // Distance here is the z position of the unwrapped points, so the progress check also reads z
    // of the last unwrapped point, not the distance travelled.
    return TimeForDistance(
        *spline, distance, data.frameForUnwrappedForwardDistance, data.frameForUnwrappedForwardDistanceCount,
        [&data](int frame) { return SplineTrackData::Data::PointAt(data.unwrappedSimulatedPoints, frame).position.z; },
        [spline] { return spline->transientData.prevUnwrappedPoint.position.z; });
}

float SplineTractDataHelper::GetLeadInForTime(SplineTrackData* spline, float forTime, bool cache) {
    // Two units at one unit per second take two seconds.
    if (!spline) return 2.0f;
    SplineTrackData::Cache& stored = spline->cache;
    // Only an answer actually stored serves: the initial -1 pair is not one.
    if (stored.hasLeadIn && forTime == stored.lastAskedForLeadInForTime) return stored.cachedLeadInTime;
    // Goes from time to distance, adds the 2 units, and goes back to time. If the path is 30 units
    // along at forTime 10 and reaches 32 units at 10.25, the lead-in is 0.25.
    const float leadIn = GetTimeForTraveledDistance(spline, GetTraveledDistanceForTime(spline, forTime) + 2.0f) - forTime;
    // The flag governs storing only: a call with cache false still uses a stored answer, but
    // leaves the stored pair as it was. That lets a one-off question about another time pass
    // without displacing the answer kept for the play's current time.
    if (cache) {
        stored.cachedLeadInTime = leadIn;
        stored.lastAskedForLeadInForTime = forTime;
        stored.hasLeadIn = true;
    }
    return leadIn;
}

OrientedPoint SplineTractDataHelper::GetPoint(SplineTrackData* spline, float time, INotePlayStateQueries* playState) {
    auto block = ProfilerBlock::Start("SplineTrackData.GetPoint");
    const OrientedPoint original = GetOriginalPoint(spline, time);
    PlayState* play = nullptr;
    IPlayStateModifiers* modifiers = ModifiersOf(playState, play);
    if (!modifiers || !modifiers->AllowSplineRealignment()) return original;
    const OrientedPoint realignment = GetPointRealignment(spline, time, playState);
    // The realignment is in the path point's own space, so its offset is turned by the point's
    // rotation before it is added, and its rotation goes on the right. An offset of 1 along x
    // moves the point 1 unit to its own side, whichever way the path heads there.
    return OrientedPoint(original.position + original.rotation * realignment.position,
                         original.rotation * realignment.rotation);
}

Vector3 SplineTractDataHelper::GetPositionRealignment(SplineTrackData* spline, float time,
                                                      INotePlayStateQueries* playState) {
    PlayState* play = nullptr;
    IPlayStateModifiers* modifiers = ModifiersOf(playState, play);
    if (!modifiers) return Vector3();
    // The lead-in belongs to the play's current track time, not to the time asked for. Storing it
    // lets the repeated calls from GetPointRealignment share one computation while that track time
    // stays the same.
    const float leadIn = GetLeadInForTime(spline, playState->PlayTrackTime(), true);
    return modifiers->TrackRealignment(*play, time, leadIn);
}

OrientedPoint SplineTractDataHelper::GetPointRealignment(SplineTrackData* spline, float time,
                                                         INotePlayStateQueries* playState) {
    const Vector3 p0 = GetOriginalPoint(spline, time).position;
    const Vector3 pBack = GetOriginalPoint(spline, time - RealignmentStep).position;
    const Vector3 pFwd = GetOriginalPoint(spline, time + RealignmentStep).position;
    const Vector3 r0 = GetPositionRealignment(spline, time, playState);
    const Vector3 rBack = GetPositionRealignment(spline, time - RealignmentStep, playState);
    const Vector3 rFwd = GetPositionRealignment(spline, time + RealignmentStep, playState);
    // Only the straight-line lengths of the two steps are kept. In the point's own space the
    // neighbours are then placed straight behind and straight ahead, so the path's own bend does
    // not enter the realignment rotation.
    const float back = (pBack - p0).magnitude();
    const float fwd = (p0 - pFwd).magnitude();
    // The realigned path's direction just behind and just ahead, in the point's own space.
    const Vector3 dirBack = r0 - (rBack - Vector3::forward * back);
    // The direction ahead runs from the realigned point to its realigned neighbour. With both
    // steps 0.05 long and no offsets, both directions are (0, 0, 0.05) and the rotation is
    // identity. If the offset grows from 0 to 0.05 along x over a step, the direction is (0.05, 0,
    // 0.05), a turn of 45 degrees.
    const Vector3 dirFwd = rFwd + Vector3::forward * fwd - r0;
    Quaternion rotation = Quaternion::Slerp(LookAlong(dirBack), LookAlong(dirFwd), 0.5f);
    PlayState* play = nullptr;
    if (IPlayStateModifiers* modifiers = ModifiersOf(playState, play)) {
        const float leadIn = GetLeadInForTime(spline, playState->PlayTrackTime(), true);
        // Multiplying on the right rolls about the forward axis of the already turned pose, so the
        // roll does not change where the point faces.
        rotation = rotation * Quaternion::AngleAxis(modifiers->TrackRollOffset(*play, time, leadIn), Vector3::forward);
    }
    return OrientedPoint(r0, rotation);
}

OrientedPoint SplineTractDataHelper::GetWorldOrientedPointNoScale(const engine::Transform* transform) {
    return OrientedPoint(transform);
}

OrientedScaledPoint SplineTractDataHelper::GetWorldOrientedPoint(const engine::Transform* transform) {
    if (!transform) return OrientedScaledPoint::Default();
    // The scale is read from the world matrix, so it includes the scales of the transforms above
    // this one.
    return OrientedScaledPoint(OrientedPoint(transform), transform->localToWorldMatrix().lossyScale());
}

OrientedScaledPoint SplineTractDataHelper::GetLocalOrientedPoint(const engine::Transform* transform) {
    if (!transform) return OrientedScaledPoint::Default();
    return OrientedScaledPoint(OrientedPoint(transform->localPosition(), transform->localRotation()),
                               transform->localScale());
}

void SplineTractDataHelper::SetLocalOrientedPoint(engine::Transform* transform, const OrientedScaledPoint& point) {
    if (!transform) return;
    transform->SetLocalPositionAndRotation(point.position(), point.rotation());
    transform->SetLocalScale(point.scale);
}

void SplineTractDataHelper::SetLocalOrientedPoint(engine::Transform* transform, const OrientedPoint& point) {
    if (transform) transform->SetLocalPositionAndRotation(point.position, point.rotation);
}

void SplineTractDataHelper::SetWorldOrientedPoint(engine::Transform* transform, const OrientedPoint& point) {
    if (transform) transform->SetPositionAndRotation(point.position, point.rotation);
}

void SplineTractDataHelper::SetWorldOrientedPoint(engine::Transform* transform, const OrientedScaledPoint& point) {
    if (!transform) return;
    // Position and rotation are set in world space whatever the parent is. Scale can only be set
    // locally, so the rest of the method converts it.
    transform->SetPositionAndRotation(point.position(), point.rotation());
    const engine::Transform* parent = transform->parent();
    if (!parent) {
        transform->SetLocalScale(point.scale);
        return;
    }
    const Vector3 parentScale = parent->lossyScale();
    // Checked before the division below, which would otherwise divide by zero or by nearly zero.
    if (SmallestAxis(parentScale) <= VanishingScale || SmallestAxis(point.scale) <= VanishingScale) {
        transform->SetLocalScale(Vector3());
        return;
    }
    // Dividing by the parent's scale cancels it: a wanted scale of 2 under a parent scaled by 4
    // becomes a local scale of 0.5.
    transform->SetLocalScale(Vector3(point.scale.x / parentScale.x, point.scale.y / parentScale.y,
                                     point.scale.z / parentScale.z));
}

std::vector<engine::Transform*>* SplineTractDataHelper::GetTransformsBetweenParentAndChild(engine::Transform* parent,
                                                                                          engine::Transform* child) {
    if (!parent || !child || parent == child) return nullptr;
    const auto isBelow = [](const engine::Transform* below, const engine::Transform* above) {
        for (const engine::Transform* t = below->parent(); t; t = t->parent())
            if (t == above) return true;
        return false;
    };
    // After this block parent is known to be above child, swapped if need be. The loop below
    // depends on it: it climbs from child without a null check and ends only on meeting parent.
    if (!isBelow(child, parent)) {
        if (!isBelow(parent, child)) return nullptr;
        std::swap(parent, child);
    }
    std::vector<engine::Transform*>* between = nullptr;
    for (engine::Transform* t = child->parent(); t != parent; t = t->parent()) {
        // The list is borrowed only once there is something to put in it. For a direct child the
        // loop body never runs, and the null result leaves the caller nothing to return to the
        // pool.
        if (!between) between = ListPool<engine::Transform*>::Borrow();
        between->push_back(t);
    }
    return between;
}

OrientedScaledPoint SplineTractDataHelper::GetLocalPointOfChild(engine::Transform* parent, engine::Transform* child) {
    // Expects parent to be the upper of the two: the list below would come out the same for
    // swapped arguments, but the poses are composed downwards to child.
    if (parent == child || !child) return OrientedScaledPoint::Default();
    std::vector<engine::Transform*>* between = GetTransformsBetweenParentAndChild(parent, child);
    // For a direct child there is nothing in between, and its local pose is already the answer.
    if (!between) return GetLocalOrientedPoint(child);
    // Nearest the parent first, down to the child.
    OrientedScaledPoint point = GetLocalOrientedPoint(between->back());
    for (auto it = between->rbegin() + 1; it != between->rend(); ++it) point = point.TransformPoint(GetLocalOrientedPoint(*it));
    // The list stops short of the child, so its own local pose is applied last. For parent > A > B
    // > child the order is A, then B, then child; another order would apply the offsets in the
    // wrong spaces.
    point = point.TransformPoint(GetLocalOrientedPoint(child));
    // The pose is held by value, so the list can go back before the result is returned.
    ListPool<engine::Transform*>::Return(between);
    return point;
}

}  // namespace vurn
