#pragma once
// A playable chart's notes in track time with their sections, bindings, time index and invalid notes.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/FreestyleSection.h"
#include "chart/Note.h"
#include "chart/PlayableNoteSections.h"
#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"

namespace vurn {

class TrackData;

// A playable chart's notes in track time and every table derived from them in
// one pass: the hold, spin, scratch and tutorial sections each note belongs
// to, continuation bindings, pairs, drum holds, a per-second index for time
// lookups and the invalid notes with their reasons. Built once per build of
// the chart and read-only afterwards. The best possible score of the notes is
// the score layer's (play/PlayableNoteScoreData.h).
class PlayableNoteData {
public:
    // Why a note is invalid, as the editor shows it.
    class IInvalidNoteInfo {
    public:
        virtual ~IInvalidNoteInfo() = default;
        virtual std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const = 0;
    };
    class OverlappingNotesInfo;
    class BeatLengthTooShortInfo;
    class NoBeatStartInfo;
    class FreestyleSectionWithoutEndInfo;
    class SpinSectionEndedJustBeforeColoredNoteInfo;
    class UnknownNoteTypeInfo;
    class ColumnOutOfRangeInfo;
    using InvalidNoteInfoPtr = std::shared_ptr<const IInvalidNoteInfo>;

    // Takes the notes by value: a build that is done with its list moves it in.
    explicit PlayableNoteData(std::vector<Note> fromNotes);

    // An all-zero note outside the list. Inline: judging asks for notes many times a frame.
    Note GetNote(int noteIndex) const {
        return noteIndex >= 0 && noteIndex < m_noteCount ? m_notes[static_cast<std::size_t>(noteIndex)] : Note();
    }
    // The next note from `index` stepping by `direction` (+1 or -1) that has a
    // colour, colorIndex's unless that is -1 (a continuation inside its hold
    // has the hold's), skipping the notes within 0.001 s of index's note; the
    // note count forwards and a negative index backwards when none is found,
    // -1 at a spin when returnNothingIfThereIsASpin. counts(i, time) says
    // whether note i, of that time, may be found at all: a note it refuses
    // neither is found nor ends the search. The chart's search asks its play
    // through a virtual interface; a caller that can answer directly passes
    // its own answer, and both walk the notes the same way.
    template <class Counts>
    int NextNoteWithColor(int index, int direction, int colorIndex, bool returnNothingIfThereIsASpin,
                          const Counts& counts) const {
        if (direction == 0) return -1;  // no direction finds nothing
        const float t0 = GetNote(index).time;
        index += direction;
        while (index >= 0 && index < m_noteCount &&
               std::fabs(m_notes[static_cast<std::size_t>(index)].time - t0) <= 0.001f)
            index += direction;
        if (index < 0) return index;
        for (;;) {
            if (index >= m_noteCount) return m_noteCount;
            const Note& note = m_notes[static_cast<std::size_t>(index)];
            bool candidate = true;
            int color = note.colorIndex;
            if (!counts(index, note.time)) {
                candidate = false;
            } else if (note.IsSpinner()) {
                if (returnNothingIfThereIsASpin) return -1;
                candidate = false;
            } else if (note.IsSectionContinuation()) {
                const FreestyleSection* section = HoldOfNote(index);
                if (section && section->endNoteIndex >= index) color = section->color;
                else candidate = false;
            } else if (!note.HasColor()) {
                candidate = false;
            }
            if (candidate && (colorIndex == -1 || colorIndex == color)) return index;
            index += direction;
            if (index < 0) return index;
        }
    }
    // The hold a note is bound to; null when none.
    const FreestyleSection* HoldOfNote(int noteIndex) const {
        if (noteIndex < 0 || static_cast<std::size_t>(noteIndex) >= m_freestyleSectionIndexForNoteIndex.size())
            return nullptr;
        const int section = m_freestyleSectionIndexForNoteIndex[static_cast<std::size_t>(noteIndex)];
        return section >= 0 && static_cast<std::size_t>(section) < m_freestyleSections.size()
                   ? &m_freestyleSections[static_cast<std::size_t>(section)]
                   : nullptr;
    }
    // "{index}: {note}".
    std::string GetNoteDescription(int noteIndex) const;
    // The last note whose time is at or before `time`; -1 when none. Scans at
    // most the notes of about one second (past the indexed hour, from its end).
    int GetLastNoteIndexBeforeTime(float time) const;
    // The half-open index range of the notes whose time lies in (min, max].
    IntRange GetNotesInTimeRange(FloatRange timeRange) const;
    // The run within 0.001 s of the note, first and last index both inclusive.
    static IntRange GetNotesAtSameTime(const std::vector<Note>& notes, int aroundNoteIndex);
    // For each whole second s, the first note at or after s: floor(last time) + 2
    // entries, at most one hour's worth (clip timing's table bound).
    static std::vector<int> GenerateNoteIndexForSecondArray(const std::vector<Note>& notes);

    // Shows the invalid notes in the editor's note selection contexts, if any are installed.
    void PrintInvalidNotes(const TrackData* trackData) const;

    const std::vector<Note>& notes() const { return m_notes; }
    int noteCount() const { return m_noteCount; }
    // Whether every note's time is at or after the one before it.
    bool TimesAreSorted() const { return m_timesAreSorted; }
    const std::vector<TutorialStartSection>& tutorialStartSections() const { return m_tutorialStartSections; }
    const std::vector<int>& tutorialStartSectionForNoteIndex() const { return m_tutorialStartSectionForNoteIndex; }
    const std::vector<FreestyleSection>& freestyleSections() const { return m_freestyleSections; }
    const std::vector<int>& freestyleSectionIndexForNoteIndex() const { return m_freestyleSectionIndexForNoteIndex; }
    const std::vector<SpinnerSection>& spinnerSections() const { return m_spinnerSections; }
    const std::vector<int>& spinnerSectionIndexForNoteIndex() const { return m_spinnerSectionIndexForNoteIndex; }
    const std::vector<ScratchSection>& scratchSections() const { return m_scratchSections; }
    const std::vector<int>& scratchSectionIndexForNoteIndex() const { return m_scratchSectionIndexForNoteIndex; }
    const std::vector<SectionContinuationBinding>& sectionContinuationBindings() const {
        return m_sectionContinuationBindings;
    }
    const std::vector<int>& sectionContinuationBindingsForNoteIndex() const {
        return m_sectionContinuationBindingsForNoteIndex;
    }
    const std::vector<int>& noteIndexForSecond() const { return m_noteIndexForSecond; }
    const std::vector<int>& drumIndexForNoteIndex() const { return m_drumIndexForNoteIndex; }
    const std::vector<int>& pairs() const { return m_pairs; }
    const std::vector<int>& invalidNotes() const { return m_invalidNotes; }
    // Per note, its reasons (only the first is kept); empty for a valid note.
    const std::vector<InvalidNoteInfoPtr>& invalidNoteInfos(int noteIndex) const;
    bool isNoteInvalid(int noteIndex) const {
        return noteIndex >= 0 && noteIndex < m_noteCount && m_isNoteInvalid[static_cast<std::size_t>(noteIndex)];
    }

private:
    struct BuildState;
    void Build();
    void ListUnknownOrOffTrackNote(int i);
    void PairColoredNotes(int i);
    void AddSectionContinuationBinding(int i, BuildState& state);
    void ListOverlappingNotes(int i);
    void AddDrumNote(int i, BuildState& state);
    void AddHoldSectionNote(int i, BuildState& state);
    void AddSpinSectionNote(int i, bool drum, BuildState& state);
    void EndSpinSectionOnContinuation(int i, SpinnerSection& spin);
    void AddScratchSectionNote(int i, bool drum, BuildState& state);
    void AddTutorialStartSectionNote(int i, BuildState& state);
    void EndHoldSections();
    void CloseOpenSections(BuildState& state);
    void AddInvalidNoteIndex(int noteIndex, InvalidNoteInfoPtr info);
    void BindSectionContinuationToNoteIndex(int sectionContinuationNoteIndex, int bindingIndex);
    void AddSegment(FreestyleSection& section, int noteIndex);

    std::vector<Note> m_notes;
    std::vector<TutorialStartSection> m_tutorialStartSections;
    std::vector<int> m_tutorialStartSectionForNoteIndex;
    int m_noteCount = 0;
    bool m_timesAreSorted = true;  // a chart file's notes need not be in order
    std::vector<FreestyleSection> m_freestyleSections;
    std::vector<int> m_freestyleSectionIndexForNoteIndex;
    std::vector<SpinnerSection> m_spinnerSections;
    std::vector<int> m_spinnerSectionIndexForNoteIndex;
    std::vector<ScratchSection> m_scratchSections;
    std::vector<int> m_scratchSectionIndexForNoteIndex;
    std::vector<SectionContinuationBinding> m_sectionContinuationBindings;
    std::vector<int> m_sectionContinuationBindingsForNoteIndex;
    std::vector<int> m_noteIndexForSecond;
    std::vector<int> m_drumIndexForNoteIndex;
    std::vector<int> m_pairs;
    std::vector<int> m_invalidNotes;
    // Sized to the notes when the first note turns out invalid.
    std::vector<std::vector<InvalidNoteInfoPtr>> m_invalidNoteInfos;
    std::vector<bool> m_isNoteInvalid;
};

// Other notes at the same time that this one collides with.
class PlayableNoteData::OverlappingNotesInfo : public IInvalidNoteInfo {
public:
    std::vector<int> otherNotes;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A drum end at or before its beat.
class PlayableNoteData::BeatLengthTooShortInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A drum end with no beat before it.
class PlayableNoteData::NoBeatStartInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A hold start that no continuation follows.
class PlayableNoteData::FreestyleSectionWithoutEndInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A spin closed by a continuation just before a coloured note, which should have closed it.
class PlayableNoteData::SpinSectionEndedJustBeforeColoredNoteInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A type code no kind of note has.
class PlayableNoteData::UnknownNoteTypeInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

// A note placed in a column beyond the track's edges.
class PlayableNoteData::ColumnOutOfRangeInfo : public IInvalidNoteInfo {
public:
    static const InvalidNoteInfoPtr Default;
    std::string GetDescription(int invalidNoteIndex, const PlayableNoteData& noteData) const override;
};

}  // namespace vurn
