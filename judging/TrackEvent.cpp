// TrackEvent: comparing and sorting events, and their stored fields.
#include "judging/TrackEvent.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonTraits.h"

namespace vurn {

int TrackEvent::CompareEvents(const TrackEvent& a, const TrackEvent& b) {
    // Equal times compare equal, so that sorting sees a strict weak order;
    // NaN times would break it too and go after every number.
    const bool aNaN = std::isnan(a.time);
    const bool bNaN = std::isnan(b.time);
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
    if (a.time < b.time) return -1;
    if (b.time < a.time) return 1;
    return 0;
}

void TrackEvent::SortEvents(std::vector<TrackEvent>& events) {
    std::stable_sort(events.begin(), events.end(), &TrackEvent::IsEarlier);
}

void TrackEvent::DescribeFields(engine::FieldList<TrackEvent>& f) {
    f.Add("time", &TrackEvent::time);
    f.Add("eventType", &TrackEvent::eventType);
}

} // namespace vurn
