// PlayableTrackData: building the playable chart from the loaded segments, clips, notes and beats.
#include "chart/PlayableTrackData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "chart/BlendHelper.h"
#include "chart/ClipInfoAssetReference.h"
#include "chart/NotePlayStateQueries.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "chart/PlayableTrackDataTuning.h"
#include "core/threading/ProfilerBlock.h"
#include "core/debug/DebugOptions.h"

namespace vurn {

namespace {

// A stable 32-bit text hash (FNV-1a); the chart's name hash only has to hold within a run.
int TextHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast to unsigned char keeps bytes above 127 from sign-extending, which would flip
        // the upper 24 bits of the hash and make the result depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The value is reinterpreted as a signed int, so about half of all hashes are negative;
    // compare it for equality and don't use it as an index.
    return static_cast<int>(hash);
}

// Beats follow the music, whose timing files hold at most an hour: the beat
// table keeps to that bound, and queries past it extrapolate its last beat.
constexpr std::size_t kMaxBeatEntries = static_cast<std::size_t>(ClipInfo::MaxTableBeats) + 1;

// Fallback for a tuning that returns no score table. CreateTrackDataFromHandle puts it in place so
// that m_maxPossibleScores can be dereferenced without a null check.
class NoScores final : public IMaxPossibleScores {
public:
    MaxPossibleScores GetMaxPossibleScores(IntRange) const override { return {}; }
};

// Gives null when there is no chart, no reference for the index or no asset behind the reference.
// Callers check for null and then use a zero-length blend or skip the clip.
ClipInfo* LoadedClipInfo(const TrackData* chart, int clipIndex) {
    ClipInfoAssetReference* reference = chart ? chart->GetClipInfoRefForIndex(clipIndex) : nullptr;
    return reference ? reference->assetWithoutLoading() : nullptr;
}

// The returned reference points into the vector that holder owns, so holder must live as long as
// the reference is used. A null list from the chart becomes a shared empty one. The chart itself
// must not be null.
const std::vector<ClipSection>& ClipsForBarRange(const TrackData* chart, const TrackDataSegment& segment,
                                                 std::shared_ptr<const std::vector<ClipSection>>& holder) {
    static const std::vector<ClipSection> none;
    holder = chart->GetClipSectionsForBarRange(segment.startingBar, segment.endBar);
    return holder ? *holder : none;
}

// The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: 2147483647 + 1
// stays 2147483647 instead of being undefined behaviour.
int SaturatedAdd(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Zero, negative and NaN multipliers all fail the comparison and count as 1, so the callers can
// divide by the result.
float SegmentMultiplier(const TrackDataSegment& segment) {
    return segment.speedMultiplier > 0.0f ? segment.speedMultiplier : 1.0f;
}

// A zero clip section stands in for the ends of an empty list.
ClipSection FirstOrZero(const std::vector<ClipSection>& clips) { return clips.empty() ? ClipSection() : clips.front(); }
// Returns a copy, not a reference: callers keep the last entry of m_clipSections while pushing
// more entries, and a push may reallocate the vector.
ClipSection LastOrZero(const std::vector<ClipSection>& clips) { return clips.empty() ? ClipSection() : clips.back(); }

// Which clip a blend plays and whether it fades the clip in or out.
struct BlendClip {
    // Index of the segment in the setup, which is not necessarily the segment being built: a
    // lead-in is added one segment ahead.
    int trackDataIndex = 0;
    int clipIndex = 0;
    // The segment's speed multiplier, the same value that its ordinary clip sections carry as
    // pitch.
    float pitch = 1.0f;
    bool fadeIn = false;
};

// Two bars of a clip that fade in or out while segments blend.
ClipSection BlendClipSection(const BlendClip& clip, float startTrackTime, float endTrackTime, float startClipTime,
                             float endClipTime, int startingTrackBar, int startingClipBar) {
    ClipSection section;
    section.trackDataIndex = clip.trackDataIndex;
    section.clipDataIndex = -1;
    section.clipIndex = clip.clipIndex;
    section.startTrackTime = startTrackTime;
    section.endTrackTime = endTrackTime;
    section.startClipTime = startClipTime;
    section.endClipTime = endClipTime;
    // The two volumes mirror each other, so a lead-out from 1 to 0 and a lead-in from 0 to 1 over
    // the same track time cross-fade the two clips.
    section.startVolume = clip.fadeIn ? 0.0f : 1.0f;
    section.endVolume = clip.fadeIn ? 1.0f : 0.0f;
    section.pitch = clip.pitch;
    section.startingTrackBar = startingTrackBar;
    // The bar counts are fixed at two to match the two bars by which the callers move the clip
    // time.
    section.endTrackBar = startingTrackBar + 2;
    section.startingClipBar = startingClipBar;
    section.endClipBar = startingClipBar + 2;
    return section;
}

// A continuation closing the segment, in the column of the last note that has
// one, and never at the same time as the last note.
void AppendSectionContinuation(std::vector<Note>& notes, float time) {
    // The notes of all segments so far share one vector, so the last note may belong to an earlier
    // segment. With no notes at all, the continuation lands at 0.001 or later.
    const float lastTime = notes.empty() ? 0.0f : notes.back().time;
    Note continuation;
    // Keeps the notes in ascending time. With the last note at 10.0, a requested 9.99 becomes
    // 10.001, while a requested 12.0 is kept.
    continuation.time = std::max(lastTime + 0.001f, time);
    // Searches backwards for a note type that has a meaningful column. If none is found, the
    // continuation keeps the default column of a new Note.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        if (it->IsColoredNote() || it->IsColoredNoteToHit() || it->IsFreestyleSection() ||
            it->IsSectionContinuation()) {
            continuation.column = it->column;
            break;
        }
    }
    continuation.type = Note::SectionContinuationCode;
    notes.push_back(continuation);
}

}  // namespace

// ---- Construction ----

int PlayableTrackData::GetFillerBeatCount(float silentSpan) {
    // Silence is counted at two beats per second, to the nearest whole beat: 3.2 s gives 6.4, so 6
    // beats. CreateBeatArray and CreateTimeSignatureSegments both take their count from here,
    // which keeps their beats in step.
    if (!std::isfinite(silentSpan) || silentSpan <= 0.0f) return 0;
    const double k = std::nearbyint(static_cast<double>(silentSpan) * 2.0);
    // The cap is applied while the value is still a double, because converting a double beyond the
    // int range is undefined.
    return static_cast<int>(std::min(k, static_cast<double>(ClipInfo::MaxTableBeats)));
}

// Checks what the build relies on without testing again: one loaded segment for each setup
// segment, each with a chart whose clip sections exist. It changes nothing, so it can run before
// any state is cleared.
engine::Status PlayableTrackData::CheckInputs(const PlayableTrackDataSetup& setup,
                                              const PlayableTrackDataLoadedData& loadedData) {
    if (loadedData.segments.size() != setup.trackDataSegments.size()) {
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                       "the loaded data holds " + std::to_string(loadedData.segments.size()) +
                                           " segments for a setup of " +
                                           std::to_string(setup.trackDataSegments.size()));
    }
    for (std::size_t i = 0; i < loadedData.segments.size(); ++i) {
        const TrackData* chart = loadedData.segments[i].trackData.Get();
        if (!chart) {
            return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                           "segment " + std::to_string(i) + " has no loaded chart");
        }
        if (!chart->IsAllDataLoaded()) {
            return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                           "the chart \"" + chart->GetName() + "\" of segment " + std::to_string(i) +
                                               " has not built its clip sections");
        }
    }
    return {};
}

// Checks the inputs before allocating, so a failure carries the status and no half-built chart.
// After that it follows the same clear-and-build path as AssignNewSetup.
engine::Result<std::unique_ptr<PlayableTrackData>> PlayableTrackData::Create(
    const PlayableTrackDataSetup& setup, const PlayableTrackDataLoadedData& loadedData,
    const IPlayableTrackDataTuning& tuning) {
    if (engine::Status inputs = CheckInputs(setup, loadedData); !inputs) {
        return engine::Result<std::unique_ptr<PlayableTrackData>>::Failure(std::move(inputs));
    }
    std::unique_ptr<PlayableTrackData> chart(new PlayableTrackData());
    chart->m_localCache.Clear();
    chart->CreateTrackDataFromHandle(setup, loadedData, tuning);
    return engine::Result<std::unique_ptr<PlayableTrackData>>::Success(std::move(chart));
}

// Rebuilds this object in place. The inputs are checked before the cache is cleared, so a rejected
// setup leaves the current chart as it was.
engine::Status PlayableTrackData::AssignNewSetup(const PlayableTrackDataSetup& setup,
                                                 const PlayableTrackDataLoadedData& loadedData,
                                                 const IPlayableTrackDataTuning& tuning) {
    if (engine::Status inputs = CheckInputs(setup, loadedData); !inputs) return inputs;
    m_localCache.Clear();
    CreateTrackDataFromHandle(setup, loadedData, tuning);
    return {};
}

// Runs the whole build, and the order matters. Notes and clip sections come first, the beat tables
// are derived from the clip sections, and countdowns and ground settings convert between time and
// beats. Checkpoints need both the notes and the score table. Expects inputs that have passed
// CheckInputs.
void PlayableTrackData::CreateTrackDataFromHandle(const PlayableTrackDataSetup& setup,
                                                  const PlayableTrackDataLoadedData& loadedData,
                                                  const IPlayableTrackDataTuning& tuning) {
    m_setup = setup;
    m_trackDataList.clear();
    for (const PlayableTrackDataLoadedData::Segment& segment : loadedData.segments)
        m_trackDataList.push_back(segment.trackData);

    m_individualClipInfos.clear();
    for (const engine::Handle<TrackData>& handle : m_trackDataList) {
        for (const std::shared_ptr<ClipInfoAssetReference>& reference : handle.Get()->clipInfoAssetReferences) {
            // Different charts may refer to the same clip, so the references are compared through
            // Equals rather than by shared pointer. The first occurrence stays, in segment order.
            const bool listed = std::any_of(
                m_individualClipInfos.begin(), m_individualClipInfos.end(),
                [&](const std::shared_ptr<ClipInfoAssetReference>& entry) {
                    return AssetReference<>::Equals(entry.get(), reference.get());
                });
            if (!listed) m_individualClipInfos.push_back(reference);
        }
    }

    m_name.clear();
    m_maxHealth = 0;
    m_healthReviveSpeed = 0.0f;
    // Several charts merge into one set of values: names are joined with an underscore, so "A" and
    // "B" give "A_B", while health and revive speed take the highest value of any segment. Maximum
    // health of 100 and 150 gives 150.
    for (const engine::Handle<TrackData>& handle : m_trackDataList) {
        const TrackData& chart = *handle.Get();
        const IPlayableTrackDataTuning::DifficultySettings settings =
            tuning.GetSettingsForDifficulty(chart.difficultyType);
        if (!m_name.empty()) m_name += "_";
        m_name += chart.Name();
        m_maxHealth = std::max(m_maxHealth, settings.maxHealth);
        m_healthReviveSpeed = std::max(m_healthReviveSpeed, settings.healthReviveSpeed);
    }
    // Hashed after the loop, so the hash covers the joined name and depends on the order of the
    // segments.
    m_nameHash = TextHash(m_name);

    CreatePlayableTrackDataSectionClipSectionsAndNotes(loadedData, tuning);
    CreateRewindSections();
    CreateTutorialObjects();
    CreateCuePoints();
    CreateBeatArray();
    CreateSecondToBeatIndexArray();
    CreateTimeSignatureSegments();
    SetCountdownTimes();

    m_maxPossibleScores = tuning.CreateMaxPossibleScores(m_noteData);
    // Must come before the next line and CreateCheckpoints, which both dereference the pointer.
    if (!m_maxPossibleScores) m_maxPossibleScores = std::make_shared<NoScores>();
    m_maxPossible = m_maxPossibleScores->GetMaxPossibleScoresOfChart();
    CreateCheckpoints();

    // The spline and its tuning are stored before CreateSplineData, which passes the tuning on and
    // updates the spline straight away.
    m_spline = loadedData.spline;
    m_splineTuning = tuning.GetSplineTuning();
    CreateSplineData();
    CreateGroundSettingsOverTime();

    // The selection holds one flag per note. Once the note count differs, the flags no longer line
    // up with the notes and are dropped; with an equal count they survive the rebuild.
    if (!m_editorCache.noteIsSelected.empty() &&
        m_editorCache.noteIsSelected.size() != static_cast<std::size_t>(NoteCount())) {
        m_editorCache.noteIsSelected.clear();
    }
}

// ---- Sections, clip sections, speeds and notes ----

// What the steps of one segment's build share.
struct PlayableTrackData::SegmentBuild {
    int index = 0;
    // These references point into m_setup and the loaded data, so neither may be changed or
    // destroyed while the segment is being built.
    const TrackDataSegment& segment;
    const PlayableTrackDataLoadedData::Segment& loaded;
    const TrackData* chart = nullptr;
    std::shared_ptr<const std::vector<ClipSection>> clipsHolder;
    // The chart's clip sections for the segment's bars, in chart time.
    const std::vector<ClipSection>* clips = nullptr;
    // A default, all-zero section if the segment's bars contain no clips; the times derived from
    // it are then zero as well.
    ClipSection firstChartClip;
    // Where the segment's entries start in the clip sections.
    std::size_t firstClip = 0;
    // Bounds of the segment in chart time, without the clips' transitions, so a fade reaching over
    // the border does not move them.
    float segStart = 0.0f;
    float segEnd = 0.0f;
    int firstTrackBar = 0;
    // mult is the playback rate and scale its inverse, which turns chart durations into track
    // durations: at mult 2, scale is 0.5 and eight chart seconds take four.
    float mult = 1.0f;
    float scale = 1.0f;
    float speed = 0.0f;
    // Track time of the segment's own first clip.
    float cur = 0.0f;

    SegmentBuild(int index_, const TrackDataSegment& segment_, const PlayableTrackDataLoadedData::Segment& loaded_)
        : index(index_), segment(segment_), loaded(loaded_), chart(loaded_.trackData.Get()) {}

    // Maps chart time to track time. With cur 30, segStart 10 and scale 0.5, chart time 14 becomes
    // 30 + 0.5 * 4 = 32. Valid once cur, scale and segStart are set, and after a blend lead-in has
    // moved cur.
    float ToTrackTime(float chartTime) const { return cur + scale * (chartTime - segStart); }
};

// Resets everything the segments append to, then builds them in order. offset and barOffset are
// passed by reference, so each segment starts where the one before it ended.
void PlayableTrackData::CreatePlayableTrackDataSectionClipSectionsAndNotes(
    const PlayableTrackDataLoadedData& loadedData, const IPlayableTrackDataTuning& tuning) {
    auto profile = ProfilerBlock::Start("CreatePlayableTrackDataSectionClipSectionsAndNotes");
    std::vector<Note> notes;
    m_clipSections.clear();
    m_trackDataSections.clear();
    m_trackSpeeds.clear();
    // Cleared here rather than in CreateCheckpoints, because AddCheckpointGap appends these
    // entries while the segments are being built.
    m_checkpoints.CheckpointSections.clear();
    m_backgroundsAtTime.clear();
    m_soundEndTime = 0.0f;
    m_gameplayEndTime = 0.0f;

    std::size_t noteTotal = 0;
    // The extra one per chart leaves room for the closing continuation a segment may add, so
    // appending notes does not reallocate the vector.
    for (const engine::Handle<TrackData>& handle : m_trackDataList) noteTotal += handle.Get()->notes.size() + 1;
    notes.reserve(noteTotal);

    float offset = 0.0f;
    int barOffset = 0;
    const int segmentCount = static_cast<int>(m_setup.trackDataSegments.size());
    for (int i = 0; i < segmentCount; ++i) AddSegmentSection(i, loadedData, tuning, notes, offset, barOffset);

    m_noteData = std::make_shared<const PlayableNoteData>(std::move(notes));
    if (m_setup.setupParameters.playType == PlayType::Career) {
        // A career play ends half a second after the last note, but not after the sound: a last
        // note at 60 with sound until 60.2 gives 60.2. The inner max keeps the upper bound at zero
        // or above, as std::clamp requires.
        m_gameplayEndTime = std::clamp(LastNoteTime() + 0.5f, 0.0f, std::max(m_soundEndTime, 0.0f));
    }
}

// Builds one segment from start to finish: clips, speed, blends, notes, the section's end, then
// its background. The steps append to shared lists and read back their last entries, so they
// cannot be reordered freely. On return, offset is the end of this section.
void PlayableTrackData::AddSegmentSection(int i, const PlayableTrackDataLoadedData& loadedData,
                                          const IPlayableTrackDataTuning& tuning, std::vector<Note>& notes,
                                          float& offset, int& barOffset) {
    const bool blendTracks = m_setup.setupParameters.blendTracks;
    SegmentBuild build(i, m_setup.trackDataSegments[static_cast<std::size_t>(i)],
                       loadedData.segments[static_cast<std::size_t>(i)]);

    // 1. The segment's clips in chart time.
    build.firstClip = m_clipSections.size();
    // Points into the list owned by build.clipsHolder, or into the static empty list, and so stays
    // valid as long as build does.
    build.clips = &ClipsForBarRange(build.chart, build.segment, build.clipsHolder);
    build.firstChartClip = FirstOrZero(*build.clips);
    build.segStart = build.firstChartClip.StartTrackTimeNoTransition();
    build.segEnd = LastOrZero(*build.clips).EndTrackTimeNoTransition();
    build.firstTrackBar = build.firstChartClip.startingTrackBar;

    // 2, 3. Speed.
    build.mult = SegmentMultiplier(build.segment);
    build.scale = 1.0f / build.mult;
    // The speed entry starts at the section's start. A segment multiplier of 1.5 raises the
    // difficulty's base speed by half, matching its faster audio.
    build.speed = tuning.GetTrackSpeedForDifficulty(build.chart->difficultyType) *
                  (build.mult * DebugOptions::DebugTrackSpeed);
    m_trackSpeeds.push_back({build.speed, offset, false});

    build.cur = offset;
    // Only the first segment adds its own lead-in. For later ones, the previous segment has
    // already added it next to its fade-out. The two bars it takes push the bar numbers along.
    if (i == 0 && blendTracks) {
        AddBlendLeadIn(build, offset);
        barOffset += 2;
    }
    AddSegmentClipSections(build, barOffset);
    // Runs after the segment's own clips are in the list, because the fade-out continues from the
    // last entry.
    if (blendTracks) AddBlendLeadOutAndNextLeadIn(build, loadedData);

    // Taken before the notes are appended, so the section covers the half-open range from
    // firstNoteIndex to onePastLastNoteIndex. The two are equal if no note was added.
    const int firstNote = static_cast<int>(notes.size());
    AddSegmentNotes(build, notes);

    // Must be created before EndSegmentSection, which may append a checkpoint: the section records
    // the index that checkpoint will get.
    PlayableTrackDataSection section = NewSegmentSection(build);
    EndSegmentSection(build, notes, firstNote, section);

    // 12.
    section.firstNoteIndex = firstNote;
    section.onePastLastNoteIndex = static_cast<int>(notes.size());
    section.startTime = offset;
    section.trackType = build.chart->trackType();
    section.initialWheelAngle = build.chart->initialWheelAngle;
    // Stays zero until SetCountdownTimes, which needs the beats of the whole track.
    section.countdownFinishTime = 0.0f;
    section.segment = build.segment;

    const int sectionIndex = static_cast<int>(m_trackDataSections.size());
    // Needs the section's start and end times, so it follows both assignments; backgroundIndex
    // below reads the entry that this call adds or extends.
    AddSectionToBackgroundsAtTime(section, sectionIndex, build.loaded.background);

    // 14.
    section.groundSettingsToUse = build.loaded.groundSettingsToUse;
    section.groundSettingsOverTimeAsset = build.loaded.groundSettingsOverTime;
    section.facetedGroundSettings.clear();
    section.index = sectionIndex;
    // Equals -1 while no section so far has had a background, because the list is still empty
    // then.
    section.backgroundIndex = static_cast<int>(m_backgroundsAtTime.size()) - 1;
    // Read before the section is moved into the list.
    offset = section.endTime;
    m_trackDataSections.push_back(std::move(section));
}

// The lead-in of a blended play: two bars before the first clip.
void PlayableTrackData::AddBlendLeadIn(SegmentBuild& build, float offset) {
    const ClipSection& c0 = build.firstChartClip;
    ClipInfo* ci = LoadedClipInfo(build.chart, c0.clipIndex);
    // Steps back two bars in clip time. If bars last 2 s and the clip starts at 16 s, t0 is 12 s,
    // and the lead-in lasts 4 s at multiplier 1 or 2 s at multiplier 2. Without a loaded clip, t0
    // equals the start and the lead-in has no length.
    const float t0 = ci ? ci->GetTimeForBar(ci->GetBarAtTime(c0.startClipTime) - 2.0f) : c0.startClipTime;
    const float leadLen = build.scale * (c0.startClipTime - t0);
    m_clipSections.push_back(BlendClipSection({0, c0.clipIndex, build.mult, /*fadeIn=*/true}, 0.0f, leadLen, t0,
                                              c0.startClipTime, 0, c0.startingClipBar - 2));
    // Moves the segment's clips and notes behind the lead-in; ToTrackTime uses this value from
    // here on.
    build.cur = offset + leadLen;
}

// The segment's own clips, moved to the track and scaled.
void PlayableTrackData::AddSegmentClipSections(const SegmentBuild& build, int barOffset) {
    // The shift places the first clip on barOffset: a clip at chart bar 16 with a barOffset of 2
    // gets a shift of -14 and starts at track bar 2.
    const int barShift = barOffset - build.firstTrackBar;
    for (const ClipSection& c : *build.clips) {
        // Clip times, transitions and volumes stay as in the chart. Only the track times are
        // scaled, and the pitch accounts for the difference between the two.
        ClipSection moved = c;
        moved.trackDataIndex = build.index;
        moved.startTrackTime = build.ToTrackTime(c.startTrackTime);
        moved.endTrackTime = build.ToTrackTime(c.endTrackTime);
        moved.pitch = build.mult;
        moved.startingTrackBar = c.startingTrackBar + barShift;
        moved.endTrackBar = c.endTrackBar + barShift;
        m_clipSections.push_back(moved);
    }
}

// A blended play fades out over two bars while the next segment fades in.
void PlayableTrackData::AddBlendLeadOutAndNextLeadIn(const SegmentBuild& build,
                                                     const PlayableTrackDataLoadedData& loadedData) {
    const int i = build.index;
    const ClipSection last = LastOrZero(m_clipSections);
    m_trackSpeeds.push_back({build.speed, last.endTrackTime, true});
    ClipInfo* ci = LoadedClipInfo(build.chart, last.clipIndex);
    // The end of the fade is looked up by bar, so it follows the clip's own tempo. Without a
    // loaded clip the fade has no length, and the next segment's lead-in shrinks to nothing with
    // it.
    const float t2 = ci ? ci->GetTimeForBar(ci->GetBarAtTime(last.endClipTime) + 2.0f) : last.endClipTime;
    const float outLen = build.scale * (t2 - last.endClipTime);
    const float blendEnd = last.endTrackTime + outLen;
    m_clipSections.push_back(BlendClipSection({i, last.clipIndex, build.mult, /*fadeIn=*/false}, last.endTrackTime,
                                              blendEnd, last.endClipTime, t2, last.endTrackBar, last.endClipBar));
    // The last segment fades out with nothing to fade in against it.
    if (i + 1 >= static_cast<int>(m_setup.trackDataSegments.size())) return;

    const TrackDataSegment& n = m_setup.trackDataSegments[static_cast<std::size_t>(i + 1)];
    const float nmult = SegmentMultiplier(n);
    const TrackData* ntd = loadedData.segments[static_cast<std::size_t>(i + 1)].trackData.Get();
    std::shared_ptr<const std::vector<ClipSection>> nextHolder;
    const ClipSection nc0 = FirstOrZero(ClipsForBarRange(ntd, n, nextHolder));
    // Both fades share one stretch of track time. The next clip advances outLen * nmult in that
    // stretch, so it starts that much earlier and reaches its regular start exactly when the blend
    // ends: with outLen 4, nmult 1.5 and a start at 20 s, it plays from 14 s to 20 s.
    m_clipSections.push_back(BlendClipSection({i + 1, nc0.clipIndex, nmult, /*fadeIn=*/true}, last.endTrackTime,
                                              blendEnd, nc0.startClipTime - outLen * nmult, nc0.startClipTime,
                                              last.endTrackBar, nc0.startingClipBar - 2));
}

// 7, 8. Notes inside the segment's bounds in track time, and a closing continuation.
void PlayableTrackData::AddSegmentNotes(const SegmentBuild& build, std::vector<Note>& notes) {
    const TrackDataSegment& seg = build.segment;
    // The bounds are in chart time with a tolerance of 0.01 s, so a note on the border is clearly
    // in or out despite rounding. For a segment ending at 30, the bound is 29.99 with end notes
    // excluded and 30.01 otherwise.
    const float endBound = seg.excludeEndNotes ? build.segEnd - 0.01f : build.segEnd + 0.01f;
    const float startBound = seg.excludeStartingNotes ? build.segStart + 0.01f : build.segStart - 0.01f;
    for (const Note& note : build.chart->notes) {
        // Stopping here relies on the chart's notes being sorted by time.
        if (note.time > endBound) break;
        if (!(startBound <= note.time)) continue;
        Note copy = note;
        copy.time = build.ToTrackTime(note.time);
        copy.length = 0.0f;
        notes.push_back(copy);
    }
    // Uses the same end bound as the notes, converted to track time, so with end notes excluded
    // the continuation falls just before the border.
    if (seg.insertSectionContinuationAtEnd) AppendSectionContinuation(notes, build.ToTrackTime(endBound));
}

// 9. The section, with the song's own path and fever data outside previews.
PlayableTrackDataSection PlayableTrackData::NewSegmentSection(const SegmentBuild& build) const {
    PlayableTrackDataSection section;
    section.background = build.loaded.background;
    section.trackData = build.loaded.trackData;
    // The current size is the index of the next checkpoint. It refers to this segment's own
    // checkpoint if EndSegmentSection goes on to add one.
    section.checkpointIndex = static_cast<int>(m_checkpoints.CheckpointSections.size());
    section.difficulty = build.chart->difficultyType;
    if (build.chart->trackType() == vurn::TrackType::Song &&
        m_setup.setupParameters.previewState == PreviewState::NotPreview) {
        section.splinePathData = build.loaded.splinePath;
        section.feverTimeData = build.loaded.feverTimeData;
        section.splinePathEditingEnabled = true;
        section.feverTimeDataEditingEnabled = true;
    }
    return section;
}

// 10. The end of the section: after a song of a standard play, the checkpoint gap.
void PlayableTrackData::EndSegmentSection(const SegmentBuild& build, const std::vector<Note>& notes, int firstNote,
                                          PlayableTrackDataSection& section) {
    // In a blended play this is a fade section and not the segment's own last clip, so the section
    // ends when the blend is over.
    const ClipSection lastClip = LastOrZero(m_clipSections);
    if (build.chart->trackType() == vurn::TrackType::Song &&
        m_setup.setupParameters.playType == PlayType::Standard) {
        section.endTime = AddCheckpointGap(build, notes, firstNote, lastClip);
    } else {
        section.endTime = lastClip.EndTrackTimeNoTransition();
        // Every segment taking this branch overwrites both times, so the last one decides. The end
        // includes the clip's transition, letting the sound fade out past the section's end.
        m_soundEndTime = m_gameplayEndTime = lastClip.endTrackTime;
    }
}

// 11. The gates, the bonus stretch and the silence before the next song; the
// silence's end.
float PlayableTrackData::AddCheckpointGap(const SegmentBuild& build, const std::vector<Note>& notes, int firstNote,
                                          ClipSection lastClip) {
    const int i = build.index;
    // The first entry that this segment added, which is the lead-in if it opens a blended play. A
    // segment without any clip section falls back to cur.
    const float segStartTime = build.firstClip < m_clipSections.size()
                                   ? m_clipSections[build.firstClip].StartTrackTimeNoTransition()
                                   : build.cur;
    // Between songs the gap holds the gates, a pause, the bonus stretch and a closing pause. After
    // the last song only the gates remain, since no song follows.
    const bool isLast = i == static_cast<int>(m_setup.trackDataSegments.size()) - 1;
    const float gap = isLast ? CheckpointSection::TotalGateDuration
                             : CheckpointSection::TotalGateDuration +
                                   CheckpointSection::TimeBetweenGatesAndBonusSection +
                                   CheckpointSection::BonusSectionDuration +
                                   CheckpointSection::TimeAfterBonusSectionDuration;
    // A fade reaching past the border may fill at most half of the gap. With a gap of 6 and a fade
    // of 5, the excess is 2: the fade becomes 3 and both end times move back by 2.
    if (lastClip.transitionOut == ClipTransition::FadeOutsideBorder && lastClip.transitionOutValue > gap / 2.0f) {
        const float excess = lastClip.transitionOutValue - gap / 2.0f;
        lastClip.transitionOutValue = gap / 2.0f;
        lastClip.endClipTime -= excess;
        lastClip.endTrackTime -= excess;
        // lastClip is a local copy, so the shortened fade has to be written back to the list.
        if (!m_clipSections.empty()) m_clipSections.back() = lastClip;
    }
    const float e = lastClip.EndTrackTimeNoTransition();
    // This is the last note of all segments so far. If this segment added none, that note may lie
    // before its start, so the end of play is raised to the segment's start.
    const int lastIndex = static_cast<int>(notes.size()) - 1;
    // Without any note yet there is no last note to read: the playable
    // notes end where the segment starts.
    const float playEnd =
        lastIndex >= 0 ? std::max(notes[static_cast<std::size_t>(lastIndex)].time, segStartTime) : segStartTime;
    float bonusTime = e + CheckpointSection::TotalGateDuration + CheckpointSection::TimeBetweenGatesAndBonusSection;
    float silentEnd = 0.0f;
    float bonusEnd = 0.0f;
    // After the last song, the bonus runs from the last note and overlaps the closing sound,
    // instead of waiting for the gates. Between songs it comes after the gates and ends with the
    // silence.
    if (isLast) {
        m_soundEndTime = m_gameplayEndTime =
            e + CheckpointSection::TotalGateDuration + CheckpointSection::TimeBetweenGatesAndBonusSection;
        silentEnd = e + CheckpointSection::TotalGateDuration;
        bonusTime = playEnd;
        bonusEnd = playEnd + CheckpointSection::BonusSectionDuration;
    } else {
        silentEnd = e + gap;
        bonusEnd = silentEnd;
    }
    ClipSection silent;
    silent.trackDataIndex = -1;
    // A negative clip index marks a stretch without audio. The cue point, beat and time signature
    // builders test for it before looking up a clip.
    silent.clipDataIndex = 0;
    silent.clipIndex = -1;
    silent.startTrackTime = e;
    silent.endTrackTime = silentEnd;
    silent.startClipTime = 0.0f;
    silent.endClipTime = gap;
    m_clipSections.push_back(silent);

    CheckpointSection checkpoint;
    checkpoint.trackDataIndex = i;
    checkpoint.firstNoteIndex = firstNote;
    // Inclusive, unlike the section's onePastLastNoteIndex, and -1 while there are no notes. Both
    // note fields refer to the same last note.
    checkpoint.endNoteIndex = lastIndex;
    checkpoint.lastScorableNoteIndex = lastIndex;
    checkpoint.lastScorableNoteIndices = NoteArrayHelper::GetNotesAtSameTime(notes, lastIndex);
    checkpoint.startTime = segStartTime;
    checkpoint.playableNotesEndTime = playEnd;
    checkpoint.bonusTime = bonusTime;
    checkpoint.bonusEndTime = bonusEnd;
    checkpoint.endTime = silentEnd;
    checkpoint.difficultyType = build.chart->difficultyType;
    m_checkpoints.CheckpointSections.push_back(checkpoint);
    // The caller uses this as the section's end, so the next segment starts right after the
    // silence.
    return silentEnd;
}

// 13. Consecutive sections with the same background share one entry.
void PlayableTrackData::AddSectionToBackgroundsAtTime(const PlayableTrackDataSection& section, int sectionIndex,
                                                      const engine::Handle<Background>& background) {
    const Background* previous = m_backgroundsAtTime.empty() ? nullptr : m_backgroundsAtTime.back().background.Get();
    // Compares the background objects themselves. Sections using A, A, B give two entries: A over
    // sections 0 to 1 and B over section 2.
    if (previous != background.Get()) {
        BackgroundAtTime entry;
        entry.background = background;
        entry.index = static_cast<int>(m_backgroundsAtTime.size());
        entry.startSection = sectionIndex;
        entry.startTime = section.startTime;
        m_backgroundsAtTime.push_back(entry);
    }
    // Extends the entry just added or the one being shared. The list is empty only while every
    // section so far has had no background.
    if (!m_backgroundsAtTime.empty()) {
        m_backgroundsAtTime.back().endSection = sectionIndex;
        m_backgroundsAtTime.back().endTime = section.endTime;
    }
}

// ---- Rewinds, tutorials and cue points ----

void PlayableTrackData::CreateRewindSections() {
    m_rewindSections.clear();
    for (const PlayableTrackDataSection& section : m_trackDataSections) {
        const TrackData* chart = section.trackData.Get();
        if (!chart) continue;
        for (const RewindSection& r : chart->rewindSections) {
            // Only the start and end are positions on the track and move with the section: for a
            // section starting at 60, a rewind from 12 to 15 becomes 72 to 75. The other values
            // are copied unchanged.
            m_rewindSections.push_back({section.startTime + r.startTime, section.startTime + r.endTime,
                                        r.rewindDuration, r.rewindTimer, r.rewindVelocity});
        }
    }
}

void PlayableTrackData::CreateTutorialObjects() {
    m_tutorialObjects.clear();
    for (const PlayableTrackDataSection& section : m_trackDataSections) {
        const TrackData* chart = section.trackData.Get();
        if (!chart) continue;
        for (const TrackData::TutorailObject& object : chart->tutorialObjects) {
            // Works on a copy, because the chart belongs to the loaded data and must keep its own
            // times.
            TrackData::TutorailObject moved = object;
            moved.startTime += section.startTime;
            moved.endTime += section.startTime;
            m_tutorialObjects.push_back(std::move(moved));
        }
    }
}

// Collects the cues of the clip sections in list order and converts them from clip time to track
// time. Silent stretches and clips that aren't loaded contribute nothing.
void PlayableTrackData::CreateCuePoints() {
    m_editorTrackCuePoints.clear();
    for (const ClipSection& section : m_clipSections) {
        if (section.clipIndex < 0) continue;
        const ClipInfo* clip = LoadedClipInfoForClipSection(section);
        if (!clip) continue;
        const float from = section.StartClipTimeNoTransition();
        const float to = section.EndClipTimeNoTransition();
        for (const CuePoint& cue : clip->cuePoints) {
            // Both borders are inclusive, so a cue exactly on a cut is found in the section before
            // it and in the one after it.
            if (!(from <= cue.time && cue.time <= to)) continue;
            const float trackTime = section.StartTrackTimeNoTransition() + (cue.time - from);
            // Drops the second copy of such a cue. Only the latest entry is compared, which is
            // enough for neighbouring sections.
            if (!m_editorTrackCuePoints.empty() &&
                std::fabs(m_editorTrackCuePoints.back().time - trackTime) <= 0.001f) {
                continue;
            }
            m_editorTrackCuePoints.push_back({cue.name, trackTime});
        }
    }
    // Ensures that the list has at least one entry and starts within 0.01 s of zero, adding an
    // unnamed cue at zero if needed.
    if (m_editorTrackCuePoints.empty() || m_editorTrackCuePoints.front().time > 0.01f) {
        m_editorTrackCuePoints.insert(m_editorTrackCuePoints.begin(), CuePoint{std::string(), 0.0f});
    }
}

// ---- Beats and time signatures ----

void PlayableTrackData::CreateBeatArray() {
    // The index is the beat number and the value its track time in seconds, starting with beat 0
    // at time 0. The times are a running sum over the clip sections.
    std::vector<float>& beats = m_beatArray;
    beats.clear();
    beats.push_back(0.0f);
    float sum = 0.0f;
    float beatLen = 1.0f;
    // Checked inside the loops as well, because a single long section could exceed either bound,
    // the number of entries or the track time.
    const auto full = [&] { return beats.size() >= kMaxBeatEntries || sum > float(ClipInfo::MaxTableSeconds); };

    // The overlapping half of a cross-fade adds no beats, as it adds no time
    // signatures: both count the same beats, and the beats stay on track time.
    float prevEnd = -1.0f;
    for (const ClipSection& section : m_clipSections) {
        if (full()) break;
        // A fade-out and the lead-in beside it end at the same time: if both end at 64.0, the
        // second is skipped because 64.0 is not below 63.99.
        if (prevEnd >= section.endTrackTime - 0.01f) continue;
        prevEnd = section.endTrackTime;
        if (section.clipIndex < 0) {
            const float span = section.EndTrackTimeNoTransition() - section.StartTrackTimeNoTransition();
            // The beats divide the silence evenly, so the last one lands on its end: 3.2 s gives 6
            // beats of about 0.533 s. If the count is zero, the loop and its division do not run.
            const int k = GetFillerBeatCount(span);
            for (int j = 0; j < k && !full(); ++j) {
                sum += span / static_cast<float>(k);
                beats.push_back(sum);
            }
            continue;
        }
        ClipInfo* clip = LoadedClipInfoForClipSection(section);
        if (!clip) continue;
        float ct = section.StartClipTimeNoTransition();
        // May be fractional if the section starts inside a beat; the walk then goes on in whole
        // steps from that point.
        float b = clip->GetBeatAtTime(ct);
        // The small margin keeps rounding from adding another beat when the walk has already
        // reached the section's end.
        const float end = section.EndClipTimeNoTransition() - 0.001f;
        while (ct < end && !full()) {
            b += 1.0f;
            const float t = clip->GetTimeForBeat(b);
            // A beat that does not move on (float precision far out) would never end the walk.
            if (!(t > ct)) break;
            // Dividing by the pitch turns clip seconds into track seconds: a beat of 0.5 s at
            // pitch 2 takes 0.25 s. The last length is kept for the padding below.
            beatLen = (t - ct) / section.pitch;
            sum += beatLen;
            beats.push_back(sum);
            ct = t;
        }
    }
    // A zero, tiny or non-finite length would keep the next loop from finishing, so it is replaced
    // by the default.
    const float padding = std::isfinite(beatLen) && beatLen >= 0.001f ? beatLen : DefaultBeatDuration;
    // Guarantees at least three entries reaching at least 3 s. Without any clip section, the
    // padding of 1 s gives 0, 1, 2, 3.
    while (beats.size() < 3 || beats.back() < 3.0f) {
        sum += padding;
        beats.push_back(sum);
    }
}

// For each whole second, stores the last beat at or before it, so a search by time can start close
// to its target. With beats at 0, 0.5, 1 and 1.5, second 1 maps to beat 2. Needs a beat array that
// isn't empty.
void PlayableTrackData::CreateSecondToBeatIndexArray() {
    const float lastBeat = m_beatArray.back();
    const double floored = std::isfinite(lastBeat) ? std::floor(static_cast<double>(lastBeat)) : 0.0;
    // Clamped as a double before the conversion to int. The added one covers second 0: a last beat
    // at 3.5 gives entries for seconds 0 to 3.
    const int count = static_cast<int>(std::clamp(floored, 0.0, static_cast<double>(ClipInfo::MaxTableSeconds))) + 1;
    m_secondToBeatIndexArray.assign(static_cast<std::size_t>(count), 0);
    const int lastIndex = static_cast<int>(m_beatArray.size()) - 1;
    // Carried over from one second to the next, because both sequences ascend; the table is filled
    // in a single pass over the beats.
    int k = 0;
    for (int s = 0; s < count; ++s) {
        while (k < lastIndex && m_beatArray[static_cast<std::size_t>(k + 1)] <= static_cast<float>(s)) ++k;
        m_secondToBeatIndexArray[static_cast<std::size_t>(s)] = k;
    }
}

// Lists the time signatures along the track. The tick, beat and bar counters run on across clips
// and silences, so each clip's segments are numbered from where the previous section stopped.
void PlayableTrackData::CreateTimeSignatureSegments() {
    m_timeSignatureSegments.clear();
    int ticks = 0;
    float beats = 0.0f;
    int bars = 0;
    float prevEnd = -1.0f;
    for (const ClipSection& section : m_clipSections) {
        // The overlapping half of a cross-fade adds nothing.
        if (prevEnd >= section.endTrackTime - 0.01f) continue;
        if (section.clipIndex < 0) {
            const float span = section.EndTrackTimeNoTransition() - section.StartTrackTimeNoTransition();
            const int k = GetFillerBeatCount(span);
            // A silence counts as a single bar holding all its filler beats: 4 s gives one bar of
            // 8 beats, each 0.5 s long.
            m_timeSignatureSegments.push_back(
                {beats, k, 1.0f, ticks, bars, span / static_cast<float>(k)});
            // The clips' counters stop at the int range (tiny ticks); these stop with them.
            bars = SaturatedAdd(bars, 1);
            ticks = SaturatedAdd(ticks, k);
            beats += static_cast<float>(k);
        } else if (ClipInfo* clip = LoadedClipInfoForClipSection(section)) {
            const std::vector<TimeSignatureSegment> segments = clip->GetTimeSignatureSegmentsForPeriod(
                section.StartClipTimeNoTransition(), section.EndClipTimeNoTransition(), ticks, beats, bars);
            m_timeSignatureSegments.insert(m_timeSignatureSegments.end(), segments.begin(), segments.end());
        }
        prevEnd = section.endTrackTime;
    }
}

// Places the end of the countdown a number of beats from the section's first note, so it follows
// the tempo: a first note on beat 16 with an offset of -4 gives the time of beat 12. Needs the
// notes and the beat tables.
void PlayableTrackData::SetCountdownTimes() {
    for (PlayableTrackDataSection& section : m_trackDataSections) {
        const float t = GetNote(section.firstNoteIndex).time;
        const TrackData* chart = section.trackData.Get();
        const float offsetBeats = chart ? chart->goBeatOffsetFromFirstNote : -4.0f;
        section.countdownFinishTime = GetTimeForBeat(GetBeatAtTime(t) + offsetBeats);
    }
}

// Completes the checkpoint sections added by AddCheckpointGap. Both pointers are dereferenced
// here, so the notes and the score table must already be set.
void PlayableTrackData::CreateCheckpoints() {
    m_checkpoints.CreateCheckpoints(*m_noteData, *this, *m_maxPossibleScores);
}

// ---- Path and ground ----

SplineTrackData::ChartInputs PlayableTrackData::GetSplineChartInputs() const {
    // Reads m_splineSections, which CreateSplineData fills, so the result reflects the sections as
    // they were at its last run.
    SplineTrackData::ChartInputs inputs;
    inputs.soundEndTime = m_soundEndTime;
    inputs.backgroundsAtTime = m_backgroundsAtTime;
    inputs.trackDataSections = m_splineSections;
    inputs.trackSpeeds = m_trackSpeeds;
    inputs.tuning = m_splineTuning;
    return inputs;
}

// Takes each section's times and path afresh, then updates the spline if there is one. The list is
// filled first because GetSplineChartInputs reads it.
void PlayableTrackData::CreateSplineData() {
    m_splineSections.clear();
    for (const PlayableTrackDataSection& section : m_trackDataSections)
        m_splineSections.push_back({section.startTime, section.endTime, section.splinePathData});
    if (m_spline) m_spline->UpdateData(GetSplineChartInputs());
}

// To be called after a section's path data changes, since the spline inputs hold entries taken at
// the last run.
void PlayableTrackData::UpdateSplineData() { CreateSplineData(); }

// Gives each section its ground looks over time, then appends to the section before it a blend
// into the current look. Sections are handled in order, so the previous one is already filled when
// its blend is added.
void PlayableTrackData::CreateGroundSettingsOverTime() {
    const int count = static_cast<int>(m_trackDataSections.size());
    for (int k = 0; k < count; ++k) {
        PlayableTrackDataSection& section = m_trackDataSections[static_cast<std::size_t>(k)];
        // Clearing first makes the method repeatable: a second run replaces the entries and blends
        // of the first.
        section.facetedGroundSettings.clear();
        if (const FacetedGroundSettingsCollection* collection = section.groundSettingsToUse.Get()) {
            // Short of the last section, the next section's look takes over two beats before the end.
            const float limit =
                k == count - 1 ? section.endTime : GetTimeForBeat(GetBeatAtTime(section.endTime) - 2.0f);
            if (const FacetedGroundSettingsOverTime* overTime = section.groundSettingsOverTimeAsset.Get()) {
                for (const FacetedGroundSettingsOverTime::NamedSettingAtTime& named : overTime->settingsOverTime) {
                    FacetedGroundSettingsAtTime entry;
                    entry.time = section.startTime + named.time;
                    // Stopping here relies on the settings being sorted by time; entries past the
                    // limit would run into the blend towards the next section.
                    if (entry.time > limit) break;
                    entry.transitionLength = named.transitionLength;
                    entry.groundSettings = engine::Handle<FacetedGroundSettings>(
                        collection->GetSettingsForName(named.name));
                    // A transition that starts in time but ends late is cut at the limit, so it is
                    // finished before the blend begins.
                    if (BlendHelper::GetEndTransitionTime(entry) > limit) BlendHelper::SetEndTransitionTime(entry, limit);
                    section.facetedGroundSettings.push_back(entry);
                }
            }
            // A section with a collection gets at least one look, the collection's default from
            // the section's start. This also covers the case where every timed setting lies past
            // the limit.
            if (section.facetedGroundSettings.empty()) {
                FacetedGroundSettingsAtTime entry;
                entry.time = section.startTime;
                entry.groundSettings = engine::Handle<FacetedGroundSettings>(collection->GetDefault());
                section.facetedGroundSettings.push_back(entry);
            }
        }
        if (k > 0) {
            PlayableTrackDataSection& previous = m_trackDataSections[static_cast<std::size_t>(k - 1)];
            // The ground is blended only between sections sharing a background entry; across a
            // change of background, the previous section gets no blend.
            if (previous.backgroundIndex == section.backgroundIndex) {
                FacetedGroundSettingsAtTime blend;
                // Starts just after the limit used for the previous section's own entries, which
                // keeps the list in order. At half a second per beat, a section ending at 60
                // blends from 59.001 to 60.
                blend.time = GetTimeForBeat(GetBeatAtTime(previous.endTime) - 2.0f) + 0.001f;
                BlendHelper::SetEndTransitionTime(blend, previous.endTime);
                // Without a collection the current section has no look to blend into, so the entry
                // keeps its default, unset settings.
                if (!section.facetedGroundSettings.empty())
                    blend.groundSettings = section.facetedGroundSettings.front().groundSettings;
                previous.facetedGroundSettings.push_back(blend);
            }
        }
    }
}

// Can be called repeatedly, but it relies on the sections and beat tables of the last build.
void PlayableTrackData::UpdateGroundSettingsOverTime() { CreateGroundSettingsOverTime(); }

}  // namespace vurn
