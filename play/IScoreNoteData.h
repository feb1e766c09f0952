#pragma once
// What the score needs of a playable chart's note tables.
#include "chart/Note.h"
#include "play/PlayState.h"

namespace vurn {

// What the score needs of a playable chart's note tables: the notes, the
// section counts and the best possible play's score state. The playable
// chart's note data answers it.
class IScoreNoteData {
public:
    virtual ~IScoreNoteData() = default;

    virtual int NoteCount() const = 0;
    // An all-zero note outside the list.
    virtual Note GetNote(int noteIndex) const = 0;
    // The last note whose time is at or before `time`; -1 when none.
    virtual int GetLastNoteIndexBeforeTime(float time) const = 0;
    virtual int FreestyleSectionCount() const = 0;
    virtual int SpinSectionCount() const = 0;
    virtual int ScratchSectionCount() const = 0;
    // The score state of the best possible play of the chart; null while there is none.
    virtual const PlayState::ScoreState* MaxScoreState() const = 0;
};

} // namespace vurn
