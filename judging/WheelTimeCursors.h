#pragma once
// Cursors over a chart by track time: the last answer stepped on as time moves.
#include <memory>

#include "chart/Fwd.h"

namespace vurn {

// PlayableTrackData::GetLastNoteIndexBeforeTime. While the chart's times are
// sorted and finite and the time is not negative, the answer is the last note
// at or before the time, stepped to from the last answer; otherwise, or when
// that is far, the chart is asked.
class LastNoteCursor {
public:
    int At(const PlayableTrackData& chart, float time);

private:
    // The chart watched, not kept.
    const PlayableNoteData* m_notes = nullptr;
    std::weak_ptr<const PlayableNoteData> m_alive;
    bool m_steppable = false;
    int m_last = -1;
};

// PlayableTrackData::GetLastFreestyleSectionIndexForTime. The holds are
// scanned from the one before that of the last note a second earlier, up to
// the first starting after the time; the scan is carried on while that first
// hold stays and time does not go back.
class LastHoldCursor {
public:
    int At(const PlayableTrackData& chart, float time);

private:
    LastNoteCursor m_secondEarlier;
    const PlayableNoteData* m_notes = nullptr;
    std::weak_ptr<const PlayableNoteData> m_alive;
    int m_start = -1;
    float m_time = 0.0f;
    // The first hold from m_start on that starts after m_time, or the hold count.
    int m_end = 0;
    // The answer for m_time.
    int m_found = -1;
};

} // namespace vurn
