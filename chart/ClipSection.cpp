// ClipSection: track-to-clip time, whether a range holds the clip, and its volume with fades.
#include "chart/ClipSection.h"

#include <algorithm>

#include "core/math/MathUtils.h"

namespace vurn {

namespace {
bool Fades(ClipTransition transition) { return transition != ClipTransition::None; }
}  // namespace

// Overlap is enough, and touching counts: a section from 10 to 20 matches the ranges 15 to 30, 20
// to 30 and 5 to 25.
bool ClipSection::IsClipContainedInTimeRange(float minTime, float maxTime) const {
    const bool covers = minTime <= startTrackTime && endTrackTime <= maxTime;
    return covers || IsTimeInClipSection(minTime) || IsTimeInClipSection(maxTime);
}

float ClipSection::TrackTimeToClipTimeClamped(float trackTime) const {
    // Guards the division below.
    if (pitch == 0.0f) return startClipTime;
    // Inverse of ClipTimeToTrackTime: with track start 10, clip start 4 and pitch 2, track time 14
    // gives 4 + 4 / 2 = 6.
    const float clipTime = startClipTime + (trackTime - startTrackTime) / pitch;
    // std::clamp needs ordered bounds, so an end before the start is raised to the start.
    return std::clamp(clipTime, startClipTime, std::max(startClipTime, endClipTime));
}

float ClipSection::VolumeAtTrackTime(float trackTime) const {
    const float d = trackTime - startTrackTime;
    float fade = 1.0f;
    if (Fades(transitionIn) && transitionInValue > 0.0f && d < transitionInValue) fade = d / transitionInValue;
    if (Fades(transitionOut)) {
        const float length = endClipTime - startClipTime;
        const float w = transitionOutValue;
        // Assigned, not multiplied, so where both fades apply the fade-out replaces the fade-in.
        if (d > length - w) fade = std::clamp(MathUtils::InverseLerp(length, length - w, d), 0.0f, 1.0f);
    }
    const float from = StartTrackTimeNoTransition();
    const float to = EndTrackTimeNoTransition();
    // The volume ramp runs between the bar borders; if they coincide, startVolume applies.
    const float t = to != from ? std::clamp((trackTime - from) / (to - from), 0.0f, 1.0f) : 0.0f;
    return fade * (startVolume + (endVolume - startVolume) * t);
}

// Both starts must move before the fields are cleared, because the border getters read the
// transition type, value and offset.
void ClipSection::RemoveTransitionIn() {
    startClipTime = StartClipTimeNoTransition();
    startTrackTime = StartTrackTimeNoTransition();
    transitionIn = ClipTransition::None;
    transitionInValue = 0.0f;
    transitionInOffset = 0.0f;
}

void ClipSection::RemoveTransitionOut() {
    endClipTime = EndClipTimeNoTransition();
    endTrackTime = EndTrackTimeNoTransition();
    transitionOut = ClipTransition::None;
    transitionOutValue = 0.0f;
    transitionOutOffset = 0.0f;
}

}  // namespace vurn
