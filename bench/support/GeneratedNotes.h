#pragma once
// Notes of every kind for the chart benchmarks: a repeating 20-note phrase on a
// grid (0.25 s unless told) of pairs, taps, held drums, spins, holds with
// continuations and scratches.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/Note.h"

namespace bench {

inline vurn::Note MakeNote(float time, int type, int column = 0, int sizeByte = 0) {
    vurn::Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    note.m_size = static_cast<std::uint8_t>(sizeByte);
    return note;
}

inline std::vector<vurn::Note> GeneratedNotes(int count, float firstTime, float step = 0.25f) {
    using vurn::Note;
    std::vector<Note> notes;
    notes.reserve(static_cast<std::size_t>(count) + 1);
    float t = firstTime;
    while (static_cast<int>(notes.size()) < count) {
        const int phrase = static_cast<int>(notes.size()) % 20;
        switch (phrase) {
            case 0:
                notes.push_back(MakeNote(t, Note::NormalNoteCode, 0));
                notes.push_back(MakeNote(t, Note::ColoredNoteToHit, 2));
                break;
            case 3: notes.push_back(MakeNote(t, Note::HitCode)); break;
            case 4: notes.push_back(MakeNote(t, Note::HitExtendCode)); break;
            case 6: notes.push_back(MakeNote(t, Note::PositiveSpinCode)); break;
            case 8: notes.push_back(MakeNote(t, Note::FreestyleSectionStart, -1, 5)); break;
            case 9:
            case 10: notes.push_back(MakeNote(t, Note::SectionContinuationCode, phrase - 9)); break;
            case 11: notes.push_back(MakeNote(t, Note::SectionContinuationCode, 1, 2)); break;
            case 14: notes.push_back(MakeNote(t, Note::ScratchSectionStartCode)); break;
            default:
                notes.push_back(MakeNote(t, phrase % 2 ? Note::ColoredNoteToHit : Note::NormalNoteCode, phrase % 3));
                break;
        }
        t += step;
    }
    notes.resize(static_cast<std::size_t>(count));
    return notes;
}

}  // namespace bench
