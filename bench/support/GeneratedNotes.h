#pragma once
// Notes of every kind for the chart benchmarks: a repeating 20-note phrase
// spanning 20 grid steps (0.25 s unless told) of match notes and taps of both
// colours, a pair, a hold with continuations, a scratch zone, a spin (the
// direction alternates) and a held drum beat inside it.
//
// Laid out so that a player steering like the computer player can meet every
// note even on a dense grid: within a phrase every coloured note wants the
// same wheel angle (a colour-0 note at the phrase's base column, a colour-1
// note two columns beside it, a pair straddling the two), so the cursor only
// moves with the hold's band; taps and the hold's entry are at least two
// frames apart at a 30 ms step; the phrase ends with a spin, which the tap
// opening the next phrase ends, so the wheel snaps onto the next base column
// instead of being steered there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/Note.h"

namespace bench {

inline vurn::Note MakeNote(float time, int type, int column = 0, int sizeByte = 0, int colour = 0) {
    vurn::Note note;
    note.time = time;
    note.type = static_cast<std::uint8_t>(type);
    note.column = static_cast<std::int8_t>(column);
    note.m_size = static_cast<std::uint8_t>(sizeByte);
    note.colorIndex = static_cast<std::uint8_t>(colour);
    return note;
}

inline std::vector<vurn::Note> GeneratedNotes(int count, float firstTime, float step = 0.25f) {
    using vurn::Note;
    constexpr int kPhraseNotes = 20;
    // The phrase's base column walks so that successive phrases sit apart.
    constexpr int kBases[] = {0, 1, -1, 2, -2, 1, 0, -1};
    std::vector<Note> notes;
    notes.reserve(static_cast<std::size_t>(count) + kPhraseNotes);
    for (int phrase = 0; static_cast<int>(notes.size()) < count; ++phrase) {
        const float start = firstTime + static_cast<float>(phrase * kPhraseNotes) * step;
        auto at = [&](float steps) { return start + steps * step; };
        const int b = kBases[phrase % 8];
        // Where a note of each colour meets the base angle.
        auto column = [&](int colour, int side) { return colour == 0 ? b : b + 2 * side; };
        auto match = [&](float steps, int colour, int side = 1) {
            notes.push_back(MakeNote(at(steps), Note::NormalNoteCode, column(colour, side), 0, colour));
        };
        auto tap = [&](float steps, int colour, int side = 1) {
            notes.push_back(MakeNote(at(steps), Note::ColoredNoteToHit, column(colour, side), 0, colour));
        };
        tap(0.0f, 0);
        match(0.6f, 1, -1);
        tap(1.2f, 1);
        match(1.8f, 0);
        // A pair: colour 1 on the left, colour 0 on the right of one wedge edge.
        notes.push_back(MakeNote(at(2.4f), Note::NormalNoteCode, b - 2, 0, 1));
        notes.push_back(MakeNote(at(2.4f), Note::ColoredNoteToHit, b, 0, 0));
        match(3.0f, 1);
        tap(3.6f, 1, -1);
        match(4.2f, 0);
        tap(4.8f, 0);
        tap(6.0f, 1);
        tap(7.2f, 0);
        // A hold of either colour that swings one column out and back; the
        // last continuation is let go (size byte 2). Its start fills towards
        // the next continuation, which is over 0.1 s later so that the hold
        // starts with its note.
        const int holdColour = phrase % 2;
        const int hold = column(holdColour, -1);
        notes.push_back(MakeNote(at(8.4f), Note::FreestyleSectionStart, hold, 5, holdColour));
        notes.push_back(MakeNote(at(12.0f), Note::SectionContinuationCode, hold + 1, 0, holdColour));
        notes.push_back(MakeNote(at(13.2f), Note::SectionContinuationCode, hold + 1, 0, holdColour));
        notes.push_back(MakeNote(at(14.4f), Note::SectionContinuationCode, hold, 2, holdColour));
        notes.push_back(MakeNote(at(15.0f), Note::ScratchSectionStartCode));
        notes.push_back(MakeNote(at(16.0f), phrase % 2 ? Note::NegativeSpinCode : Note::PositiveSpinCode));
        // Drum notes do not end a spin. The beat is over 0.175 s after the
        // hold's tap, so that tap (also a drum tap) does not hit it early.
        notes.push_back(MakeNote(at(16.8f), Note::HitCode));
        notes.push_back(MakeNote(at(18.0f), Note::HitExtendCode));
    }
    notes.resize(static_cast<std::size_t>(count));
    return notes;
}

}  // namespace bench
