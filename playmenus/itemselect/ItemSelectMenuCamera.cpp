// ItemSelectMenu: the camera's travel along the unwrapped track to the chosen checkpoint.
#include <algorithm>
#include <cmath>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playmenus/itemselect/ItemSelectMenu.h"
#include "world/camera/MainCamera.h"

namespace vurn {

namespace {

// Every distance on the camera's path is looked up from this time, so checkpoint indices become
// positions only through the chart's sections.
float BeginTime(const PlayableTrackData& chart, int checkpoint) {
    return PlayableTrackCheckpoints::GetCheckpointBeginTime(chart.TrackDataSections(), checkpoint);
}

// A missing spline, or one without generation data, wraps on the default sphere size.
SphereSizeSettings SphereOf(const SplineTrackData* spline) {
    return spline && spline->dataToGenerate ? spline->dataToGenerate->sizeSettings : SphereSizeSettings::Default;
}

} // namespace

// Eases the camera's distance towards the desired checkpoint, then settles where the music waits.
// The frame check lets several callers ask in one frame; without it each call would ease by the
// same delta time again.
void ItemSelectMenu::UpdatePosition() {
    const int frame = Time::frameCount();
    if (updatedPositionOnFrame == frame) return;
    updatedPositionOnFrame = frame;
    // Stays true on the early return below, so without a track, a chart or the active state the
    // track is never reported as late.
    isTrackAtRightTime = true;
    Track* track = trackInstance();
    PlayState* playState = GetPlayState();
    const PlayableTrackData* chart = playState ? playState->trackData() : nullptr;
    if (!track || !MenuStateActive() || !chart) return;
    SplineTrackData* spline = chart->Spline();

    const float target = SplineTractDataHelper::GetUnwrappedDistance(spline, BeginTime(*chart, desiredCheckpointIndex));
    // A distance of -1 or less means the camera has no place yet: it starts on the target instead
    // of travelling there.
    if (currentUnwrappedDistance <= -1.0f) currentUnwrappedDistance = target;
    const float dt = Time::unscaledDeltaTime();
    const bool close = std::fabs(currentUnwrappedDistance - target) <= 0.05f;
    // Rises towards 1 while travelling and falls towards 0 once within 0.05 of the target. It
    // limits the step below and also fades the selections at the end.
    currentSpeedClamp = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(currentSpeedClamp, close ? 0.0f : 1.0f, 0.7f, dt);
    const float eased = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(currentUnwrappedDistance, target, 0.8f, dt);
    // At full clamp the limit is 500 units a second: a 0.02 s frame moves at most 10 units, and a
    // clamp of 0.5 allows 5.
    const float maxStep = dt * currentSpeedClamp * 500.0f;
    currentUnwrappedDistance += std::clamp(eased - currentUnwrappedDistance, -maxStep, maxStep);

    // Has to come before the music step, which rounds the smoothed checkpoint computed here.
    CalculateUnwrappedPositions(*chart);

    // The music waits at the checkpoint the camera is at.
    const double musicTime = track->GetCurrentTrackTime(0, Track::MusicContext::Game);
    double newMusicTime = musicTime;
    float offset = track->splineCurrentOffset;
    isTrackAtRightTime = false;
    // Arrival counts within 1 unit, departure only beyond 5. In between, at 3 units say, neither
    // branch runs, so small movements do not restart the music.
    if (std::fabs(currentUnwrappedDistance - target) <= 1.0f) {
        if (trackIsAtCheckpoint != desiredCheckpointIndex) {
            trackIsAtCheckpoint = desiredCheckpointIndex;
            // A smoothed checkpoint of 2.6 rounds to 3. The inner max keeps the upper bound from
            // dropping below 0, which std::clamp does not allow.
            const int nearest = std::clamp(static_cast<int>(std::lround(currentCheckpointSmoothed)), 0,
                                           std::max(lastSelectableCheckpoint, 0));
            newMusicTime = BeginTime(*chart, nearest);
            offset = -8.0f;
        }
        // Arrival sets the offset to -8 once; later frames ease it to 0, and the time is right
        // only within 0.01 of it.
        offset = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(offset, 0.0f, 0.8f, dt);
        if (std::fabs(offset) <= 0.01f) isTrackAtRightTime = true;
    } else if (trackIsAtCheckpoint >= 0 &&
               std::fabs(currentUnwrappedDistance -
                         SplineTractDataHelper::GetUnwrappedDistance(spline, BeginTime(*chart, trackIsAtCheckpoint))) >
                   5.0f) {
        trackIsAtCheckpoint = -1;
        newMusicTime = 0.0;
        offset = -8.0f;
    }
    track->splineCurrentOffset = offset;
    // The new time starts as a copy of the current one, so only a frame that arrives or departs
    // can differ and restart the music.
    if (std::fabs(newMusicTime - musicTime) > 0.001) track->RestartGameMusic(newMusicTime, true, true);

    if (engine::CanvasGroup* selections = selectionsCanvasGroup.Get()) selections->SetAlpha(1.0f - currentSpeedClamp);
}

// Finds the pair of neighbouring checkpoints around the current distance and blends between them.
// With no pair to search, the points at time 0 and checkpoint 0 remain.
void ItemSelectMenu::CalculateUnwrappedPositions(const PlayableTrackData& trackData) {
    SplineTrackData* spline = trackData.Spline();
    currentCheckpointSmoothed = 0.0f;
    currentUnwrappedPoint = SplineTractDataHelper::GetUnwrappedPoint(spline, 0.0f);
    currentWrappedPoint = SplineTractDataHelper::GetOriginalPoint(spline, 0.0f);
    const float d = currentUnwrappedDistance;
    for (int i = 0; i < lastSelectableCheckpoint; ++i) {
        const float t0 = BeginTime(trackData, i);
        const float t1 = BeginTime(trackData, i + 1);
        const float d0 = SplineTractDataHelper::GetUnwrappedDistance(spline, t0);
        const float d1 = SplineTractDataHelper::GetUnwrappedDistance(spline, t1);
        // The last pair is taken when no earlier one matched, so a distance past the final
        // checkpoint ends there with a fraction of 1.
        if (!((d0 <= d && d < d1) || i == lastSelectableCheckpoint - 1)) continue;
        // For i = 2 with distances 40 and 60, a camera at 45 gives 0.25 and a smoothed checkpoint
        // of 2.25. Checkpoints at equal distances give 0 instead of a division by zero.
        const float f = d1 > d0 ? engine::Mathf::Clamp01((d - d0) / (d1 - d0)) : 0.0f;
        currentUnwrappedPoint = OrientedPoint::Lerp(SplineTractDataHelper::GetUnwrappedPoint(spline, t0),
                                                    SplineTractDataHelper::GetUnwrappedPoint(spline, t1), f);
        const OrientedPoint w0 = SplineTractDataHelper::GetOriginalPoint(spline, t0);
        const OrientedPoint w1 = SplineTractDataHelper::GetOriginalPoint(spline, t1);
        // The position is blended unwrapped and then bent around the sphere, so it follows the
        // curve; only the rotation is blended from the original points.
        currentWrappedPoint = OrientedPoint(currentUnwrappedPoint.WrappedAroundSphere(SphereOf(spline)).position,
                                            engine::Quaternion::Slerp(w0.rotation, w1.rotation, f));
        currentCheckpointSmoothed = static_cast<float>(i) + f;
        return;
    }
}

void ItemSelectMenu::UpdateCameraTransform() {
    UpdatePosition();
    engine::Transform* target = cameraOverrideTransform.Get();
    Track* track = trackInstance();
    if (!target || !track) return;
    const PlayState* playState = GetPlayState();
    // UpdatePosition returns early when it already ran this frame or the state is not active, so
    // the points are computed again from the current distance.
    if (const PlayableTrackData* chart = playState ? playState->trackData() : nullptr) CalculateUnwrappedPositions(*chart);
    OrientedPoint parentInContainer;
    if (MainCamera* rig = MainCamera::Instance())
        if (engine::Transform* parent = rig->transform()->parent())
            parentInContainer =
                SplineTractDataHelper::GetLocalPointOfChild(track->cameraContainerTransform.Get(), parent).point;
    // Composed from the inside out: the camera's default pose within its parent, the parent within
    // the track's container, and then the container at the wrapped point.
    const OrientedPoint camera =
        parentInContainer.TransformPoint(OrientedPoint(MainCamera::defaultPosition(), MainCamera::defaultRotation()));
    SplineTractDataHelper::SetWorldOrientedPoint(target, currentWrappedPoint.TransformPoint(camera));
}

} // namespace vurn
