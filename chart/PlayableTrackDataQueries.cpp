// PlayableTrackData: the per-frame queries of notes, beats, time signatures, sections and looks.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/ClipInfoAssetReference.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/PlayableTrackData.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"

namespace vurn {

namespace {

// Answers questions about a built chart: converts between seconds, beats, ticks and bars, finds
// the notes, sections and backgrounds for a time, and rates scores. Time conversions go through
// beats: the beat array links seconds to beats, and the time signature segments link beats to
// ticks and bars. Note lookups usually find the last note before a time and then follow per-note
// index tables to drums and sections, so they need m_noteData to be set. The cue point selection,
// the audio hash and the hidden-tutorials flag are the state changed here.
const CuePoint kNoCuePoint;
// Shared defaults for the queries that return a reference, so a lookup without a result still has
// an object that outlives the call.
const PlayableTrackDataSection kNoSection;
const BackgroundAtTime kNoBackground;

// floor(value) clamped to 0 .. maxIndex; a value that is not a number gives 0.
int FloorIndex(float value, int maxIndex) {
    // An empty table passes maxIndex -1 and also gets 0, so callers must test for an empty table
    // before they index it.
    if (maxIndex <= 0 || !(value >= 0.0f)) return 0;
    const float floored = std::floor(value);
    // The limit is compared as a float before the cast, because converting a float outside int's
    // range is undefined. With maxIndex 5, 3.7 gives 3, while 7.9 and infinity give 5.
    return floored >= static_cast<float>(maxIndex) ? maxIndex : static_cast<int>(floored);
}

// Null for an index outside the list, so a -1 read from an index table can go straight into a
// second lookup. The pointer is good until the list changes.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// A stored -1 and an index outside the table look the same to the caller: both mean none.
int EntryOrNone(const std::vector<int>& table, int index) {
    const int* entry = At(table, index);
    return entry ? *entry : -1;
}

// The last entry whose key is at or before value; the first also for smaller values.
template <class Key>
std::size_t LastSegmentAtOrBefore(const std::vector<TimeSignatureSegment>& segments, float value, Key key) {
    // Starts at 0 without a test, so callers must rule out an empty list before using the result
    // as an index.
    std::size_t found = 0;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        // Stopping at the first later key requires segments in ascending order of that key. With
        // keys 0, 16 and 32, the value 20 gives 1 and -5 gives 0.
        if (static_cast<float>(key(segments[i])) <= value) found = i;
        else break;
    }
    return found;
}

// The nearest cue point: the later one from half-way between two on.
int ClosestCuePoint(const std::vector<CuePoint>& cues, float time) {
    const int count = static_cast<int>(cues.size());
    int i = 0;
    while (i < count - 1) {
        const float at = cues[static_cast<std::size_t>(i)].time;
        const float next = cues[static_cast<std::size_t>(i + 1)].time;
        // With cues at 2, 6 and 10, time 3.9 stays at index 0, while 4.0 reaches the half-way
        // point, moves on and stops at index 1 because it lies before 6. An empty list gives 0, so
        // callers check for that first.
        if (time < at || time < at + (next - at) * 0.5f) break;
        ++i;
    }
    return i;
}

// 32-bit FNV-1a. Unsigned overflow wraps by definition, so the result is the same on each
// platform.
std::uint32_t QueryTextHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and would
        // change the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

// ---- Chart facts ----

TrackInfoAssetReference* PlayableTrackData::TrackInfoRef() const {
    return m_setup.trackDataSegments.empty() ? nullptr : m_setup.trackDataSegments.front().trackInfoRef.get();
}

// The last chart decides for the whole playable chart. If it has not resolved, the answer is Song;
// earlier charts are not tried.
vurn::TrackType PlayableTrackData::TrackType() const {
    const TrackData* last = m_trackDataList.empty() ? nullptr : m_trackDataList.back().Get();
    return last ? last->trackType() : vurn::TrackType::Song;
}

TrackData::DifficultyType PlayableTrackData::Difficulty() const {
    const TrackData* last = m_trackDataList.empty() ? nullptr : m_trackDataList.back().Get();
    return last ? last->difficultyType : TrackData::DifficultyType::Unknown;
}

// The highest rating among the charts that resolve, never below 0, so one hard chart sets the
// rating of the whole set.
int PlayableTrackData::DifficultyRating() const {
    int rating = 0;
    for (const engine::Handle<TrackData>& chart : m_trackDataList)
        if (const TrackData* data = chart.Get()) rating = std::max(rating, data->difficultyRating);
    return rating;
}

float PlayableTrackData::LastNoteTime() const {
    const int count = NoteCount();
    if (count == 0) return 0.0f;
    const Note last = GetNote(count - 1);
    const std::vector<SpinnerSection>& spins = m_noteData->spinnerSections();
    // A chart that closes with a spinner lasts until the last spinner section ends, not just until
    // the spinner note starts.
    if (last.IsSpinner() && !spins.empty()) return spins.back().endsAtTime;
    return last.time;
}

ClipInfoAssetReference* PlayableTrackData::GetIndividualClipInfoRefForIndex(int index) const {
    const auto* entry = At(m_individualClipInfos, index);
    return entry ? entry->get() : nullptr;
}

// ---- Beats, bars and ticks ----

float PlayableTrackData::GetBeatAtTime(float time) const {
    const int length = static_cast<int>(m_beatArray.size());
    // An interval needs two beats; with fewer there is no tempo to measure against.
    if (length < 2) return 0.0f;
    const int s = FloorIndex(time, static_cast<int>(m_secondToBeatIndexArray.size()) - 1);
    const int hint = m_secondToBeatIndexArray.empty() ? 0 : m_secondToBeatIndexArray[static_cast<std::size_t>(s)];
    // The per-second table gives just a starting point, clamped so that beats i and i + 1 both
    // exist. The walk below only moves forward, so the table entry must not lie past the wanted
    // beat.
    int i = std::clamp(hint, 0, length - 2);
    while (i < length - 3 && m_beatArray[static_cast<std::size_t>(i + 1)] <= time) ++i;
    const float from = m_beatArray[static_cast<std::size_t>(i)];
    const float to = m_beatArray[static_cast<std::size_t>(i + 1)];
    // Interpolates inside the interval. With beats at 0, 0.5, 1, 1.5 and 2 seconds, time 0.75
    // falls in interval 1 and gives 1 + 0.25 / 0.5 = 1.5. A time before the first beat gives a
    // negative beat.
    return static_cast<float>(i) + (time - from) / (to - from);
}

float PlayableTrackData::GetTimeForBeat(float beat) const {
    const int length = static_cast<int>(m_beatArray.size());
    if (length < 2) return 0.0f;
    // Clamping to the last interval lets beats outside the array continue at the tempo of the
    // nearest interval. With beats at 0, 0.5 and 1 seconds, beat 4 uses interval 1: 0.5 + (4 - 1)
    // * 0.5 = 2 seconds.
    const int b = FloorIndex(beat, length - 2);
    const float from = m_beatArray[static_cast<std::size_t>(b)];
    const float to = m_beatArray[static_cast<std::size_t>(b + 1)];
    return from + (beat - static_cast<float>(b)) * (to - from);
}

float PlayableTrackData::GetTimeOffsetByBeats(float time, float beatOffset) const {
    // Going through beats makes the offset follow tempo changes between the two points, which
    // adding a fixed number of seconds would not.
    return GetTimeForBeat(GetBeatAtTime(time) + beatOffset);
}

TimeSignatureSegment PlayableTrackData::GetTimeSignatureAtTime(float time) const {
    if (m_timeSignatureSegments.empty()) return {};
    const float beat = GetBeatAtTime(time);
    // Segments are matched by beat, so the time has to be converted first. A time before the first
    // segment still gets that segment.
    return m_timeSignatureSegments[LastSegmentAtOrBefore(m_timeSignatureSegments, beat,
                                                         [](const TimeSignatureSegment& s) { return s.startingBeat; })];
}

float PlayableTrackData::GetTickAtTime(float time) const {
    if (m_timeSignatureSegments.empty()) return 0.0f;
    const float beat = GetBeatAtTime(time);
    const TimeSignatureSegment& seg = m_timeSignatureSegments[LastSegmentAtOrBefore(
        m_timeSignatureSegments, beat, [](const TimeSignatureSegment& s) { return s.startingBeat; })];
    // Counts ticks from the segment's start. With startingBeat 8, beatsPerTick 0.5 and
    // startingTick 16, beat 10 gives 2 / 0.5 + 16 = 20.
    return (beat - seg.startingBeat) / seg.beatsPerTick + static_cast<float>(seg.startingTick);
}

float PlayableTrackData::GetTimeForTick(float tick) const {
    if (m_timeSignatureSegments.empty()) return 0.0f;
    // The segment is chosen by its starting tick here, since the beat is not known yet. With
    // startingBeat 8, beatsPerTick 0.5 and startingTick 16, tick 20 leads back to beat 8 + 0.5 * 4
    // = 10.
    const TimeSignatureSegment& seg = m_timeSignatureSegments[LastSegmentAtOrBefore(
        m_timeSignatureSegments, tick, [](const TimeSignatureSegment& s) { return s.startingTick; })];
    return GetTimeForBeat(seg.startingBeat + seg.beatsPerTick * (tick - static_cast<float>(seg.startingTick)));
}

float PlayableTrackData::GetTimeOffsetByTicks(float time, float tickOffset) const {
    return GetTimeForTick(GetTickAtTime(time) + tickOffset);
}

float PlayableTrackData::GetBarAtTime(float time) const {
    if (m_timeSignatureSegments.empty()) return 0.0f;
    return GetBarAtBeat(GetBeatAtTime(time));
}

float PlayableTrackData::GetBarAtBeat(float beat) const {
    if (m_timeSignatureSegments.empty()) return 0.0f;
    const TimeSignatureSegment& seg = m_timeSignatureSegments[LastSegmentAtOrBefore(
        m_timeSignatureSegments, beat, [](const TimeSignatureSegment& s) { return s.startingBeat; })];
    // Beats become ticks, then bars. With startingBeat 8, beatsPerTick 0.5, ticksPerBar 8 and
    // startingBar 2, beat 10 is 4 ticks in, so 4 / 8 + 2 = 2.5. The cast keeps the fraction of a
    // bar.
    return (beat - seg.startingBeat) / seg.beatsPerTick / static_cast<float>(seg.ticksPerBar) +
           static_cast<float>(seg.startingBar);
}

float PlayableTrackData::GetTimeForBar(float bar) const {
    // Without time signatures the bar number itself comes back as the time, whereas GetBarAtTime
    // gives 0 in that case.
    if (m_timeSignatureSegments.empty()) return bar;
    // The segment is chosen by the bar rounded up. For bar 3.5 and a segment that starts at bar 4,
    // that segment is used and the time is counted half a bar back from its start.
    const float wholeBar = std::ceil(bar);
    const TimeSignatureSegment& seg = m_timeSignatureSegments[LastSegmentAtOrBefore(
        m_timeSignatureSegments, wholeBar, [](const TimeSignatureSegment& s) { return s.startingBar; })];
    return GetTimeForBeat(seg.startingBeat + seg.beatsPerTick * (bar - static_cast<float>(seg.startingBar)) *
                                                 static_cast<float>(seg.ticksPerBar));
}

// True for the first tick of a bar. The negated comparison also turns away a tick that is not a
// number, along with ticks before the first segment.
bool PlayableTrackData::IsStrongTick(float tick) const {
    if (m_timeSignatureSegments.empty() || !(tick >= static_cast<float>(m_timeSignatureSegments.front().startingTick)))
        return false;
    const TimeSignatureSegment& seg = m_timeSignatureSegments[LastSegmentAtOrBefore(
        m_timeSignatureSegments, tick, [](const TimeSignatureSegment& s) { return s.startingTick; })];
    // Flooring makes a position within a tick count as that tick. With startingTick 16 and
    // ticksPerBar 4, tick 24.7 gives 8, a multiple of 4, so it is strong; tick 25 gives 9 and is
    // not.
    const double fromStart = std::floor(static_cast<double>(tick)) - seg.startingTick;
    // A remainder by zero is not a number and would never equal 0, so without bars just the
    // segment's starting tick is strong.
    if (seg.ticksPerBar == 0) return fromStart == 0.0;
    return std::fmod(fromStart, static_cast<double>(seg.ticksPerBar)) == 0.0;
}

float PlayableTrackData::GetQuantizedTime(float time, float beatIncrement) const {
    // Without time signatures (or in a stretch without ticks) there is no step to snap to.
    if (m_timeSignatureSegments.empty()) return time;
    const float beat = GetBeatAtTime(time);
    const TimeSignatureSegment seg = GetTimeSignatureAtTime(time);
    const float tick = (beat - seg.startingBeat) / seg.beatsPerTick + static_cast<float>(seg.startingTick);
    const float step = beatIncrement / seg.tickLength;
    // Catches a zero tick length, which makes the division infinite or not a number, and a zero
    // increment, which would be divided by below.
    if (!std::isfinite(step) || step == 0.0f || !std::isfinite(tick)) return time;
    // Snaps to whole multiples of the step. With tickLength 0.5 and beatIncrement 1 the step is 2
    // ticks, so tick 5.2 gives 2.6, rounds to 3 and lands on tick 6. In the default rounding mode
    // exact halves go to the even multiple: tick 5 gives 2.5 and lands on tick 4.
    return GetTimeForTick(step * std::nearbyint(tick / step));
}

float PlayableTrackData::GetClipBarAtTime(float time) const {
    for (const ClipSection& section : m_clipSections) {
        const float start = section.StartTrackTimeNoTransition();
        const float end = section.EndTrackTimeNoTransition();
        // A time about equal to a boundary counts as inside at the start and outside at the end,
        // so where two sections meet, the later one is used despite rounding errors.
        const bool afterStart = time >= start || MathUtils::IsAbout(time, start);
        const bool beforeEnd = time < end && !MathUtils::IsAbout(time, end);
        if (!afterStart || !beforeEnd) continue;
        ClipInfo* clip = LoadedClipInfoForClipSection(section);
        // A section whose clip info is not loaded is passed over, so another section covering the
        // same time can still answer; if none does, the result is 0.
        if (!clip) continue;
        return clip->GetBarAtTime(section.TrackTimeToClipTimeClamped(time));
    }
    return 0.0f;
}

// ---- Notes ----

int PlayableTrackData::GetLastNoteIndexBeforeTime(float time) const {
    auto profile = ProfilerBlock::Start("GetLastNoteIndexBeforeTime");
    return m_noteData->GetLastNoteIndexBeforeTime(time);
}

int PlayableTrackData::GetNoteIndexAtTime(float time) const {
    // Looks 5 ms ahead so that a note slightly after the time can be found, then accepts it if it
    // is less than 10 ms away. For time 2.000, a note at 2.004 matches, and so does one at 1.992
    // when no later note lies within the 5 ms.
    const int i = GetLastNoteIndexBeforeTime(time + 0.005f);
    if (i >= 0 && std::fabs(GetNote(i).time - time) < 0.01f) return i;
    return -1;
}

IntRange PlayableTrackData::GetNotesAtSameTime(int aroundNoteIndex) const {
    return NoteArrayHelper::GetNotesAtSameTime(Notes(), aroundNoteIndex);
}

int PlayableTrackData::GetLastNoteIndexBeforeTimeOfType(float time, NoteType noteType) const {
    const int count = NoteCount();
    if (count == 0) return -1;
    const std::vector<int>& perSecond = m_noteData->noteIndexForSecond();
    int start = count;
    if (!perSecond.empty()) {
        // Reads the table beyond the wanted second so that the downward search starts late enough:
        // time 3.2 uses entry 5, or the last entry if the table is shorter. A time that is not
        // finite uses entry 0.
        const float second = std::isfinite(time) ? std::ceil(time) + 1.0f : 0.0f;
        start = std::min(perSecond[static_cast<std::size_t>(FloorIndex(second, static_cast<int>(perSecond.size()) - 1))],
                         count);
    }
    const std::vector<Note>& notes = Notes();
    // A table entry can equal the note count, hence the limit to the last note. Because the start
    // can lie after the time, the loop tests the time as well as the type; a note exactly at the
    // time qualifies.
    for (int i = std::min(start, count - 1); i >= 0; --i) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        if (note.time <= time && note.MatchesNoteType(noteType)) return i;
    }
    return -1;
}

// The note at fromIndex is itself a candidate, so a caller who wants the one after it must pass
// the next index. A start outside the chart gives -1.
int PlayableTrackData::GetNextTappableNote(int fromIndex, int inDirection) const {
    const int count = NoteCount();
    const std::vector<Note>& notes = Notes();
    for (int i = fromIndex; i >= 0 && i < count; i += inDirection) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        if (note.IsColoredNoteToHit() || note.IsFreestyleSection()) return i;
        if (inDirection == 0) break;  // no direction: only the note itself
    }
    return -1;
}

int PlayableTrackData::GetNextNoteThatHasColorAfterIndex(int index, int direction, int colorIndex,
                                                         const INotePlayStateQueries* playState,
                                                         bool returnNothingIfThereIsASpin) const {
    return m_noteData->NextNoteWithColor(index, direction, colorIndex, returnNothingIfThereIsASpin,
                                         [playState](int i, float /*time*/) {
                                             // Without a play state no note is filtered out. With
                                             // one, a note must be renderable and not invalidated
                                             // to qualify.
                                             return !playState || (playState->IsNoteRenderable(i) &&
                                                                   !playState->IsNoteInvalidated(i));
                                         });
}

bool PlayableTrackData::IsNoteInsideFreestyleSection(int index) const {
    const FreestyleSection* section =
        At(m_noteData->freestyleSections(), EntryOrNone(m_noteData->freestyleSectionIndexForNoteIndex(), index));
    // A section index alone is not enough: the note must also lie at or before the section's end
    // note, which itself counts as inside.
    return section && section->endNoteIndex >= index;
}

int PlayableTrackData::GetNextPlayableNoteThatHasColorAfterIndex(int index) const {
    const int count = NoteCount();
    const std::vector<Note>& notes = Notes();
    // Starts behind the given note, and any negative index starts at note 0.
    for (int i = std::max(index + 1, 0); i < count; ++i) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        if (note.HasColor() && !note.IsSectionContinuation()) return i;
    }
    // The note count, not -1, means there is none, so the result can serve as an exclusive end but
    // must be checked before it is used as an index.
    return count;
}

int PlayableTrackData::GetDrumNoteForTime(float time) const {
    const int n = GetLastNoteIndexBeforeTime(time);
    return n < 0 ? -1 : EntryOrNone(m_noteData->drumIndexForNoteIndex(), n);
}

int PlayableTrackData::GetDrumContainingTime(float time) const {
    return GetDrumContainingTime(time, GetLastNoteIndexBeforeTime(time));
}

// For callers that already hold the last note index, which spares a second search. That index must
// belong to the same time, or the wrong drum is tested.
int PlayableTrackData::GetDrumContainingTime(float time, int lastNoteIndexBeforeTime) const {
    const int n =
        lastNoteIndexBeforeTime < 0 ? -1 : EntryOrNone(m_noteData->drumIndexForNoteIndex(), lastNoteIndexBeforeTime);
    if (n < 0) return -1;
    const Note note = GetNote(n);
    // Both ends count: a drum at 10 with length 2 contains 10 through 12. A drum without length
    // contains no time, not even its own.
    return note.length > 0.0f && note.time <= time && time <= note.time + note.length ? n : -1;
}

bool PlayableTrackData::IsPartOfPair(int noteIndex) const { return EntryOrNone(m_noteData->pairs(), noteIndex) >= 0; }

int PlayableTrackData::GetPairedNoteIndex(int noteIndex) const { return EntryOrNone(m_noteData->pairs(), noteIndex); }

int PlayableTrackData::GetNumTypesForNoteIndex(int noteIndex) const {
    const Note note = GetNote(noteIndex);
    if (noteIndex < 0 || noteIndex >= NoteCount() || !(note.IsFreestyleSection() || note.IsSectionContinuation()))
        return 0;
    const FreestyleSection* section =
        At(m_noteData->freestyleSections(), EntryOrNone(m_noteData->freestyleSectionIndexForNoteIndex(), noteIndex));
    if (!section || noteIndex < section->firstNoteIndex || noteIndex > section->endNoteIndex) return 0;
    // The end note chooses among end types and the notes before it among curve types. The result
    // is the number of choices, with 0 for a note outside a freestyle section.
    return noteIndex == section->endNoteIndex ? static_cast<int>(FreestyleSection::EndType::NumTypes)
                                              : static_cast<int>(FreestyleSection::CurveType::NumTypes);
}

// ---- Sections and backgrounds ----

int PlayableTrackData::GetTrackDataSectionIndexForTime(float time) const {
    // Takes the last section in list order that has started. With starts at 0, 60 and 120, time 75
    // gives 1. A time before the first section also gives 0, and so does an empty list, so 0 does
    // not prove that a section exists.
    int found = 0;
    for (std::size_t i = 0; i < m_trackDataSections.size(); ++i)
        if (m_trackDataSections[i].startTime <= time) found = static_cast<int>(i);
    return found;
}

const PlayableTrackDataSection& PlayableTrackData::GetTrackDataSectionForTime(float time) const {
    if (m_trackDataSections.empty()) return kNoSection;
    const int index =
        std::clamp(GetTrackDataSectionIndexForTime(time), 0, static_cast<int>(m_trackDataSections.size()) - 1);
    return m_trackDataSections[static_cast<std::size_t>(index)];
}

// When sections share a first note index, the last of them wins.
int PlayableTrackData::GetTrackDataSectionIndexForNote(int noteIndex) const {
    int found = 0;
    for (std::size_t i = 0; i < m_trackDataSections.size(); ++i)
        if (m_trackDataSections[i].firstNoteIndex <= noteIndex) found = static_cast<int>(i);
    return found;
}

// The search includes the starting section, so a song section returns itself. If no song follows,
// the starting section comes back, or the shared default when the index is outside the list.
const PlayableTrackDataSection& PlayableTrackData::GetNextSongSection(int startingTrackDataIndex) const {
    for (std::size_t i = static_cast<std::size_t>(std::max(startingTrackDataIndex, 0)); i < m_trackDataSections.size();
         ++i) {
        if (m_trackDataSections[i].trackType == vurn::TrackType::Song) return m_trackDataSections[i];
    }
    const PlayableTrackDataSection* own = At(m_trackDataSections, startingTrackDataIndex);
    return own ? *own : kNoSection;
}

int PlayableTrackData::GetSpinSectionIndexForNote(int noteIndex) const {
    return noteIndex < 0 ? -1 : EntryOrNone(m_noteData->spinnerSectionIndexForNoteIndex(), noteIndex);
}

int PlayableTrackData::GetSpinSectionIndexForTime(float time) const {
    // Goes by the last note before the time, so before the first note there is no spin section and
    // the result is -1.
    return GetSpinSectionIndexForNote(GetLastNoteIndexBeforeTime(time));
}

int PlayableTrackData::GetLastScratchSectionAtTime(float time) const {
    return GetScratchSectionIndexForNote(GetLastNoteIndexBeforeTime(time));
}

int PlayableTrackData::GetScratchSectionIndexForNote(int noteIndex) const {
    return noteIndex < 0 ? -1 : EntryOrNone(m_noteData->scratchSectionIndexForNoteIndex(), noteIndex);
}

int PlayableTrackData::GetLastFreestyleSectionIndexForTime(float time) const {
    const std::vector<FreestyleSection>& sections = m_noteData->freestyleSections();
    const std::vector<int>& perNote = m_noteData->freestyleSectionIndexForNoteIndex();
    int start = 0;
    if (!perNote.empty()) {
        // Begins near the time instead of at the first section: the section of a note about one
        // second earlier, less one more as a margin. If that note belongs to section 4, the search
        // starts at 3; an entry of -1 or 0 starts at 0.
        const int n = std::clamp(GetLastNoteIndexBeforeTime(time - 1.0f), 0, static_cast<int>(perNote.size()) - 1);
        start = std::max(perNote[static_cast<std::size_t>(n)] - 1, 0);
    }
    int found = -1;
    for (std::size_t i = static_cast<std::size_t>(start); i < sections.size(); ++i) {
        // Stopping at the first later section requires them sorted by start time. The section
        // found may already be over.
        if (sections[i].Time() <= time) found = static_cast<int>(i);
        else break;
    }
    return found;
}

int PlayableTrackData::GetValidFreestyleSectionIndexForTime(float time) const {
    const int index = GetLastFreestyleSectionIndexForTime(time);
    const FreestyleSection* section = At(m_noteData->freestyleSections(), index);
    // Drops a section that has ended. For one from 10 to 14, time 14 still returns it, but 14.5
    // gives -1. Without a section the index is already -1.
    return section && section->EndTime() < time ? -1 : index;
}

int PlayableTrackData::GetRewindSectionIndex(float trackTime) const {
    for (std::size_t i = 0; i < m_rewindSections.size(); ++i) {
        // Both ends count, so where two rewinds touch or overlap, the earlier one in the list
        // wins.
        if (m_rewindSections[i].startTime <= trackTime && trackTime <= m_rewindSections[i].endTime)
            return static_cast<int>(i);
    }
    return -1;
}

// Yields 0 both before the first background and with no backgrounds at all; GetBackgroundForTime
// turns the latter into the shared default.
int PlayableTrackData::GetBackgroundIndexForTime(float time) const {
    int found = 0;
    for (std::size_t i = 0; i < m_backgroundsAtTime.size(); ++i)
        if (m_backgroundsAtTime[i].startTime <= time) found = static_cast<int>(i);
    return found;
}

const BackgroundAtTime& PlayableTrackData::GetBackgroundForTime(float time) const {
    const BackgroundAtTime* entry = At(m_backgroundsAtTime, GetBackgroundIndexForTime(time));
    return entry ? *entry : kNoBackground;
}

// ---- Clip timing and cue points ----

ClipInfoAssetReference* PlayableTrackData::GetClipInfoForClipSection(const ClipSection& section) const {
    // A clip section names its clip in two steps: a chart in the list, then a clip index within
    // that chart. An unresolved chart gives null.
    const engine::Handle<TrackData>* chart = At(m_trackDataList, section.trackDataIndex);
    const TrackData* data = chart ? chart->Get() : nullptr;
    return data ? data->GetClipInfoRefForIndex(section.clipIndex) : nullptr;
}

ClipInfo* PlayableTrackData::LoadedClipInfoForClipSection(const ClipSection& section) const {
    ClipInfoAssetReference* reference = GetClipInfoForClipSection(section);
    // Reads what is already loaded and starts no load, so null can also mean that the clip info
    // has yet to arrive.
    return reference ? reference->assetWithoutLoading() : nullptr;
}

ClipInfoAssetReference* PlayableTrackData::GetEditorClipInfoRef() const {
    return GetIndividualClipInfoRefForIndex(m_editorCache.currentClipInfoIndex);
}

// Null while no clip info is loaded, which callers treat like an empty list. The pointer leads
// into the clip info and should not be kept.
const std::vector<CuePoint>* PlayableTrackData::EditorClipCuePoints() const {
    ClipInfoAssetReference* reference = GetEditorClipInfoRef();
    const ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr;
    return clip ? &clip->cuePoints : nullptr;
}

// Despite its name it starts no load: it gathers the names and sample counts already present and
// reports whether each clip had its own. A false result can turn true once more has loaded.
bool PlayableTrackData::LoadAllRawClipInfo() {
    if (m_individualClipInfos.empty()) {
        m_localCache.rawAudioDataHash = 0;
        return true;
    }
    // Sums wrap around in 32 bits.
    std::uint32_t hash = static_cast<std::uint32_t>(m_individualClipInfos.size());
    bool complete = true;
    for (const std::shared_ptr<ClipInfoAssetReference>& reference : m_individualClipInfos) {
        // Adding the parts makes the hash independent of the clips' order.
        hash += QueryTextHash(reference->AssetName());
        const ClipInfo* clip = reference->assetWithoutLoading();
        const AudioClipAssetReference* audio = clip ? clip->clipAssetReference.get() : nullptr;
        if (audio && audio->rawDataSamples) hash += static_cast<std::uint32_t>(*audio->rawDataSamples);
        else complete = false;
    }
    // A partial sum would change as clips arrive, so 0 is stored until the data is complete.
    m_localCache.rawAudioDataHash = complete ? static_cast<std::int32_t>(hash) : 0;
    return complete;
}

const CuePoint& PlayableTrackData::CurrentTrackCuePoint() const {
    const CuePoint* cue = At(m_editorTrackCuePoints, m_statefulData.currentTrackCuePointIndex);
    return cue ? *cue : kNoCuePoint;
}

float PlayableTrackData::CurrentTrackCueEndTime() const {
    const int index = m_statefulData.currentTrackCuePointIndex;
    const int count = static_cast<int>(m_editorTrackCuePoints.size());
    // A cue lasts until the next one starts; the last cue, or an index outside the list, lasts
    // until the sound ends.
    if (count == 0 || index < 0 || index >= count - 1) return m_soundEndTime;
    return m_editorTrackCuePoints[static_cast<std::size_t>(index + 1)].time;
}

int PlayableTrackData::GetTrackCuePointIndexForTime(float time) const {
    const std::vector<CuePoint>& cues = m_editorTrackCuePoints;
    const int count = static_cast<int>(cues.size());
    if (count == 0) return -1;
    if (time >= cues.back().time) return count - 1;
    // Times before the first cue still belong to cue 0, so with cues present and in order, -1 is
    // left for a time that is not a number.
    if (time < cues.front().time) return 0;
    for (int i = 0; i + 1 < count; ++i) {
        if (cues[static_cast<std::size_t>(i)].time <= time && time < cues[static_cast<std::size_t>(i + 1)].time)
            return i;
    }
    return -1;
}

void PlayableTrackData::SelectTrackCuePointClosestToTime(float trackTime) {
    if (m_editorTrackCuePoints.empty()) return;
    m_statefulData.currentTrackCuePointIndex = ClosestCuePoint(m_editorTrackCuePoints, trackTime);
}

void PlayableTrackData::SelectNextTrackCuePoint() {
    // Stops at the last cue. Without cues the selection becomes -1, which CurrentTrackCuePoint
    // answers with the shared default.
    m_statefulData.currentTrackCuePointIndex = std::min(m_statefulData.currentTrackCuePointIndex + 1,
                                                        static_cast<int>(m_editorTrackCuePoints.size()) - 1);
}

void PlayableTrackData::SelectPreviousTrackCuePoint() {
    m_statefulData.currentTrackCuePointIndex = std::max(m_statefulData.currentTrackCuePointIndex - 1, 0);
}

// Not a plain read: it writes the corrected index back, since the selection may have been made for
// a clip with more cues. With 3 cues, a stored 7 becomes 2.
int PlayableTrackData::CurrentClipCuePointIndex() {
    const std::vector<CuePoint>* cues = EditorClipCuePoints();
    if (!cues || cues->empty()) {
        m_statefulData.currentClipCuePointIndex = -1;
        return -1;
    }
    m_statefulData.currentClipCuePointIndex =
        std::clamp(m_statefulData.currentClipCuePointIndex, 0, static_cast<int>(cues->size()) - 1);
    return m_statefulData.currentClipCuePointIndex;
}

const CuePoint& PlayableTrackData::CurrentClipCuePoint() {
    const int index = CurrentClipCuePointIndex();
    // An index of 0 or more proves that the list exists and has entries, so the pointer can be
    // used without another test.
    return index < 0 ? kNoCuePoint : (*EditorClipCuePoints())[static_cast<std::size_t>(index)];
}

void PlayableTrackData::SelectClipCuePoint(int cuePointIndex) {
    const std::vector<CuePoint>* cues = EditorClipCuePoints();
    // Without cues the selection is stored as 0; the next CurrentClipCuePointIndex call turns it
    // into -1 if there are still none.
    m_statefulData.currentClipCuePointIndex =
        !cues || cues->empty() ? 0 : std::clamp(cuePointIndex, 0, static_cast<int>(cues->size()) - 1);
}

void PlayableTrackData::SelectClipCuePointClosestToTime(float clipTime) {
    const std::vector<CuePoint>* cues = EditorClipCuePoints();
    if (!cues || cues->empty()) return;
    m_statefulData.currentClipCuePointIndex = ClosestCuePoint(*cues, clipTime);
}

PlayableTrackData::CuePointWithContext PlayableTrackData::GetCurrentCuePointWithContext() {
    ClipInfoAssetReference* reference = GetEditorClipInfoRef();
    ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr;
    // Testing for cues first means the context never pairs a clip with the shared default cue.
    if (!clip || clip->cuePoints.empty()) return {};
    return {clip, CurrentClipCuePoint()};
}

// ---- Score and rank ----

float PlayableTrackData::GetNormalizedScore(int score) const {
    return static_cast<float>(score) / static_cast<float>(m_maxPossible.totalScore);
}

int PlayableTrackData::GetRankIndexCalculatedFromScore(int score) const {
    const float normalized = GetNormalizedScore(score);
    int found = 0;
    // Keeps the last threshold reached, so the table must ascend for this to be the best rank.
    // With thresholds 0, 0.5 and 0.9, a normalized 0.75 gives 1; a score below them all gives 0.
    for (std::size_t i = 0; i < TrackData::rankConversion.size(); ++i)
        if (TrackData::rankConversion[i].lowestNormalizedScore <= normalized) found = static_cast<int>(i);
    return found;
}

std::string PlayableTrackData::GetRankCalculatedFromScore(int score) const {
    return TrackData::GetRankFromScore(static_cast<float>(score), static_cast<float>(m_maxPossible.totalScore));
}

std::string PlayableTrackData::GetStreakString(int score, int streak) const {
    return TrackData::GetStreakString(score, streak, m_maxPossible.totalScore, m_maxPossible.maxCombo);
}

std::string PlayableTrackData::GetLastEditedTime(int checkpointIndex) const {
    const CheckpointSection* checkpoint = At(m_checkpoints.CheckpointSections, checkpointIndex);
    // Follows checkpoint to section to chart, and a missing link at any step ends in an empty
    // string.
    const PlayableTrackDataSection* section = checkpoint ? At(m_trackDataSections, checkpoint->trackDataIndex) : nullptr;
    const TrackData* chart = section ? section->trackData.Get() : nullptr;
    return chart ? chart->lastEditedOnDate : std::string();
}

// ---- Tutorials ----

void PlayableTrackData::HideTutorials() {
    // The flag switches how the two methods below count tutorials, and the clear raises the cache
    // index so that holders notice the change.
    m_tutorialsHidden = true;
    m_localCache.Clear();
}

float PlayableTrackData::ConvertTutorialTimeToNoTutorialTime(float tutorialTrackTime) const {
    if (!m_tutorialsHidden) return tutorialTrackTime;
    float total = 0.0f;
    float removed = 0.0f;
    // total runs along the timeline that includes tutorials, and the walk ends once it reaches the
    // given time.
    for (std::size_t k = 0; k < m_trackDataList.size() && tutorialTrackTime > total; ++k) {
        const TrackData* chart = m_trackDataList[k].Get();
        if (chart && chart->trackType() == vurn::TrackType::Tutorial) {
            const auto clips = chart->ClipSections();
            const float d = clips && !clips->empty() ? clips->back().EndTrackTimeNoTransition() : 0.0f;
            total += d;
            // A tutorial still running at the given time is removed just up to that time. With a
            // 30 second tutorial first, time 50 becomes 20, while time 20 removes 30 - 10 = 20 and
            // becomes 0.
            removed += total > tutorialTrackTime ? d - (total - tutorialTrackTime) : d;
        } else if (const PlayableTrackDataSection* section = At(m_trackDataSections, static_cast<int>(k))) {
            total += section->length();
        }
    }
    return tutorialTrackTime - removed;
}

TutorialMechanic PlayableTrackData::GetTutorialMechanicsCompletedInTimeRange(int startingSectionIndex,
                                                                             float endTime) const {
    const int e = GetTrackDataSectionIndexForTime(endTime);
    TutorialMechanic mechanics = TutorialMechanic::None;
    if (!m_tutorialsHidden) {
        for (int i = startingSectionIndex; i <= e; ++i) {
            const PlayableTrackDataSection* section = At(m_trackDataSections, i);
            const TrackData* chart = section ? section->trackData.Get() : nullptr;
            // A tutorial counts as completed from 0.1 seconds before its end, so a range that
            // stops marginally short still includes it.
            if (chart && endTime >= section->endTime - 0.1f && section->trackType == vurn::TrackType::Tutorial)
                mechanics = mechanics | chart->CalculateMechanicsUsedInSong();
        }
        return mechanics;
    }
    // With tutorials hidden, section indices count just the other charts, so passed recreates that
    // count while k runs over the full list.
    int passed = 0;
    for (std::size_t k = 0; k < m_trackDataList.size(); ++k) {
        const TrackData* chart = m_trackDataList[k].Get();
        if (!chart) continue;
        if (chart->trackType() != vurn::TrackType::Tutorial) {
            // Ends after section e's own chart, so the tutorials ahead of it are included. For
            // tutorial, song, tutorial, song from index 0, e = 0 takes the first tutorial and e =
            // 1 takes both.
            if (++passed > e) break;
        } else if (static_cast<int>(k) >= startingSectionIndex && passed <= e) {
            mechanics = mechanics | chart->CalculateMechanicsUsedInSong();
        }
    }
    return mechanics;
}

bool PlayableTrackData::IsDemonstratingAtTime(float time) const {
    return std::any_of(m_tutorialObjects.begin(), m_tutorialObjects.end(), [&](const TrackData::TutorailObject& o) {
        // Both ends count, and other tutorial objects active at the time are ignored.
        return o.isDemonstration && o.startTime <= time && time <= o.endTime;
    });
}

}  // namespace vurn
