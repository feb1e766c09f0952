#pragma once

namespace vurn {

// What the chart's note queries ask of a play: whether it renders a note and
// whether the note's judging state is invalidated. The play state answers it.
class INotePlayStateQueries {
public:
    virtual ~INotePlayStateQueries() = default;
    virtual bool IsNoteRenderable(int noteIndex) const = 0;
    virtual bool IsNoteInvalidated(int noteIndex) const = 0;
};

}  // namespace vurn
