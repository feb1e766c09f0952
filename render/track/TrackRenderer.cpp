// TrackRenderer: per-camera render states, their frame mapping, release, preparation and shader values.
#include "render/track/TrackRenderer.h"

#include <algorithm>

#include "chart/PlayableTrackData.h"
#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/content/Resources.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "play/PlayStateHelpers.h"
#include "judging/TrackGameplayLogic.h"
#include "judging/Wheel.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/feedback/RenderedGameplayEffects.h"
#include "render/notes/NoteRenderingSettings.h"
#include "render/pipeline/RenderHeightmap.h"
#include "render/strips/Spline.h"
#include "render/track/TrackCameraRig.h"
#include "core/debug/DebugOptions.h"
#include "render/visuals/TrackGameplayVisuals.h"

namespace vurn {

namespace {
// Keeps one render state per gameplay camera and carries it through each frame. AddCameraRender
// registers a camera's setup and marks its state with the current frame; Update then drops states
// whose mark is too old. LateUpdate places the track camera, the regions and the spline for the
// states marked this frame. When a gameplay camera begins rendering, OnWillRender repeats the
// placement if needed, sets the global shader values, refreshes stale note colours and draws the
// notes. Awake and OnDestroy install and remove the process-wide services that the renderer
// provides.
const int trackTimeID = engine::Shader::PropertyToID("_TrackTime");
const int backgroundTimeID = engine::Shader::PropertyToID("_BackgroundTime");
const int beatTimeID = engine::Shader::PropertyToID("_BeatTime");
const int TrackRenderTargetBottomPixel = engine::Shader::PropertyToID("_TrackRenderTargetBottomPixel");
const int TrackRenderTargetBottomPixelTime = engine::Shader::PropertyToID("_TrackRenderTargetBottomPixelTime");
const int TrackRenderTargetPixelsTimePerTrackTime = engine::Shader::PropertyToID("_TrackRenderTargetPixelsTimePerTrackTime");
const int TrackLeadInTime = engine::Shader::PropertyToID("_TrackLeadInTime");
const int SplineUV_ST = engine::Shader::PropertyToID("_SplineUV_ST");
constexpr const char* kTemplateResource = "Track Canvases And Camera";
constexpr const char* kPipelineFeaturesResource = "Render Pipeline Features";
} // namespace

// Registration, release and drawing all compare against this counter, so a state's frame mark must
// come from here as well.
int TrackRenderer::FrameCount() { return Time::renderedFrameCount(); }

// New states are appended and known cameras are updated in place, so the last entry is the most
// recently created state, not the most recently registered one.
engine::RenderTexture* TrackRenderer::TrackTexture() const { return renders.empty() ? nullptr : renders.back()->trackTexture; }

// The camera is the key: registering the same camera twice in a frame replaces its setup and keeps
// its texture and canvases, instead of building a second state.
void TrackRenderer::AddCameraRender(const RenderSetup& renderSetup) {
    for (const auto& state : renders)
        if (state->setup.camera.Get() == renderSetup.camera.Get()) {
            state->setup = renderSetup;
            // This renews the frame mark. Without it Update would release the state after
            // kKeepFrames frames, and LateUpdate and OnWillRender would pass over it.
            state->UpdateFrameSettings(FrameCount());
            return;
        }
    CreateState(renderSetup);
}

// A missing template is logged but still gives a state with a texture. Its canvases and camera
// handles then stay null, which is why the code here tests them before each use.
TrackRenderer::RenderSetupAndState& TrackRenderer::CreateState(const RenderSetup& setup) {
    auto state = std::make_unique<RenderSetupAndState>();
    state->setup = setup;
    state->currentHealthPercentage = 1.0f;
    // A template set on the renderer wins over the resource. A loaded one is kept in the field, so
    // later states reuse it.
    if (!trackCanvasesAndCameraTemplate) trackCanvasesAndCameraTemplate = engine::Resources::Load<engine::ObjectTemplate>(kTemplateResource);
    engine::GameObject* instance = trackCanvasesAndCameraTemplate ? engine::Instantiate(trackCanvasesAndCameraTemplate.Get()) : nullptr;
    TrackCanvasesAndCamera* canvases = instance ? instance->GetComponent<TrackCanvasesAndCamera>() : nullptr;
    if (!canvases) engine::Log::Error("TrackRenderer: the track canvases-and-camera template is missing or has no TrackCanvasesAndCamera");
    state->trackCanvasesAndCamera = canvases;
    if (engine::Camera* camera = canvases ? canvases->trackCamera.Get() : nullptr) {
        // Only the camera component is switched off; its game object stays active, and Update
        // toggles that object with the debug option.
        camera->SetEnabled(false);
        state->trackTextureCamera = camera;
        state->trackTextureCameraTransform = camera->transform();
    }
    state->trackTexture = RenderSetupAndState::CreateTrackTexture();
    if (engine::Camera* camera = state->trackTextureCamera.Get()) camera->SetTargetTexture(state->trackTexture);
    ++createdStates;
    // The frame mark is set before the state joins the list, so Update never meets a state without
    // a registration frame.
    state->UpdateFrameSettings(FrameCount());
    renders.push_back(std::move(state));
    // After the move the local pointer is empty, so the reference comes from the list. The state
    // lives behind a unique_ptr, so its address stays the same when the vector grows or shifts.
    return *renders.back();
}

// Gives back what the state holds but leaves its list entry in place; Update and OnDestroy remove
// the entry afterwards.
void TrackRenderer::ReleaseState(RenderSetupAndState& state) {
    if (state.trackTexture) {
        // The camera lets go of the texture before the texture is given back, so it is not left
        // targeting one it no longer owns.
        if (engine::Camera* camera = state.trackTextureCamera.Get()) camera->SetTargetTexture(nullptr);
        engine::RenderTexture::ReleaseTemporary(state.trackTexture);
        state.trackTexture = nullptr;
    }
    if (TrackCanvasesAndCamera* canvases = state.trackCanvasesAndCamera.Get()) engine::DestroyImmediate(canvases->gameObject());
    // A later state could be allocated at the same address. If this pointer stayed,
    // PrepareRenderObjects could take that new state for one it had already placed.
    if (lastUpdatedObjectsForRender == &state) lastUpdatedObjectsForRender = nullptr;
}

// Returns the first match in creation order, so when two cameras show the same play, shakes,
// damage animations and region resets reach only the older state.
TrackRenderer::RenderSetupAndState* TrackRenderer::GetRenderForPlayState(const PlayState* playState) const {
    for (const auto& state : renders)
        if (state->setup.playState == playState) return state.get();
    return nullptr;
}

// Both results are null for an unregistered camera. The first can also be null beside a valid
// state, when the template supplied no track camera.
std::pair<engine::Camera*, TrackRenderer::RenderSetupAndState*> TrackRenderer::PrepTrackCamera(
    const engine::Camera* cameraToRender) const {
    for (const auto& state : renders)
        if (state->setup.camera.Get() == cameraToRender) return {state->trackTextureCamera.Get(), state.get()};
    return {nullptr, nullptr};
}

// Only marks the type as stale. The colours are rebuilt in the next PrepareForRendering, so
// several changes to one type within a frame cost a single rebuild. Values outside the array's 0
// to 6 are ignored.
void TrackRenderer::HandleOnNoteColorChanged(NoteColorType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(hasUpdatedColorsForType.size()))
        hasUpdatedColorsForType[static_cast<std::size_t>(index)] = false;
}

// With a command buffer the value takes effect when the buffer runs, in order with its draws;
// without one it is set at once. PrepareForRendering uses the immediate way, BeginTrackDraw the
// recorded one.
void TrackRenderer::SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, float value) {
    if (commandBuffer) commandBuffer->SetGlobalFloat(id, value);
    else engine::Shader::globals().Set(id, value);
}

void TrackRenderer::SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, engine::Color value) {
    SetGlobalValue(commandBuffer, id, engine::Vector4(value));
}

void TrackRenderer::SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, engine::Vector4 value) {
    if (commandBuffer) commandBuffer->SetGlobalVector(id, value);
    else engine::Shader::globals().Set(id, value);
}

// These are globals shared by all states, so the values must be written again for each state
// before its own drawing.
void TrackRenderer::UpdateShaderValues(RenderSetupAndState& state, engine::CommandBuffer* commandBuffer) const {
    auto block = ProfilerBlock::Start("SetGlobalShaderSettings");
    const float time = state.setup.currentTime;
    // A preview leaves the background and beat times alone, so it doesn't disturb those of a play
    // shown at the same time.
    if (!state.isPreview()) {
        // The background runs at a quarter of the track's speed: a track time of 8 gives 2.
        SetGlobalValue(commandBuffer, backgroundTimeID, time * 0.25f);
        // Without a chart there are no beats to look up, and the plain track time stands in.
        SetGlobalValue(commandBuffer, beatTimeID, state.setup.trackData ? state.setup.trackData->GetBeatAtTime(time) : time);
    }
    const RenderFrameSettings& f = state.frameSettings;
    SetGlobalValue(commandBuffer, trackTimeID, time);
    SetGlobalValue(commandBuffer, TrackRenderTargetBottomPixel, f.trackRenderTargetBottomPixel);
    SetGlobalValue(commandBuffer, TrackRenderTargetBottomPixelTime, f.trackRenderTargetBottomPixelTime);
    SetGlobalValue(commandBuffer, TrackRenderTargetPixelsTimePerTrackTime, f.trackRenderTargetPixelsTimePerTrackTime);
    SetGlobalValue(commandBuffer, TrackLeadInTime, f.leadInTime);
    SetGlobalValue(commandBuffer, SplineUV_ST, f.splineUV);
}

void TrackRenderer::Update() {
    const int frameCount = FrameCount();
    const bool cameraOn = DebugOptions::EnableTrackCamera;
    // The index advances only when a state is kept. Erasing moves the next state into the current
    // slot, and a further step would skip it.
    for (std::size_t i = 0; i < renders.size();) {
        RenderSetupAndState& state = *renders[i];
        if (engine::Camera* camera = state.trackTextureCamera.Get())
            if (camera->gameObject()->activeSelf() != cameraOn) camera->gameObject()->SetActive(cameraOn);
        // With 5 kept frames, at frame 100 a state last registered at 95 stays and one from 94 is
        // released.
        if (state.frame() < frameCount - kKeepFrames) {
            // The release must come first, because erasing destroys the state and with it the
            // handles needed to give back its texture and canvases.
            ReleaseState(state);
            renders.erase(renders.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Nothing else reads the offset yet, so run-out shakes are dropped here every frame.
        state.PruneShakes();
        ++i;
    }
}

// A state that was not registered this frame keeps its last placement until it is registered again
// or released.
void TrackRenderer::LateUpdate() {
    const int frameCount = FrameCount();
    for (const auto& state : renders)
        if (state->frame() == frameCount) LateUpdateState(*state);
}

void TrackRenderer::LateUpdateState(RenderSetupAndState& state) {
    const RenderFrameSettings& f = state.frameSettings;
    // Centres the camera half a texture height above the track position of the bottom pixel row.
    // With 200 pixels per time unit, a bottom time of 3 and a height of 1000, y is 600 + 500 =
    // 1100.
    if (engine::Transform* t = state.trackTextureCameraTransform.Get())
        t->SetPosition(engine::Vector3(0.0f, f.trackRenderTargetPixelsTimePerTrackTime * f.trackRenderTargetBottomPixelTime +
                                                 f.trackRenderTextureHeight * 0.5f,
                                       -100.0f));
    if (TrackCanvasesAndCamera* canvases = state.trackCanvasesAndCamera.Get())
        canvases->SetScale(f.trackRenderTargetPixelsTimePerTrackTime);
    if (state.setup.trackData) {
        state.WarmRegionPools();
        auto block = ProfilerBlock::Start("TrackRenderer_DrawSpinTapSections");
        SetSpinRegionStates(state);
    }
    PrepareRenderObjects(state);
}

// Pushes the judged state of each nearby spin section into its region's animator. The caller has
// already checked that the setup has a chart, which is dereferenced here without a test.
void TrackRenderer::SetSpinRegionStates(RenderSetupAndState& state) {
    const PlayableTrackData& chart = *state.setup.trackData;
    const float now = state.setup.currentTime;
    // The extra 0.2 prepares a region shortly before it enters the visible track: at time 10 with
    // a lead-in of 1.5, sections starting up to 11.7 are handled.
    const float limit = now + Track::GetLeadInTimeForTime(now, chart.Spline()) + 0.2f;
    const std::vector<int>& forNote = chart.SpinnerSectionIndexForNoteIndex();
    const int note = chart.GetLastNoteIndexBeforeTime(state.trackRenderTargetBottomPixelTime());
    // Starts at the section belonging to the last note below the texture's bottom edge, so
    // sections long past are not walked. With no such note the search starts at section 0.
    const int first = note >= 0 && note < static_cast<int>(forNote.size()) ? forNote[static_cast<std::size_t>(note)] : 0;
    const auto& sections = chart.SpinnerSections();
    for (int index = std::max(first, 0); index < static_cast<int>(sections.size()); ++index) {
        const SpinnerSection& section = sections[static_cast<std::size_t>(index)];
        // Ending the loop here relies on the sections being ordered by start time, with no used
        // section after an empty one.
        if (section.IsEmpty() || section.startsAtTime > limit) break;
        // A section is still updated for 0.5 after its end, so its final state can show. Older
        // ones are skipped without ending the loop, as later sections may still be visible.
        if (section.endsAtTime < now - 0.5f) continue;
        const auto renderable = PlayStateHelpers::GetRenderableSpinSectionAndState(state.setup.playState, index, &chart);
        if (!renderable) continue;
        auto* region = state.GetSpinRegion(index);
        engine::Animator* animator = region ? region->animator.Get() : nullptr;
        if (!animator) continue;
        const SpinSectionState& spin = renderable->spinSectionState;
        const bool spinning = spin.state == SpinSectionState::State::IsSpinning || spin.state == SpinSectionState::State::Passed;
        // The order of the tests is the priority: invalidated (3), failed (2), spinning or passed
        // (1), idle (0). A section in state Passed with failedAtTime 12 therefore yields 2, while
        // a failedAtTime of 0 counts as not failed.
        const int value = renderable->noteState.IsInvalidated() ? 3
                          : spin.failedAtTime > 0.0f || spin.state == SpinSectionState::State::ForcedFail ? 2
                          : spinning ? 1
                                     : 0;
        animator->SetInteger(TrackCanvasesAndCamera::StateHash, value);
    }
}

// Called from LateUpdate and again just before drawing; the second call returns early if nothing
// changed. Only the last placed state is remembered, and that matters because the spline is a
// single shared instance: with two cameras, drawing the first one places the spline for it again
// after the second had claimed it.
void TrackRenderer::PrepareRenderObjects(RenderSetupAndState& state) {
    if (&state == lastUpdatedObjectsForRender && state.setup == lastUpdatedObjectsForSetup &&
        lastUpdatedObjectsForRenderFrame == state.frame())
        return;
    lastUpdatedObjectsForRender = &state;
    // The setup is kept as a copy, so registering the camera again with another time after
    // LateUpdate makes the next call place everything anew.
    lastUpdatedObjectsForSetup = state.setup;
    lastUpdatedObjectsForRenderFrame = state.frame();
    if (Spline* spline = Spline::Instance(); spline && state.setup.playState) spline->UpdateSpline(state);
    // The track effect places itself here once it exists.
}

void TrackRenderer::PrepareForRendering(RenderSetupAndState& state, engine::Camera& camera) {
    auto block = ProfilerBlock::Start("TrackRenderer.PrepareForRendering");
    PrepareRenderObjects(state);
    // A null buffer sets the values immediately, so they are in place for the draws issued below.
    UpdateShaderValues(state, nullptr);
    NoteRenderingSettings* settings = NoteRenderingSettings::Instance();
    for (std::size_t type = 0; type < hasUpdatedColorsForType.size(); ++type) {
        if (hasUpdatedColorsForType[type]) continue;
        // True means up to date. It is set before the rebuild, so a colour change raised during
        // the rebuild marks the type stale again and is handled on the next pass.
        hasUpdatedColorsForType[type] = true;
        // The tour's settings recolour their sets (rendering's own, through the seam).
        if (BuildSettingsTour* tour = BuildSettingsTour::Instance()) tour->UpdateNoteRenderingColors(static_cast<int>(type));
        else if (settings) settings->UpdateNoteRenderingColors(static_cast<NoteColorType>(type));
    }
    // Comes after the colour refresh, so notes are drawn with this frame's colours.
    DrawNoteMeshes(state, &camera);
    // The height-map pass draws the track texture once the camera's passes run.
}

// Works in two passes: the notes in the visible window are first sorted into batches by their
// rendering properties, then each batch is drawn for the camera.
void TrackRenderer::DrawNoteMeshes(RenderSetupAndState& render, engine::Camera* camera) {
    auto block = ProfilerBlock::Start("Track_DrawTrack_DrawNoteMeshes");
    static const int NoteAngleOffsetID = engine::Shader::PropertyToID("_NoteAngleOffset");
    const NoteRenderingSettings* settings = NoteRenderingSettings::Instance();
    const PlayableTrackData* chart = render.setup.trackData;
    // The batches outlive the frame, so they are emptied even when the next line returns;
    // otherwise old notes would stay in them.
    render.ClearNoteRenderingValues();
    if (!settings || !chart) return;
    const bool forceDraw = render.setup.forceDraw;
    const NoteRenderingProperties& props = settings->noteRenderingProperties;
    // A forced draw shows invalidated notes with the ordinary look.
    const NoteRenderingProperties& invalid = forceDraw ? props : settings->invalidNoteRenderingProperties;
    PlayState* playState = render.setup.playState;
    const float now = render.setup.currentTime;
    float end = now + Track::GetLeadInTimeForTime(now, chart->Spline());
    float start = now;
    // The play can only narrow the window between now and the lead-in's end, never widen it.
    if (playState) {
        end = std::min(end, playState->dontDrawNotesBeyondTime);
        start = std::max(now, playState->dontDrawNotesBeforeTime);
    }
    // Takes the note after the last one lying before start - 0.01, so a note exactly at the start
    // is included. With notes at 1, 2 and 3 and a start of 2, the last note before 1.99 is index
    // 0, and drawing begins at index 1.
    const int first = std::max(chart->GetLastNoteIndexBeforeTime(start - 0.01f) + 1,
                               playState ? playState->dontDrawNotesBeforeIndex : 0);
    const Wheel* wheel = nullptr;
    if (const Track* track = Track::Instance()) wheel = track->mainWheel.Get();
    if (!wheel && playState) wheel = playState->wheel.Get();
    const std::vector<Note>& notes = chart->Notes();
    for (int i = std::max(first, 0); i < static_cast<int>(notes.size()); ++i) {
        const Note& note = notes[static_cast<std::size_t>(i)];
        // Stopping at the first late note relies on the notes being sorted by time.
        if (note.time > end) break;
        const NoteState ns = TrackGameplayLogic::GetNoteState(playState, i);
        // Finished notes disappear, but invalidated ones stay visible with their own properties.
        if (!forceDraw && !ns.IsInvalidated() && ns.IsDoneWith()) continue;
        const NoteRenderingProperties& set = ns.IsInvalidated() ? invalid : props;
        const NoteTypeRenderingProperties* p = set.GetNoteTypeRenderingPropertiesForNote(note);
        if (!p || !p->coloredMesh) continue;
        // Freestyle notes, and all notes when there is no wheel, get no angle offset.
        const float angle = note.IsFreestyleSection() || !wheel ? 0.0f : -wheel->GetCenterAngleOfNote(i, chart, playState, false);
        // Adds one transform and one angle together. The two lists must stay the same length and
        // order, since the drawing below pairs them by index.
        render.GetNoteRenderingValues(p).Add(chart->GetNoteTransformForSpline(i, playState), angle);
    }
    const bool instanced = engine::SystemInfo::supportsInstancing() && !NoteRenderingSettings::ForceNoInstancing();
    const int layer = render.setup.worldLayer;
    for (const auto& batch : render.noteRenderingValues) {
        if (batch->noteInstances.empty()) continue;
        const NoteTypeRenderingProperties& p = *batch->noteTypeRenderingProperties;
        engine::Mesh* mesh = p.coloredMesh.get();
        engine::Material* material = p.material.Get();
        if (instanced) {
            // One angle per instance, in the same order as the transforms passed to the draw.
            batch->materialPropertyBlock.properties().SetFloatArray(NoteAngleOffsetID, batch->noteAngleOffsets);
            // A refused draw is logged where it is refused; the other batches still draw.
            (void)engine::Graphics::DrawMeshInstanced(mesh, 0, material, batch->noteInstances, &batch->materialPropertyBlock,
                                                      layer, camera);
            continue;
        }
        // Without instancing each note is its own draw, so the shared property block gets that
        // note's angle just before it.
        for (std::size_t n = 0; n < batch->noteInstances.size(); ++n) {
            batch->materialPropertyBlock.SetFloat(NoteAngleOffsetID, batch->noteAngleOffsets[n]);
            engine::Graphics::DrawMesh(mesh, batch->noteInstances[n], material, layer, camera, 0, &batch->materialPropertyBlock);
        }
    }
}

// The event arrives for every camera that begins rendering. Only a state registered this frame for
// that same camera is drawn, so a camera that stopped registering shows no notes while its state
// waits for release.
void TrackRenderer::OnWillRender(engine::Camera* camera) {
    if (!DebugOptions::EnableTrackCamera || !camera) return;
    auto block = ProfilerBlock::Start("TrackRenderer.OnWillRender");
    const int frameCount = FrameCount();
    for (std::size_t i = 0; i < renders.size(); ++i) {
        RenderSetupAndState& state = *renders[i];
        if (state.frame() == frameCount && state.setup.camera.Get() == camera) PrepareForRendering(state, *camera);
    }
}

void TrackRenderer::AddCameraRender(const ITrackRenderer::RenderSetup& setup) {
    // Nothing is drawn: no camera render, no render objects placed.
    if (engine::Graphics::drawsNothing()) return;
    // Callers know only a player index; the camera rig turns it into the camera that keys the
    // state. Without a camera nothing is registered, and an existing state simply ages out.
    engine::Camera* camera = engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GameplayCamera(setup.playerIndex);
    if (!camera) return;
    AddCameraRender(RenderSetup{camera, setup.currentTime, setup.worldLayer, setup.forceDraw, setup.playState, setup.trackData});
}

// Runs over all states, not just one play's, because states can outlast the play they were made
// for.
void TrackRenderer::NewGameStarted() {
    enableAnimAlphaBreath = true;
    // A new play shows sections without making their visual states mid-play.
    TrackGameplayVisuals::Prepool();
    RenderedGameplayEffects::PrepoolTimingFeedback();
    for (const auto& state : renders) {
        state->currentHealthPercentage = 1.0f;
        if (TrackCanvasesAndCamera* canvases = state->trackCanvasesAndCamera.Get()) canvases->ResetInvalidatedRegionVisual();
    }
}

// Like the three requests that follow, this does nothing when no registered camera shows the play
// or its state has no canvases.
void TrackRenderer::ClearTrackRegions(PlayState& playState) {
    RenderSetupAndState* state = GetRenderForPlayState(&playState);
    if (TrackCanvasesAndCamera* canvases = state ? state->trackCanvasesAndCamera.Get() : nullptr) canvases->ClearRegions();
}

void TrackRenderer::ResetInvalidatedRegionVisual(PlayState& playState) {
    RenderSetupAndState* state = GetRenderForPlayState(&playState);
    if (TrackCanvasesAndCamera* canvases = state ? state->trackCanvasesAndCamera.Get() : nullptr)
        canvases->ResetInvalidatedRegionVisual();
}

void TrackRenderer::TrackDamageAnimation(PlayState& playState, const char* animation) {
    RenderSetupAndState* state = GetRenderForPlayState(&playState);
    TrackCanvasesAndCamera* canvases = state ? state->trackCanvasesAndCamera.Get() : nullptr;
    if (engine::Animation* damage = canvases ? canvases->trackDamageAnimation.Get() : nullptr) damage->Play(animation);
}

void TrackRenderer::CameraShake(PlayState& playState, const char* shake) {
    if (RenderSetupAndState* state = GetRenderForPlayState(&playState)) state->DoShake(shake);
}

// The renderer is installed under both its interface and its own type, and OnDestroy must undo
// both.
void TrackRenderer::Awake() {
    engine::ProcessInstance<ITrackRenderer>::InstallSelf(this);
    engine::ProcessInstance<TrackRenderer>::Install(this);
    // The pipeline's features render the track textures; installed here while nothing else installs them.
    if (!engine::ProcessInstance<RenderPipelineFeatures>::Get()) {
        // The handle is filled only when the features are installed here, and that is how
        // OnDestroy tells whether it has to remove them.
        m_pipelineFeatures = engine::Resources::Load<RenderPipelineFeatures>(kPipelineFeaturesResource);
        if (RenderPipelineFeatures* features = m_pipelineFeatures.Get()) {
            features->Install();
            engine::ProcessInstance<RenderPipelineFeatures>::Install(features);
        } else {
            engine::Log::Error(std::string("TrackRenderer: the resource \"") + kPipelineFeaturesResource +
                               "\" is missing: no track texture is drawn");
        }
    }
    // The effects object is built on a reference to this renderer, so OnDestroy uninstalls it and
    // drops this hold on it.
    m_gameplayEffects = std::make_shared<RenderedGameplayEffects>(*this);
    engine::ProcessInstance<ITrackGameplayEffects>::Install(m_gameplayEffects);
    BuildSettingsTourRendering::Install();
    if (!NoteRenderingSettings::Instance()) {
        m_noteRenderingSettings = NoteRenderingSettings::MakeBuiltIn();
        engine::ProcessInstance<NoteRenderingSettings>::Install(m_noteRenderingSettings);
        // A newly made set has received no colours from here yet, so all types are marked stale
        // for the next PrepareForRendering.
        UpdateAllNoteColors();
    }
    m_colorChanged = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [this](NoteColorType type) { HandleOnNoteColorChanged(type); });
}

// The subscription lasts only while the component is enabled, so a disabled renderer prepares no
// camera and draws no notes.
void TrackRenderer::OnEnable() {
    m_willRender = engine::RenderPipeline::beginCameraRendering().SubscribeScoped([this](engine::Camera* camera) { OnWillRender(camera); });
}

void TrackRenderer::OnDisable() { m_willRender = {}; }

void TrackRenderer::OnDestroy() {
    // The colour subscription and the tween call back into this object, so both end before
    // anything they could touch is torn down.
    m_colorChanged = {};
    engine::Tween::Kill(this);
    // Textures and canvases are given back explicitly before the list is cleared, since
    // ReleaseState is where the release happens.
    for (const auto& state : renders) ReleaseState(*state);
    renders.clear();
    engine::ProcessInstance<ITrackRenderer>::Remove(this);
    engine::ProcessInstance<TrackRenderer>::Remove(this);
    if (RenderPipelineFeatures* features = m_pipelineFeatures.Get()) {
        features->Remove();
        engine::ProcessInstance<RenderPipelineFeatures>::Remove(features);
    }
    m_pipelineFeatures = nullptr;
    engine::ProcessInstance<ITrackGameplayEffects>::Remove(m_gameplayEffects.get());
    m_gameplayEffects.reset();
    engine::ProcessInstance<NoteRenderingSettings>::Remove(m_noteRenderingSettings.get());
    m_noteRenderingSettings.reset();
}

// The strings are separate from the member names: renaming a member does not change the name under
// which its value is described.
void TrackRenderer::DescribeFields(engine::FieldList<TrackRenderer>& f) {
    f.Add("trackBackgroundColor_Easy", &TrackRenderer::trackBackgroundColor_Easy);
    f.Add("trackBackgroundColor_Normal", &TrackRenderer::trackBackgroundColor_Normal);
    f.Add("trackBackgroundColor_Hard", &TrackRenderer::trackBackgroundColor_Hard);
    f.Add("trackBackgroundAnimationPercent", &TrackRenderer::trackBackgroundAnimationPercent);
    f.Add("trackBackgroundPercent", &TrackRenderer::trackBackgroundPercent);
    f.Add("enableAnimAlphaBreath", &TrackRenderer::enableAnimAlphaBreath);
    f.Add("breathMinAlpha", &TrackRenderer::breathMinAlpha);
    f.Add("breathLightSpeed", &TrackRenderer::breathLightSpeed);
    f.Add("trackCanvasesAndCameraTemplate", &TrackRenderer::trackCanvasesAndCameraTemplate);
}

} // namespace vurn
