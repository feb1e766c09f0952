// ClipInfo's editing operations: BPM and time-signature markers, cue points, change signalling.
#include "chart/ClipInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/ClipInfoSupport.h"
#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"

namespace vurn {

using clipinfo::ClampToInt;
using clipinfo::kMaxFloat;
using clipinfo::SortCuePoints;

// ---- BPM marker edits ----

bool ClipInfo::CheckIfBPMChangeWillChangeData(const BPMMarker& replacementBPMMarker, int replacementIndex) const {
    // The replacement is tried on a borrowed copy of the list, so this const check leaves the
    // stored markers alone. replacementIndex must name an existing marker; it is not
    // range-checked.
    auto copy = ListPool<BPMMarker>::GetBorrowBlock();
    *copy.list = bpmMarkers;
    (*copy.list)[static_cast<std::size_t>(replacementIndex)] = replacementBPMMarker;
    // A true result from the validator counts as a change by itself, even when the replacement
    // equals the marker it replaces.
    if (GenerateValidBPMMarkers(*copy.list)) return true;
    return !BPMMarker::Equals(replacementBPMMarker, bpmMarkers[static_cast<std::size_t>(replacementIndex)]);
}

void ClipInfo::ReplaceBPMMarker(const BPMMarker& replacementBPMMarker, int replacementIndex) {
    auto copy = ListPool<BPMMarker>::GetBorrowBlock();
    *copy.list = bpmMarkers;
    (*copy.list)[static_cast<std::size_t>(replacementIndex)] = replacementBPMMarker;
    // Validation sees the whole list, so the list stored next can differ from the old one at more
    // than replacementIndex. The clip is marked dirty even when nothing differs;
    // CheckIfBPMChangeWillChangeData answers that question beforehand.
    GenerateValidBPMMarkers(*copy.list);
    bpmMarkers = *copy.list;
    SetDirty();
}

float ClipInfo::CalculateNewClipTimeFromOffset(int bpmMarkerIndex, float timeOffset) const {
    const std::size_t i = static_cast<std::size_t>(bpmMarkerIndex);
    const BPMMarker& marker = bpmMarkers[i];
    // A marker stays at least 2 ms after the one before it; the first marker has no lower limit.
    const float lower = i > 0 ? bpmMarkers[i - 1].clipTime + 0.002f : std::numeric_limits<float>::lowest();
    const float nextTime = i + 1 < bpmMarkers.size() ? bpmMarkers[i + 1].clipTime : kMaxFloat;
    // One beat of this marker, plus 2 ms, must fit before the next marker. With a beat length of
    // 0.5, the previous marker at 8.0 and the next at 12.0, the range is 8.002 to 11.498, so
    // moving a marker from 10.0 by +3 gives 11.498.
    const float upper = nextTime - marker.beatLength - 0.002f;
    return MathUtils::Clamp(marker.clipTime + timeOffset, lower, upper);
}

bool ClipInfo::WillMoveBPMMarker(int bpmMarkerIndex, float timeOffset) const {
    const std::size_t i = static_cast<std::size_t>(bpmMarkerIndex);
    const float newTime = CalculateNewClipTimeFromOffset(bpmMarkerIndex, timeOffset);
    if (newTime == bpmMarkers[i].clipTime) return false;
    auto copy = ListPool<BPMMarker>::GetBorrowBlock();
    *copy.list = bpmMarkers;
    (*copy.list)[i].clipTime = newTime;
    GenerateValidBPMMarkers(*copy.list);
    // The clamped time is not the final answer: validation may still change it, so the comparison
    // uses the time left after validation, just as MoveBPMMarker does.
    return (*copy.list)[i].clipTime != bpmMarkers[i].clipTime;
}

float ClipInfo::MoveBPMMarker(int bpmMarkerIndex, float timeOffset) {
    const std::size_t i = static_cast<std::size_t>(bpmMarkerIndex);
    const float oldTime = bpmMarkers[i].clipTime;
    const float newTime = CalculateNewClipTimeFromOffset(bpmMarkerIndex, timeOffset);
    if (newTime == oldTime) return 0.0f;
    auto copy = ListPool<BPMMarker>::GetBorrowBlock();
    *copy.list = bpmMarkers;
    (*copy.list)[i].clipTime = newTime;
    GenerateValidBPMMarkers(*copy.list);
    const float validated = (*copy.list)[i].clipTime;
    // Validation can put the marker back where it was. Then nothing is stored and no change is
    // signalled.
    if (validated == oldTime) return 0.0f;
    bpmMarkers = *copy.list;
    SetDirty();
    // The caller gets the shift really applied, which can be smaller than timeOffset because of
    // the clamp.
    return validated - oldTime;
}

void ClipInfo::RemoveBPMMarker(int bpmMarkerIndex) {
    bpmMarkers.erase(bpmMarkers.begin() + bpmMarkerIndex);
    SetDirty();
}

void ClipInfo::SetBPMMarkerInterpolation(int bpmMarkerIndex, bool interpolation) {
    bpmMarkers[static_cast<std::size_t>(bpmMarkerIndex)].type =
        interpolation ? BPMMarkerType::Interpolated : BPMMarkerType::Fixed;
    SetDirty();
}

int ClipInfo::GetBPMMarkerIndexBeforeTime(float clipTime) const {
    int index = -1;
    // The scan stops at the first marker that is not earlier, so it relies on ascending times. The
    // comparison is strict: with markers at 0, 4 and 8, time 4 gives index 0 and time 0 gives -1.
    for (std::size_t i = 0; i < bpmMarkers.size() && bpmMarkers[i].clipTime < clipTime; ++i) {
        index = static_cast<int>(i);
    }
    return index;
}

int ClipInfo::GetTimeBPMMarkerWouldInsert(float clipTime, float& outputTime) const {
    const int k = GetBPMMarkerIndexBeforeTime(clipTime);
    // With no earlier marker there is no beat length to snap to, so nothing can be inserted.
    if (k < 0) {
        outputTime = 0.0f;
        return -1;
    }
    const BPMMarker& marker = bpmMarkers[static_cast<std::size_t>(k)];
    // The new marker lands a whole number of beats after marker k, and at least one. For a marker
    // at 2.0 with beats of 0.5, time 3.3 is 1.3 away, rounds to 1.5 and gives 3.5; time 2.1 rounds
    // to no offset, is raised to one beat and gives 2.5.
    const float offset =
        std::max(MathUtils::RoundedNearest(clipTime - marker.clipTime, marker.beatLength), marker.beatLength);
    outputTime = marker.clipTime + offset;
    const std::size_t next = static_cast<std::size_t>(k) + 1;
    // A marker already at that spot refuses the insertion, though outputTime still holds the spot.
    if (next < bpmMarkers.size() && MathUtils::IsAbout(bpmMarkers[next].clipTime, outputTime)) return -1;
    return k;
}

bool ClipInfo::WouldAddBPMMarker(float clipTime) const {
    float outputTime = 0.0f;
    return GetTimeBPMMarkerWouldInsert(clipTime, outputTime) >= 0;
}

int ClipInfo::AddBPMMarker(float clipTime) {
    float outputTime = 0.0f;
    const int k = GetTimeBPMMarkerWouldInsert(clipTime, outputTime);
    // Zero can only mean that nothing was added, since a new marker goes in after marker k and so
    // has index 1 or more.
    if (k < 0) return 0;
    const BPMMarker added{bpmMarkers[static_cast<std::size_t>(k)].beatLength, outputTime, BPMMarkerType::Fixed};
    bpmMarkers.insert(bpmMarkers.begin() + k + 1, added);
    SetDirty();
    return k + 1;
}

// ---- Time-signature marker edits ----

bool ClipInfo::CheckIfTimeSignatureChangeWillChangeData(const TimeSignatureMarker& replacementTimeSignature,
                                                        int replacementIndex) const {
    auto copy = ListPool<TimeSignatureMarker>::GetBorrowBlock();
    *copy.list = timeSignatureMarkers;
    (*copy.list)[static_cast<std::size_t>(replacementIndex)] = replacementTimeSignature;
    // As with BPM markers, a validator result of true is enough to report a change.
    if (GenerateValidTimeSignatureMarkers(*copy.list)) return true;
    return !TimeSignatureMarker::Equals(replacementTimeSignature,
                                        timeSignatureMarkers[static_cast<std::size_t>(replacementIndex)]);
}

void ClipInfo::ReplaceTimeSignature(const TimeSignatureMarker& replacementTimeSignature, int replacementIndex) {
    auto copy = ListPool<TimeSignatureMarker>::GetBorrowBlock();
    *copy.list = timeSignatureMarkers;
    (*copy.list)[static_cast<std::size_t>(replacementIndex)] = replacementTimeSignature;
    GenerateValidTimeSignatureMarkers(*copy.list);
    timeSignatureMarkers = *copy.list;
    SetDirty();
}

int ClipInfo::CalculateNewStartTickFromOffset(int timeSignatureIndex, float timeOffset) {
    const std::size_t i = static_cast<std::size_t>(timeSignatureIndex);
    const int startingTick = timeSignatureMarkers[i].startingTick();
    // Tick length can differ between segments, so the offset is applied in seconds: starting tick
    // to time, add the offset, then back to the nearest tick.
    const int tick = MathUtils::RoundToInt(GetTickAtTime(GetTimeForTick(static_cast<float>(startingTick)) + timeOffset));
    // The limits are worked out in 64 bits because adding to or subtracting from ticks near the
    // ends of the int range would overflow.
    const std::int64_t lower =
        i > 0 ? static_cast<std::int64_t>(timeSignatureMarkers[i - 1].startingTick()) + 1 : -2147483647;
    const std::int64_t nextTick = i + 1 < timeSignatureMarkers.size() ? timeSignatureMarkers[i + 1].startingTick()
                                                                      : std::int64_t{2147483647};
    // A full bar of this marker must fit before the next one. With the previous marker at tick 0,
    // the next at 32 and 4 ticks per bar, the allowed ticks are 1 to 28.
    const std::int64_t upper = nextTick - timeSignatureMarkers[i].ticksPerBar;
    return MathUtils::Clamp(tick, ClampToInt(lower), ClampToInt(upper));
}

bool ClipInfo::WillMoveTimeSignatureMarker(int timeSignatureIndex, float timeOffset) {
    const std::size_t i = static_cast<std::size_t>(timeSignatureIndex);
    const int newTick = CalculateNewStartTickFromOffset(timeSignatureIndex, timeOffset);
    if (newTick == timeSignatureMarkers[i].startingTick()) return false;
    auto copy = ListPool<TimeSignatureMarker>::GetBorrowBlock();
    *copy.list = timeSignatureMarkers;
    (*copy.list)[i].startingTick(newTick);
    GenerateValidTimeSignatureMarkers(*copy.list);
    return (*copy.list)[i].startingTick() != timeSignatureMarkers[i].startingTick();
}

float ClipInfo::MoveTimeSignatureMarker(int timeSignatureIndex, float timeOffset) {
    const std::size_t i = static_cast<std::size_t>(timeSignatureIndex);
    const int newTick = CalculateNewStartTickFromOffset(timeSignatureIndex, timeOffset);
    const int oldTick = timeSignatureMarkers[i].startingTick();
    // The old time has to be read before the markers are replaced and the caches dropped; later
    // the same tick may fall at another time.
    const float oldTime = GetTimeForTick(static_cast<float>(oldTick));
    if (newTick == oldTick) return 0.0f;
    auto copy = ListPool<TimeSignatureMarker>::GetBorrowBlock();
    *copy.list = timeSignatureMarkers;
    (*copy.list)[i].startingTick(newTick);
    GenerateValidTimeSignatureMarkers(*copy.list);
    const int validatedTick = (*copy.list)[i].startingTick();
    if (validatedTick == oldTick) return 0.0f;
    timeSignatureMarkers = *copy.list;
    // Moving the first marker moves tick 0 itself, so its new place is read
    // on the segments as they stood.
    if (i != 0) localCache.Clear();
    const float newTime = GetTimeForTick(static_cast<float>(validatedTick));
    // For the first marker the caches still describe the old markers up to this point, and this
    // call is what drops them.
    SetDirty();
    return newTime - oldTime;
}

void ClipInfo::RemoveTimeSignatureMarker(int timeSignatureIndex) {
    timeSignatureMarkers.erase(timeSignatureMarkers.begin() + timeSignatureIndex);
    SetDirty();
}

int ClipInfo::GetTimeSignatureMarkerIndexBeforeTime(float clipTime) {
    // Markers are stored by tick, so the time is converted and rounded first. A time that rounds
    // exactly to a marker's tick does not count that marker as before it.
    const int tick = MathUtils::RoundToInt(GetTickAtTime(clipTime));
    int index = -1;
    for (std::size_t i = 0; i < timeSignatureMarkers.size() && timeSignatureMarkers[i].startingTick() < tick; ++i) {
        index = static_cast<int>(i);
    }
    return index;
}

int ClipInfo::GetTickTimeSignatureMarkerWouldInsert(float clipTime, int& outputTick) {
    const int k = GetTimeSignatureMarkerIndexBeforeTime(clipTime);
    if (k < 0) {
        outputTick = 0;
        return -1;
    }
    const TimeSignatureMarker& marker = timeSignatureMarkers[static_cast<std::size_t>(k)];
    const std::int64_t tick = MathUtils::RoundToInt(GetTickAtTime(clipTime));
    // Insertion snaps to whole bars of marker k, at least one. From a marker at tick 8 with 4
    // ticks per bar, tick 13 is 5 away, rounds to 4 and gives 12; tick 9 is raised to one bar and
    // also gives 12.
    const std::int64_t offset = std::max(
        MathUtils::RoundedNearest(ClampToInt(tick - marker.startingTick()), marker.ticksPerBar), marker.ticksPerBar);
    outputTick = ClampToInt(marker.startingTick() + offset);
    const std::size_t next = static_cast<std::size_t>(k) + 1;
    if (next < timeSignatureMarkers.size() && timeSignatureMarkers[next].startingTick() == outputTick) return -1;
    return k;
}

bool ClipInfo::WouldAddTimeSignatureMarker(float clipTime) {
    int outputTick = 0;
    return GetTickTimeSignatureMarkerWouldInsert(clipTime, outputTick) >= 0;
}

int ClipInfo::AddTimeSignatureMarker(float clipTime) {
    int outputTick = 0;
    const int k = GetTickTimeSignatureMarkerWouldInsert(clipTime, outputTick);
    if (k < 0) return 0;
    // Copying marker k keeps its signature in force, so only the starting tick differs.
    TimeSignatureMarker added = timeSignatureMarkers[static_cast<std::size_t>(k)];
    added.startingTick(outputTick);
    timeSignatureMarkers.insert(timeSignatureMarkers.begin() + k + 1, added);
    SetDirty();
    return k + 1;
}

// ---- Cue points ----

void ClipInfo::AddCuePoint(float time) {
    // A cue point close to an existing one is dropped silently, without marking the clip dirty.
    for (const CuePoint& cuePoint : cuePoints) {
        if (MathUtils::IsAbout(cuePoint.time, time)) return;
    }
    const auto later = std::find_if(cuePoints.begin(), cuePoints.end(),
                                    [time](const CuePoint& cuePoint) { return cuePoint.time > time; });
    cuePoints.insert(later, CuePoint{std::string(), time});
    SortCuePoints(cuePoints);
    SetDirty();
}

void ClipInfo::RemoveCuePoint(float time) {
    const auto near = std::find_if(cuePoints.begin(), cuePoints.end(),
                                   [time](const CuePoint& cuePoint) { return MathUtils::IsAbout(cuePoint.time, time); });
    if (near == cuePoints.end()) return;
    cuePoints.erase(near);
    SortCuePoints(cuePoints);
    SetDirty();
}

bool ClipInfo::WillMoveCuePoint(int cuePointIndex, float timeOffset) const {
    if (cuePointIndex < 0 || static_cast<std::size_t>(cuePointIndex) >= cuePoints.size()) return false;
    const float time = cuePoints[static_cast<std::size_t>(cuePointIndex)].time;
    // Cue points are held between 0 and the clip length, so one already at an end does not move
    // further outwards.
    return MathUtils::Clamp(time + timeOffset, 0.0f, ClipLength()) != time;
}

int ClipInfo::MoveCuePoint(int cuePointIndex, float timeOffset, float& timeUsed) {
    if (cuePointIndex < 0 || static_cast<std::size_t>(cuePointIndex) >= cuePoints.size()) {
        timeUsed = 0.0f;
        return cuePointIndex;
    }
    CuePoint& moved = cuePoints[static_cast<std::size_t>(cuePointIndex)];
    const float oldTime = moved.time;
    const float newTime = MathUtils::Clamp(oldTime + timeOffset, 0.0f, ClipLength());
    timeUsed = newTime - oldTime;
    moved.time = newTime;
    // The name is copied because sorting can put another cue point in the slot that moved refers
    // to.
    const std::string name = moved.name;
    SortCuePoints(cuePoints);
    int found = cuePointIndex;
    float closest = kMaxFloat;
    for (std::size_t i = 0; i < cuePoints.size(); ++i) {
        // Names need not be unique, as AddCuePoint leaves them empty, so the nearest time among
        // equal names decides. Moving the point at 1.0 by +4 past one at 3.0, in a long enough
        // clip, returns index 1.
        if (cuePoints[i].name != name) continue;
        const float distance = std::fabs(cuePoints[i].time - newTime);
        if (distance < closest) {
            closest = distance;
            found = static_cast<int>(i);
        }
    }
    SetDirty();
    return found;
}

// ---- Change and identity ----

void ClipInfo::SignalChange() {
    // Until OnFirstLoaded has run, changes are neither counted nor announced.
    if (!hasBeenLoaded) return;
    changeCounter->MarkChange();
    // The caches go before the event is raised, so a listener that queries the clip gets results
    // built from the new markers.
    localCache.Clear();
    OnClipInfoChanged.Raise(*this);
}

void ClipInfo::SetDirty() {
    // This clear is needed besides the one in SignalChange, which returns early for a clip not yet
    // loaded.
    localCache.Clear();
    // The file is held weakly, so a clip without a live save file skips this step and still
    // signals its change.
    if (auto file = customFile.lock()) file->MarkDirty();
    SignalChange();
}

void ClipInfo::OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) {
    customFile = file;
    hasBeenLoaded = true;
}

}  // namespace vurn
