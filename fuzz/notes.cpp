// The notes of a chart file, and what the game asks of them.
#include <vector>

#include "chart/Note.h"
#include "engine/content/Json.h"
#include "fuzz/FuzzSupport.h"

// Reads the input into one list of notes and ends early when that fails. The results are thrown
// away, so this looks for crashes and endless loops, not wrong answers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<vurn::Note> notes;
    if (!engine::FromJsonOverwrite(fuzz::Text(data, size), notes)) return 0;
    for (int i = 0; i < static_cast<int>(notes.size()); ++i) {
        const vurn::Note& note = notes[static_cast<std::size_t>(i)];
        (void)note.ToString();
        (void)vurn::ToString(note.NoteType());
        (void)note.NoteColor();
        (void)note.FreestyleEndType();
        (void)vurn::NoteArrayHelper::GetNotesAtSameTime(notes, i);
        (void)vurn::NoteArrayHelper::GetDrumHitAtSameTimeAsNote(notes, i);
        // Compares each note with the one before it, so the first note has no pair.
        if (i > 0) (void)vurn::Note::CompareNotes(notes[static_cast<std::size_t>(i - 1)], note);
    }
    (void)engine::ToJson(notes);
    return 0;
}
