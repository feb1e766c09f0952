// ClipInfo: repairing the markers, building the beat and bar caches, and the timing queries.
#include "chart/ClipInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/ClipInfoSupport.h"
#include "core/collections/ListPool.h"
#include "core/math/MathUtils.h"
#include "engine/content/Json.h"
#include "engine/Log.h"
#include "framework/assets/CustomSaveDataChanges.h"

namespace vurn {

namespace {

using BPMMarker = ClipInfo::BPMMarker;
using TimeSignatureMarker = ClipInfo::TimeSignatureMarker;
using clipinfo::ClampToInt;
using clipinfo::kMaxFloat;
using clipinfo::SortCuePoints;

// The asset loading system hears edits of custom clip timing data through this.
const CustomSaveDataChanges::Listed<ClipInfo> clipInfoChangesListed{ClipInfo::OnClipInfoChanged};

// The smallest positive float, used as the tolerance in BPMMarker::Equals, which makes that
// comparison all but exact.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();
constexpr std::size_t kBeatLimit = static_cast<std::size_t>(ClipInfo::MaxTableBeats);
// The tables hold one entry for each whole second from 0 up to and including MaxTableSeconds,
// hence the extra one.
constexpr int kSecondsLimit = ClipInfo::MaxTableSeconds + 1;

// Index into a per-second table for a time; NaN and negatives go to 0.
std::size_t SecondIndex(float time, std::size_t count) {
    // Written as a negated comparison because NaN fails every comparison and so lands here too.
    if (count == 0 || !(time >= 1.0f)) return 0;
    const float second = std::floor(time);
    // Compared as floats before the cast, since converting a float too large for the integer type
    // is undefined. A time of 12.7 in a table of 10 entries gives 9.
    if (second >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<std::size_t>(second);
}

// Beat lengths from one marker's length to the next's over `duration` seconds,
// ending on the next marker. False when they would pass `limit` entries (the
// list then holds the first `limit`).
bool InterpolatedBeatLengths(float b0, float b1, float duration, std::vector<float>& lengths, std::size_t limit) {
    // Each step reads the straight line from b0 to b1 at the point where the next beat would end,
    // taking the previous beat's length as the estimate of the new one. The beats so found rarely
    // end exactly on the next marker, so the rest is shared out after the loop.
    lengths.clear();
    // Unusable input leaves an empty list and still returns true: false is kept for hitting the
    // limit.
    if (!(b0 > 0.0f && b1 > 0.0f && duration > 0.0f)) return true;
    float e = b0;
    float sum = 0.0f;
    do {
        e = b0 + (b1 - b0) * (sum + e) / duration;
        // A steep fall in length can push the line to zero or below, where sum would stop growing
        // and the loop might not end.
        if (e <= 0.0f) break;
        sum += e;
        if (sum <= duration) {
            if (lengths.size() >= limit) return false;
            lengths.push_back(e);
        }
    } while (sum < duration);
    // The beat that passed the end was not stored. Only the part of it that still fits before the
    // next marker has to be spread over the stored beats.
    const float over = std::max(0.0f, sum - duration);
    if (over > 0.0f) {
        const float fitting = e - over;
        if (!lengths.empty()) {
            // With both lengths 1 and a duration of 2.5, two beats are stored and the third
            // overshoots by 0.5. The 0.5 that fits is split in two, giving two beats of 1.25 that
            // end exactly on the marker.
            const float share = fitting / static_cast<float>(lengths.size());
            for (float& length : lengths) length += share;
        } else {
            // Not even one beat fitted, so a single shortened beat fills the gap: length 1 over a
            // duration of 0.4 gives one beat of 0.4.
            lengths.push_back(fitting);
        }
    } else if (lengths.empty()) {
        // Reached when the loop broke off on its first step. Lengths 2 and 0.12 over 0.5 s give a
        // negative first value, so the whole 0.5 s becomes one beat.
        lengths.push_back(duration);
    }
    return true;
}

bool IsInterpolatedAt(const std::vector<BPMMarker>& markers, int index) {
    // The last marker is never interpolated, whatever its type, because there is no following
    // length to move toward.
    return index >= 0 && index < static_cast<int>(markers.size()) - 1 &&
           markers[static_cast<std::size_t>(index)].type == ClipInfo::BPMMarkerType::Interpolated;
}

// Clip time of every beat of (already validated) markers. False when the beats
// would pass the beat bound: the array then stops there, still holding at least
// three beats so every query keeps working.
bool BuildBeats(const std::vector<BPMMarker>& markers, std::vector<float>& beats, int& initialBeatsAdded) {
    // Markers are walked in order, and each one adds the beats after it up to and including the
    // one on the next marker. Only the first marker adds a beat at its own time, otherwise every
    // marker would be counted twice. The beats must come out in rising order, as the lookups scan
    // them that way.
    beats.clear();
    initialBeatsAdded = 0;
    bool overflow = false;
    const auto push = [&](float value) {
        // The bound is tested before the insertion, and the flag stops the marker loop as well as
        // the padding loop further down.
        if (beats.size() >= kBeatLimit) {
            overflow = true;
            return false;
        }
        beats.push_back(value);
        return true;
    };

    float lastBeatLength = 1.0f;
    float running = 0.0f;
    std::vector<float> lengths;
    for (std::size_t i = 0; i < markers.size() && !overflow; ++i) {
        const BPMMarker& marker = markers[i];
        const float b = marker.beatLength;
        const float t = marker.clipTime;
        // Restarting from the marker's stored time keeps rounding errors of the running sum from
        // carrying over into the next stretch.
        running = t;
        if (beats.empty()) {
            initialBeatsAdded = 0;
            if (b > 0.0f) {
                // Counts the beats needed to reach back to second 0 or before. A first marker at
                // 1.2 s with a length of 0.5 gives ceil(2.4) = 3, so beats at -0.3, 0.2 and 0.7
                // come before it and the marker itself is beat 3. A marker at or before 0 needs
                // none.
                const float count = std::max(0.0f, std::ceil(t / b));
                // Checked while still a float, so the cast below can't go out of range.
                if (count >= static_cast<float>(kBeatLimit)) {
                    overflow = true;
                    lastBeatLength = b;
                } else {
                    const int n = static_cast<int>(count);
                    // Each time is measured back from the marker instead of being summed up, so
                    // the error doesn't grow with the count.
                    for (int k = n; k >= 1; --k) push(t - static_cast<float>(k) * b);
                    initialBeatsAdded = n;
                }
            }
            push(t);
        }
        if (overflow) break;
        if (marker.type == ClipInfo::BPMMarkerType::Fixed) {
            if (b > 0.0f) {
                const bool last = i + 1 == markers.size();
                // Validation has already placed the next marker a whole number of beats away, so
                // rounding just removes float noise: 2 s at a length of 0.5 is 4 beats. The last
                // marker has no end to fill up to and adds a single beat.
                const float count = last ? 1.0f : MathUtils::Round((markers[i + 1].clipTime - t) / b);
                if (count >= 1.0f) {
                    const float room = static_cast<float>(kBeatLimit - beats.size());
                    if (count > room) overflow = true;
                    // The count is cut to the room left, which is why the loop can append without
                    // going through push.
                    const int n = static_cast<int>(std::min(count, room));
                    for (int k = 0; k < n; ++k) {
                        running += b;
                        beats.push_back(running);
                    }
                }
                lastBeatLength = b;
            }
        } else {
            if (IsInterpolatedAt(markers, static_cast<int>(i))) {
                const BPMMarker& next = markers[i + 1];
                // Only the remaining room is passed as the limit, so the lengths can't grow past
                // what the beat array could still take.
                if (!InterpolatedBeatLengths(b, next.beatLength, next.clipTime - t, lengths,
                                             kBeatLimit - beats.size())) {
                    overflow = true;
                }
            } else {
                lengths.clear();
            }
            for (float length : lengths) {
                running += length;
                if (!push(running)) break;
                lastBeatLength = length;
            }
        }
    }
    // Pads at the last known length until there are three beats and they reach 3 s. A lone marker
    // at 0 with length 1 yields beats 0 and 1, and this adds 2 and 3.
    while (!overflow && (beats.size() < 3 || beats.back() < 3.0f)) {
        running += lastBeatLength;
        push(running);
    }
    // A list cut short at the bound still needs distinct beats to measure with,
    // even where the times are too large for the beat length to register.
    while (beats.size() < 3) {
        running = std::max(running + lastBeatLength, std::nextafter(running, kMaxFloat));
        beats.push_back(running);
    }
    return !overflow;
}

float TimeForBeat(const std::vector<float>& beats, float beat) {
    const int count = static_cast<int>(beats.size());
    if (count < 2) return count == 1 ? beats[0] : 0.0f;
    // Clamping to the first or last pair extends the tempo at either end in a straight line. With
    // beats at 0, 1 and 1.5 s, beat 4 uses the pair from 1 to 1.5 and gives 1 + 0.5 x 3 = 2.5 s.
    const int i = std::clamp(MathUtils::FloorToInt(beat), 0, count - 2);
    const float at = beats[static_cast<std::size_t>(i)];
    return at + (beats[static_cast<std::size_t>(i) + 1] - at) * (beat - static_cast<float>(i));
}

// One segment per (already validated) marker, counted from the first marker.
void BuildSegments(const std::vector<TimeSignatureMarker>& markers, int initialBeatsAdded,
                   std::vector<TimeSignatureSegment>& segments) {
    segments.clear();
    if (markers.empty()) return;
    segments.reserve(markers.size());
    // Beat numbers count from the front of the beat array, so the beats put in before the first
    // BPM marker shift every segment: with three of them, a first signature at tick 0 starts at
    // beat 3. Ticks and bars count from 0 at that signature instead, and are negative before it.
    float runningBeat = static_cast<float>(initialBeatsAdded) +
                        markers[0].BeatsPerTick() * static_cast<float>(markers[0].startingTick());
    // Kept in 64 bits so that adding up many distances can't overflow; the values are clamped as
    // they are stored in a segment.
    std::int64_t runningTicks = 0;
    std::int64_t runningBars = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const TimeSignatureMarker& marker = markers[i];
        TimeSignatureSegment segment;
        segment.startingBeat = runningBeat;
        segment.ticksPerBar = marker.ticksPerBar;
        segment.beatsPerTick = marker.BeatsPerTick();
        segment.startingTick = ClampToInt(runningTicks);
        segment.startingBar = ClampToInt(runningBars);
        segment.tickLength = marker.TickLength();
        segments.push_back(segment);
        if (i + 1 < markers.size()) {
            // The distance is counted in ticks and converted with the current marker's values, as
            // these apply until the next one starts. At 1 beat per tick and 4 ticks per bar, 16
            // ticks move the next segment on by 16 beats and 4 bars.
            const std::int64_t d = static_cast<std::int64_t>(markers[i + 1].startingTick()) - marker.startingTick();
            runningBeat += segment.beatsPerTick * static_cast<float>(d);
            runningTicks += d;
            // Validated markers are whole bars apart, so the rounding just hides float error.
            runningBars += MathUtils::RoundToInt(static_cast<float>(d) / static_cast<float>(marker.ticksPerBar));
        }
    }
}

bool AllFinite(const std::vector<BPMMarker>& markers) {
    // Needed before any sorting or repair: a NaN compares false with everything, which breaks the
    // ordering the sort depends on and slips past the range checks.
    return std::all_of(markers.begin(), markers.end(), [](const BPMMarker& marker) {
        return std::isfinite(marker.beatLength) && std::isfinite(marker.clipTime);
    });
}


}  // namespace

// ---- Markers ----

int ClipInfo::BPMMarker::Sort(const BPMMarker& a, const BPMMarker& b) {
    // A three-way result; the sort in GenerateValidBPMMarkers turns it into a less-than by testing
    // for below 0.
    return a.clipTime < b.clipTime ? -1 : (a.clipTime > b.clipTime ? 1 : 0);
}

bool ClipInfo::BPMMarker::Equals(const BPMMarker& a, const BPMMarker& b) {
    return std::fabs(a.clipTime - b.clipTime) <= kSmallestFloat && a.type == b.type &&
           std::fabs(a.beatLength - b.beatLength) <= kSmallestFloat;
}

float ClipInfo::TimeSignatureMarker::BeatLength() const {
    // Lengths are fractions of a whole note, and a type outside the three cases keeps the full 1.
    // A dot adds half again, so a dotted crotchet is 0.375.
    float length = 1.0f;
    switch (beatLengthType) {
        case BeatLengthType::Crotchet: length = 0.25f; break;
        case BeatLengthType::Quaver: length = 0.125f; break;
        case BeatLengthType::Minim: length = 0.5f; break;
    }
    if (beatLengthDotted == BeatLengthDotted::Dotted) length *= 1.5f;
    return length;
}

void ClipInfo::TimeSignatureMarker::Normalise() {
    if (tickDivisor < 1) tickDivisor = 1;
    // Nearest power of two; a value halfway between two goes up.
    int lower = 1;
    while (lower <= tickDivisor / 2) lower *= 2;
    // Here lower is the largest power of two not above the divisor. For 6 it is 4, and 8 is just
    // as near, so 6 becomes 8; 5 is nearer to 4 and becomes 4.
    if (lower != tickDivisor) {
        // Doubling the largest int power of two needs the wider type. When the upper candidate
        // doesn't fit an int, the lower one is taken.
        const std::int64_t upper = static_cast<std::int64_t>(lower) * 2;
        const bool goUp = upper - tickDivisor <= tickDivisor - lower && upper <= std::numeric_limits<int>::max();
        tickDivisor = goUp ? static_cast<int>(upper) : lower;
    }
    if (ticksPerBar < 1) ticksPerBar = 1;
}

int ClipInfo::TimeSignatureMarker::Sort(const TimeSignatureMarker& a, const TimeSignatureMarker& b) {
    return a.startingBeat < b.startingBeat ? -1 : (a.startingBeat > b.startingBeat ? 1 : 0);
}

bool ClipInfo::TimeSignatureMarker::Equals(const TimeSignatureMarker& a, const TimeSignatureMarker& b) {
    return a == b;
}

void ClipInfo::LocalCache::Clear() {
    // An empty vector is what the Ensure methods take as "not built yet", so clearing makes the
    // next query rebuild everything from the markers.
    beatArray.clear();
    initialBeatsAdded = 0;
    secondsToBeatIndexArray.clear();
    timeSignatureSegments.clear();
    secondsToTimeSignatureIndexArray.clear();
}

ClipInfo::ClipInfo() = default;
ClipInfo::ClipInfo(std::string name) : engine::Asset(std::move(name)) {}

// ---- Validation ----

bool ClipInfo::GenerateValidBPMMarkers(std::vector<BPMMarker>& list) {
    // Repairs the list in place and reports whether anything was altered, which tells
    // EnsureBeatArray if the markers need storing again. Sorting comes first because the later
    // steps compare neighbours, and each length is settled before the following marker is snapped
    // to it.
    bool changed = false;
    if (list.empty()) {
        list.push_back(BPMMarker{1.0f, 0.0f, BPMMarkerType::Fixed});
        changed = true;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Equal times count as out of order as well. The stable sort keeps their stored order, and
        // one pass settles the whole list, hence the break.
        if (!(list[i].clipTime > list[i - 1].clipTime)) {
            std::stable_sort(list.begin(), list.end(),
                             [](const BPMMarker& a, const BPMMarker& b) { return BPMMarker::Sort(a, b) < 0; });
            changed = true;
            break;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        BPMMarker& marker = list[i];
        // Zero or less says nothing about the tempo and becomes 1 s, while a positive length is
        // held between 0.12 and 2 s, which is 500 down to 30 BPM.
        if (marker.beatLength <= 0.0f) {
            marker.beatLength = 1.0f;
            changed = true;
        }
        if (marker.beatLength < 0.12f) {
            marker.beatLength = 0.12f;
            changed = true;
        }
        if (marker.beatLength > 2.0f) {
            marker.beatLength = 2.0f;
            changed = true;
        }
        if (i > 0 && list[i - 1].type == BPMMarkerType::Fixed) {
            const BPMMarker& previous = list[i - 1];
            const float x = (marker.clipTime - previous.clipTime) / previous.beatLength;
            // The stretch after a fixed marker must hold a whole number of its beats, at least one
            // so that the order is kept. With a previous marker at 0 of length 0.5, a marker at
            // 1.3 is 2.6 beats away and moves to 3 beats, 1.5 s.
            const float m = std::max(1.0f, MathUtils::Round(x));
            if (!MathUtils::IsAbout(x - m, 0.0f)) {
                marker.clipTime = previous.clipTime + previous.beatLength * m;
                changed = true;
            }
        }
    }
    // An interpolated marker needs a target. A fixed one of the same length is added one beat
    // later, so the tempo stays level over that beat.
    if (list.back().type == BPMMarkerType::Interpolated) {
        const BPMMarker& last = list.back();
        list.push_back(BPMMarker{last.beatLength, last.clipTime + last.beatLength, BPMMarkerType::Fixed});
        changed = true;
    }
    return changed;
}

bool ClipInfo::GenerateValidTimeSignatureMarkers(std::vector<TimeSignatureMarker>& list) {
    bool changed = false;
    if (list.empty()) {
        list.push_back(TimeSignatureMarker{0, 4, 4, BeatLengthType::Crotchet, BeatLengthDotted::NoDot});
        changed = true;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (!(list[i].startingTick() > list[i - 1].startingTick())) {
            std::stable_sort(list.begin(), list.end(), [](const TimeSignatureMarker& a, const TimeSignatureMarker& b) {
                return TimeSignatureMarker::Sort(a, b) < 0;
            });
            changed = true;
            break;
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        TimeSignatureMarker& marker = list[i];
        // Raised before the gap is divided by it below, which also rules out a division by zero.
        if (marker.ticksPerBar < 1) {
            marker.ticksPerBar = 1;
            changed = true;
        }
        if (marker.tickDivisor < 1) {
            marker.tickDivisor = 1;
            changed = true;
        }
        if (i + 1 < list.size()) {
            TimeSignatureMarker& next = list[i + 1];
            const std::int64_t gap = static_cast<std::int64_t>(next.startingTick()) - marker.startingTick();
            const float x = static_cast<float>(gap) / static_cast<float>(marker.ticksPerBar);
            const float whole = std::floor(x);
            // A signature may begin only on a bar line of the one before it, and at least one bar
            // later. This form also catches a gap of zero or below.
            if (!(whole >= 1.0f && MathUtils::IsAbout(x - whole, 0.0f))) {
                // With 4 ticks per bar, a gap of 9 ticks is 2.25 bars and becomes 2, so the next
                // marker moves to 8 ticks after this one. The following turn of the loop measures
                // from the moved position, so shifts carry on down the list.
                const std::int64_t bars = std::max<std::int64_t>(1, MathUtils::RoundToInt(x));
                next.startingTick(ClampToInt(marker.startingTick() + marker.ticksPerBar * bars));
                changed = true;
            }
        }
    }
    return changed;
}

void ClipInfo::ReplaceCurrentBPMMarkers(const std::vector<BPMMarker>& markers) {
    bpmMarkers = markers;
    SetDirty();
}

void ClipInfo::ReplaceCurrentTimeSignatureMarkers(const std::vector<TimeSignatureMarker>& markers) {
    timeSignatureMarkers = markers;
    SetDirty();
    // Both tables derive from these markers, so they are emptied for the next query to rebuild.
    // The beat array depends on the BPM markers alone and is left as it is.
    localCache.timeSignatureSegments.clear();
    localCache.secondsToTimeSignatureIndexArray.clear();
}

bool ClipInfo::TablesWithinBounds(const std::vector<BPMMarker>& bpm, const std::vector<TimeSignatureMarker>& signatures,
                                  std::string& error) {
    // Tests the limits by really building the beats and segments, on copies, so the caller's
    // markers stay untouched. BPM markers come first because a signature's start in seconds can't
    // be known without the beats.
    if (!AllFinite(bpm)) {
        error = "a BPM marker has a time or beat length that is not a finite number";
        return false;
    }
    std::vector<BPMMarker> validBpm = bpm;
    GenerateValidBPMMarkers(validBpm);
    std::vector<float> beats;
    int initialBeatsAdded = 0;
    if (!BuildBeats(validBpm, beats, initialBeatsAdded)) {
        error = "the BPM markers would need more than " + std::to_string(MaxTableBeats) +
                " beats (one hour at 1,000 BPM)";
        return false;
    }
    const int bound = MaxTableSeconds;
    if (beats.back() > static_cast<float>(bound)) {
        error = "the beats reach " + std::to_string(beats.back()) + " s, past the " + std::to_string(bound) +
                " s the timing tables allow";
        return false;
    }
    std::vector<TimeSignatureMarker> validSignatures = signatures;
    GenerateValidTimeSignatureMarkers(validSignatures);
    std::vector<TimeSignatureSegment> segments;
    BuildSegments(validSignatures, initialBeatsAdded, segments);
    // Segments start in rising order, so the last one has the latest start. Validation leaves at
    // least one marker, so back() has something to return.
    const float lastStart = TimeForBeat(beats, segments.back().startingBeat);
    // The negated form refuses NaN too, and the absolute value also bounds starts far before 0.
    if (!(std::fabs(lastStart) <= static_cast<float>(bound))) {
        error = "a time-signature marker starts at " + std::to_string(lastStart) + " s, past the " +
                std::to_string(bound) + " s the timing tables allow";
        return false;
    }
    return true;
}

engine::Json ClipInfo::WriteJson(const ClipInfo& clipInfo) { return engine::ToJsonValue(clipInfo); }

bool ClipInfo::ReadJson(ClipInfo& clipInfo, const engine::Json& in, std::string& error) {
    // Read onto a copy of the stored fields, so a refused text changes nothing.
    ClipInfo read;
    read.timeSignatureMarkers = clipInfo.timeSignatureMarkers;
    read.bpmMarkers = clipInfo.bpmMarkers;
    read.cuePoints = clipInfo.cuePoints;
    if (clipInfo.clipAssetReference) {
        // The reference is copied as an object and not as a shared pointer; otherwise the reader
        // could write through it into the live clip info before the text is accepted.
        read.clipAssetReference = std::make_shared<AudioClipAssetReference>(*clipInfo.clipAssetReference);
    }
    read.overrideToIncludeInternalBundles = clipInfo.overrideToIncludeInternalBundles;

    engine::JsonReadContext context;
    if (!engine::JsonTraits<ClipInfo>::Read(read, in, context)) {
        error = "ClipInfo " + clipInfo.GetName() + ": " + context.FullError();
        return false;
    }
    clipInfo.timeSignatureMarkers = std::move(read.timeSignatureMarkers);
    clipInfo.bpmMarkers = std::move(read.bpmMarkers);
    clipInfo.cuePoints = std::move(read.cuePoints);
    clipInfo.clipAssetReference = std::move(read.clipAssetReference);
    clipInfo.overrideToIncludeInternalBundles = read.overrideToIncludeInternalBundles;
    // The cached tables were built from the markers just replaced.
    clipInfo.localCache.Clear();
    return true;
}

engine::Status ClipInfo::CheckAfterDeserialize() {
    // Every reader refuses timing data whose tables would be unbounded, not only ReadJson.
    std::string reason;
    // Cue points take no part in the tables, so TablesWithinBounds doesn't look at them and they
    // are tested here.
    const bool cuePointsFinite = std::all_of(cuePoints.begin(), cuePoints.end(),
                                             [](const CuePoint& cuePoint) { return std::isfinite(cuePoint.time); });
    if (!cuePointsFinite) reason = "a cue point has a time that is not a finite number";
    // The bounds are tried only if the cue points passed, so their message isn't overwritten by a
    // later one.
    if (reason.empty() && TablesWithinBounds(bpmMarkers, timeSignatureMarkers, reason)) return {};
    return engine::Status::Failure(engine::ErrorCode::OutOfRange, "timing data refused: " + reason);
}

// ---- Caches ----

void ClipInfo::EnsureBeatArray() {
    // A filled beat array vouches for the other two values built here, since all three are stored
    // together at the end.
    if (!localCache.beatArray.empty()) return;
    {
        auto copy = ListPool<BPMMarker>::GetBorrowBlock();
        *copy.list = bpmMarkers;
        // Validation works on a copy, so the stored markers are replaced, and the asset marked
        // dirty, only when a repair was needed.
        if (GenerateValidBPMMarkers(*copy.list)) ReplaceCurrentBPMMarkers(*copy.list);
    }
    std::vector<float> beats;
    int initialBeatsAdded = 0;
    // Running into the bound is logged but not fatal: the shortened array still has three beats or
    // more to measure with.
    if (!BuildBeats(bpmMarkers, beats, initialBeatsAdded)) {
        engine::Log::Error("ClipInfo " + GetName() + ": the BPM markers pass " + std::to_string(MaxTableBeats) +
                           " beats; later times are extrapolated from the last beat");
    }

    // Entry s: the first beat at or after second s, at most the last beat.
    const float lastBeat = beats.back();
    float secondsFloat = std::floor(lastBeat);
    // A last beat before 0, or a NaN, still gives a table with the one entry for second 0.
    if (!(secondsFloat >= 0.0f)) secondsFloat = 0.0f;
    std::size_t seconds = static_cast<std::size_t>(std::min(secondsFloat, static_cast<float>(MAX_LENGTH_SECONDS))) + 1;
    if (seconds > static_cast<std::size_t>(kSecondsLimit)) {
        engine::Log::Error("ClipInfo " + GetName() + ": the beats pass " + std::to_string(MaxTableSeconds) +
                           " s; lookups past it scan from there");
        seconds = static_cast<std::size_t>(kSecondsLimit);
    }
    std::vector<int> table(seconds);
    // One forward walk fills the table, as both the seconds and the beats rise. Beats at 0, 0.75,
    // 1.5, 2.25 and 3 give the entries 0, 2, 3 and 4.
    std::size_t beat = 0;
    for (std::size_t s = 0; s < seconds; ++s) {
        while (beat + 1 < beats.size() && beats[beat] < static_cast<float>(s)) ++beat;
        table[s] = static_cast<int>(beat);
    }

    localCache.beatArray = std::move(beats);
    localCache.initialBeatsAdded = initialBeatsAdded;
    localCache.secondsToBeatIndexArray = std::move(table);
}

void ClipInfo::EnsureTimeSignatureSegments() {
    // Segments start at beat numbers that include the initial beats, and their times come from the
    // beat array, so the beats must exist first.
    EnsureBeatArray();
    if (!localCache.timeSignatureSegments.empty()) return;
    {
        auto copy = ListPool<TimeSignatureMarker>::GetBorrowBlock();
        *copy.list = timeSignatureMarkers;
        if (GenerateValidTimeSignatureMarkers(*copy.list)) ReplaceCurrentTimeSignatureMarkers(*copy.list);
    }
    // Asked for again after the possible replacement, which marks the asset dirty. The code below
    // indexes the beats directly; if they are still there, this returns at once.
    EnsureBeatArray();

    std::vector<TimeSignatureSegment> segments;
    BuildSegments(timeSignatureMarkers, localCache.initialBeatsAdded, segments);
    const std::vector<float>& beats = localCache.beatArray;

    // The table has to reach the second in which the last segment begins; later times use its
    // final entry. A last start at 8.4 s rounds up to 9 and gives 10 entries.
    const float lastStart = std::ceil(TimeForBeat(beats, segments.back().startingBeat));
    const float secondsFloat = lastStart >= 0.0f ? lastStart : 0.0f;  // NaN falls to 0 too
    std::size_t seconds = static_cast<std::size_t>(std::min(secondsFloat, static_cast<float>(MAX_LENGTH_SECONDS))) + 1;
    bool capped = false;
    if (seconds > static_cast<std::size_t>(kSecondsLimit)) {
        engine::Log::Error("ClipInfo " + GetName() + ": a time signature starts past " +
                           std::to_string(MaxTableSeconds) + " s; lookups past it scan from there");
        seconds = static_cast<std::size_t>(kSecondsLimit);
        capped = true;
    }
    std::vector<int> table(seconds, 0);
    std::size_t filled = 0;
    for (std::size_t j = 0; j < segments.size() && filled < seconds; ++j) {
        std::size_t end = seconds;
        if (j + 1 < segments.size()) {
            // Rounded down, so an entry names the latest segment that begins at any point within
            // its second. For a start at 8.4 s entry 8 already names the new segment, and the
            // lookup steps back for 8.2 s.
            const float next = std::floor(TimeForBeat(beats, segments[j + 1].startingBeat));
            // A next segment that starts before second 0 leaves the current one no entries at all.
            end = next >= 0.0f ? static_cast<std::size_t>(std::min(next, static_cast<float>(seconds))) : 0;
        }
        for (; filled < end; ++filled) table[filled] = static_cast<int>(j);
    }
    // A cut table must never name a segment earlier than the one in force, or
    // the backwards scan of the lookup could not reach it.
    if (capped) table.back() = static_cast<int>(segments.size()) - 1;

    localCache.timeSignatureSegments = std::move(segments);
    localCache.secondsToTimeSignatureIndexArray = std::move(table);
}

const std::vector<float>& ClipInfo::BeatArray() {
    EnsureBeatArray();
    // The reference leads into the cache, so it must not be kept across a call that clears or
    // rebuilds it.
    return localCache.beatArray;
}

const std::vector<int>& ClipInfo::SecondsToBeatIndexArray() {
    EnsureBeatArray();
    return localCache.secondsToBeatIndexArray;
}

const std::vector<TimeSignatureSegment>& ClipInfo::TimeSignatureSegments() {
    EnsureTimeSignatureSegments();
    return localCache.timeSignatureSegments;
}

const std::vector<int>& ClipInfo::SecondsToTimeSignatureIndexArray() {
    EnsureTimeSignatureSegments();
    return localCache.secondsToTimeSignatureIndexArray;
}

int ClipInfo::InitialBeatsAdded() {
    EnsureBeatArray();
    return localCache.initialBeatsAdded;
}

// ---- Queries ----

float ClipInfo::ClipLength() const { return clipAssetReference ? clipAssetReference->LoadedClipLengthOrZero() : 0.0f; }

float ClipInfo::GetTimeForBeat(float beat) {
    // The inverse of GetBeatAtTime; beats outside the array are extrapolated from the nearest
    // pair.
    EnsureBeatArray();
    return TimeForBeat(localCache.beatArray, beat);
}

float ClipInfo::GetBeatAtTime(float time) {
    EnsureBeatArray();
    const std::vector<float>& beats = localCache.beatArray;
    const std::vector<int>& table = localCache.secondsToBeatIndexArray;
    // The last index that still has a beat after it. Stopping both scans there lets times past the
    // end continue at the last beat's length.
    const int lastPair = static_cast<int>(beats.size()) - 2;
    // The entry is the first beat at or after the whole second, so the beat
    // interval holding the time may start one beat earlier: measuring from the
    // entry would use the wrong beat's length right after a tempo change.
    int i = std::min(std::max(table[SecondIndex(time, table.size())] - 1, 0), lastPair);
    while (i > 0 && beats[static_cast<std::size_t>(i)] > time) --i;
    while (i < lastPair && beats[static_cast<std::size_t>(i) + 1] <= time) ++i;
    // With beats at 0, 0.75, 1.5 and 2.25, time 1.2 looks up second 1, finds entry 2 and starts
    // from beat 1. That beat's interval holds the time, so the result is 1 + 0.45 / 0.75 = 1.6.
    const float at = beats[static_cast<std::size_t>(i)];
    return static_cast<float>(i) + (time - at) / (beats[static_cast<std::size_t>(i) + 1] - at);
}

int ClipInfo::GetTimeSignatureSegmentIndexForTime(float time) {
    EnsureTimeSignatureSegments();
    const std::vector<int>& table = localCache.secondsToTimeSignatureIndexArray;
    int k = table.empty() ? 0 : table[SecondIndex(time, table.size())];
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    if (segments.empty()) return -1;
    // The table may name a segment that begins later in the same second but not one that is too
    // early, so stepping back is enough. A time before the first segment stays at index 0, and
    // callers then extrapolate backwards from it.
    const float beat = GetBeatAtTime(time);
    while (k > 0 && beat < segments[static_cast<std::size_t>(k)].startingBeat) --k;
    return k;
}

float ClipInfo::GetTickAtTime(float time) {
    const int k = GetTimeSignatureSegmentIndexForTime(time);
    if (k < 0) return 0.0f;
    // Read only after the index lookup above, because that call is what builds the segments.
    const TimeSignatureSegment& s = localCache.timeSignatureSegments[static_cast<std::size_t>(k)];
    // Beats since the segment's start are turned into ticks and added to its first tick. In a
    // segment from beat 3 and tick 0 with 0.5 beats per tick, beat 5 is tick 4. Before the first
    // signature the result is negative.
    return (GetBeatAtTime(time) - s.startingBeat) / s.beatsPerTick + static_cast<float>(s.startingTick);
}

float ClipInfo::GetBarAtTime(float time) {
    const int k = GetTimeSignatureSegmentIndexForTime(time);
    if (k < 0) return 0.0f;
    const TimeSignatureSegment& s = localCache.timeSignatureSegments[static_cast<std::size_t>(k)];
    // The same sum as for ticks with one more division, so the result keeps the fraction of the
    // bar: half of a bar past bar 2 is 2.5.
    return (GetBeatAtTime(time) - s.startingBeat) / s.beatsPerTick / static_cast<float>(s.ticksPerBar) +
           static_cast<float>(s.startingBar);
}

int ClipInfo::SegmentIndexForTick(float tick) {
    EnsureTimeSignatureSegments();
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    // Finds the first segment that starts after the tick and steps back one. With segments from
    // ticks 0 and 16, tick 16 gives 1 and 15.9 gives 0. A tick before the first segment gives -1,
    // which callers must handle.
    const auto after = std::upper_bound(segments.begin(), segments.end(), tick,
                                        [](float value, const TimeSignatureSegment& segment) {
                                            return value < static_cast<float>(segment.startingTick);
                                        });
    return static_cast<int>(after - segments.begin()) - 1;
}

float ClipInfo::GetTimeForTick(float tick) {
    // Ticks before the first segment use its values, so GetTimeForTick stays the inverse of
    // GetTickAtTime there.
    const int k = std::max(0, SegmentIndexForTick(tick));
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    if (segments.empty()) return 0.0f;
    const TimeSignatureSegment& s = segments[static_cast<std::size_t>(k)];
    return GetTimeForBeat(s.startingBeat + s.beatsPerTick * (tick - static_cast<float>(s.startingTick)));
}

float ClipInfo::GetTimeForBar(float bar) {
    EnsureTimeSignatureSegments();
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    if (segments.empty()) return 0.0f;
    const auto after = std::upper_bound(segments.begin(), segments.end(), bar,
                                        [](float value, const TimeSignatureSegment& segment) {
                                            return value < static_cast<float>(segment.startingBar);
                                        });
    const std::size_t k = after == segments.begin() ? 0 : static_cast<std::size_t>(after - segments.begin()) - 1;
    const TimeSignatureSegment& s = segments[k];
    // Bars become ticks and then beats. In a segment from bar 4 and beat 16, with 3 ticks per bar
    // and 1 beat per tick, bar 5.5 is beat 16 + 1.5 x 3 = 20.5.
    return GetTimeForBeat(s.startingBeat + s.beatsPerTick * (bar - static_cast<float>(s.startingBar)) *
                                               static_cast<float>(s.ticksPerBar));
}

// Bar 0 begins at the first signature, so a clip that starts 1.5 bars earlier has -2 as its first
// bar. The result is never above 0.
int ClipInfo::FirstBarInClip() { return std::clamp(MathUtils::FloorToInt(GetBarAtTime(0.0f)), -MaxBars, 0); }

int ClipInfo::LastBarInClip() {
    // Rounded up so that a bar cut off by the end of the clip is still counted.
    return std::clamp(MathUtils::CeilToInt(GetBarAtTime(ClipLength())), -MaxBars, MaxBars);
}

bool ClipInfo::IsStrongTick(float tick) {
    const int k = SegmentIndexForTick(tick);
    // Ticks before the first signature belong to no bar and are never strong.
    if (k < 0) return false;
    const TimeSignatureSegment& s = localCache.timeSignatureSegments[static_cast<std::size_t>(k)];
    if (s.ticksPerBar == 0) return false;
    // Fractions are dropped first, so any point within a tick answers for that tick. In a segment
    // from tick 16 with 3 ticks per bar, 19.2 counts as 19, which is 3 ticks on and strong, while
    // 20 is not.
    const std::int64_t fromStart = static_cast<std::int64_t>(MathUtils::FloorToInt(tick)) - s.startingTick;
    return fromStart % s.ticksPerBar == 0;
}

TimeSignatureSegment ClipInfo::GetTimeSignatureAtTime(float time) {
    EnsureTimeSignatureSegments();
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    if (segments.empty()) return TimeSignatureSegment{};
    const float beat = GetBeatAtTime(time);
    const auto after = std::upper_bound(
        segments.begin(), segments.end(), beat,
        [](float value, const TimeSignatureSegment& segment) { return value < segment.startingBeat; });
    // Returned by value, so it outlives a cache rebuild. A time before the first segment gets the
    // first one.
    return after == segments.begin() ? segments.front() : *(after - 1);
}

std::vector<TimeSignatureSegment> ClipInfo::GetTimeSignatureSegmentsForPeriod(float startTime, float endTime,
                                                                              int& ticks, float& beats, int& bars) {
    std::vector<TimeSignatureSegment> result;
    // The three reference parameters are running counters that are read as well as written. They
    // aren't reset here, so several periods can be laid end to end by passing the same variables
    // again.
    float b = GetBeatAtTime(startTime);
    const float e = GetBeatAtTime(endTime);
    const int k = GetTimeSignatureSegmentIndexForTime(startTime);
    // An empty or reversed period returns no segments and leaves the counters as they were.
    if (k < 0 || !(b < e)) return result;
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    for (std::size_t j = static_cast<std::size_t>(k); j < segments.size(); ++j) {
        const TimeSignatureSegment& segment = segments[j];
        // The beats of the period that fall in this segment, up to its end or the period's. For
        // beats 10 to 20 with the next segment at 16, the pieces are 6 and 4 beats.
        const float g = j + 1 == segments.size() ? e - b : std::min(e - b, segments[j + 1].startingBeat - b);
        TimeSignatureSegment copy = segment;
        // The copy's start is given in the counters' terms and not in the clip's, so the pieces
        // follow on from whatever came before them.
        copy.startingBeat = beats;
        copy.startingTick = ticks;
        copy.startingBar = bars;
        result.push_back(copy);
        beats += g;
        // A tiny tick (a huge tick divisor) can pass the int range: the counters stop at its end.
        ticks = ClampToInt(std::int64_t{ticks} + MathUtils::RoundToInt(g / segment.beatsPerTick));
        // Rounded for each piece separately, so a piece of 7 ticks at 4 ticks per bar counts as 2
        // bars.
        bars = ClampToInt(std::int64_t{bars} +
                          MathUtils::RoundToInt(g / segment.beatsPerTick / static_cast<float>(segment.ticksPerBar)));
        b += g;
        if (!(b < e)) break;
    }
    return result;
}

float ClipInfo::GetTimeForStartOfTimeSignatureMarker(int timeSignatureMarkerIndex) {
    EnsureTimeSignatureSegments();
    const std::vector<TimeSignatureSegment>& segments = localCache.timeSignatureSegments;
    int index = timeSignatureMarkerIndex;
    if (index > 0 && segments.size() > timeSignatureMarkers.size()) ++index;
    // An unknown index gives 0, which a caller can't tell from a marker that really starts at 0 s.
    if (index < 0 || static_cast<std::size_t>(index) >= segments.size()) return 0.0f;
    return GetTimeForBeat(segments[static_cast<std::size_t>(index)].startingBeat);
}

void ClipInfo::GetMinAndMaxBeatLengthForClipRange(float startClipTime, float endClipTime, float& smallestBeatLength,
                                                  float& largestBeatLength) const {
    // Both results are widened from the values passed in, so the caller has to set them first: the
    // smallest to the largest float and the largest to 0 for a fresh search. The stored markers
    // are used as they are, without validation.
    for (std::size_t i = 0; i < bpmMarkers.size(); ++i) {
        const BPMMarker& marker = bpmMarkers[i];
        const float t = marker.clipTime;
        const bool hasNext = i + 1 < bpmMarkers.size();
        const float n = hasNext ? bpmMarkers[i + 1].clipTime : kMaxFloat;
        // Keeps a marker whose stretch up to the next one overlaps the range, with the two ends
        // given in either order. For markers at 0, 10 and 20 and a range of 12 to 15, only the one
        // at 10 counts.
        const bool counts = (t < startClipTime || t < endClipTime) && (n > startClipTime || n > endClipTime);
        if (!counts) continue;
        const float b = marker.beatLength;
        largestBeatLength = std::max(largestBeatLength, b);
        smallestBeatLength = std::min(smallestBeatLength, b);
        // The range stops before the next marker's length is reached, so the length at the range's
        // end is used instead. Going from 0.5 at 10 s to 1 at 20 s, an end at 15 s gives 0.75.
        if (marker.type == BPMMarkerType::Interpolated && hasNext && n > endClipTime) {
            const float fraction = std::clamp((endClipTime - t) / (n - t), 0.0f, 1.0f);
            const float atEnd = b + (bpmMarkers[i + 1].beatLength - b) * fraction;
            largestBeatLength = std::max(largestBeatLength, atEnd);
            smallestBeatLength = std::min(smallestBeatLength, atEnd);
        }
    }
    // Starting values that are still untouched mean no marker overlapped the range. The first
    // marker's length stands in, or 1 without markers.
    if (largestBeatLength <= 0.0f || smallestBeatLength == kMaxFloat) {
        const float fallback = bpmMarkers.empty() ? 1.0f : bpmMarkers.front().beatLength;
        largestBeatLength = fallback;
        smallestBeatLength = fallback;
    }
}

bool ClipInfo::IsInterpolatedBeatValid(int beatIndex) const { return IsInterpolatedAt(bpmMarkers, beatIndex); }

std::vector<float> ClipInfo::CalculateInterpolatedBeatLengths(int bpmIndex) const {
    std::vector<float> lengths;
    if (!IsInterpolatedBeatValid(bpmIndex)) return lengths;
    const BPMMarker& marker = bpmMarkers[static_cast<std::size_t>(bpmIndex)];
    const BPMMarker& next = bpmMarkers[static_cast<std::size_t>(bpmIndex) + 1];
    // Uses the same steps as the beat array, so the lengths agree with it for the same markers. A
    // list cut at the limit is returned as it stands.
    InterpolatedBeatLengths(marker.beatLength, next.beatLength, next.clipTime - marker.clipTime, lengths, kBeatLimit);
    return lengths;
}

}  // namespace vurn
