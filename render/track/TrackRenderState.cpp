// TrackRenderSetupAndState: one camera's frame mapping, region lookups and camera shakes.
#include "render/track/TrackRenderState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <vector>

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "core/time/Time.h"
#include "engine/render/Graphics.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "render/feedback/TrackGameplayFeedbackObjects.h"
#include "render/strips/Spline.h"
#include "render/track/TrackCameraRig.h"
#include "core/debug/DebugOptions.h"

namespace vurn {

namespace {
// Keeps one camera's track state across frames: it maps track time to texture rows, finds canvas
// widgets for chart sections, sums camera shakes and batches note values. UpdateFrameSettings
// opens a canvas frame, the region lookups stamp the widgets they return with
// trackRenderFrameCount, and EndCanvasFrame pools the widgets without that stamp before raising
// the count. Lookups therefore belong between those two calls. WarmRegionPools sizes the widget
// pools from the chart, so that lookups find a widget ready instead of copying a template.
template <class V>
void Combine(std::size_t& seed, const V& value) {
    seed ^= std::hash<V>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
// Grades shown at once on the track canvas: one a note, a few notes apart.
constexpr int kPrepooledCanvasGrades = 32;
// A section's region is shown from the lead-in (and this much more) before its start...
constexpr float kShownBeforeStart = 0.2f;
// ...until this long after its end.
constexpr float kShownAfterEnd = 0.5f;

// Plain start and end in track time; MostShownAtOnce adds the lead-in and the margins itself.
struct Span {
    float start = 0.0f;
    float end = 0.0f;
};

// The most spans shown at the same time, each from its lead-in before its start until after its end.
std::size_t MostShownAtOnce(std::vector<Span>& spans, SplineTrackData* spline) {
    // The sweep visits spans by start time, so the caller's vector is reordered in place.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    // std::greater puts the earliest end on top, so popping can stop at the first span that is
    // still shown.
    std::priority_queue<float, std::vector<float>, std::greater<float>> shownUntil;
    std::size_t most = 0;
    for (const Span& span : spans) {
        // With a lead-in of 2, a span from 10 to 11 is shown from 7.8 to 11.5. One starting at 13
        // appears at 10.8 and overlaps it, giving 2; one starting at 14 appears at 11.8, after the
        // first was popped.
        const float shownFrom = span.start - Track::GetLeadInTimeForTime(span.start, spline) - kShownBeforeStart;
        while (!shownUntil.empty() && shownUntil.top() < shownFrom) shownUntil.pop();
        shownUntil.push(span.end + kShownAfterEnd);
        most = std::max(most, shownUntil.size());
    }
    return most;
}
} // namespace

// Covers the same six fields as operator==, with the camera taken by its resolved pointer there
// too, so equal setups hash alike. A field added to one must be added to the other.
std::size_t TrackRenderSetup::Hash() const {
    std::size_t seed = 0;
    Combine(seed, static_cast<const void*>(camera.Get()));
    Combine(seed, currentTime);
    Combine(seed, worldLayer);
    Combine(seed, forceDraw);
    Combine(seed, static_cast<const void*>(playState));
    Combine(seed, static_cast<const void*>(trackData));
    return seed;
}

// Both lead and h are divisors and must not be zero. With h 1024 and lead 2 there are 512 pixels
// per time unit: time 1.001 lies at pixel 512.512, the bottom row snaps to 512, which is time 1.0,
// and the lost 0.001 returns as a UV offset of 0.001 / 2 * 0.5 = 0.00025.
TrackRenderFrameSettings TrackRenderFrameSettings::Map(float time, float lead, float h, int frame) {
    TrackRenderFrameSettings f;
    const float pixelsPerTime = h / lead;
    const float bottomPixel = std::floor(pixelsPerTime * time);
    const float bottomPixelTime = (lead / h) * bottomPixel;
    f.splineUV = engine::Vector4(1.0f, 0.5f, 0.0f, ((time - bottomPixelTime) / lead) * 0.5f);
    f.renderTrackCanvas = true;
    f.frame = frame;
    f.leadInTime = lead;
    f.trackRenderTextureHeight = h;
    f.trackRenderTargetPixelsTimePerTrackTime = pixelsPerTime;
    f.trackTimePerTrackRenderTargetPixelsTime = lead / h;
    f.trackRenderTargetBottomPixel = bottomPixel;
    f.trackRenderTargetBottomPixelTime = bottomPixelTime;
    return f;
}

// A state without a play state counts as a preview.
bool TrackRenderSetupAndState::isPreview() const {
    return !setup.playState || setup.playState->previewState() != PreviewState::NotPreview;
}

void TrackRenderSetupAndState::UpdateFrameSettings(int newFrame) {
    if (newFrame == frameSettings.frame) return;
    // Else the regions of frames never drawn would stay shown, and new spans would copy the template.
    if (canvasFramePending) EndCanvasFrame();
    const float time = setup.currentTime;
    const float lead = Track::GetLeadInTimeForTime(time, setup.trackData ? setup.trackData->Spline() : nullptr);
    const float h = static_cast<float>(kTextureHeight);
    // Replaced only after EndCanvasFrame above, which still places widgets by the previous frame's
    // mapping.
    frameSettings = TrackRenderFrameSettings::Map(time, lead, h, newFrame);
    const float bottomPixelTime = frameSettings.trackRenderTargetBottomPixelTime;
    if (TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get())
        canvases->FrameStarted(trackRenderFrameCount, h / lead, bottomPixelTime);
    canvasFramePending = true;
}

void TrackRenderSetupAndState::WarmRegionPools() {
    const PlayableTrackData* chart = setup.trackData;
    TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get();
    // Returns before the chart is remembered, so a call made while the canvases have no
    // collections yet can be repeated later.
    if (!chart || !canvases || !canvases->beatHoldRegions || chart == regionPoolsChart) return;
    regionPoolsChart = chart;
    SplineTrackData* spline = chart->Spline();
    std::vector<Span> left, right, scratches, holds;
    // Must split directions as GetSpinRegion does, below 1 to the right, or the wrong pool would
    // be filled.
    for (const SpinnerSection& section : chart->SpinnerSections())
        if (!section.IsEmpty()) (section.direction < 1 ? right : left).push_back({section.startsAtTime, section.endsAtTime});
    for (const ScratchSection& section : chart->ScratchSections()) scratches.push_back({section.startsAtTime, section.endsAtTime});
    // The same test as in GetBeatRegion: only drum hits with a length get a hold widget.
    for (const Note& note : chart->Notes())
        if (note.IsDrumHit() && note.length > 0.0f) holds.push_back({note.time, note.time + note.length});
    const std::size_t counts[] = {MostShownAtOnce(left, spline), MostShownAtOnce(right, spline),
                                  MostShownAtOnce(scratches, spline), MostShownAtOnce(holds, spline)};
    canvases->allActiveRegions.reserve(canvases->allActiveRegions.size() + counts[0] + counts[1] + counts[2] + counts[3]);
    // Reserve counts the widgets already there, so a pool of 5 left by an earlier chart grows by 2
    // for a count of 7 and stays as it is for a count of 3.
    canvases->leftSpinRegions->Reserve(counts[0]);
    canvases->rightSpinRegions->Reserve(counts[1]);
    canvases->scratchRegions->Reserve(counts[2]);
    canvases->beatHoldRegions->Reserve(counts[3]);
    // The canvas grade's copies too: its first grade would otherwise copy the template mid-play.
    TrackGameplayFeedbackObjects::PrepoolFeedbackAnimation(canvases->trackTimingFeedbackObject.Get(), nullptr,
                                                           kPrepooledCanvasGrades);
}

void TrackRenderSetupAndState::EndCanvasFrame() {
    if (TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get())
        canvases->FrameEnded(trackRenderFrameCount, frameSettings.trackRenderTargetPixelsTimePerTrackTime,
                             trackRenderTargetBottomPixelTime());
    // Raised only after FrameEnded has compared the stamps with the old count; raised earlier, no
    // stamp would match and every widget would be pooled.
    ++trackRenderFrameCount;
    canvasFramePending = false;
}

engine::RenderTexture* TrackRenderSetupAndState::CreateTrackTexture() {
    // The ARGB32 fallback has 8 bits per channel and cannot hold values above 1.
    const bool half = engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGBHalf);
    return engine::RenderTexture::GetTemporary(kTextureWidth, kTextureHeight, 0,
                                               half ? engine::RenderTextureFormat::ARGBHalf : engine::RenderTextureFormat::ARGB32);
}

// Asking is what keeps a widget on screen: GetRegion stamps it with the current count, and a
// section not asked for in a frame loses its widget when that frame ends.
TrackCanvasesAndCamera::Region<TrackCanvasScratchRegion>* TrackRenderSetupAndState::GetScratchRegion(int i) {
    const PlayableTrackData* chart = setup.trackData;
    TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get();
    if (i < 0 || !chart || !canvases || i >= static_cast<int>(chart->ScratchSections().size())) return nullptr;
    const ScratchSection& section = chart->ScratchSections()[static_cast<std::size_t>(i)];
    return canvases->scratchRegions->GetRegion(trackRenderFrameCount, section.startsAtTime,
                                               section.endsAtTime - section.startsAtTime,
                                               trackRenderTargetBottomPixelTime(), section.noteIndex);
}

TrackCanvasesAndCamera::Region<TrackCanvasBeatRegion>* TrackRenderSetupAndState::GetBeatRegion(int noteIndex) {
    const PlayableTrackData* chart = setup.trackData;
    TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get();
    if (!chart || !canvases) return nullptr;
    const Note note = chart->GetNote(noteIndex);
    // Written as a negated comparison, so a NaN length is refused along with zero and negative
    // ones.
    if (!note.IsDrumHit() || !(note.length > 0.0f)) return nullptr;
    return canvases->beatHoldRegions->GetRegion(trackRenderFrameCount, note.time, note.length,
                                                trackRenderTargetBottomPixelTime(), noteIndex);
}

TrackCanvasesAndCamera::Region<TrackCanvasSpinRegion>* TrackRenderSetupAndState::GetSpinRegion(int i) {
    const PlayableTrackData* chart = setup.trackData;
    TrackCanvasesAndCamera* canvases = trackCanvasesAndCamera.Get();
    if (!chart || !canvases) return nullptr;
    const auto& sections = chart->SpinnerSections();
    // An index out of range becomes a default section, which leaves the decision to the IsEmpty
    // test below.
    const SpinnerSection section = i >= 0 && i < static_cast<int>(sections.size()) ? sections[static_cast<std::size_t>(i)]
                                                                                   : SpinnerSection{};
    if (section.IsEmpty()) return nullptr;
    auto& collection = section.direction < 1 ? *canvases->rightSpinRegions : *canvases->leftSpinRegions;
    return collection.GetRegion(trackRenderFrameCount, section.startsAtTime, section.endsAtTime - section.startsAtTime,
                                trackRenderTargetBottomPixelTime(), section.noteIndex);
}

void TrackRenderSetupAndState::DoShake(std::string_view name, engine::Vector3 inDirection) {
    const CameraShakeStyle* style = engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GetCameraStyle(name);
    if (!style) return;
    const float now = Time::time();
    // Each call adds its own entry, so repeated shakes of one style add up. Nothing refreshes
    // lastActiveTime here, so the entry runs out by the style's total length.
    activeShakes.Add(ActiveCameraShake{now, style, inDirection, false, now, 1.0f});
}

// Meant to be called again while the shake should last, since an entry not refreshed within its
// style's total length is pruned.
void TrackRenderSetupAndState::DoLoopingShake(std::string_view name, float intensity, engine::Vector3 inDirection) {
    const CameraShakeStyle* style = engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GetCameraStyle(name);
    if (!style) return;
    const float now = Time::time();
    for (int i = 0; i < activeShakes.Length; ++i) {
        ActiveCameraShake& shake = activeShakes.Values[static_cast<std::size_t>(i)];
        // A refresh keeps the start time, so the curve continues without a jump. The direction of
        // the first call stays too; inDirection is ignored here.
        if (shake.isLooping && shake.shakeStyle == style) {
            shake.lastActiveTime = now;
            shake.intensity = intensity;
            return;
        }
    }
    activeShakes.Add(ActiveCameraShake{now, style, inDirection, true, now, intensity});
}

engine::Vector3 TrackRenderSetupAndState::UpdateAndReturnShakes() {
    engine::Vector3 total;
    const PlayerSettingsData* settings = PlayerSettingsData::Instance();
    const bool shaking = !DebugOptions::DisableCameraShake && !(settings && settings->DisableCameraShake());
    const float now = Time::time();
    if (shaking) {
        for (int i = 0; i < activeShakes.Length; ++i) {
            const ActiveCameraShake& active = activeShakes.Values[static_cast<std::size_t>(i)];
            for (const CameraShakeStyle::Shake& shake : active.shakeStyle->shakes) {
                const float end = CameraShakeStyle::EndTime(shake.curve);
                float t = now - active.startedAtTime;
                // Wraps each curve by its own length: with an end of 0.5, t = 1.2 has passed 2
                // whole loops and becomes 0.2.
                if (active.isLooping && end > 0.0f) t = t - std::floor(t / end) * end;
                // Curves of one style may differ in length, so a finished one is skipped while the
                // others go on.
                if (!(t < end)) continue;
                const engine::Vector3 direction =
                    active.directionOverride != engine::Vector3() ? active.directionOverride : shake.direction;
                total += direction * (shake.curve.Evaluate(t) * active.intensity);
            }
        }
    }
    // Runs even when shaking is switched off, so that shakes started meanwhile still expire
    // instead of piling up.
    PruneShakes();
    return total;
}

void TrackRenderSetupAndState::PruneShakes() {
    const float now = Time::time();
    for (int i = 0; i < activeShakes.Length;) {
        const ActiveCameraShake& shake = activeShakes.Values[static_cast<std::size_t>(i)];
        // After a removal i stays put, because another entry may now occupy that slot. With a
        // total length of 0.4 and a last refresh at 10.0, the shake goes once the time passes
        // 10.4.
        if (shake.shakeStyle->totalLength() < now - shake.lastActiveTime) activeShakes.RemoveAt(i);
        else ++i;
    }
}

void TrackRenderSetupAndState::ClearNoteRenderingValues() {
    for (const auto& batch : noteRenderingValues) batch->Clear();
}

TrackRenderSetupAndState::NoteRenderingValues& TrackRenderSetupAndState::GetNoteRenderingValues(
    const NoteTypeRenderingProperties* props) {
    // A full batch is drawn as it is and the notes after it go to the next one of the same kind.
    for (const auto& batch : noteRenderingValues)
        if (batch->noteTypeRenderingProperties == props && !batch->Full()) return *batch;
    // Held by pointer, so references handed out earlier stay valid when the vector grows. The tilt
    // is read at this moment, once per batch.
    noteRenderingValues.push_back(std::make_unique<NoteRenderingValues>(props, Spline::Tilt()));
    return *noteRenderingValues.back();
}

} // namespace vurn
