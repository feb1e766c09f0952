// The wheel's cursors over a chart's notes and holds by track time.
#include "judging/WheelTimeCursors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/FreestyleSection.h"
#include "chart/PlayableNoteData.h"
#include "chart/PlayableTrackData.h"

namespace vurn {

namespace {

// Further than this many notes either way, the chart's own lookup is quicker.
constexpr int MaxSteps = 16;

bool AllTimesFinite(const PlayableNoteData& notes) {
    const std::vector<Note>& list = notes.notes();
    return std::all_of(list.begin(), list.begin() + notes.noteCount(),
                       [](const Note& note) { return std::isfinite(note.time); });
}

} // namespace

int LastNoteCursor::At(const PlayableTrackData& chart, float time) {
    const std::shared_ptr<const PlayableNoteData>& shared = chart.SharedNoteData();
    const PlayableNoteData* notes = shared.get();
    if (notes != m_notes || m_alive.expired()) {
        m_notes = notes;
        m_alive = shared;
        m_steppable = notes && notes->TimesAreSorted() && AllTimesFinite(*notes);
        m_last = -1;
    }
    // Before 0 s the chart's lookup starts from its first second's entry, not the first note.
    if (!m_steppable || !(time >= 0.0f)) return chart.GetLastNoteIndexBeforeTime(time);
    const std::vector<Note>& list = notes->notes();
    const int count = notes->noteCount();
    int i = m_last;
    int steps = 0;
    while (i + 1 < count && list[static_cast<std::size_t>(i + 1)].time <= time) {
        ++i;
        if (++steps > MaxSteps) return m_last = chart.GetLastNoteIndexBeforeTime(time);
    }
    while (i >= 0 && list[static_cast<std::size_t>(i)].time > time) {
        --i;
        if (++steps > MaxSteps) return m_last = chart.GetLastNoteIndexBeforeTime(time);
    }
    return m_last = i;
}

int LastHoldCursor::At(const PlayableTrackData& chart, float time) {
    const std::shared_ptr<const PlayableNoteData>& shared = chart.SharedNoteData();
    const PlayableNoteData* notes = shared.get();
    if (!notes) return chart.GetLastFreestyleSectionIndexForTime(time);
    if (notes != m_notes || m_alive.expired()) {
        m_notes = notes;
        m_alive = shared;
        m_start = -1;
    }
    // The wheel and its input methods ask about the frame's time in turn.
    if (m_start >= 0 && std::bit_cast<std::uint32_t>(time) == std::bit_cast<std::uint32_t>(m_time)) return m_found;
    const std::vector<FreestyleSection>& sections = notes->freestyleSections();
    const std::vector<int>& perNote = notes->freestyleSectionIndexForNoteIndex();
    int start = 0;
    if (!perNote.empty()) {
        const int n =
            std::clamp(m_secondEarlier.At(chart, time - 1.0f), 0, static_cast<int>(perNote.size()) - 1);
        start = std::max(perNote[static_cast<std::size_t>(n)] - 1, 0);
    }
    // Holds that started by an earlier time have started by a later one.
    int end = start == m_start && time >= m_time ? m_end : start;
    while (end < static_cast<int>(sections.size()) && sections[static_cast<std::size_t>(end)].Time() <= time) ++end;
    m_start = start;
    m_time = time;
    m_end = end;
    m_found = end > start ? end - 1 : -1;
    return m_found;
}

} // namespace vurn
