#pragma once
// A play's answer to the chart's note searches for one chart's tables.

#include "chart/PlayableNoteData.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"

namespace vurn {

// A play's answer to the chart's note searches (IsNoteRenderable and not
// IsNoteInvalidated) for the notes of one chart's tables, as
// PlayableNoteData::NextNoteWithColor asks it: the play's chart and note
// records are looked up once, not per note. Make it for the searches at hand
// and drop it: the play's chart and its record buffers may change between
// frames. Without a play state every note counts.
class PlayStateNoteFilter {
public:
    PlayStateNoteFilter(const PlayState* playState, const PlayableNoteData& searched);

    // noteTime: the note's time in the searched tables.
    bool operator()(int noteIndex, float noteTime) const {
        if (!m_playState) return true;
        // The draw windows read the note's time in the play's own chart, which
        // may be another; without a chart every note is renderable.
        if (m_ownNotes) {
            const float time = m_ownNotes == m_searched ? noteTime : m_ownNotes->GetNote(noteIndex).time;
            if (!m_playState->IsInsideDrawWindows(noteIndex, time)) return false;
        }
        return !(noteIndex >= 0 && noteIndex < m_stateCount && m_states[noteIndex].IsInvalidated());
    }

private:
    const PlayState* m_playState;
    const PlayableNoteData* m_searched;
    const PlayableNoteData* m_ownNotes = nullptr;
    const NoteState* m_states = nullptr;
    int m_stateCount = 0;
};

} // namespace vurn
