// PlayableNoteData: building the note tables and sections in one pass, time lookups, invalid notes.
#include "chart/PlayableNoteData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/ClipInfo.h"
#include "chart/NoteSelectionContexts.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"

namespace vurn {

namespace {

// The hold shape's width at every note.
constexpr float SegmentSize = 2.0f;
// A continuation closing a spin this soon before a coloured note should have been that note.
constexpr float SpinEndBeforeColoredNote = 0.02f;

// Index of a whole second clamped into a table of `size` entries; NaN gives 0.
int ClampedSecond(float time, int size) {
    // Written as a negated comparison so that NaN leaves here together with negative times, before
    // the cast to int, which is undefined for NaN.
    if (!(time >= 0.0f)) return 0;
    const float second = std::floor(time);
    // The bound is compared as a float before the cast, so a huge time cannot overflow the int.
    // With 5 entries, 2.9 gives 2 and 9.7 gives 4.
    return second >= static_cast<float>(size - 1) ? size - 1 : static_cast<int>(second);
}

bool IsStarterOrContinuation(const Note& note) { return note.IsSectionStarter() || note.IsSectionContinuation(); }
bool IsDrum(const Note& note) { return note.MatchesNoteType(NoteType::IsDrum); }

// Tells whether two notes clash, without looking at their times; the caller passes notes that
// already share one.
bool Overlaps(const Note& n, const Note& o) {
    // Two notes of one type clash, except normal notes in different columns, which can be hit side
    // by side.
    if (n.type == o.type) return !(n.IsNormalNote() && n.column != o.column);
    // Notes of different types clash when both start or continue a section, or when both belong to
    // the drum lane.
    return (IsStarterOrContinuation(n) && IsStarterOrContinuation(o)) || (IsDrum(n) && IsDrum(o));
}

}  // namespace

// These issues carry no data of their own, so one shared instance serves all notes that have them.
// An overlap lists its other notes and is therefore made per note.
const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::BeatLengthTooShortInfo::Default =
    std::make_shared<BeatLengthTooShortInfo>();
const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::NoBeatStartInfo::Default =
    std::make_shared<NoBeatStartInfo>();
const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::FreestyleSectionWithoutEndInfo::Default =
    std::make_shared<FreestyleSectionWithoutEndInfo>();
const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::SpinSectionEndedJustBeforeColoredNoteInfo::Default =
    std::make_shared<SpinSectionEndedJustBeforeColoredNoteInfo>();

const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::UnknownNoteTypeInfo::Default =
    std::make_shared<UnknownNoteTypeInfo>();
const PlayableNoteData::InvalidNoteInfoPtr PlayableNoteData::ColumnOutOfRangeInfo::Default =
    std::make_shared<ColumnOutOfRangeInfo>();

std::string PlayableNoteData::OverlappingNotesInfo::GetDescription(int invalidNoteIndex,
                                                                   const PlayableNoteData& noteData) const {
    std::string text = "Overlapping Note " + noteData.GetNoteDescription(invalidNoteIndex);
    for (int other : otherNotes) text += "\nWith " + noteData.GetNoteDescription(other);
    return text;
}

std::string PlayableNoteData::BeatLengthTooShortInfo::GetDescription(int invalidNoteIndex,
                                                                     const PlayableNoteData& noteData) const {
    return noteData.GetNoteDescription(invalidNoteIndex) + " is too short";
}

std::string PlayableNoteData::NoBeatStartInfo::GetDescription(int invalidNoteIndex,
                                                              const PlayableNoteData& noteData) const {
    return noteData.GetNoteDescription(invalidNoteIndex) + " has no start";
}

std::string PlayableNoteData::FreestyleSectionWithoutEndInfo::GetDescription(int invalidNoteIndex,
                                                                             const PlayableNoteData& noteData) const {
    return noteData.GetNoteDescription(invalidNoteIndex) + " has no end time";
}

std::string PlayableNoteData::SpinSectionEndedJustBeforeColoredNoteInfo::GetDescription(
    int invalidNoteIndex, const PlayableNoteData& noteData) const {
    const auto& indices = noteData.spinnerSectionIndexForNoteIndex();
    // The note flagged is the continuation, but the text should name the spin's start. The
    // continuation's table entry still holds the index of the spin it closed, which leads to that
    // start; note 0 is the fallback.
    int start = 0;
    if (invalidNoteIndex >= 0 && static_cast<std::size_t>(invalidNoteIndex) < indices.size()) {
        const int section = indices[static_cast<std::size_t>(invalidNoteIndex)];
        if (section >= 0 && static_cast<std::size_t>(section) < noteData.spinnerSections().size())
            start = noteData.spinnerSections()[static_cast<std::size_t>(section)].noteIndex;
    }
    return noteData.GetNoteDescription(start) + " ends just before a colored note, but not with that note.";
}

std::string PlayableNoteData::UnknownNoteTypeInfo::GetDescription(int invalidNoteIndex,
                                                                  const PlayableNoteData& noteData) const {
    return noteData.GetNoteDescription(invalidNoteIndex) + " has the unknown type code " +
           std::to_string(noteData.GetNote(invalidNoteIndex).type);
}

std::string PlayableNoteData::ColumnOutOfRangeInfo::GetDescription(int invalidNoteIndex,
                                                                   const PlayableNoteData& noteData) const {
    return noteData.GetNoteDescription(invalidNoteIndex) + " lies in column " +
           std::to_string(noteData.GetNote(invalidNoteIndex).column) + ", outside columns -" +
           std::to_string(Note::MaxColumnOffset) + " to " + std::to_string(Note::MaxColumnOffset);
}

PlayableNoteData::PlayableNoteData(std::vector<Note> fromNotes) : m_notes(std::move(fromNotes)) {
    auto block = ProfilerBlock::Start("PlayableNoteData");
    Build();
}

std::string PlayableNoteData::GetNoteDescription(int noteIndex) const {
    return std::to_string(noteIndex) + ": " + GetNote(noteIndex).ToString();
}

// Returns the index of the last note at or before the time, so a note exactly at the time counts,
// and -1 when there is none. The per-second table gives a starting point close to the answer.
int PlayableNoteData::GetLastNoteIndexBeforeTime(float time) const {
    const int size = static_cast<int>(m_noteIndexForSecond.size());
    const int second = ClampedSecond(time, size);
    // Second 0's entry counts the notes before 0 s, which a negative time may precede.
    int i = time < 0.0f ? 0 : std::max(m_noteIndexForSecond[static_cast<std::size_t>(second)] - 1, 0);
    // With notes at 0.5, 1.0 and 2.5 the table is 0, 1, 2, 2. A lookup at 1.2 starts at note 0,
    // one before second 1's entry, and searches up to note 2. The first later note is 2, so the
    // result is 1.
    if (m_timesAreSorted) {
        // Sorted times: the scan's stopping point, found by halving; it lies
        // at or before the next second's entry (the last note when none is later).
        const int last = second + 1 < size
                             ? std::min(m_noteIndexForSecond[static_cast<std::size_t>(second + 1)] + 1, m_noteCount)
                             : m_noteCount;
        // The upper bound is never allowed below i, since partition_point needs a valid range. An
        // empty chart gives an empty range and so -1.
        const auto stop = std::partition_point(m_notes.begin() + i, m_notes.begin() + std::max(last, i),
                                               [time](const Note& note) { return note.time <= time; });
        return static_cast<int>(stop - m_notes.begin()) - 1;
    }
    while (i < m_noteCount && m_notes[static_cast<std::size_t>(i)].time <= time) ++i;
    // Reached when times are out of order, where halving would not work. The scan stops at the
    // first later note it meets, whatever follows it.
    return i - 1;
}

IntRange PlayableNoteData::GetNotesInTimeRange(FloatRange timeRange) const {
    // The added 1 turns "last note at or before" into "first note after". A note exactly at min is
    // left out, one exactly at max is taken in, and the result's max is one past the last note.
    // For notes at 0.5, 1.0 and 2.5, the range 0.5 to 1.0 gives 1 to 2, which is note 1 alone.
    // Runs from GetNotesAtSameTime differ: their max is itself part of the run.
    return IntRange(GetLastNoteIndexBeforeTime(timeRange.min) + 1, GetLastNoteIndexBeforeTime(timeRange.max) + 1);
}

IntRange PlayableNoteData::GetNotesAtSameTime(const std::vector<Note>& notes, int aroundNoteIndex) {
    return NoteArrayHelper::GetNotesAtSameTime(notes, aroundNoteIndex);
}

// Entry s holds the first note at or after second s, found by one index that moves forward through
// the notes as the seconds rise.
std::vector<int> PlayableNoteData::GenerateNoteIndexForSecondArray(const std::vector<Note>& notes) {
    const int count = static_cast<int>(notes.size());
    // A chart past the clip timing's hour is refused when read; should one get
    // here anyway, lookups past the table scan on from its last entry.
    int lastSecond = 0;
    if (count > 0) {
        const float last = notes.back().time;
        // The cap is tested on the float before any cast, which bounds both the table's size and
        // the conversion. A negative or NaN last time leaves lastSecond at 0.
        if (last >= static_cast<float>(ClipInfo::MaxTableSeconds)) lastSecond = ClipInfo::MaxTableSeconds;
        else if (last >= 0.0f) lastSecond = static_cast<int>(std::floor(last));
    }
    // One entry is for second 0 and one more for the second after the last note: a last note at
    // 2.5 gives 4 entries, for seconds 0 to 3.
    std::vector<int> table(static_cast<std::size_t>(lastSecond) + 2, 0);
    int i = 0;
    for (std::size_t s = 0; s < table.size(); ++s) {
        while (i < count && static_cast<float>(s) > notes[static_cast<std::size_t>(i)].time) ++i;
        // Seconds after the last note point at that note, so entries stay valid indices. An empty
        // chart gets zeros.
        if (i >= count) i = std::max(count - 1, 0);
        table[s] = i;
    }
    return table;
}

const std::vector<PlayableNoteData::InvalidNoteInfoPtr>& PlayableNoteData::invalidNoteInfos(int noteIndex) const {
    // A static empty list lets the method return a reference for an index out of range, or while
    // no issue has been recorded and the table is still empty.
    static const std::vector<InvalidNoteInfoPtr> none;
    if (noteIndex < 0 || static_cast<std::size_t>(noteIndex) >= m_invalidNoteInfos.size()) return none;
    return m_invalidNoteInfos[static_cast<std::size_t>(noteIndex)];
}

void PlayableNoteData::AddInvalidNoteIndex(int noteIndex, InvalidNoteInfoPtr info) {
    // The first issue reported for a note wins and later ones are dropped. So a note appears once
    // in m_invalidNotes, and the order of the steps in Build decides which issue it shows.
    if (noteIndex < 0 || noteIndex >= m_noteCount || m_isNoteInvalid[static_cast<std::size_t>(noteIndex)]) return;
    m_isNoteInvalid[static_cast<std::size_t>(noteIndex)] = true;
    m_invalidNotes.push_back(noteIndex);
    // The table of issues is made with the first issue, so a chart without any carries no list per
    // note.
    if (m_invalidNoteInfos.empty()) m_invalidNoteInfos.resize(static_cast<std::size_t>(m_noteCount));
    m_invalidNoteInfos[static_cast<std::size_t>(noteIndex)].push_back(std::move(info));
}

// Goes from the note to its binding and records the note that the continuation belongs to.
// AddSectionContinuationBinding must have run for the note first, or the lookup finds an earlier
// continuation's binding.
void PlayableNoteData::BindSectionContinuationToNoteIndex(int sectionContinuationNoteIndex, int bindingIndex) {
    if (m_sectionContinuationBindingsForNoteIndex.empty() || m_sectionContinuationBindings.empty()) return;
    const int noteSlot = std::clamp(sectionContinuationNoteIndex, 0,
                                    static_cast<int>(m_sectionContinuationBindingsForNoteIndex.size()) - 1);
    // A note before the first continuation has binding -1, which the clamp turns into 0.
    const int binding = std::clamp(m_sectionContinuationBindingsForNoteIndex[static_cast<std::size_t>(noteSlot)], 0,
                                   static_cast<int>(m_sectionContinuationBindings.size()) - 1);
    SectionContinuationBinding& bound = m_sectionContinuationBindings[static_cast<std::size_t>(binding)];
    // -1 means not yet bound. The first section to claim a continuation keeps it.
    if (bound.boundToIndex == -1) bound.boundToIndex = bindingIndex;
}

// Adds the note as the newest point of the hold's shape. If the point before it was a fill, that
// one is first split in two, which can only be done now that the next note's time is known.
void PlayableNoteData::AddSegment(FreestyleSection& section, int noteIndex) {
    using Curve = FreestyleSection::CurveType;
    const Note& n = m_notes[static_cast<std::size_t>(noteIndex)];
    auto& segments = section.segments;
    // A fill widens the shape up to 0.1 s before the next note, then narrows onto it.
    if (!segments.empty() && segments.back().curveType == Curve::Fill) {
        const std::size_t k = segments.size() - 1;
        // A fill at 2.0 with the next note at 3.0 becomes a straight point at 2.0 and a fill point
        // at 2.9. With the next note at 2.05, the first moves back to 1.95 and the second lands at
        // 1.951.
        float t = std::min(segments[k].time, n.time - 0.1f);
        // Moving the point back must not put it before the one ahead of it, so it stays at least
        // 0.001 s later.
        if (segments.size() >= 3) t = std::max(t, segments[k - 1].time + 0.001f);
        // Copied out, since the push below may move the segments in memory. For the same reason
        // the code works with the index k and not with a reference to the segment.
        const float center = segments[k].center;
        segments[k] = {t, center, segments[k].size, Curve::Straight};
        segments.push_back({std::max(n.time - 0.1f, t + 0.001f), center, SegmentSize, Curve::Fill});
    }
    // Moves on with each added note, so it ends up at the last note that shaped the hold.
    section.endNoteIndex = noteIndex;
    // The note's raw size picks the curve, counted from 1: size 3 gives curve 2. Sizes 0 and 1
    // both give curve 0.
    const int curve = n.unfilteredSize() == 0 ? 0 : n.unfilteredSize() - 1;
    segments.push_back({n.time, static_cast<float>(n.column), SegmentSize, static_cast<Curve>(curve)});
}

// The running state of the build's one pass over the notes.
struct PlayableNoteData::BuildState {
    // The running indices start at -1, so notes ahead of the first section of a kind are marked as
    // having none.
    int bindingIndex = -1;
    int scratchIndex = -1;
    int tutorialIndex = -1;
    // The latest drum hit, kept after its beat has ended, while drumStart is the hit still waiting
    // for its end and goes back to -1 once an end note arrives.
    int lastDrum = -1;
    int drumStart = -1;
    // An index and not a pointer, because the vector of holds grows during the pass and may move
    // its elements.
    int currentHold = -1;
    SpinnerSection spin;
    ScratchSection scratch;
    // A section opened at time 0 has all-zero times, so openness is kept apart
    // from the records' emptiness.
    bool spinOpen = false;
    bool scratchOpen = false;
    bool tutorialOpen = false;
    int tutorialStart = 0;
    float tutorialStartTime = 0.0f;

    // The first spinner raises this to 0, the place its section will take in m_spinnerSections.
    BuildState() { spin.sectionIndex = -1; }
};

void PlayableNoteData::Build() {
    m_noteCount = static_cast<int>(m_notes.size());
    m_noteIndexForSecond = GenerateNoteIndexForSecondArray(m_notes);
    const auto count = static_cast<std::size_t>(m_noteCount);
    // The per-note tables get their full size up front, because the steps below write to them by
    // note index without growing them.
    m_isNoteInvalid.assign(count, false);
    m_tutorialStartSectionForNoteIndex.assign(count, 0);
    m_freestyleSectionIndexForNoteIndex.assign(count, 0);
    m_spinnerSectionIndexForNoteIndex.assign(count, 0);
    m_scratchSectionIndexForNoteIndex.assign(count, 0);
    m_sectionContinuationBindingsForNoteIndex.assign(count, 0);
    m_drumIndexForNoteIndex.assign(count, 0);
    // -1 means the note has no partner.
    m_pairs.assign(count, -1);

    BuildState state;
    for (int i = 0; i < m_noteCount; ++i) {
        // The order matters. The first issue found for a note is the one it keeps, so an unknown
        // type hides an overlap. The binding must exist before the hold, spin and scratch steps
        // try to bind it.
        ListUnknownOrOffTrackNote(i);
        PairColoredNotes(i);
        AddSectionContinuationBinding(i, state);
        ListOverlappingNotes(i);
        AddDrumNote(i, state);
        AddHoldSectionNote(i, state);
        const bool drum = IsDrum(m_notes[static_cast<std::size_t>(i)]);
        AddSpinSectionNote(i, drum, state);
        AddScratchSectionNote(i, drum, state);
        AddTutorialStartSectionNote(i, state);
    }
    // Has to wait for the end of the pass, because a continuation may extend a hold at any later
    // note.
    EndHoldSections();
    CloseOpenSections(state);
    // Decides whether GetLastNoteIndexBeforeTime may search by halving or must scan.
    m_timesAreSorted = std::is_sorted(m_notes.begin(), m_notes.end(),
                                      [](const Note& a, const Note& b) { return a.time < b.time; });
}

// A note no kind of note is, or one off the track, is listed before anything else.
void PlayableNoteData::ListUnknownOrOffTrackNote(int i) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    // The column is judged only for known types, so a note gets one of these two issues at most.
    if (n.type >= Note::TypeCount) AddInvalidNoteIndex(i, UnknownNoteTypeInfo::Default);
    else if (n.IsPlacedInColumn() && std::abs(static_cast<int>(n.column)) > Note::MaxColumnOffset)
        AddInvalidNoteIndex(i, ColumnOutOfRangeInfo::Default);
}

// Pairs of coloured notes struck together.
void PlayableNoteData::PairColoredNotes(int i) {
    const auto at = static_cast<std::size_t>(i);
    // The earlier note of a pair has already filled in both entries, so its partner has nothing
    // left to do. Notes 4 and 5 struck together give m_pairs[4] = 5 and m_pairs[5] = 4, both
    // written at note 4.
    if (m_pairs[at] >= 0 || !m_notes[at].IsColoredNote()) return;
    const IntRange run = GetNotesAtSameTime(m_notes, i);
    for (int j = i + 1; j <= run.max; ++j) {
        if (m_notes[static_cast<std::size_t>(j)].IsColoredNote()) {
            m_pairs[at] = j;
            m_pairs[static_cast<std::size_t>(j)] = i;
        }
    }
}

void PlayableNoteData::AddSectionContinuationBinding(int i, BuildState& state) {
    // The index rises together with the vector, so it always names the newest binding. That
    // binding stays at -1 until a section claims it.
    if (m_notes[static_cast<std::size_t>(i)].IsSectionContinuation()) {
        m_sectionContinuationBindings.push_back({i, -1});
        ++state.bindingIndex;
    }
    // All notes get the newest binding so far, not just continuations. With continuations at notes
    // 2 and 5, notes 0 and 1 hold -1, notes 2 to 4 hold 0, and note 5 onward holds 1.
    m_sectionContinuationBindingsForNoteIndex[static_cast<std::size_t>(i)] = state.bindingIndex;
}

// Notes at one time that cannot be played together.
void PlayableNoteData::ListOverlappingNotes(int i) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    const IntRange run = GetNotesAtSameTime(m_notes, i);
    // Created on the first clash, so a note without one costs no allocation. The pass visits both
    // notes of a clash, and each lists the other.
    std::shared_ptr<OverlappingNotesInfo> overlap;
    for (int m = run.min; m <= run.max; ++m) {
        if (m == i || !Overlaps(n, m_notes[static_cast<std::size_t>(m)])) continue;
        if (!overlap) overlap = std::make_shared<OverlappingNotesInfo>();
        overlap->otherNotes.push_back(m);
    }
    if (overlap) AddInvalidNoteIndex(i, std::move(overlap));
}

// Drum beats held to their ends.
void PlayableNoteData::AddDrumNote(int i, BuildState& state) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    // A new hit takes over as the waiting start, even if the one before it never got an end; that
    // earlier beat then gets no length here.
    if (n.IsDrumHit()) {
        state.lastDrum = i;
        state.drumStart = i;
    } else if (n.IsDrumHitExtension()) {
        if (state.drumStart < 0) {
            AddInvalidNoteIndex(i, NoBeatStartInfo::Default);
        } else {
            Note& beat = m_notes[static_cast<std::size_t>(state.drumStart)];
            // The end note writes back into the hit: a hit at 3.0 with its end at 3.5 gets length
            // 0.5 and the end note's index. This is where the build changes m_notes itself.
            const float length = n.time - beat.time;
            // An end at the hit's own time, or before it, is listed and the hit keeps the length
            // it had.
            if (length <= 0.0f) {
                AddInvalidNoteIndex(i, BeatLengthTooShortInfo::Default);
            } else {
                beat.length = length;
                beat.endNoteIndex = i;
            }
            // The start is used up even when the length was refused, so a second end note after it
            // is listed as having no start.
            state.drumStart = -1;
        }
    }
    // Notes between beats carry the latest hit's index, and notes before the first hit carry -1.
    m_drumIndexForNoteIndex[static_cast<std::size_t>(i)] = state.lastDrum;
}

void PlayableNoteData::AddHoldSectionNote(int i, BuildState& state) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    // A new hold start replaces the current hold, and continuations from here on extend the new
    // one.
    if (n.IsFreestyleSection()) {
        FreestyleSection section;
        section.color = n.colorIndex;
        section.firstNoteIndex = i;
        m_freestyleSections.push_back(std::move(section));
        state.currentHold = static_cast<int>(m_freestyleSections.size()) - 1;
        AddSegment(m_freestyleSections.back(), i);
    } else if (state.currentHold >= 0 && n.IsSectionContinuation()) {
        // A hold stays current after a continuation, so several in a row add further points to the
        // same shape.
        FreestyleSection& section = m_freestyleSections[static_cast<std::size_t>(state.currentHold)];
        BindSectionContinuationToNoteIndex(i, section.firstNoteIndex);
        AddSegment(section, i);
    } else if (n.IsSpinner() || n.IsCheckpoint() || n.IsScratchSection()) {
        // These notes end the hold, so a later continuation is not added to its shape. Hits and
        // drum notes pass through and leave it open.
        state.currentHold = -1;
    }
    // The latest hold's index, which notes keep even after that hold has ended; -1 before the
    // first.
    m_freestyleSectionIndexForNoteIndex[static_cast<std::size_t>(i)] = static_cast<int>(m_freestyleSections.size()) - 1;
}

// Spin sections end at the next note that is not a drum note.
void PlayableNoteData::AddSpinSectionNote(int i, bool drum, BuildState& state) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    SpinnerSection& spin = state.spin;
    // Closing comes before opening, so a spinner that follows another ends the first section and
    // starts its own in the same call.
    if (state.spinOpen && !drum) {
        spin.endsAtTime = n.time;
        if (n.IsSpinner()) spin.endsOnSpinner = i;
        // A hit or a hold start closing the spin is a timed end: the spin finishes together with
        // something the player plays.
        if (n.IsColoredNoteToHit() || n.IsFreestyleSection()) spin.endsWithTimedNote = i;
        if (n.IsSectionContinuation()) EndSpinSectionOnContinuation(i, spin);
        // Zero stands for none in both fields. The closing note comes after its spinner, so its
        // own index is at least 1. This must follow the continuation step, which may still set a
        // drum hit as the timed end.
        spin.endsWithNoNote = spin.endsWithTimedNote == 0 && spin.endsOnSpinner == 0;
        m_spinnerSections.push_back(spin);
        // The record is reset for the next spin, but its running index has to survive, or the
        // numbering would start over.
        const int sectionIndex = spin.sectionIndex;
        spin = SpinnerSection();
        spin.sectionIndex = sectionIndex;
        state.spinOpen = false;
    }
    if (n.IsSpinner()) {
        ++spin.sectionIndex;
        spin.noteIndex = i;
        spin.startsAtTime = n.time;
        spin.direction = n.SpinDirection();
        state.spinOpen = true;
    }
    // The closing note and those after it keep this spin's index until the next spinner. The issue
    // text for a spin ended too early relies on that.
    m_spinnerSectionIndexForNoteIndex[static_cast<std::size_t>(i)] = spin.sectionIndex;
}

// A continuation ending a spin ends it with the drum beat at its time, and
// should not come just before a coloured note.
void PlayableNoteData::EndSpinSectionOnContinuation(int i, SpinnerSection& spin) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    const int drumHit = NoteArrayHelper::GetDrumHitAtSameTimeAsNote(m_notes, i);
    // The continuation is not something to hit, but a drum beat at the same time is, and it
    // becomes the spin's timed end.
    if (drumHit >= 0) spin.endsWithTimedNote = drumHit;
    BindSectionContinuationToNoteIndex(i, spin.noteIndex);
    // Looks ahead through the notes within 0.02 s, those at the same time included. For a
    // continuation at 5.00, a coloured note at 5.01 gets it listed and one at 5.03 does not.
    for (int k = i + 1; k < m_noteCount; ++k) {
        const Note& next = m_notes[static_cast<std::size_t>(k)];
        if (!(next.time <= n.time + SpinEndBeforeColoredNote)) break;
        if (next.IsColoredNote() || next.IsFreestyleSection()) {
            // The continuation is flagged, not the coloured note, and one issue is enough, so the
            // search ends.
            AddInvalidNoteIndex(i, SpinSectionEndedJustBeforeColoredNoteInfo::Default);
            break;
        }
    }
}

// Scratch sections, likewise.
void PlayableNoteData::AddScratchSectionNote(int i, bool drum, BuildState& state) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    ScratchSection& scratch = state.scratch;
    if (state.scratchOpen && !drum) {
        scratch.endsAtTime = n.time;
        // The last note is the one that closes the section, whatever its kind, and not the last
        // one inside it.
        scratch.lastNoteIndex = i;
        if (n.IsSectionContinuation()) BindSectionContinuationToNoteIndex(i, scratch.noteIndex);
        m_scratchSections.push_back(scratch);
        // Cleared before the check below, so a scratch note can end one section and open the next.
        // The running index lives in the state and is not touched by the reset.
        scratch = ScratchSection();
        state.scratchOpen = false;
    }
    if (n.IsScratchSection()) {
        scratch.noteIndex = i;
        scratch.startsAtTime = n.time;
        ++state.scratchIndex;
        state.scratchOpen = true;
    }
    // As with spins, notes after a scratch section keep its index until the next one starts.
    m_scratchSectionIndexForNoteIndex[static_cast<std::size_t>(i)] = state.scratchIndex;
}

// Tutorial-start sections end at the next continuation.
void PlayableNoteData::AddTutorialStartSectionNote(int i, BuildState& state) {
    const Note& n = m_notes[static_cast<std::size_t>(i)];
    // Unlike spins and scratches, other notes leave a tutorial section open; a continuation is
    // needed to end it.
    if (state.tutorialOpen && n.IsSectionContinuation()) {
        m_tutorialStartSections.push_back({state.tutorialStart, i, state.tutorialStartTime, n.time});
        state.tutorialOpen = false;
        state.tutorialStart = 0;
        state.tutorialStartTime = 0.0f;
    }
    if (n.IsTutorialStart()) {
        ++state.tutorialIndex;
        state.tutorialStartTime = n.time;
        state.tutorialStart = i;
        state.tutorialOpen = true;
    }
    m_tutorialStartSectionForNoteIndex[static_cast<std::size_t>(i)] = state.tutorialIndex;
}

// A hold that nothing continues gets a 0.1 s end so its shape is defined.
void PlayableNoteData::EndHoldSections() {
    for (FreestyleSection& section : m_freestyleSections) {
        // One point gives no length to draw. The end is a copy of the start moved in time, so a
        // lone hold at 4.0 ends at 4.1 in the same column, and its first note is listed as having
        // no end.
        if (section.segments.size() < 2) {
            FreestyleSection::Segment end =
                section.segments.empty() ? FreestyleSection::Segment() : section.segments[0];
            end.time += 0.1f;
            section.segments.push_back(end);
            AddInvalidNoteIndex(section.firstNoteIndex, FreestyleSectionWithoutEndInfo::Default);
        }
        // Taken after the push above, which may have moved the segments.
        FreestyleSection::Segment& last = section.segments.back();
        // The last point's curve is read as the kind of ending and then overwritten with Cos, so
        // the two steps cannot be swapped.
        const bool release = last.curveType == FreestyleSection::CurveType::SemiCircle;
        section.endType = release ? FreestyleSection::EndType::Release : FreestyleSection::EndType::FadeOff;
        last.curveType = FreestyleSection::CurveType::Cos;
    }
}

// Sections still open at the end last one second.
void PlayableNoteData::CloseOpenSections(BuildState& state) {
    // The index was already given to the notes when the spin opened. Adding the section last,
    // after all closed ones, puts it at exactly that index. A spin opened at 60.0 ends at 61.0.
    if (state.spinOpen) {
        state.spin.endsAtTime = state.spin.startsAtTime + 1.0f;
        m_spinnerSections.push_back(state.spin);
    }
    if (state.scratchOpen) {
        // No note closed the section, so its own starting note stands in as the last one.
        state.scratch.lastNoteIndex = state.scratch.noteIndex;
        state.scratch.endsAtTime = state.scratch.startsAtTime + 1.0f;
        m_scratchSections.push_back(state.scratch);
    }
    if (state.tutorialOpen) {
        // No continuation ended the section, so the end note index is 0 and the end time comes
        // from the start alone.
        m_tutorialStartSections.push_back(
            {state.tutorialStart, 0, state.tutorialStartTime, state.tutorialStartTime + 1.0f});
    }
}

// Puts the issues found by the build on show. It reads the finished tables, so the texts can name
// sections and other notes.
void PlayableNoteData::PrintInvalidNotes(const TrackData* trackData) const {
    INoteSelectionContexts* contexts = engine::ProcessInstance<INoteSelectionContexts>::Get();
    if (!contexts) return;
    // Old texts are cleared first, so that a context whose note is no longer invalid stays blank
    // while the loop below fills in the current ones.
    if (trackData) contexts->RemoveIssueOnAllWithTrackData(trackData);
    // Goes in the order the issues were found, which is not always note order: holds without an
    // end are added after the whole pass.
    for (int index : m_invalidNotes) {
        std::string text;
        for (const InvalidNoteInfoPtr& info : invalidNoteInfos(index)) {
            if (!text.empty()) text += "\n";
            text += info->GetDescription(index, *this);
        }
        if (!text.empty()) contexts->GetInvalidNoteContext(trackData, index, text);
    }
    // Must come last. Before the loop has set the texts, contexts that are still needed would look
    // blank as well.
    contexts->DestroyNoteContextsWithNoIssue(trackData);
}

}  // namespace vurn
