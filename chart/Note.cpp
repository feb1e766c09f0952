// Note: note type names, same-time tests and the note's texts.
#include "chart/Note.h"

#include <charconv>
#include <cmath>

#include "core/math/MathUtils.h"

namespace vurn {

namespace {

// Two notes are at the same time within a millisecond, both ends included.
bool WithinSameTime(float a, float b) { return MathUtils::IsAbout(a, b); }

// Shortest text that reads back as the same float, invariant format ("12.345", "1E+20").
std::string ShortestFloatText(float value) {
    // Large enough for any float in either format used here, since fixed notation needs fewer than
    // 50 characters even for the smallest values. That is why result.ec is not checked.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // std::to_chars writes no terminating zero, so the length has to come from result.ptr.
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    if (text == "inf") return "Infinity";
    if (text == "-inf") return "-Infinity";
    if (text == "nan" || text == "-nan") return "NaN";
    return text;
}

// One decimal, rounding the shortest decimal text half away from zero, so 0.25
// shows as 0.3 and 12.345 as 12.3.
std::string OneDecimalText(float value) {
    if (!std::isfinite(value)) return ShortestFloatText(value);
    char buffer[64];
    // Fixed notation keeps an exponent out of the text; "1e+20" could not be split at a decimal
    // point below.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.erase(0, 1);
    }
    std::string whole = text;
    std::string fraction;
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    const char tenths = fraction.empty() ? '0' : fraction[0];
    // The second decimal alone settles the rounding, and with the sign already removed, rounding
    // up means away from zero. For 0.25 the digits are "02", the next digit is 5, and the result
    // is "0.3".
    const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    std::string digits = whole + tenths;
    if (roundUp) {
        // Carries through trailing nines: 9.96 gives the digits "99", which become "00", then
        // "100" with the leading 1, and so "10.0".
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i];
        }
    }
    std::string out = digits.substr(0, digits.size() - 1) + "." + digits.back();
    // A value that rounds to zero loses its sign, so -0.04 shows as "0.0".
    if (out.find_first_not_of("0.") == std::string::npos) negative = false;
    return negative ? "-" + out : out;
}

}  // namespace

std::string ToString(NoteType type) {
    const std::string_view name = engine::EnumToName(type);
    // A combination without its own entry has no name: Match | DrumStart gives "3".
    return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

bool Note::AreAboutTheSame(const Note& noteA, const Note& noteB) {
    // The raw size byte is compared, not size(), because size() is 2 for every hold start and
    // would hide a different end type.
    return noteA.type == noteB.type && WithinSameTime(noteA.time, noteB.time) && noteA.m_size == noteB.m_size &&
           noteA.column == noteB.column && noteA.colorIndex == noteB.colorIndex;
}

int Note::CompareNotes(const Note& noteA, const Note& noteB) {
    // NaN is handled before the ordinary comparison, where it would be neither smaller nor larger
    // than any number and so tie with all of them, breaking the order a sort relies on.
    const bool nanA = std::isnan(noteA.time);
    const bool nanB = std::isnan(noteB.time);
    if (nanA != nanB) return nanA ? 1 : -1;
    // The comparison is exact because a tolerance does not chain: 0 and 0.0008 would tie, as would
    // 0.0008 and 0.0016, but not 0 and 0.0016.
    if (!nanA && noteA.time != noteB.time) return noteA.time < noteB.time ? -1 : 1;
    if (noteA.type != noteB.type) return static_cast<int>(noteA.type) - static_cast<int>(noteB.type);
    // Colour and size take no part, so 0 does not mean that the notes are equal.
    return static_cast<int>(noteA.column) - static_cast<int>(noteB.column);
}

engine::Status Note::CheckAfterDeserialize() const {
    // When both values are bad, the message names the time.
    if (std::isfinite(time) && std::isfinite(length)) return {};
    return engine::Status::Failure(engine::ErrorCode::OutOfRange,
                                   std::string("a note's ") + (std::isfinite(time) ? "length" : "time") +
                                       " is not a finite number (" +
                                       ShortestFloatText(std::isfinite(time) ? length : time) + ")");
}

std::string Note::ToString() const {
    if (type == NormalNoteCode || type == FreestyleSectionStart || type == ColoredNoteToHit) {
        // The free function needs its full qualification because the member ToString hides it. A
        // tap with colour 1 in column -2 at 12.345 reads "Red Tap (-2) at 12.3".
        return std::string(colorIndex != 0 ? "Red" : "Blue") + " " + ::vurn::ToString(NoteType()) + " (" +
               std::to_string(static_cast<int>(column)) + ") at " + OneDecimalText(time);
    }
    return ::vurn::ToString(NoteType()) + " at " + ShortestFloatText(time);
}

Note NoteArrayHelper::NoteEnumerator::Current() const {
    const int index = indexEnumerator.Current();
    if (!notes || index < 0 || static_cast<std::size_t>(index) >= notes->size()) return Note{};
    return (*notes)[static_cast<std::size_t>(index)];
}

NoteArrayHelper::NoteEnumerator NoteArrayHelper::GetNoteEnumerator(const std::vector<Note>* notes,
                                                                   IntRange noteRange) {
    // The enumerator keeps the pointer rather than a copy of the notes, so the list must outlive
    // the walk.
    const IntRange clamped = noteRange.Clamp(IntRangeHelpers::GetIndexRange(notes));
    return NoteEnumerator(notes, clamped.GetEnumerator());
}

IntRange NoteArrayHelper::GetNotesAtSameTime(const std::vector<Note>& notes, int aroundNoteIndex) {
    if (aroundNoteIndex < 0 || static_cast<std::size_t>(aroundNoteIndex) >= notes.size()) {
        return IntRange(aroundNoteIndex, aroundNoteIndex - 1);
    }
    // Neighbours are measured against this note, not against each other, so the run cannot drift.
    // With times 1.0, 1.0008 and 1.0016, index 0 gives (0, 1) and index 1 gives (0, 2). The list
    // must be sorted by time, since each walk stops at the first note outside the tolerance.
    const float reference = notes[static_cast<std::size_t>(aroundNoteIndex)].time;
    int first = aroundNoteIndex;
    while (first > 0 && WithinSameTime(notes[static_cast<std::size_t>(first - 1)].time, reference)) --first;
    int last = aroundNoteIndex;
    const int count = static_cast<int>(notes.size());
    while (last + 1 < count && WithinSameTime(notes[static_cast<std::size_t>(last + 1)].time, reference)) ++last;
    return IntRange(first, last);
}

int NoteArrayHelper::GetDrumHitAtSameTimeAsNote(const std::vector<Note>& notes, int aroundNoteIndex) {
    const IntRange run = GetNotesAtSameTime(notes, aroundNoteIndex);
    // An index outside the list gives a run whose max is below its min, so the loop reads no note
    // and the result is -1.
    for (int i = run.min; i <= run.max; ++i) {
        if (notes[static_cast<std::size_t>(i)].IsDrumHit()) return i;
    }
    return -1;
}

}  // namespace vurn
