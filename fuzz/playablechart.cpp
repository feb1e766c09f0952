// The playable chart built from a setup, as the track-load request's handle
// builds it once every chart has loaded, then read the way a play reads it.
// The input is not text: it picks the clip timing, the charts and the setup's
// segments, so most inputs get past the loading checks. Clip timing and charts
// still pass through their JSON readers, so only what a file could hold arrives.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataLoadedData.h"
#include "engine/content/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fuzz/ChartFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "play/GameplayVariables.h"
#include "play/GameplayVariablesChartTuning.h"

namespace {

using vurn::ClipInfo;
using vurn::Note;
using vurn::TrackData;

// A value in the usual range, now and then an edge or any float at all.
float Number(FuzzedDataProvider& in, float low, float high) {
    // The library call below aborts when its minimum is above its maximum. Such a range, or one
    // with an infinite or NaN bound, gives low and takes nothing from the input.
    if (!(std::isfinite(low) && std::isfinite(high) && low <= high)) return low;
    // Ten equal draws: one takes the unbounded path, one gives each edge, and seven stay inside
    // the range. Once the input has run out the draw is 0, so the unbounded path is taken.
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0: return in.ConsumeFloatingPoint<float>();
        case 1: return low;
        case 2: return high;
        default: return in.ConsumeFloatingPointInRange<float>(low, high);
    }
}

// The integer counterpart of Number: one draw in sixteen ignores the range and returns any int, so
// callers can't rely on low and high and must guard arithmetic on the result. Exhausted input
// draws 0 and then the smallest int. A reversed range returns low, since the library would abort
// on it.
int Whole(FuzzedDataProvider& in, int low, int high) {
    if (low > high) return low;
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange<int>(low, high);
}

// Turns a draw from 0 to count - 1 into an enum value, so count 3 gives 0, 1 or 2. The count has
// to be at least 1, or the range is reversed and the library aborts.
template <class E>
E Pick(FuzzedDataProvider& in, int count) {
    return static_cast<E>(in.ConsumeIntegralInRange<int>(0, count - 1));
}

// Copies a drafted record through its JSON reader; false when the reader refuses it.
template <class T>
bool ReadBack(const T& draft, T& read) {
    // Goes through text on purpose: the draft is written as JSON and read into the second object,
    // which is the one callers keep.
    return engine::ObjectFromJsonOverwrite(read, engine::ObjectToJson(draft)).Ok();
}

// Builds one clip named after its index, such as clip0. DraftChart writes the same names into its
// references, and the memory file uses them as keys, so the naming has to stay the same in both
// functions. Returns null when the reader refuses the draft.
std::unique_ptr<ClipInfo> DraftClip(FuzzedDataProvider& in, int index) {
    const std::string name = "clip" + std::to_string(index);
    ClipInfo draft(name);
    const int bpmCount = in.ConsumeIntegralInRange<int>(0, 4);
    float at = 0.0f;
    for (int i = 0; i < bpmCount; ++i) {
        ClipInfo::BPMMarker marker;
        marker.beatLength = Number(in, 0.06f, 2.0f);
        marker.clipTime = at;
        marker.type = Pick<ClipInfo::BPMMarkerType>(in, 2);
        draft.bpmMarkers.push_back(marker);
        // Markers are placed by adding up gaps: gaps of 10 and 25 put them at 0, 10 and 35. A gap
        // of 0 stacks two markers on one time, and an unbounded draw can move the next one
        // backwards.
        at += Number(in, 0.0f, 60.0f);
    }
    const int signatureCount = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < signatureCount; ++i) {
        ClipInfo::TimeSignatureMarker marker;
        marker.startingBeat = Whole(in, 0, 400);
        marker.ticksPerBar = Whole(in, 1, 16);
        marker.tickDivisor = Whole(in, 1, 16);
        marker.beatLengthType = Pick<ClipInfo::BeatLengthType>(in, 3);
        marker.beatLengthDotted = Pick<ClipInfo::BeatLengthDotted>(in, 2);
        draft.timeSignatureMarkers.push_back(marker);
    }
    const int cueCount = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < cueCount; ++i) draft.cuePoints.push_back({"cue", Number(in, 0.0f, 120.0f)});

    auto clip = std::make_unique<ClipInfo>(name);
    // The draft is dropped here; what goes on is a fresh clip of the same name holding what the
    // reader took.
    if (!ReadBack(draft, *clip)) return nullptr;
    // The audio's length is known once the music has loaded, not from the file.
    clip->clipAssetReference = std::make_shared<vurn::AudioClipAssetReference>();
    // One clip in eight keeps the default length of a new reference, which covers a clip whose
    // length was not set.
    if (in.ConsumeIntegralInRange<int>(0, 7) != 0)
        clip->clipAssetReference->loadedClipLength = Number(in, 1.0f, 240.0f);
    return clip;
}

// Drafts a chart, reads it back and links it to the memory file. It needs a clipCount of at least
// 1, because clipCount - 1 is the top of a draw. Returns null when the reader refuses the draft.
std::unique_ptr<TrackData> DraftChart(FuzzedDataProvider& in, int index, int clipCount,
                                      const std::shared_ptr<fuzz::MemoryFile>& file) {
    const std::string name = "chart" + std::to_string(index);
    TrackData draft(name);
    static constexpr TrackData::DifficultyType difficulties[] = {
        TrackData::DifficultyType::Easy,   TrackData::DifficultyType::Normal,   TrackData::DifficultyType::Hard,
        TrackData::DifficultyType::Expert, TrackData::DifficultyType::Tutorial, TrackData::DifficultyType::Calibrate,
        TrackData::DifficultyType::Custom, TrackData::DifficultyType::Unknown};
    // The draw's upper bound, 7, is the last index of the array above; the two have to change
    // together.
    draft.difficultyType = difficulties[in.ConsumeIntegralInRange<int>(0, 7)];
    draft.isTutorial = in.ConsumeIntegralInRange<int>(0, 5) == 0;
    draft.isCalibration = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    draft.isTweakSettings = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    draft.goBeatOffsetFromFirstNote = Number(in, -8.0f, 0.0f);
    draft.initialWheelAngle = Number(in, -180.0f, 180.0f);
    draft.lastEditedOnDate = "2026_01_01 1200";

    // Reference names one past the clips name a clip the file does not hold.
    const int referenceCount = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < referenceCount; ++i) {
        const int clip =
            in.ConsumeIntegralInRange<int>(0, 15) == 0 ? clipCount : in.ConsumeIntegralInRange<int>(0, clipCount - 1);
        draft.clipInfoAssetReferences.push_back(
            std::make_shared<vurn::ClipInfoAssetReference>("CUSTOM", "clip" + std::to_string(clip)));
    }
    const int entryCount = in.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < entryCount; ++i) {
        TrackData::ClipData entry;
        // Indexes the chart's own reference list, not the clips, so two entries can reach the same
        // clip through different references. An unbounded draw gives an index outside the list.
        entry.clipIndex = Whole(in, 0, referenceCount - 1);
        entry.startBar = Whole(in, -2, 40);
        // The start bar can be any int, and taking 1 from the smallest or adding 40 to the largest
        // would overflow. Clamping only the base avoids that: a start of 4 allows ends from 3 to
        // 44, so an entry may also be empty or run backwards, while the smallest int gives a base
        // of -1000.
        const int from = std::clamp(entry.startBar, -1000, 1000);
        entry.endBar = Whole(in, from - 1, from + 40);
        entry.transitionIn = Pick<vurn::ClipTransition>(in, 3);
        entry.transitionInValue = Number(in, 0.0f, 4.0f);
        entry.transitionInOffset = Number(in, -2.0f, 2.0f);
        entry.transitionOut = Pick<vurn::ClipTransition>(in, 3);
        entry.transitionOutValue = Number(in, 0.0f, 4.0f);
        entry.transitionOutOffset = Number(in, -2.0f, 2.0f);
        draft.clipData.push_back(entry);
    }
    const int rewindCount = in.ConsumeIntegralInRange<int>(0, 2);
    for (int i = 0; i < rewindCount; ++i) {
        vurn::RewindSection rewind;
        rewind.startTime = Number(in, 0.0f, 60.0f);
        // The range opens at the start drawn just before, so a section starting at 10 usually ends
        // between 10 and 18, and one of no length is possible.
        rewind.endTime = Number(in, rewind.startTime, rewind.startTime + 8.0f);
        draft.rewindSections.push_back(rewind);
    }
    const int tutorialCount = in.ConsumeIntegralInRange<int>(0, 2);
    for (int i = 0; i < tutorialCount; ++i) {
        TrackData::TutorailObject object;
        object.startTime = Number(in, 0.0f, 60.0f);
        object.endTime = Number(in, object.startTime, object.startTime + 8.0f);
        object.isDemonstration = in.ConsumeBool();
        draft.tutorialObjects.push_back(object);
    }
    // Notes mostly in chart order, the way an editor writes them.
    const int noteCount = in.ConsumeIntegralInRange<int>(0, 160);
    float time = Number(in, 0.0f, 8.0f);
    // Stops once the input is used up. Further draws would all return their minimum and only add
    // copies of one note, up to the count.
    for (int i = 0; i < noteCount && in.remaining_bytes() > 0; ++i) {
        Note note;
        // Of eight draws, one keeps the time, one jumps anywhere, even back before zero, and six
        // move forward. From 2.0, a step of 0.5 puts the note at 2.5.
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
            case 0: break;  // at the same time as the previous one
            case 1: time = Number(in, -4.0f, 200.0f); break;
            default: time += Number(in, 0.001f, 2.0f); break;
        }
        note.time = time;
        // One note in 32 takes any byte as its type, including values at or above TypeCount; the
        // others take a known type.
        note.type = in.ConsumeIntegralInRange<int>(0, 31) == 0
                        ? in.ConsumeIntegral<std::uint8_t>()
                        : in.ConsumeIntegralInRange<std::uint8_t>(0, Note::TypeCount - 1);
        // The coin is drawn first and picks the upper bound: colours 0 and 1, or the whole byte.
        // The size below is drawn the same way.
        note.colorIndex = in.ConsumeIntegralInRange<std::uint8_t>(0, in.ConsumeBool() ? 1 : 255);
        // The cast keeps only the low byte, so an unbounded draw of 300 becomes column 44.
        note.column = static_cast<std::int8_t>(Whole(in, -3, 3));
        note.m_size = in.ConsumeIntegralInRange<std::uint8_t>(0, in.ConsumeBool() ? 3 : 255);
        draft.notes.push_back(note);
    }

    auto chart = std::make_unique<TrackData>(name);
    if (!ReadBack(draft, *chart)) return nullptr;
    // The custom file's reader links what it read to the file.
    for (const auto& reference : chart->clipInfoAssetReferences)
        if (reference) reference->SetCustomFile(file);
    // Half of the charts are loaded with no custom file. Their clip references still resolve in
    // the memory file, because the loop above has already set it on them.
    chart->OnFirstLoaded(in.ConsumeBool() ? file : nullptr);
    return chart;
}

// The shipped gameplay tuning, so health, speeds and the best possible play are the game's.
vurn::GameplayVariables* LoadTuning() {
    // The component is handed out as a plain pointer while its object stays in place, so the
    // tuning built on it can go on using it between inputs.
    engine::GameObject* owner = engine::GameObject::CreateDetached("Gameplay Variables");
    auto* variables = owner->AddComponent<vurn::GameplayVariables>();
    // The path is joined from two adjacent string literals, so VURN_SOURCE_DIR has to be defined
    // as a quoted string.
    std::ifstream stream(VURN_SOURCE_DIR "/assets/tour/settings_b/Gameplay Variables.json");
    std::stringstream text;
    text << stream.rdbuf();
    auto document = engine::ParseJson(text.str());
    if (document) {
        for (const engine::Json& component : document.value["data"]["root"]["components"]) {
            if (!component.is_object() || component.value("type", "") != "vurn::GameplayVariables") continue;
            // Data that the reader refuses ends the search and falls through to the fallback
            // below, rather than trying a later component.
            if (!engine::ObjectFromJsonOverwrite(*variables, engine::DumpJson(component["data"])).Ok()) break;
            return variables;
        }
    }
    // Reached when the document does not parse, holds no matching component or has its data
    // refused. Only this one field is set; the others stay as they are at that point.
    variables->pointsPerNormalNote = 100;
    return variables;
}

// Set once by LLVMFuzzerInitialize, which libFuzzer runs before the first input, and dereferenced
// for each input after that. It points to a static object, so it stays valid between inputs.
const vurn::IPlayableTrackDataTuning* tuning = nullptr;

// Sweeps the chart by time, by note index, by section index and by score, and discards the
// answers. It runs on a freshly built chart and again after the chart has been given its setup
// anew.
void ReadLikeAPlay(vurn::PlayableTrackData& chart) {
    // Sound length comes from drafted numbers and may be huge, negative or not finite. Limiting it
    // to an hour, or 0 when not finite, keeps the sweep below finite.
    const float end = std::isfinite(chart.SoundEndTime()) ? std::clamp(chart.SoundEndTime(), 0.0f, 3600.0f) : 0.0f;
    // Spreads about 97 steps over the sound: an end of 194 gives steps of 2, running from -1 to
    // 195. The floor of 0.05 matters for short charts, as an end of 0 would otherwise give a step
    // of 0 and a loop that does not finish.
    const float step = std::max(end / 97.0f, 0.05f);
    for (float t = -1.0f; t <= end + 1.0f; t += step) {
        const float beat = chart.GetBeatAtTime(t);
        (void)chart.GetTimeForBeat(beat);
        (void)chart.GetTimeOffsetByBeats(t, 1.5f);
        (void)chart.GetTimeSignatureAtTime(t);
        (void)chart.GetTimeForTick(chart.GetTickAtTime(t));
        (void)chart.GetTimeOffsetByTicks(t, -2.0f);
        (void)chart.GetTimeForBar(chart.GetBarAtTime(t));
        (void)chart.IsStrongTick(chart.GetTickAtTime(t));
        (void)chart.GetQuantizedTime(t, 0.25f);
        (void)chart.GetClipBarAtTime(t);
        (void)chart.GetLastNoteIndexBeforeTime(t);
        (void)chart.GetNoteIndexAtTime(t);
        (void)chart.GetLastNoteIndexBeforeTimeOfType(t, vurn::NoteType::Match);
        (void)chart.GetDrumNoteForTime(t);
        (void)chart.GetDrumContainingTime(t);
        (void)chart.GetTrackDataSectionForTime(t);
        (void)chart.GetSpinSectionIndexForTime(t);
        (void)chart.GetLastScratchSectionAtTime(t);
        (void)chart.GetLastFreestyleSectionIndexForTime(t);
        (void)chart.GetValidFreestyleSectionIndexForTime(t);
        (void)chart.GetRewindSectionIndex(t);
        (void)chart.GetBackgroundForTime(t);
        (void)chart.GetTrackCuePointIndexForTime(t);
        (void)chart.ConvertTutorialTimeToNoTutorialTime(t);
        (void)chart.IsDemonstratingAtTime(t);
        (void)chart.GetTutorialMechanicsCompletedInTimeRange(0, t);
        // The spline may be null, and it is asked only up to 600 seconds, although the sweep
        // itself can go on for an hour.
        if (vurn::SplineTrackData* spline = chart.Spline(); spline && t <= 600.0f) (void)spline->GetSimLerp(t);
    }
    // Starts one before the first note and ends one past the last, so both out-of-range neighbours
    // are asked for too. An empty chart still gets -1 and 0.
    for (int i = -1; i <= chart.NoteCount(); ++i) {
        (void)chart.GetNote(i);
        (void)chart.GetNotesAtSameTime(i);
        (void)chart.GetNextTappableNote(i, 1);
        (void)chart.GetNextTappableNote(i, -1);
        (void)chart.GetNextNoteThatHasColorAfterIndex(i, 1, 0, nullptr, true);
        (void)chart.GetNextNoteThatHasColorAfterIndex(i, -1, 1, nullptr, false);
        (void)chart.IsNoteInsideFreestyleSection(i);
        (void)chart.GetNextPlayableNoteThatHasColorAfterIndex(i);
        (void)chart.GetPairedNoteIndex(i);
        (void)chart.GetNumTypesForNoteIndex(i);
        (void)chart.GetTrackDataSectionIndexForNote(i);
        (void)chart.GetSpinSectionIndexForNote(i);
        (void)chart.IsNoteInvalid(i);
    }
    const int sections = static_cast<int>(chart.TrackDataSections().size());
    // Same margins as for the notes: one index below the sections and one above.
    for (int k = -1; k <= sections; ++k) {
        (void)chart.GetNextSongSection(k);
        (void)chart.GetLastEditedTime(k);
        (void)vurn::PlayableTrackCheckpoints::GetCheckpointBeginTime(chart.TrackDataSections(), k);
        (void)vurn::PlayableTrackCheckpoints::GetSongTrackTimeForCheckpoint(chart.TrackDataSections(), k);
    }
    const int best = chart.MaxPossibleScore().totalScore;
    // Tries nothing, half, the best and one more than the best; a best of 1000 gives 0, 500, 1000
    // and 1001. At the largest int the extra point is left out, because adding it would overflow.
    for (int score : {0, best / 2, best, best < INT32_MAX ? best + 1 : best}) {
        (void)chart.GetNormalizedScore(score);
        (void)chart.GetRankCalculatedFromScore(score);
        (void)chart.GetStreakString(score, score / 100);
    }
    chart.SelectTrackCuePointClosestToTime(end / 2.0f);
    chart.SelectNextTrackCuePoint();
    chart.SelectPreviousTrackCuePoint();
    (void)chart.CurrentTrackCueEndTime();
    chart.SelectNextClipCuePoint();
    chart.SelectClipCuePointClosestToTime(4.0f);
    (void)chart.GetCurrentCuePointWithContext();
    (void)chart.LastNoteTime();
    (void)chart.TrackType();
    (void)chart.Difficulty();
    (void)chart.DifficultyRating();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!fuzz::BootChartEngine().Ok()) return 1;
    // Static, because the pointer set on the next line is used long after this function returns.
    static vurn::GameplayVariablesChartTuning shipped(LoadTuning());
    tuning = &shipped;
    return 0;
}

// Draws clips first, then charts that name them, then segments that point to those charts. A
// refused clip or chart ends the input at once. The order of the draws decides what each input
// byte means, so changing it gives saved inputs a different meaning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    auto file = std::make_shared<fuzz::MemoryFile>();

    std::vector<std::unique_ptr<ClipInfo>> clips;
    const int clipCount = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < clipCount; ++i) {
        clips.push_back(DraftClip(in, i));
        if (!clips.back()) return 0;
        // The file gets a plain pointer and the vector stays the owner. Growing the vector moves
        // only the owning pointers, not the clips, so earlier entries stay valid.
        file->objects[clips.back()->GetName()] = clips.back().get();
    }
    std::vector<std::unique_ptr<TrackData>> charts;
    const int chartCount = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < chartCount; ++i) {
        charts.push_back(DraftChart(in, i, clipCount, file));
        if (!charts.back()) return 0;
        // The handle asks each step until the clip sections are built.
        for (int step = 0; step < 3 && !charts.back()->IsAllDataLoaded(); ++step) charts.back()->LoadAllNeededData();
    }

    vurn::PlayableTrackDataSetup setup;
    setup.setupParameters.blendTracks = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    setup.setupParameters.playType = Pick<vurn::PlayType>(in, 7);
    setup.setupParameters.previewState = Pick<vurn::PreviewState>(in, 4);
    setup.setupParameters.startAtTime = Number(in, 0.0f, 60.0f);
    const int segmentCount = in.ConsumeIntegralInRange<int>(1, 4);
    auto spline = std::make_shared<vurn::SplineTrackData>();
    vurn::PlayableTrackDataLoadedData loaded(spline, segmentCount);
    for (int i = 0; i < segmentCount; ++i) {
        vurn::TrackDataSegment segment;
        // Half of the segments keep the default bars of a new segment; the others get a drawn
        // range with the same overflow guard as the clip entries.
        if (in.ConsumeBool()) {
            segment.startingBar = Whole(in, -1, 40);
            const int from = std::clamp(segment.startingBar, -1000, 1000);
            segment.endBar = Whole(in, from - 1, from + 40);
        }
        segment.startingNotesIncludedOffset = Whole(in, -2, 2);
        segment.endNotesIncludedOffset = Whole(in, -2, 2);
        segment.excludeStartingNotes = in.ConsumeBool();
        segment.excludeEndNotes = in.ConsumeBool();
        segment.insertSectionContinuationAtEnd = in.ConsumeBool();
        // A practice speed: none, a menu's choice, or below nothing.
        segment.speedMultiplier = in.ConsumeBool() ? 0.0f : Number(in, -1.0f, 3.0f);
        setup.trackDataSegments.push_back(segment);
        // Segments borrow their chart, and several may borrow the same one, so a setup can play
        // one chart twice. The slot at i exists because loaded was made with segmentCount.
        loaded.segments[static_cast<std::size_t>(i)].trackData =
            charts[static_cast<std::size_t>(in.ConsumeIntegralInRange<int>(0, chartCount - 1))].get();
    }

    auto built = vurn::PlayableTrackData::Create(setup, loaded, *tuning);
    if (built.Ok()) {
        vurn::PlayableTrackData& chart = *built.value;
        ReadLikeAPlay(chart);
        // A custom file rewritten mid-play rebuilds in place, tutorials hidden for a retry.
        if (chart.AssignNewSetup(setup, loaded, *tuning).Ok()) {
            // Works on the same object as the first reading, so anything kept from before the new
            // setup would show up in the second.
            chart.HideTutorials();
            ReadLikeAPlay(chart);
        }
    }
    // Released from borrower to owner: the playable chart first, then the charts its segments
    // point to, then the clips those charts use.
    built.value.reset();
    charts.clear();
    clips.clear();
    engine::Engine::StepFrame(0.0);
    return 0;
}
