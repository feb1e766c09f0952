#pragma once
// The spin, scratch and tutorial-start sections of a playable chart's notes.

namespace vurn {

// A spin of a playable chart: from its spin note to the next note that is not a drum note.
struct SpinnerSection {
    int sectionIndex = 0;
    int noteIndex = 0;
    float startsAtTime = 0.0f;
    float endsAtTime = 0.0f;
    // The spin note that ends it; 0 when none.
    int endsOnSpinner = 0;
    // -1 or +1, the start note's spin direction.
    int direction = 0;
    // The tap, hold start or drum beat that ends it; 0 when none.
    int endsWithTimedNote = 0;
    bool endsWithNoNote = false;

    bool IsEmpty() const { return startsAtTime == 0.0f && endsAtTime == 0.0f; }
};

// A scratch section: from its start note to the next note that is not a drum note.
struct ScratchSection {
    int noteIndex = 0;
    int lastNoteIndex = 0;
    float startsAtTime = 0.0f;
    float endsAtTime = 0.0f;

    bool IsEmpty() const { return startsAtTime == 0.0f && endsAtTime == 0.0f; }
};

// A tutorial-start section: from its start note to the next continuation.
struct TutorialStartSection {
    int noteIndex = 0;
    // The continuation that ends it; 0 when none.
    int endsOnNote = 0;
    float startsAtTime = 0.0f;
    float endsAtTime = 0.0f;

    bool IsEmpty() const { return startsAtTime == 0.0f && endsAtTime == 0.0f; }
};

// Which section start a continuation note closes or continues.
struct SectionContinuationBinding {
    int noteIndex = 0;
    // -1 while unbound.
    int boundToIndex = -1;
};

}  // namespace vurn
