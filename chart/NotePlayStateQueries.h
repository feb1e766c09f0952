#pragma once
// What the chart's queries ask of a play: whether a note renders or is invalidated, modifiers, time.

namespace vurn {

class IPlayStateModifiers;
class PlayState;

// What the chart's queries ask of a play: whether it renders a note, whether
// the note's judging state is invalidated, and for the track path the play's
// modifiers and time. The play state answers it.
class INotePlayStateQueries {
public:
    virtual ~INotePlayStateQueries() = default;
    virtual bool IsNoteRenderable(int noteIndex) const = 0;
    virtual bool IsNoteInvalidated(int noteIndex) const = 0;
    // The play itself, as its modifiers are asked about it; none by default.
    virtual PlayState* QueriedPlayState() { return nullptr; }
    virtual IPlayStateModifiers* PlayModifiers() const { return nullptr; }
    virtual float PlayTrackTime() const { return 0.0f; }
    // Grows when the play's note transforms must be computed again; 0 by default.
    virtual int NoteTransformsCacheIndex() const { return 0; }
};

}  // namespace vurn
