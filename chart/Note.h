#pragma once
// One note of a chart: its type flags, colour, column, size and time, and the mechanics it exercises.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/FreestyleSection.h"
#include "core/collections/EnumeratorIterator.h"
#include "core/collections/IntRange.h"
#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace vurn {

// One flag bit per note type code (1 << code), plus the masks the judging and
// rendering code tests against.
enum class NoteType : std::int32_t {
    None = 0,
    Match = 1,
    DrumStart = 2,
    SpinRightStart = 4,
    SpinLeftStart = 8,
    HoldStart = 16,
    SectionContinuationOrEnd = 32,
    FlickDown = 64,
    FlickUp = 128,
    Tap = 256,
    Checkpoint = 512,
    TutorialStart = 1024,
    DrumEnd = 2048,
    ScratchStart = 4096,
    SpinStart = 12,
    Flick = 192,
    IsDrum = 2050,
    IsWheel = 5949,
    UsesSectionContinuation = 4156,
    All = -1,
};

constexpr NoteType operator|(NoteType a, NoteType b) {
    return static_cast<NoteType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr NoteType operator&(NoteType a, NoteType b) {
    return static_cast<NoteType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr NoteType operator~(NoteType a) { return static_cast<NoteType>(~static_cast<std::int32_t>(a)); }

// The name of a single flag or mask; the decimal value for anything unnamed.
std::string ToString(NoteType type);

enum class NoteColorType : std::int32_t {
    Default = 0,
    NoteA = 1,
    NoteB = 2,
    Beat = 3,
    SpinLeft = 4,
    SpinRight = 5,
    Scratch = 6,
};

// The mechanics a chart or a note exercises.
enum class TutorialMechanic : std::int32_t {
    None = 0,
    ColorMatching = 1,
    Spins = 2,
    Slides = 4,
    Taps = 8,
    Beats = 16,
    Checkpoint = 32,
    SpinTaps = 64,
    TutorialStart = 128,
    All = -1,
};

constexpr TutorialMechanic operator|(TutorialMechanic a, TutorialMechanic b) {
    return static_cast<TutorialMechanic>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr TutorialMechanic operator&(TutorialMechanic a, TutorialMechanic b) {
    return static_cast<TutorialMechanic>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// One note of a chart. A plain value: copied everywhere, compared field by field.
// Only the first five fields are stored; `length` and `endNoteIndex` are derived
// when the playable note tables are built.
struct Note {
    static constexpr int NormalNoteCode = 0;
    static constexpr int HitCode = 1;
    static constexpr int NegativeSpinCode = 2;
    static constexpr int PositiveSpinCode = 3;
    static constexpr int FreestyleSectionStart = 4;
    static constexpr int SectionContinuationCode = 5;
    static constexpr int NoteToFlickDown = 6;
    static constexpr int NoteToFlickUp = 7;
    static constexpr int ColoredNoteToHit = 8;
    static constexpr int CheckpointNote = 9;
    static constexpr int TutorialStartNote = 10;
    static constexpr int HitExtendCode = 11;
    static constexpr int ScratchSectionStartCode = 12;
    static constexpr int TypeCount = 13;
    // The outermost column to either side of the track centre.
    static constexpr int MaxColumnOffset = 4;

    float time = 0.0f;
    std::uint8_t type = 0;
    std::uint8_t colorIndex = 0;
    std::int8_t column = 0;
    // Width in columns (0 = default); for a hold start the end type plus one.
    std::uint8_t m_size = 0;

    float length = 0.0f;
    int endNoteIndex = 0;

    constexpr bool IsNormalNote() const { return type == NormalNoteCode; }
    constexpr bool IsColoredNote() const { return type == NormalNoteCode || type == ColoredNoteToHit; }
    constexpr bool IsColoredNoteToHit() const { return type == ColoredNoteToHit; }
    constexpr bool HasColor() const {
        return type == NormalNoteCode || type == FreestyleSectionStart || type == SectionContinuationCode ||
               type == ColoredNoteToHit;
    }
    constexpr bool IsFreestyleSection() const { return type == FreestyleSectionStart; }
    constexpr bool IsSectionContinuation() const { return type == SectionContinuationCode; }
    constexpr bool IsDrumHit() const { return type == HitCode; }
    constexpr bool IsDrumHitExtension() const { return type == HitExtendCode; }
    constexpr int DrumHitType() const { return 0; }
    constexpr bool IsSpinner() const { return type == NegativeSpinCode || type == PositiveSpinCode; }
    constexpr bool IsScratchSection() const { return type == ScratchSectionStartCode; }
    constexpr bool IsSectionStarter() const {
        return IsSpinner() || type == FreestyleSectionStart || type == ScratchSectionStartCode;
    }
    constexpr bool IsCheckpoint() const { return type == CheckpointNote; }
    constexpr bool IsTutorialStart() const { return type == TutorialStartNote; }
    constexpr bool IsNoteToFlick() const { return type == NoteToFlickDown || type == NoteToFlickUp; }
    constexpr int FlickDirection() const {
        return type == NoteToFlickDown ? -1 : (type == NoteToFlickUp ? 1 : 0);
    }

    constexpr int SpinDirection() const {
        return type == NegativeSpinCode ? -1 : (type == PositiveSpinCode ? 1 : 0);
    }
    // 0 turns the note into a match note; the sign picks the spin code.
    constexpr void SpinDirection(int direction) {
        type = static_cast<std::uint8_t>(direction == 0 ? NormalNoteCode
                                                        : (direction > 0 ? PositiveSpinCode : NegativeSpinCode));
    }

    constexpr bool IsTimedNote() const {
        return type == HitCode || type == FreestyleSectionStart || type == ColoredNoteToHit;
    }
    constexpr bool IsWholeBarNote() const {
        return type == HitCode || IsSpinner() || type == CheckpointNote || type == HitExtendCode ||
               type == ScratchSectionStartCode;
    }
    // Whether the note's column places it across the track (whole-bar notes and tutorial starts ignore it).
    constexpr bool IsPlacedInColumn() const { return !IsWholeBarNote() && type != TutorialStartNote; }
    constexpr bool IsVisuallyWholeBarNote() const { return IsWholeBarNote() || type == FreestyleSectionStart; }
    constexpr bool GetIsWholeBarNote(bool visually) const {
        return visually ? IsVisuallyWholeBarNote() : IsWholeBarNote();
    }

    constexpr ::vurn::NoteType NoteType() const {
        return static_cast<::vurn::NoteType>(static_cast<std::int32_t>(1u << (type % 32u)));
    }
    constexpr bool MatchesNoteType(::vurn::NoteType noteType) const {
        return (noteType & NoteType()) != ::vurn::NoteType::None;
    }

    static constexpr NoteColorType ColorIndexToNoteColorType(int index) {
        return index == 0 ? NoteColorType::NoteB : NoteColorType::NoteA;
    }
    constexpr NoteColorType NoteColor() const {
        switch (type) {
            case NormalNoteCode:
            case FreestyleSectionStart:
            case ColoredNoteToHit: return ColorIndexToNoteColorType(colorIndex);
            case NegativeSpinCode: return NoteColorType::SpinRight;
            case PositiveSpinCode: return NoteColorType::SpinLeft;
            case HitCode:
            case HitExtendCode: return NoteColorType::Beat;
            case ScratchSectionStartCode: return NoteColorType::Scratch;
            default: return NoteColorType::Default;
        }
    }

    constexpr TutorialMechanic GetMechanicForNote() const {
        switch (type) {
            case NormalNoteCode: return TutorialMechanic::ColorMatching;
            case NegativeSpinCode:
            case PositiveSpinCode: return TutorialMechanic::Spins;
            case HitCode: return TutorialMechanic::Beats;
            case FreestyleSectionStart: return TutorialMechanic::Slides;
            case ColoredNoteToHit: return TutorialMechanic::Taps;
            case CheckpointNote: return TutorialMechanic::Checkpoint;
            case TutorialStartNote: return TutorialMechanic::TutorialStart;
            default: return TutorialMechanic::None;
        }
    }

    // Hold starts and continuations are always two columns wide; the byte of a
    // hold start carries its end type instead.
    constexpr std::uint8_t size() const {
        if (type == FreestyleSectionStart || type == SectionContinuationCode) return 2;
        if (m_size != 0) return m_size;
        return type == NormalNoteCode ? 1 : 2;
    }
    constexpr void size(std::uint8_t value) { m_size = value; }
    constexpr std::uint8_t unfilteredSize() const { return m_size; }
    constexpr void unfilteredSize(std::uint8_t value) { m_size = value; }

    constexpr FreestyleSection::EndType FreestyleEndType() const {
        return m_size == 0 ? FreestyleSection::EndType::FadeOff
                           : static_cast<FreestyleSection::EndType>(static_cast<int>(m_size) - 1);
    }

    // Same type, size byte, column and colour, and times within 0.001 s.
    static bool AreAboutTheSame(const Note& noteA, const Note& noteB);
    // Chart order: by time; only exactly equal times fall through to type, then column.
    // A total order even for a NaN time (after every number), so any sort stays defined.
    static int CompareNotes(const Note& noteA, const Note& noteB);

    // A chart's notes are sorted and compared by time: a time or length that is
    // not a finite number refuses the read that brought it.
    engine::Status CheckAfterDeserialize() const;

    std::string ToString() const;

    // Exact equality of the stored fields; the derived ones take part in no comparison.
    friend constexpr bool operator==(const Note& a, const Note& b) {
        return a.time == b.time && a.type == b.type && a.colorIndex == b.colorIndex && a.column == b.column &&
               a.m_size == b.m_size;
    }

    // The stored fields, in chart-file order; length and endNoteIndex are derived.
    static void DescribeFields(engine::FieldList<Note>& f) {
        f.Add("time", &Note::time);
        f.Add("type", &Note::type);
        f.Add("colorIndex", &Note::colorIndex);
        f.Add("column", &Note::column);
        f.Add("m_size", &Note::m_size);
    }
};

// Helpers over note lists.
struct NoteArrayHelper {
    // Walks the notes at the indices of a range, clamped to the list.
    struct NoteEnumerator : RangeForEnumerator<NoteEnumerator> {
        const std::vector<Note>* notes = nullptr;
        IntRange::Enumerator indexEnumerator;

        NoteEnumerator() = default;
        NoteEnumerator(const std::vector<Note>* notes_, IntRange::Enumerator indexEnumerator_)
            : notes(notes_), indexEnumerator(indexEnumerator_) {}

        bool MoveNext() { return indexEnumerator.MoveNext(); }
        void Reset() { indexEnumerator.Reset(); }
        int CurrentIndex() const { return indexEnumerator.Current(); }
        // A zeroed note outside the list.
        Note Current() const;
        NoteEnumerator GetEnumerator() const { return *this; }
    };

    // The playable note data and playable chart walk their note lists through this.
    static NoteEnumerator GetNoteEnumerator(const std::vector<Note>* notes, IntRange noteRange);

    // The run of neighbours within 0.001 s of the note at aroundNoteIndex, as
    // first and last index, BOTH inclusive. An index outside the list gives
    // (index, index - 1), which an inclusive walk visits nothing of.
    static IntRange GetNotesAtSameTime(const std::vector<Note>& notes, int aroundNoteIndex);
    // First drum beat in that run, or -1.
    static int GetDrumHitAtSameTimeAsNote(const std::vector<Note>& notes, int aroundNoteIndex);
};

}  // namespace vurn

template <>
struct engine::EnumNames<vurn::NoteType> {
    using T = vurn::NoteType;
    static constexpr EnumEntry<T> table[] = {
        {T::None, "None"},
        {T::Match, "Match"},
        {T::DrumStart, "DrumStart"},
        {T::SpinRightStart, "SpinRightStart"},
        {T::SpinLeftStart, "SpinLeftStart"},
        {T::HoldStart, "HoldStart"},
        {T::SectionContinuationOrEnd, "SectionContinuationOrEnd"},
        {T::FlickDown, "FlickDown"},
        {T::FlickUp, "FlickUp"},
        {T::Tap, "Tap"},
        {T::Checkpoint, "Checkpoint"},
        {T::TutorialStart, "TutorialStart"},
        {T::DrumEnd, "DrumEnd"},
        {T::ScratchStart, "ScratchStart"},
        {T::SpinStart, "SpinStart"},
        {T::Flick, "Flick"},
        {T::IsDrum, "IsDrum"},
        {T::IsWheel, "IsWheel"},
        {T::UsesSectionContinuation, "UsesSectionContinuation"},
        {T::All, "All"},
    };
};
