#pragma once
// Where one music clip plays on the track timeline, with its fades at the bar borders.

#include <cstdint>

namespace vurn {

// How a clip section fades at one of its bar borders.
enum class ClipTransition : std::int32_t {
    None = 0,
    FadeOutsideBorder = 1,  // the fade lies outside the border, lengthening the section by the fade
    FadeInsideBorder = 2,
};

// Where one music clip plays on the track timeline: derived from a chart's clip
// data and the clip's timing, never stored.
struct ClipSection {
    int trackDataIndex = 0;
    int clipDataIndex = 0;
    int clipIndex = 0;
    float startTrackTime = 0.0f;
    float endTrackTime = 0.0f;
    float startClipTime = 0.0f;
    float endClipTime = 0.0f;
    ClipTransition transitionIn = ClipTransition::None;
    float transitionInValue = 0.0f;
    float transitionInOffset = 0.0f;
    ClipTransition transitionOut = ClipTransition::None;
    float transitionOutValue = 0.0f;
    float transitionOutOffset = 0.0f;
    float startVolume = 0.0f;
    float endVolume = 0.0f;
    float pitch = 0.0f;
    int startingTrackBar = 0;
    int endTrackBar = 0;
    int startingClipBar = 0;
    int endClipBar = 0;

    // The bar borders: the ends without their outside fades and offsets.
    float StartClipTimeNoTransition() const { return startClipTime + InFadeOutside() - transitionInOffset; }
    float StartTrackTimeNoTransition() const { return startTrackTime + InFadeOutside() - transitionInOffset; }
    float EndClipTimeNoTransition() const { return endClipTime - transitionOutOffset - OutFadeOutside(); }
    float EndTrackTimeNoTransition() const { return endTrackTime - transitionOutOffset - OutFadeOutside(); }

    bool IsTimeInClipSection(float currentTime) const {
        return startTrackTime <= currentTime && currentTime <= endTrackTime;
    }
    bool IsTimeInClipSectionNoTransition(float currentTime) const {
        return StartTrackTimeNoTransition() <= currentTime && currentTime <= EndTrackTimeNoTransition();
    }
    bool IsClipContainedInTimeRange(float minTime, float maxTime) const;

    float TrackTimeToClipTimeClamped(float trackTime) const;
    float ClipTimeToTrackTime(float clipTime) const { return startTrackTime + (clipTime - startClipTime) * pitch; }
    float VolumeAtTrackTime(float trackTime) const;

    void RemoveTransitionIn();
    void RemoveTransitionOut();

    friend bool operator==(const ClipSection&, const ClipSection&) = default;

private:
    float InFadeOutside() const {
        return transitionIn == ClipTransition::FadeOutsideBorder ? transitionInValue : 0.0f;
    }
    float OutFadeOutside() const {
        return transitionOut == ClipTransition::FadeOutsideBorder ? transitionOutValue : 0.0f;
    }
};

}  // namespace vurn
