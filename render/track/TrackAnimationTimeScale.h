/*
 * Turns a TimePayload into a single pose time by one of five rules, shared by track animations and
 * animators so that both read the same settings alike. The enum picks which payload clock is read,
 * and the name table gives each rule its text form.
 */
#pragma once
// The time rules by which track animations and animators pose themselves.
#include <cstdint>

#include "engine/EnumNames.h"
#include "framework/game/TimeReactiveObjectSystem.h"

namespace vurn {

// The numbers are written out, so reordering the list leaves each rule's value as it is. A new
// rule also needs a case in TrackAnimationTime and a row in the name table.
enum class TrackAnimationTimeScale : std::int32_t { Bar = 0, Beat = 1, Seconds = 2, TimeSinceStartup = 3, CustomTime = 4 };

// The time a track animation or animator is posed at for this payload.
inline float TrackAnimationTime(TrackAnimationTimeScale type, float timeScale, float barOffset, float customTime,
                                const TimePayload& payload) {
    // The offset is added before scaling and is in the unit of the chosen clock, not always bars:
    // under Beat, offset 0.5, beat time 2 and scale 2 give (0.5 + 2) * 2 = 5.
    switch (type) {
    case TrackAnimationTimeScale::Bar: return (barOffset + payload.BarTime) * timeScale;
    case TrackAnimationTimeScale::Beat: return (barOffset + payload.BeatTime) * timeScale;
    case TrackAnimationTimeScale::Seconds: return (barOffset + payload.TrackTime) * timeScale;
    case TrackAnimationTimeScale::TimeSinceStartup: return (barOffset + payload.Time) * timeScale;
    // The caller's time is taken as it stands, so neither offset nor scale applies here.
    case TrackAnimationTimeScale::CustomTime: return customTime;
    }
    // Reached only when the value is none of the five enumerators, for instance one cast from
    // another integer.
    return 0.0f;
}

} // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackAnimationTimeScale> {
    using S = vurn::TrackAnimationTimeScale;
    static constexpr engine::EnumEntry<S> table[] = {{S::Bar, "Bar"},
                                                     {S::Beat, "Beat"},
                                                     {S::Seconds, "Seconds"},
                                                     {S::TimeSinceStartup, "TimeSinceStartup"},
                                                     {S::CustomTime, "CustomTime"}};
};
