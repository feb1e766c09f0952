#pragma once
// Timing of one music clip: BPM and time-signature markers and cue points, with cached queries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/AudioClipAssetReference.h"
#include "framework/assets/IMultiAssetSaveFile.h"
#include "core/counters/ChangeCounters.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Event.h"

namespace vurn {

// A named point of a clip, in clip seconds.
struct CuePoint {
    std::string name;
    float time = 0.0f;

    static int Sort(const CuePoint& a, const CuePoint& b) { return a.time < b.time ? -1 : (a.time > b.time ? 1 : 0); }
    friend bool operator==(const CuePoint&, const CuePoint&) = default;

    static void DescribeFields(engine::FieldList<CuePoint>& f) {
        f.Add("name", &CuePoint::name);
        f.Add("time", &CuePoint::time);
    }
};

// A stretch of constant time signature, derived from the markers and the beat array.
struct TimeSignatureSegment {
    float startingBeat = 0.0f;  // fractional index into the beat array
    int ticksPerBar = 0;
    float beatsPerTick = 0.0f;
    int startingTick = 0;  // counted from the first time-signature marker
    int startingBar = 0;   // counted from the first time-signature marker
    float tickLength = 0.0f;

    friend bool operator==(const TimeSignatureSegment&, const TimeSignatureSegment&) = default;
};

// Timing of one music clip: beats (BPM markers), ticks and bars (time-signature
// markers) and cue points, all in clip seconds. Every query runs on caches built
// lazily from the markers; invalid markers are repaired (and the object made
// dirty) the first time the caches are built.
class ClipInfo : public engine::Asset, public ICustomSaveData {
public:
    enum class BPMMarkerType : std::int32_t { Fixed = 0, Interpolated = 1 };
    enum class BeatLengthType : std::int32_t { Crotchet = 0, Quaver = 1, Minim = 2 };
    enum class BeatLengthDotted : std::int32_t { NoDot = 0, Dotted = 1 };

    struct BPMMarker {
        float beatLength = 0.0f;  // seconds per beat from this marker on
        float clipTime = 0.0f;
        BPMMarkerType type = BPMMarkerType::Fixed;

        float BPM() const { return beatLength > 0.0f ? 60.0f / beatLength : 0.0f; }
        static int Sort(const BPMMarker& a, const BPMMarker& b);
        static bool Equals(const BPMMarker& a, const BPMMarker& b);
        friend bool operator==(const BPMMarker&, const BPMMarker&) = default;

        static void DescribeFields(engine::FieldList<BPMMarker>& f) {
            f.Add("beatLength", &BPMMarker::beatLength);
            f.Add("clipTime", &BPMMarker::clipTime);
            f.Add("type", &BPMMarker::type);
        }
    };

    struct TimeSignatureMarker {
        // Stored under this key; it holds the starting tick (see startingTick()).
        int startingBeat = 0;
        int ticksPerBar = 0;
        int tickDivisor = 0;
        BeatLengthType beatLengthType = BeatLengthType::Crotchet;
        BeatLengthDotted beatLengthDotted = BeatLengthDotted::NoDot;

        int startingTick() const { return startingBeat; }
        void startingTick(int tick) { startingBeat = tick; }

        float BeatLength() const;
        float TickLength() const { return 1.0f / static_cast<float>(tickDivisor); }
        float BeatsPerTick() const { return (1.0f / static_cast<float>(tickDivisor)) / BeatLength(); }
        float BeatsPerBar() const { return BeatsPerTick() * static_cast<float>(ticksPerBar); }

        // Both counts at least 1, tickDivisor a power of two. Writing always
        // normalises, so reading does too: what a reader accepts (and checks
        // against the table bound) is then exactly what it writes back.
        void Normalise();
        void OnBeforeSerialize() { Normalise(); }
        void OnAfterDeserialize() { Normalise(); }

        static int Sort(const TimeSignatureMarker& a, const TimeSignatureMarker& b);
        static bool Equals(const TimeSignatureMarker& a, const TimeSignatureMarker& b);
        friend bool operator==(const TimeSignatureMarker&, const TimeSignatureMarker&) = default;

        static void DescribeFields(engine::FieldList<TimeSignatureMarker>& f) {
            f.Add("startingBeat", &TimeSignatureMarker::startingBeat);
            f.Add("ticksPerBar", &TimeSignatureMarker::ticksPerBar);
            f.Add("tickDivisor", &TimeSignatureMarker::tickDivisor);
            f.Add("beatLengthType", &TimeSignatureMarker::beatLengthType);
            f.Add("beatLengthDotted", &TimeSignatureMarker::beatLengthDotted);
        }
    };

    struct LocalCache {
        std::vector<float> beatArray;
        int initialBeatsAdded = 0;
        std::vector<int> secondsToBeatIndexArray;
        std::vector<TimeSignatureSegment> timeSignatureSegments;
        std::vector<int> secondsToTimeSignatureIndexArray;

        void Clear();
    };

    // Largest whole-second index of the lookup tables.
    static constexpr int MAX_LENGTH_SECONDS = 2147483646;

    // The tables follow the markers, and the markers come from files. They are
    // held to one hour of music at 1,000 BPM, so a corrupt time cannot make a
    // table allocate gigabytes: files past it are refused when read, and markers
    // edited past it are timed by extrapolation beyond the bound.
    static constexpr int MaxTableBeats = 60000;
    static constexpr int MaxTableSeconds = 3600;
    // Bars are counted in ints and passed as floats: a clip's bars are held to
    // where floats still count them one by one, so sums of them cannot overflow.
    static constexpr int MaxBars = 1 << 24;

    ClipInfo();
    explicit ClipInfo(std::string name);

    // Stored, in this order.
    std::vector<TimeSignatureMarker> timeSignatureMarkers;
    std::vector<BPMMarker> bpmMarkers;
    std::vector<CuePoint> cuePoints;
    std::shared_ptr<AudioClipAssetReference> clipAssetReference;  // none for a new clip info
    bool overrideToIncludeInternalBundles = false;

    static void DescribeFields(engine::FieldList<ClipInfo>& f) {
        f.Base<engine::Asset>();
        f.Add("timeSignatureMarkers", &ClipInfo::timeSignatureMarkers);
        f.Add("bpmMarkers", &ClipInfo::bpmMarkers);
        f.Add("cuePoints", &ClipInfo::cuePoints);
        f.Add("clipAssetReference", &ClipInfo::clipAssetReference);
        f.Add("overrideToIncludeInternalBundles", &ClipInfo::overrideToIncludeInternalBundles);
    }

    static inline engine::Event<ClipInfo&> OnClipInfoChanged;

    // ---- Caches (each builds what it needs first) ----
    const std::vector<float>& BeatArray();
    const std::vector<int>& SecondsToBeatIndexArray();
    const std::vector<TimeSignatureSegment>& TimeSignatureSegments();
    const std::vector<int>& SecondsToTimeSignatureIndexArray();
    // Beats placed before the first BPM marker: beat index InitialBeatsAdded() is that marker.
    int InitialBeatsAdded();

    // ---- Queries (clip time; a beat is a fractional index into the beat array) ----
    float ClipLength() const;
    float GetTimeForBeat(float beat);
    float GetBeatAtTime(float time);
    float GetTickAtTime(float time);
    float GetTimeForTick(float tick);
    float GetBarAtTime(float time);
    float GetTimeForBar(float bar);
    int FirstBarInClip();
    int LastBarInClip();
    bool IsStrongTick(float tick);
    TimeSignatureSegment GetTimeSignatureAtTime(float time);
    int GetTimeSignatureSegmentIndexForTime(float time);
    std::vector<TimeSignatureSegment> GetTimeSignatureSegmentsForPeriod(float startTime, float endTime, int& ticks,
                                                                        float& beats, int& bars);
    float GetTimeForStartOfTimeSignatureMarker(int timeSignatureMarkerIndex);
    void GetMinAndMaxBeatLengthForClipRange(float startClipTime, float endClipTime, float& smallestBeatLength,
                                            float& largestBeatLength) const;
    bool IsInterpolatedBeatValid(int beatIndex) const;
    std::vector<float> CalculateInterpolatedBeatLengths(int bpmIndex) const;

    // ---- Validation ----
    static bool GenerateValidBPMMarkers(std::vector<BPMMarker>& listToValidate);
    static bool GenerateValidTimeSignatureMarkers(std::vector<TimeSignatureMarker>& listToValidate);
    void ReplaceCurrentBPMMarkers(const std::vector<BPMMarker>& markers);
    void ReplaceCurrentTimeSignatureMarkers(const std::vector<TimeSignatureMarker>& markers);

    // Whether the tables these markers need stay within MaxTableBeats and
    // MaxTableSeconds (markers validated on a copy first, as the caches do).
    // Never allocates past the bounds. On failure `error` says which table.
    static bool TablesWithinBounds(const std::vector<BPMMarker>& bpmMarkers,
                                   const std::vector<TimeSignatureMarker>& timeSignatureMarkers, std::string& error);

    // Reads a clip info object written by WriteJson, refusing timing data that
    // is not finite or whose tables would pass the bounds; on failure `error`
    // says why and the clip info is left as it was.
    static bool ReadJson(ClipInfo& clipInfo, const engine::Json& in, std::string& error);
    // Refuses non-finite times and tables past the bound; every JSON read of a clip runs it.
    engine::Status CheckAfterDeserialize();
    static engine::Json WriteJson(const ClipInfo& clipInfo);

    // ---- BPM marker edits ----
    bool CheckIfBPMChangeWillChangeData(const BPMMarker& replacementBPMMarker, int replacementIndex) const;
    void ReplaceBPMMarker(const BPMMarker& replacementBPMMarker, int replacementIndex);
    float CalculateNewClipTimeFromOffset(int bpmMarkerIndex, float timeOffset) const;
    bool WillMoveBPMMarker(int bpmMarkerIndex, float timeOffset) const;
    float MoveBPMMarker(int bpmMarkerIndex, float timeOffset);
    void RemoveBPMMarker(int bpmMarkerIndex);
    void SetBPMMarkerInterpolation(int bpmMarkerIndex, bool interpolation);
    int GetBPMMarkerIndexBeforeTime(float clipTime) const;
    int GetTimeBPMMarkerWouldInsert(float clipTime, float& outputTime) const;
    bool WouldAddBPMMarker(float clipTime) const;
    int AddBPMMarker(float clipTime);

    // ---- Time-signature marker edits ----
    bool CheckIfTimeSignatureChangeWillChangeData(const TimeSignatureMarker& replacementTimeSignature,
                                                  int replacementIndex) const;
    void ReplaceTimeSignature(const TimeSignatureMarker& replacementTimeSignature, int replacementIndex);
    int CalculateNewStartTickFromOffset(int timeSignatureIndex, float timeOffset);
    bool WillMoveTimeSignatureMarker(int timeSignatureIndex, float timeOffset);
    float MoveTimeSignatureMarker(int timeSignatureIndex, float timeOffset);
    void RemoveTimeSignatureMarker(int timeSignatureIndex);
    int GetTimeSignatureMarkerIndexBeforeTime(float clipTime);
    int GetTickTimeSignatureMarkerWouldInsert(float clipTime, int& outputTick);
    bool WouldAddTimeSignatureMarker(float clipTime);
    int AddTimeSignatureMarker(float clipTime);

    // ---- Cue points ----
    void AddCuePoint(float time);
    void RemoveCuePoint(float time);
    bool WillMoveCuePoint(int cuePointIndex, float timeOffset) const;
    int MoveCuePoint(int cuePointIndex, float timeOffset, float& timeUsed);

    // ---- Change and identity ----
    // A read into a loaded clip info (an undo) drops its caches and is a change.
    void OnAfterDeserialize() {
        localCache.Clear();
        SignalChange();
    }
    virtual void SignalChange();
    virtual void SetDirty();
    bool IsCustom() const override { return !customFile.expired(); }
    std::shared_ptr<IMultiAssetSaveFile> CustomFile() const override { return customFile.lock(); }
    virtual void CustomFile(const std::shared_ptr<IMultiAssetSaveFile>& file) { customFile = file; }
    void OnFirstLoaded(const std::shared_ptr<IMultiAssetSaveFile>& file) override;

    bool HasBeenLoaded() const { return hasBeenLoaded; }
    const std::shared_ptr<BasicChangeCounter>& ChangeCounter() const { return changeCounter; }

protected:
    LocalCache localCache;

private:
    void EnsureBeatArray();
    void EnsureTimeSignatureSegments();
    int SegmentIndexForTick(float tick);  // last segment starting at or before, -1 for none

    std::weak_ptr<IMultiAssetSaveFile> customFile;
    std::shared_ptr<BasicChangeCounter> changeCounter = std::make_shared<BasicChangeCounter>();
    bool hasBeenLoaded = false;
};

inline const engine::RegisterType<ClipInfo, engine::Asset> clipInfoType{"vurn::ClipInfo"};

}  // namespace vurn
