// TrackCanvasesAndCamera: the track camera's canvas and its four pooled region collections.
#include "render/track/TrackCanvasesAndCamera.h"

#include "engine/content/Json.h"
#include <algorithm>

namespace vurn {

// Hides the invalidated and bonus visuals, then builds one collection per region kind from its
// authored region. The other methods that use the collections do nothing until this has run.
void TrackCanvasesAndCamera::Awake() {
    for (engine::RectTransform* rect : {invalidatedRegion.Get(), invalidatedShieldRegion.Get()})
        if (rect) rect->gameObject()->SetActive(false);
    if (BonusRegion* bonus = bonusRegion.Get()) bonus->gameObject()->SetActive(false);
    // All four collections are created together here, which is why later code tests only
    // beatHoldRegions before using the rest.
    beatHoldRegions = std::make_unique<RegionCollection<TrackCanvasBeatRegion>>(beatHoldRegion.Get(), this);
    scratchRegions = std::make_unique<RegionCollection<TrackCanvasScratchRegion>>(scratchRegion.Get(), this);
    leftSpinRegions = std::make_unique<RegionCollection<TrackCanvasSpinRegion>>(leftSpinRegion.Get(), this);
    rightSpinRegions = std::make_unique<RegionCollection<TrackCanvasSpinRegion>>(rightSpinRegion.Get(), this);
}

// Passes the frame's scale and base time to each collection before regions are used; FrameEnded is
// its counterpart. The frame number matters only at the end, so it is ignored here.
void TrackCanvasesAndCamera::FrameStarted(int /*frame*/, float scale, float baseTime) {
    if (!beatHoldRegions) return;
    beatHoldRegions->FrameStarted(scale, baseTime);
    scratchRegions->FrameStarted(scale, baseTime);
    leftSpinRegions->FrameStarted(scale, baseTime);
    rightSpinRegions->FrameStarted(scale, baseTime);
}

// Here the frame number is handed on as well, and all four collections must get the same one.
void TrackCanvasesAndCamera::FrameEnded(int frame, float scale, float baseTime) {
    if (!beatHoldRegions) return;
    beatHoldRegions->FrameEnded(frame, scale, baseTime);
    scratchRegions->FrameEnded(frame, scale, baseTime);
    leftSpinRegions->FrameEnded(frame, scale, baseTime);
    rightSpinRegions->FrameEnded(frame, scale, baseTime);
}

// The chained assignment gives all four the same value. A scale set before Awake is dropped, not
// stored for later.
void TrackCanvasesAndCamera::SetScale(float scale) {
    if (!beatHoldRegions) return;
    beatHoldRegions->scale = scratchRegions->scale = leftSpinRegions->scale = rightSpinRegions->scale = scale;
}

void TrackCanvasesAndCamera::ResetInvalidatedRegionVisual() {
    // Pairs each rect with its own animation, so the two visuals go through the same steps and
    // cannot drift apart.
    const std::pair<engine::RectTransform*, engine::Animation*> visuals[] = {
        {invalidatedRegion.Get(), invalidatedRegionAnimator.Get()},
        {invalidatedShieldRegion.Get(), invalidatedShieldRegionAnimator.Get()}};
    for (const auto& [rect, animation] : visuals) {
        // A missing rect skips its whole pair, animation included, while the other pair is still
        // reset.
        if (!rect) continue;
        // Returns the rect to its parent's origin, so the next showing does not start from the
        // last place.
        rect->SetLocalPosition(engine::Vector3());
        rect->gameObject()->SetActive(false);
        // The animation is optional: the rect is moved and hidden even without one.
        if (animation) animation->Stop();
    }
}

// Matches by pointer and erases the first hit only, keeping the order of the rest: removing B from
// A, B, C leaves A, C. A region that is not in the list is ignored, and the region itself is not
// deleted.
void TrackCanvasesAndCamera::RemoveActive(IRegion* region) {
    auto found = std::find(allActiveRegions.begin(), allActiveRegions.end(), region);
    if (found != allActiveRegions.end()) allActiveRegions.erase(found);
}

// Lists the authored references only. The collections and allActiveRegions are run-time state and
// are left out.
void TrackCanvasesAndCamera::DescribeFields(engine::FieldList<TrackCanvasesAndCamera>& f) {
    f.Add("trackCamera", &TrackCanvasesAndCamera::trackCamera);
    f.Add("trackTimingFeedbackObject", &TrackCanvasesAndCamera::trackTimingFeedbackObject);
    f.Add("worldTrackCanvas", &TrackCanvasesAndCamera::worldTrackCanvas);
    f.Add("invalidatedRegion", &TrackCanvasesAndCamera::invalidatedRegion);
    f.Add("invalidatedRegionAnimator", &TrackCanvasesAndCamera::invalidatedRegionAnimator);
    f.Add("invalidatedShieldRegion", &TrackCanvasesAndCamera::invalidatedShieldRegion);
    f.Add("invalidatedShieldRegionAnimator", &TrackCanvasesAndCamera::invalidatedShieldRegionAnimator);
    f.Add("trackDamageAnimation", &TrackCanvasesAndCamera::trackDamageAnimation);
    f.Add("trackHUDScreenAnimators", &TrackCanvasesAndCamera::trackHUDScreenAnimators);
    f.Add("bonusRegion", &TrackCanvasesAndCamera::bonusRegion);
    f.Add("beatHoldRegion", &TrackCanvasesAndCamera::beatHoldRegion);
    f.Add("scratchRegion", &TrackCanvasesAndCamera::scratchRegion);
    f.Add("leftSpinRegion", &TrackCanvasesAndCamera::leftSpinRegion);
    f.Add("rightSpinRegion", &TrackCanvasesAndCamera::rightSpinRegion);
}

} // namespace vurn
