#pragma once
// A timed event of a track kept by the track editor, and its ordering.
#include <cstdint>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace vurn {

enum class TrackEventType : std::int32_t {
    Default = 0,
    Beat = 1,
    Chorus = 2,
};

// A timed event of a track, kept by the track editor.
struct TrackEvent {
    // Seconds of track time.
    float time = 0.0f;
    TrackEventType eventType = TrackEventType::Default;

    // -1 when a is earlier, 1 when later, 0 for equal times: a consistent
    // three-way order (an event without a time number sorts last).
    static int CompareEvents(const TrackEvent& a, const TrackEvent& b);
    // A strict weak order by time, for sorting.
    static bool IsEarlier(const TrackEvent& a, const TrackEvent& b) { return CompareEvents(a, b) < 0; }
    // By time; events at equal times keep their order.
    static void SortEvents(std::vector<TrackEvent>& events);

    friend constexpr bool operator==(const TrackEvent&, const TrackEvent&) = default;

    static void DescribeFields(engine::FieldList<TrackEvent>& f);
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::TrackEventType> {
    static constexpr EnumEntry<vurn::TrackEventType> table[] = {{vurn::TrackEventType::Default, "Default"},
                                                                {vurn::TrackEventType::Beat, "Beat"},
                                                                {vurn::TrackEventType::Chorus, "Chorus"}};
};
