// TrackData: notes and their checks, clip sections from the clip bars, editing, loading and saving.
#include "chart/TrackData.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "chart/ClipInfo.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/CustomSaveDataChanges.h"

namespace vurn {

namespace {

using ClipData = TrackData::ClipData;

// The asset loading system hears edits of custom charts through this.
const CustomSaveDataChanges::Listed<TrackData> trackDataChangesListed{TrackData::OnTrackDataChanged};

// A fade of this kind lies beyond the entry's bar range, so BuildClipSections lengthens the
// section by the fade's length on that side.
bool FadesOutsideBorder(ClipTransition transition) { return transition == ClipTransition::FadeOutsideBorder; }

// "yyyy_MM_dd HHmm" in UTC.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y_%m_%d %H%M", &utc);
    return text;
}

// The playable chart indexes its notes per second, so a chart is held to the
// clip timing's one hour, like the clips it plays.
std::string NoteTimeBoundError(const std::vector<Note>& notes) {
    // Checks the upper bound only, and a note exactly on the bound passes. Notes with a negative
    // time pass too; NotesBeforeStart reports those without refusing them. The first note past the
    // bound ends the search and is named in the message.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].time > static_cast<float>(ClipInfo::MaxTableSeconds)) {
            char time[32];
            // to_chars writes no terminating zero, so the string is built from the returned end
            // pointer. It gives the shortest text that reads back as the same float.
            const auto written = std::to_chars(time, time + sizeof(time), notes[i].time);
            return "note " + std::to_string(i) + " at " + std::string(time, written.ptr) + " s is past the " +
                   std::to_string(ClipInfo::MaxTableSeconds) + " s a chart may last";
        }
    }
    return {};
}

// Each note's own check runs before the bound, so the bound is only applied to notes that passed
// it. A default Status means success. SetNotes and SetNote call this before they touch the chart.
engine::Status CheckNotesFinite(const std::vector<Note>& notes) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (engine::Status checked = notes[i].CheckAfterDeserialize(); !checked) {
            return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                           "note " + std::to_string(i) + " refused: " + checked.message);
        }
    }
    if (std::string error = NoteTimeBoundError(notes); !error.empty()) {
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument, error);
    }
    return {};
}

// Entries are laid end to end in track bars, summed as ints: a file's entries
// are held to the bars a clip may have, all of them together too.
constexpr long long kMaxClipBars = ClipInfo::MaxBars;

bool ClipBarsWithinBound(const std::vector<ClipData>& entries) {
    long long total = 0;
    for (const ClipData& entry : entries) {
        // Bars are compared as long long and bounded one by one before they enter the sum, so
        // neither the difference nor the total can overflow for extreme values from a file.
        for (const long long bar : {static_cast<long long>(entry.startBar), static_cast<long long>(entry.endBar)})
            if (bar < -kMaxClipBars || bar > kMaxClipBars) return false;
        // A reversed entry counts as empty, as it does in BuildClipSections: bars 4 to 12 add 8,
        // bars 12 to 4 add 0 instead of taking 8 off the total.
        total += std::max(entry.endBar, entry.startBar) - static_cast<long long>(entry.startBar);
    }
    return total <= kMaxClipBars;
}

// A play places a chart's notes from its first bar on (0 s, less the build's
// 0.01 s of slack), so an earlier note never plays.
std::vector<std::string> NotesBeforeStart(const std::vector<Note>& notes) {
    std::vector<std::string> issues;
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (notes[i].time < -0.01f)
            issues.push_back("note " + std::to_string(i) + " (" + notes[i].ToString() +
                             ") lies before the start of the chart and is never played");
    return issues;
}

// Bars past the clip's audio would play as silence: an entry plays only the
// bars its clip has. Unknown until the audio's length is.
void BoundToClipBars(int entryIndex, ClipInfo& clip, int& startBar, int& endBar, std::vector<std::string>& issues) {
    // Written as a negated comparison so that a length that is not a number also counts as
    // unknown.
    if (!(clip.ClipLength() > 0.0f)) return;
    const int firstBar = clip.FirstBarInClip();
    const int lastBar = clip.LastBarInClip();
    // std::clamp needs firstBar to be no greater than lastBar. The start is bounded first and then
    // serves as the lower limit for the end, so the range can't come out reversed. In a clip with
    // bars 0 to 16, an entry of 4 to 20 becomes 4 to 16, and one of 20 to 24 becomes 16 to 16,
    // which plays nothing.
    const int boundedStart = std::clamp(startBar, firstBar, lastBar);
    const int boundedEnd = std::clamp(endBar, boundedStart, lastBar);
    if (boundedStart == startBar && boundedEnd == endBar) return;
    issues.push_back("clip entry " + std::to_string(entryIndex) + " plays bars " + std::to_string(startBar) + " to " +
                     std::to_string(endBar) + " of a clip with bars " + std::to_string(firstBar) + " to " +
                     std::to_string(lastBar) + "; it plays bars " + std::to_string(boundedStart) + " to " +
                     std::to_string(boundedEnd));
    // Changes the caller's working values only; the stored entry keeps the bars it was given, and
    // the issue text tells both ranges.
    startBar = boundedStart;
    endBar = boundedEnd;
}

int RoundBPM(float beatLength) {
    // Gives 0 before any section is built from a loaded clip, since the longest beat is then 0.
    // The shortest beat's starting value, FLT_MAX, also comes out as 0 after rounding.
    if (!(beatLength > 0.0f)) return 0;
    return static_cast<int>(std::nearbyint(60.0f / beatLength));  // halves to even
}

ClipTransition StepTransition(ClipTransition transition, int direction) {
    constexpr int count = 3;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. Stepping back from 0 gives -1, then 2, and stepping on from 2 gives 0. count has
    // to match the number of transitions.
    const int stepped = ((static_cast<int>(transition) + direction) % count + count) % count;
    return static_cast<ClipTransition>(stepped);
}

}  // namespace

TrackData::TrackData() = default;
TrackData::TrackData(std::string name) : engine::Asset(std::move(name)) {}

// ---- Properties and queries ----

TrackType TrackData::trackType() const {
    // The first flag that is set wins, so a chart flagged as both calibration and tutorial is a
    // calibration chart.
    if (isCalibration) return TrackType::Calibration;
    if (isTutorial) return TrackType::Tutorial;
    if (isTweakSettings) return TrackType::TweakSettings;
    return TrackType::Song;
}

std::string TrackData::Name() const {
    if (!IsCustom()) return GetName();
    // Until translations exist a difficulty's name is its text key.
    switch (difficultyType) {
        case DifficultyType::Easy: return "Easy";
        case DifficultyType::Normal: return "Normal";
        case DifficultyType::Hard:
        case DifficultyType::Expert:
        // Expert and QZ share the text of Hard, so the returned name does not tell these three
        // apart.
        case DifficultyType::QZ: return "Hard";
        default: return GetName();
    }
}

void TrackData::SplineData(SplinePathData* value) {
    // Setting the same object again must not reach SetDirty, which would throw away the built
    // sections and mark the custom file for writing. FeverTime follows the same rule.
    if (splinePathData.Get() == value) return;
    splinePathData.Set(value);
    SetDirty();
}

void TrackData::FeverTime(FeverTimeData* value) {
    if (_feverTime.Get() == value) return;
    _feverTime.Set(value);
    SetDirty();
}

// The longest beat gives the lowest tempo: beats between 0.4 s and 0.6 s give 150 as the highest
// and 100 as the lowest. Both values come from BuildClipSections and cover only the clip ranges
// the chart plays.
int TrackData::LowestBPM() const { return RoundBPM(localCache.maxBeatLength); }
int TrackData::HighestBPM() const { return RoundBPM(localCache.minBeatLength); }

Note TrackData::GetNote(int noteIndex) const {
    // An index out of range gives a default note, so a caller that must tell it from a real one
    // has to check the index itself.
    if (noteIndex < 0 || noteIndex >= NoteCount()) return Note{};
    return notes[static_cast<std::size_t>(noteIndex)];
}

ClipInfoAssetReference* TrackData::GetClipInfoRefForIndex(int index) const {
    // Null stands both for an index outside the list and for an empty slot in it. The list keeps
    // ownership of what is returned.
    if (index < 0 || static_cast<std::size_t>(index) >= clipInfoAssetReferences.size()) return nullptr;
    return clipInfoAssetReferences[static_cast<std::size_t>(index)].get();
}

IntRange TrackData::GetNotesAtSameTime(int aroundNoteIndex) const {
    return NoteArrayHelper::GetNotesAtSameTime(notes, aroundNoteIndex);
}

int TrackData::GetNextColoredNoteAfterIndex(int index) const {
    // Any negative index starts the search at the first note. When nothing is found the result is
    // NoteCount(), one past the last note, so it must be compared with that before it is used as
    // an index.
    for (int i = std::max(index + 1, 0); i < NoteCount(); ++i) {
        if (notes[static_cast<std::size_t>(i)].IsColoredNote()) return i;
    }
    return NoteCount();
}

int TrackData::GetNextPlayableNoteThatHasColorAfterIndex(int index) const {
    for (int i = std::max(index + 1, 0); i < NoteCount(); ++i) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        // Skips continuations of a section, unlike GetNextColoredNoteAfterIndex, which goes by
        // IsColoredNote alone. It has the same start and not-found rules.
        if (note.HasColor() && !note.IsSectionContinuation()) return i;
    }
    return NoteCount();
}

TutorialMechanic TrackData::CalculateMechanicsUsedInSong() const {
    TutorialMechanic used = TutorialMechanic::None;
    for (const Note& note : notes) used = used | note.GetMechanicForNote();
    return used;
}

// ---- Clip sections ----

ClipInfo* TrackData::LoadedClipInfo(int clipIndex) const {
    ClipInfoAssetReference* reference = GetClipInfoRefForIndex(clipIndex);
    // Null when the index has no reference or the reference yields no clip. Callers have to handle
    // both.
    return reference ? reference->asset() : nullptr;
}

void TrackData::LoadAllNeededData() {
    // Meant to be called repeatedly: each call asks the references to load and goes as far as the
    // loaded data allows. Sections are built in the call that finds every reference loaded and the
    // entries in order.
    if (IsAllDataLoaded()) return;
    bool allLoaded = true;
    bool error = false;
    if (clipInfoAssetReferences.empty()) {
        error = true;
        allLoaded = false;
    }
    const auto check = [&](ClipInfoAssetReference* reference) {
        if (!reference) {
            error = true;
            allLoaded = false;
            return;
        }
        // A reference that is not ready yet does not end the pass, so one call asks all of them to
        // load. Not being ready is no error by itself; the test below decides that.
        if (!reference->AttemptLoad()) allLoaded = false;
        if (AssetReferenceHelpers::HasErrorOrNoAsset(reference) ||
            (reference->assetLoadState() == AssetReferenceHelpers::State::Loaded && !reference->assetWithoutLoading())) {
            error = true;
        }
    };
    for (const auto& reference : clipInfoAssetReferences) check(reference.get());
    // Entries are checked through their clip index as well, which catches an entry pointing at a
    // reference the list does not have.
    for (const ClipData& entry : clipData) check(GetClipInfoRefForIndex(entry.clipIndex));
    if (error) localCache.hasError = true;

    if (clipData.empty()) {
        localCache.hasError = true;  // nothing to build until an entry exists
        ClipInfo* first = GetClipInfoRefForIndex(0) ? GetClipInfoRefForIndex(0)->assetWithoutLoading() : nullptr;
        if (!first) return;
        if (!first->clipAssetReference) localCache.hasError = true;
        // With no entries yet, the chart gets one that plays the whole first clip. A clip with no
        // bar 1 or later gives nothing to play, so no entry is made for it.
        if (first->LastBarInClip() >= 1) {
            ClipData whole;
            whole.clipIndex = 0;
            whole.startBar = first->FirstBarInClip();
            whole.endBar = first->LastBarInClip();
            clipData.push_back(whole);
            SetDirty();
            // Must follow SetDirty, because the file is written only if it is marked dirty.
            WriteCustomFileNow();
        }
        // SetDirty has just cleared the cache, so the sections for the new entry are left to a
        // later call.
        return;
    }

    // False means either that the clip's length is not known yet or that the entry was just mended
    // and the cache cleared. Both leave the building to a later call. Charts that are not custom
    // skip this check.
    if (IsCustom() && !EnsureValidFirstClipEntry()) return;
    if (allLoaded) BuildClipSections();
}

bool TrackData::EnsureValidFirstClipEntry() {
    // Needs at least one entry; LoadAllNeededData has already returned when there are none.
    ClipData& first = clipData.front();
    ClipInfoAssetReference* reference = GetClipInfoRefForIndex(first.clipIndex);
    ClipInfo* clip = reference ? reference->assetWithoutLoading() : nullptr;
    // Bars are only known once the clip's audio length is.
    if (!clip || !(clip->ClipLength() > 0.0f)) return false;
    const int firstBar = clip->FirstBarInClip();
    const int lastBar = clip->LastBarInClip();
    // An edited range inside the clip is the author's: keep it. Only bars the
    // clip does not have are mended, and an entry that has split siblings is
    // only narrowed, so no bar ever plays twice.
    if (first.startBar >= firstBar && first.endBar <= lastBar && first.startBar <= first.endBar) return true;
    // In a clip with bars 0 to 16, a lone entry of 2 to 40 is reset to the whole clip, 0 to 16.
    // With siblings it becomes 2 to 16 instead.
    if (clipData.size() == 1) {
        first.startBar = firstBar;
        first.endBar = lastBar;
    } else {
        first.startBar = std::clamp(first.startBar, firstBar, lastBar);
        first.endBar = std::clamp(first.endBar, first.startBar, lastBar);
    }
    SetDirty();
    WriteCustomFileNow();
    return false;
}

void TrackData::BuildClipSections() {
    std::vector<std::string> issues = NotesBeforeStart(notes);
    // The sections are built in a new list that replaces the cached one at the end, so a caller
    // still holding the earlier list keeps it unchanged.
    auto sections = std::make_shared<std::vector<ClipSection>>();
    sections->reserve(clipData.size());
    float trackTime = 0.0f;
    int trackBar = 0;
    // The extreme starting values give way to the first real beat length. They stay as they are
    // when no entry has a loaded clip.
    float minBeatLength = FLT_MAX;
    float maxBeatLength = 0.0f;
    float duration = 0.0f;
    for (std::size_t i = 0; i < clipData.size(); ++i) {
        const ClipData& entry = clipData[i];
        ClipSection section;
        ClipInfo* clip = LoadedClipInfo(entry.clipIndex);
        if (clip) {
            int startBar = entry.startBar;
            int e = std::max(entry.endBar, entry.startBar);
            BoundToClipBars(static_cast<int>(i), *clip, startBar, e, issues);
            const float s0 = clip->GetTimeForBar(static_cast<float>(startBar));
            const float s1 = clip->GetTimeForBar(static_cast<float>(e));
            clip->GetMinAndMaxBeatLengthForClipRange(s0, s1, minBeatLength, maxBeatLength);
            // A fade outside the border starts the section earlier by the fade's length, and the
            // out side ends it later in the same way. The shift moves clip time and track time
            // together, so the music keeps its place on the track.
            const float inShift =
                entry.transitionInOffset - (FadesOutsideBorder(entry.transitionIn) ? entry.transitionInValue : 0.0f);
            const float outShift =
                entry.transitionOutOffset + (FadesOutsideBorder(entry.transitionOut) ? entry.transitionOutValue : 0.0f);
            section.startClipTime = s0 + inShift;
            section.endClipTime = s1 + outShift;
            section.startTrackTime = trackTime + inShift;
            // Only the unshifted length advances the track, so fades overlap the neighbours
            // without moving them. If an 8 s entry fades out over 1 s and the next fades in over 1
            // s, both outside the border, the first ends at 9, the second starts at 7, and the
            // second's bars still begin at 8.
            trackTime += s1 - s0;
            section.endTrackTime = trackTime + outShift;
            section.startingTrackBar = trackBar;
            trackBar += e - startBar;
            section.endTrackBar = trackBar;
            section.startingClipBar = startBar;
            section.endClipBar = e;
            section.transitionIn = entry.transitionIn;
            section.transitionInValue = entry.transitionInValue;
            section.transitionInOffset = entry.transitionInOffset;
            section.transitionOut = entry.transitionOut;
            section.transitionOutValue = entry.transitionOutValue;
            section.transitionOutOffset = entry.transitionOutOffset;
            section.startVolume = 1.0f;
            section.endVolume = 1.0f;
            section.pitch = 1.0f;
            section.clipIndex = entry.clipIndex;
            section.clipDataIndex = static_cast<int>(i);
            // The last entry with a loaded clip decides the duration, including the part of its
            // fade beyond the border.
            duration = section.endTrackTime;
        }
        // An entry without a loaded clip still adds a default section, so that section i belongs
        // to entry i. It takes up no track time and no bars.
        sections->push_back(section);
    }
    localCache.clipSections = std::move(sections);
    localCache.duration = duration;
    localCache.minBeatLength = minBeatLength;
    localCache.maxBeatLength = maxBeatLength;
    localCache.issues = std::move(issues);
}

std::shared_ptr<const std::vector<ClipSection>> TrackData::GetClipSectionsForBarRange(int startingBar,
                                                                                      int endBar) const {
    // The range 0 to 0 asks for everything and gives the cached list itself, which is null until
    // sections are built. Any other range gives a new list, possibly empty.
    if (startingBar == 0 && endBar == 0) return localCache.clipSections;
    auto result = std::make_shared<std::vector<ClipSection>>();
    if (!localCache.clipSections) return result;
    bool taking = false;
    for (const ClipSection& section : *localCache.clipSections) {
        ClipSection copy = section;
        ClipInfo* clip = LoadedClipInfo(section.clipIndex);
        if (!taking) {
            // The end bar is excluded, so a bar on a border belongs to the later section: with
            // sections of 0 to 8 and 8 to 16, bar 8 starts in the second. A section without bars
            // is never the starting one.
            if (!(section.startingTrackBar <= startingBar && startingBar < section.endTrackBar)) continue;
            taking = true;
            copy.RemoveTransitionIn();
            if (section.startingTrackBar < startingBar && clip) {
                const int d = startingBar - section.startingTrackBar;
                copy.startingTrackBar = startingBar;
                copy.startingClipBar += d;
                copy.startClipTime = clip->GetTimeForBar(static_cast<float>(copy.startingClipBar));
                // The track start moves by the clip time of the skipped bars, measured from the
                // original section without its fade. With 2 s bars, a section on track bars 8 to
                // 16 that starts at 16 s and clip bar 0, cut to begin at bar 10, starts at clip
                // bar 2, clip time 4 and track time 20.
                copy.startTrackTime += copy.startClipTime - section.StartClipTimeNoTransition();
            }
        }
        // Tested on the copy, whose start may just have been cut, so one section can lose bars at
        // both ends. An endBar past the last section never matches, and everything up to the end
        // is taken with its fades.
        if (copy.startingTrackBar < endBar && endBar <= copy.endTrackBar) {
            copy.RemoveTransitionOut();
            if (clip) {
                // Both bar numbers step back by the same count, since a track bar and a clip bar
                // are the same bar here. The end time then follows from the clip's timing, because
                // bars may differ in length.
                const int d = copy.endTrackBar - endBar;
                copy.endTrackBar -= d;
                copy.endClipBar -= d;
                copy.endClipTime = clip->GetTimeForBar(static_cast<float>(copy.endClipBar));
                copy.endTrackTime += copy.endClipTime - section.EndClipTimeNoTransition();
            }
            result->push_back(copy);
            break;
        }
        result->push_back(copy);
    }
    return result;
}

// ---- Note edits ----

void TrackData::SortNotes() {
    // The stable sort keeps notes that compare as equal in the order they were given. SetDirty is
    // called here, so an edit that ends with sorting needs no call of its own.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return Note::CompareNotes(a, b) < 0; });
    SetDirty();
}

engine::Status TrackData::SetNotes(const std::vector<Note>& newNotes) {
    // Checked before anything changes, so a refused list leaves the chart as it was.
    if (engine::Status finite = CheckNotesFinite(newNotes); !finite) return finite;
    // The sizes are compared first because std::equal reads as many new notes as there are old
    // ones. Lists that match note by note count as no edit: the result is success, with the edit
    // date, cache and file left alone.
    if (newNotes.size() == notes.size() &&
        std::equal(notes.begin(), notes.end(), newNotes.begin(), Note::AreAboutTheSame)) {
        return {};
    }
    lastEditedOnDate = UtcStamp();
    notes = newNotes;
    SortNotes();
    return {};
}

engine::Status TrackData::SetNote(int noteIndex, const Note& note) {
    if (engine::Status finite = CheckNotesFinite({note}); !finite) return finite;
    // An index out of range changes nothing and still reports success; a note that fails the check
    // is refused whatever the index.
    if (noteIndex < 0 || noteIndex >= NoteCount()) return {};
    notes[static_cast<std::size_t>(noteIndex)] = note;
    // Sorting can move the changed note, and others with it, so indexes taken before the call may
    // no longer fit.
    SortNotes();
    return {};
}

// ---- Clip data edits ----

float TrackData::InsertClipSection(int clipDataIndex, int bar) {
    // Taken as a copy because the entry itself is erased below. The index is not checked here and
    // must be valid.
    const ClipData entry = clipData[static_cast<std::size_t>(clipDataIndex)];
    ClipInfo* clip = LoadedClipInfo(entry.clipIndex);
    if (!(entry.startBar <= bar && bar <= entry.endBar) || !clip) return 0.0f;
    ClipData head;
    head.clipIndex = entry.clipIndex;
    head.startBar = entry.startBar;
    head.endBar = bar;
    head.transitionIn = entry.transitionIn;
    head.transitionInValue = entry.transitionInValue;
    ClipData repeat;
    // The split makes one bar play twice: an entry of 0 to 8 split at bar 4 becomes 0 to 4, 4 to 5
    // and 4 to 8, nine bars in place of eight. The fade in stays with the first part and the fade
    // out goes to the last.
    repeat.clipIndex = entry.clipIndex;
    repeat.startBar = bar;
    repeat.endBar = bar + 1;
    std::vector<ClipData> replacement = {head, repeat};
    if (bar < entry.endBar) {
        ClipData tail;
        tail.clipIndex = entry.clipIndex;
        tail.startBar = bar;
        tail.endBar = entry.endBar;
        tail.transitionOut = entry.transitionOut;
        tail.transitionOutValue = entry.transitionOutValue;
        replacement.push_back(tail);
    }
    const auto at = clipData.begin() + clipDataIndex;
    // Erasing invalidates the old position, so the insert uses the one erase returns, which is
    // where the entry stood.
    clipData.insert(clipData.erase(at), replacement.begin(), replacement.end());
    // The length of the repeated bar, by which the track grows. A return of 0 from the check above
    // means nothing was changed.
    const float length = clip->GetTimeForBar(static_cast<float>(bar + 1)) - clip->GetTimeForBar(static_cast<float>(bar));
    SetDirty();
    return length;
}

std::pair<float, float> TrackData::ChangeClipDataBarRange(int clipDataIndex, int modifyStart, int modifyEnd) {
    ClipData& entry = clipData[static_cast<std::size_t>(clipDataIndex)];
    const int oldStart = entry.startBar;
    const int oldEnd = entry.endBar;
    entry.startBar += modifyStart;
    entry.endBar += modifyEnd;
    std::pair<float, float> moved{0.0f, 0.0f};
    if (ClipInfo* clip = LoadedClipInfo(entry.clipIndex)) {
        // Old time minus new time, so a positive value means that the edge moved earlier. With 2 s
        // bars, moving the start by -1 gives 2 and moving the end by 1 gives -2. Without a loaded
        // clip the bars still change, but both values stay 0.
        moved.first = clip->GetTimeForBar(static_cast<float>(oldStart)) -
                      clip->GetTimeForBar(static_cast<float>(entry.startBar));
        moved.second =
            clip->GetTimeForBar(static_cast<float>(oldEnd)) - clip->GetTimeForBar(static_cast<float>(entry.endBar));
    }
    SetDirty();
    return moved;
}

void TrackData::RemoveClipDataIfEmpty(int clipDataIndex) {
    const std::size_t i = static_cast<std::size_t>(clipDataIndex);
    // A reversed range also counts as empty. An entry with at least one bar is left alone, and
    // nothing is marked dirty.
    if (clipData[i].endBar - clipData[i].startBar >= 1) return;
    clipData.erase(clipData.begin() + clipDataIndex);
    // The neighbours join only when they continue one clip: joining two clips
    // would replace the second's music with the first's.
    if (i > 0 && i < clipData.size()) {
        ClipData& previous = clipData[i - 1];
        const ClipData& following = clipData[i];
        if (previous.endBar == following.startBar && previous.clipIndex == following.clipIndex) {
            previous.endBar = following.endBar;
            previous.transitionOut = following.transitionOut;
            previous.transitionOutValue = following.transitionOutValue;
            clipData.erase(clipData.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    SetDirty();
}

void TrackData::ModifyClipDataFadeRanges(int clipDataIndex, float timeToAddToStart, float timeToAddToEnd) {
    ClipData& entry = clipData[static_cast<std::size_t>(clipDataIndex)];
    // A fade can't become shorter than nothing: 0.5 with -0.8 added gives 0. An amount of zero
    // leaves that side's stored value untouched.
    if (timeToAddToStart != 0.0f) entry.transitionInValue = std::max(0.0f, entry.transitionInValue + timeToAddToStart);
    if (timeToAddToEnd != 0.0f) entry.transitionOutValue = std::max(0.0f, entry.transitionOutValue + timeToAddToEnd);
    if (timeToAddToStart != 0.0f || timeToAddToEnd != 0.0f) SetDirty();
}

void TrackData::ModifyClipDataFadeTypes(int clipDataIndex, int startTypeDirection, int endTypeDirection) {
    ClipData& entry = clipData[static_cast<std::size_t>(clipDataIndex)];
    // The sign gives the direction through the transitions, wrapping at both ends, and 0 leaves
    // that side as it is.
    if (startTypeDirection != 0) entry.transitionIn = StepTransition(entry.transitionIn, startTypeDirection);
    if (endTypeDirection != 0) entry.transitionOut = StepTransition(entry.transitionOut, endTypeDirection);
    if (startTypeDirection != 0 || endTypeDirection != 0) SetDirty();
}

void TrackData::UnloadBackground() {
    if (background) background->Unload();
}

void TrackData::UnloadClipInfo() {
    for (const auto& reference : clipInfoAssetReferences) {
        if (reference) reference->Unload();
    }
}

// ---- Change and identity ----

void TrackData::OnAfterDeserialize() {
    // What was built from the previous field values no longer applies. Unlike SetDirty this does
    // not mark the custom file, since the fields were just read and there is no edit to write
    // back.
    localCache.Clear();
    SignalChange();
}

engine::Status TrackData::CheckAfterDeserialize() const {
    // Returns at the first problem found. Unlike CheckNotesFinite this does not run the notes' own
    // checks, only the time bound.
    if (std::string bound = NoteTimeBoundError(notes); !bound.empty())
        return engine::Status::Failure(engine::ErrorCode::OutOfRange, bound);
    for (const RewindSection& rewind : rewindSections) {
        if (!std::isfinite(rewind.startTime) || !std::isfinite(rewind.endTime))
            return engine::Status::Failure(engine::ErrorCode::OutOfRange,
                                           "a rewind section has a time that is not a finite number");
    }
    for (const ClipData& entry : clipData) {
        // BuildClipSections adds these values to section times and to the duration, where a single
        // value that is not finite would spread into them.
        if (!std::isfinite(entry.transitionInValue) || !std::isfinite(entry.transitionInOffset) ||
            !std::isfinite(entry.transitionOutValue) || !std::isfinite(entry.transitionOutOffset))
            return engine::Status::Failure(engine::ErrorCode::OutOfRange,
                                           "a clip data entry has a fade that is not a finite number");
    }
    if (!ClipBarsWithinBound(clipData))
        return engine::Status::Failure(engine::ErrorCode::OutOfRange,
                                       "the clip data entries pass the " + std::to_string(kMaxClipBars) +
                                           " bars a chart may hold");
    return {};
}

void TrackData::SetDirty() {
    // The cache goes first so that listeners to the signal below can't read sections built from
    // the old data. Nothing is written to disk here; that takes WriteCustomFileNow. A chart whose
    // file is gone, or that never had one, skips the marking.
    localCache.Clear();
    if (auto file = customFile.lock()) file->MarkDirty();
    SignalChange();
}

void TrackData::SignalChange() {
    // Silent until OnFirstLoaded has run, so filling in the fields during the first load does not
    // reach the listeners as an edit.
    if (hasBeenLoaded) OnTrackDataChanged.Raise(*this);
}

void TrackData::OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) {
    // Only the file is remembered and the flag set; no change is signalled for the load itself.
    // Later uses go through lock(), so the chart does not keep the file alive.
    customFile = file;
    hasBeenLoaded = true;
}

void TrackData::WriteCustomFileNow() {
    if (auto file = customFile.lock()) file->WriteToDiskIfDirty(true);
}

}  // namespace vurn
