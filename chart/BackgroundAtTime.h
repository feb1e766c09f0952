#pragma once
// Which background a playable chart shows over a stretch of track time, and when to load it.

#include "chart/WorldReferences.h"
#include "core/collections/FloatRange.h"
#include "core/math/MathUtils.h"

namespace vurn {

// Which background a playable chart shows over a stretch of track time.
struct BackgroundAtTime {
    engine::Handle<Background> background;
    int index = 0;
    int startSection = 0;
    int endSection = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;

    // A background must be loaded from 15 s before it shows.
    static constexpr float LoadAheadSeconds = 15.0f;

    FloatRange TimeRange() const { return FloatRange(startTime, endTime); }
    FloatRange LoadedTimeRange() const { return FloatRange(startTime - LoadAheadSeconds, endTime); }
    SphereSizeSettings sphereSizeSettings() const {
        return BackgroundHelper::GetBackgroundSphereSizeSettings(background.Get());
    }
    bool IsAbout(const BackgroundAtTime& other) const {
        return background == other.background && index == other.index && startSection == other.startSection &&
               endSection == other.endSection && MathUtils::IsAbout(startTime, other.startTime) &&
               MathUtils::IsAbout(endTime, other.endTime);
    }
};

}  // namespace vurn
