#pragma once
#include "core/collections/FloatRange.h"

namespace vurn {

// The queries over a play state and its chart that the flick thresholds ask;
// the play state and its helpers answer them once they hold the chart.
class IPlayStateQueries {
public:
    virtual ~IPlayStateQueries() = default;

    virtual float currentTrackTime() const = 0;
    virtual bool IsNextUnfinishedNoteSpin() const = 0;
    // A spin in the wheel's turning direction is under way at the time.
    virtual bool IsInSpinOfWheelDirection(float time) const = 0;
    // A spin note of the wheel's turning direction lies in the time range.
    virtual bool IsSpinOfWheelDirectionInRange(FloatRange timeRange) const = 0;
    // An unfinished match or tap note lies in the time range.
    virtual bool IsColoredNoteInRange(FloatRange timeRange) const = 0;
};

} // namespace vurn
