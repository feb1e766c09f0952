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
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "play/PlayStateHelpers.h"
#include "play/Track.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/track/TrackCameraRig.h"
#include "render/track/TrackRenderDebugOptions.h"

namespace vurn {

namespace {
const int trackTimeID = engine::Shader::PropertyToID("_TrackTime");
const int backgroundTimeID = engine::Shader::PropertyToID("_BackgroundTime");
const int beatTimeID = engine::Shader::PropertyToID("_BeatTime");
const int TrackRenderTargetBottomPixel = engine::Shader::PropertyToID("_TrackRenderTargetBottomPixel");
const int TrackRenderTargetBottomPixelTime = engine::Shader::PropertyToID("_TrackRenderTargetBottomPixelTime");
const int TrackRenderTargetPixelsTimePerTrackTime = engine::Shader::PropertyToID("_TrackRenderTargetPixelsTimePerTrackTime");
const int TrackLeadInTime = engine::Shader::PropertyToID("_TrackLeadInTime");
const int SplineUV_ST = engine::Shader::PropertyToID("_SplineUV_ST");
constexpr const char* kTemplateResource = "Track Canvases And Camera";
} // namespace

int TrackRenderer::FrameCount() { return Time::renderedFrameCount(); }

engine::RenderTexture* TrackRenderer::TrackTexture() const { return renders.empty() ? nullptr : renders.back()->trackTexture; }

void TrackRenderer::AddCameraRender(const RenderSetup& renderSetup) {
    for (const auto& state : renders)
        if (state->setup.camera.Get() == renderSetup.camera.Get()) {
            state->setup = renderSetup;
            state->UpdateFrameSettings(FrameCount());
            return;
        }
    CreateState(renderSetup);
}

TrackRenderer::RenderSetupAndState& TrackRenderer::CreateState(const RenderSetup& setup) {
    auto state = std::make_unique<RenderSetupAndState>();
    state->setup = setup;
    state->currentHealthPercentage = 1.0f;
    if (!trackCanvasesAndCameraTemplate) trackCanvasesAndCameraTemplate = engine::Resources::Load<engine::ObjectTemplate>(kTemplateResource);
    engine::GameObject* instance = trackCanvasesAndCameraTemplate ? engine::Instantiate(trackCanvasesAndCameraTemplate.Get()) : nullptr;
    TrackCanvasesAndCamera* canvases = instance ? instance->GetComponent<TrackCanvasesAndCamera>() : nullptr;
    if (!canvases) engine::Log::Error("TrackRenderer: the track canvases-and-camera template is missing or has no TrackCanvasesAndCamera");
    state->trackCanvasesAndCamera = canvases;
    if (engine::Camera* camera = canvases ? canvases->trackCamera.Get() : nullptr) {
        camera->SetEnabled(false);
        state->trackTextureCamera = camera;
        state->trackTextureCameraTransform = camera->transform();
    }
    state->trackTexture = RenderSetupAndState::CreateTrackTexture();
    if (engine::Camera* camera = state->trackTextureCamera.Get()) camera->SetTargetTexture(state->trackTexture);
    ++createdStates;
    state->UpdateFrameSettings(FrameCount());
    renders.push_back(std::move(state));
    return *renders.back();
}

void TrackRenderer::ReleaseState(RenderSetupAndState& state) {
    if (state.trackTexture) {
        if (engine::Camera* camera = state.trackTextureCamera.Get()) camera->SetTargetTexture(nullptr);
        engine::RenderTexture::ReleaseTemporary(state.trackTexture);
        state.trackTexture = nullptr;
    }
    if (TrackCanvasesAndCamera* canvases = state.trackCanvasesAndCamera.Get()) engine::DestroyImmediate(canvases->gameObject());
    if (lastUpdatedObjectsForRender == &state) lastUpdatedObjectsForRender = nullptr;
}

TrackRenderer::RenderSetupAndState* TrackRenderer::GetRenderForPlayState(const PlayState* playState) const {
    for (const auto& state : renders)
        if (state->setup.playState == playState) return state.get();
    return nullptr;
}

std::pair<engine::Camera*, TrackRenderer::RenderSetupAndState*> TrackRenderer::PrepTrackCamera(
    const engine::Camera* cameraToRender) const {
    for (const auto& state : renders)
        if (state->setup.camera.Get() == cameraToRender) return {state->trackTextureCamera.Get(), state.get()};
    return {nullptr, nullptr};
}

void TrackRenderer::HandleOnNoteColorChanged(NoteColorType type) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(hasUpdatedColorsForType.size()))
        hasUpdatedColorsForType[static_cast<std::size_t>(index)] = false;
}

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

void TrackRenderer::UpdateShaderValues(RenderSetupAndState& state, engine::CommandBuffer* commandBuffer) const {
    auto block = ProfilerBlock::Start("SetGlobalShaderSettings");
    const float time = state.setup.currentTime;
    if (!state.isPreview()) {
        SetGlobalValue(commandBuffer, backgroundTimeID, time * 0.25f);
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
    const bool cameraOn = TrackRenderDebugOptions::EnableTrackCamera;
    for (std::size_t i = 0; i < renders.size();) {
        RenderSetupAndState& state = *renders[i];
        if (engine::Camera* camera = state.trackTextureCamera.Get())
            if (camera->gameObject()->activeSelf() != cameraOn) camera->gameObject()->SetActive(cameraOn);
        if (state.frame() < frameCount - kKeepFrames) {
            ReleaseState(state);
            renders.erase(renders.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Nothing else reads the offset yet, so run-out shakes are dropped here every frame.
        state.PruneShakes();
        ++i;
    }
}

void TrackRenderer::LateUpdate() {
    const int frameCount = FrameCount();
    for (const auto& state : renders)
        if (state->frame() == frameCount) LateUpdateState(*state);
}

void TrackRenderer::LateUpdateState(RenderSetupAndState& state) {
    const RenderFrameSettings& f = state.frameSettings;
    if (engine::Transform* t = state.trackTextureCameraTransform.Get())
        t->SetPosition(engine::Vector3(0.0f, f.trackRenderTargetPixelsTimePerTrackTime * f.trackRenderTargetBottomPixelTime +
                                                 f.trackRenderTextureHeight * 0.5f,
                                       -100.0f));
    if (TrackCanvasesAndCamera* canvases = state.trackCanvasesAndCamera.Get())
        canvases->SetScale(f.trackRenderTargetPixelsTimePerTrackTime);
    if (state.setup.trackData) {
        auto block = ProfilerBlock::Start("TrackRenderer_DrawSpinTapSections");
        SetSpinRegionStates(state);
    }
    PrepareRenderObjects(state);
}

void TrackRenderer::SetSpinRegionStates(RenderSetupAndState& state) {
    const PlayableTrackData& chart = *state.setup.trackData;
    const float now = state.setup.currentTime;
    const float limit = now + Track::GetLeadInTimeForTime(now, chart.Spline()) + 0.2f;
    const std::vector<int>& forNote = chart.SpinnerSectionIndexForNoteIndex();
    const int note = chart.GetLastNoteIndexBeforeTime(state.trackRenderTargetBottomPixelTime());
    const int first = note >= 0 && note < static_cast<int>(forNote.size()) ? forNote[static_cast<std::size_t>(note)] : 0;
    const auto& sections = chart.SpinnerSections();
    for (int index = std::max(first, 0); index < static_cast<int>(sections.size()); ++index) {
        const SpinnerSection& section = sections[static_cast<std::size_t>(index)];
        if (section.IsEmpty() || section.startsAtTime > limit) break;
        if (section.endsAtTime < now - 0.5f) continue;
        const auto renderable = PlayStateHelpers::GetRenderableSpinSectionAndState(state.setup.playState, index, &chart);
        if (!renderable) continue;
        auto* region = state.GetSpinRegion(index);
        engine::Animator* animator = region ? region->animator.Get() : nullptr;
        if (!animator) continue;
        const SpinSectionState& spin = renderable->spinSectionState;
        const bool spinning = spin.state == SpinSectionState::State::IsSpinning || spin.state == SpinSectionState::State::Passed;
        const int value = renderable->noteState.IsInvalidated() ? 3
                          : spin.failedAtTime > 0.0f || spin.state == SpinSectionState::State::ForcedFail ? 2
                          : spinning ? 1
                                     : 0;
        animator->SetInteger(TrackCanvasesAndCamera::StateHash, value);
    }
}

void TrackRenderer::PrepareRenderObjects(RenderSetupAndState& state) {
    if (&state == lastUpdatedObjectsForRender && state.setup == lastUpdatedObjectsForSetup &&
        lastUpdatedObjectsForRenderFrame == state.frame())
        return;
    lastUpdatedObjectsForRender = &state;
    lastUpdatedObjectsForSetup = state.setup;
    lastUpdatedObjectsForRenderFrame = state.frame();
    // The track strip and the track effect place themselves here once they exist.
}

void TrackRenderer::PrepareForRendering(RenderSetupAndState& state, engine::Camera& /*camera*/) {
    auto block = ProfilerBlock::Start("TrackRenderer.PrepareForRendering");
    PrepareRenderObjects(state);
    UpdateShaderValues(state, nullptr);
    // Every colour kind counts as rebuilt once the note meshes are drawn with it.
    hasUpdatedColorsForType.fill(true);
    // Until the height-map pass exists, the track camera draws its canvases into the texture here,
    // and the render frame of the canvases ends with it.
    if (engine::Camera* trackCamera = state.trackTextureCamera.Get()) trackCamera->Render();
    if (TrackCanvasesAndCamera* canvases = state.trackCanvasesAndCamera.Get())
        canvases->FrameEnded(state.trackRenderFrameCount, state.frameSettings.trackRenderTargetPixelsTimePerTrackTime,
                             state.trackRenderTargetBottomPixelTime());
    ++state.trackRenderFrameCount;
}

void TrackRenderer::OnWillRender(engine::Camera* camera) {
    if (!TrackRenderDebugOptions::EnableTrackCamera || !camera) return;
    auto block = ProfilerBlock::Start("TrackRenderer.OnWillRender");
    const int frameCount = FrameCount();
    for (std::size_t i = 0; i < renders.size(); ++i) {
        RenderSetupAndState& state = *renders[i];
        if (state.frame() == frameCount && state.setup.camera.Get() == camera) PrepareForRendering(state, *camera);
    }
}

void TrackRenderer::AddCameraRender(const ITrackRenderer::RenderSetup& setup) {
    engine::Camera* camera = engine::ProcessInstance<ITrackCameraRig>::GetOrBase().GameplayCamera(setup.playerIndex);
    if (!camera) return;
    AddCameraRender(RenderSetup{camera, setup.currentTime, setup.worldLayer, setup.forceDraw, setup.playState, setup.trackData});
}

void TrackRenderer::NewGameStarted() {
    enableAnimAlphaBreath = true;
    for (const auto& state : renders) {
        state->currentHealthPercentage = 1.0f;
        if (TrackCanvasesAndCamera* canvases = state->trackCanvasesAndCamera.Get()) canvases->ResetInvalidatedRegionVisual();
    }
}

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

void TrackRenderer::Awake() {
    engine::ProcessInstance<ITrackRenderer>::InstallSelf(this);
    m_colorChanged = GameplayColorBlender::OnNoteColorChanged().SubscribeScoped(
        [this](NoteColorType type) { HandleOnNoteColorChanged(type); });
}

void TrackRenderer::OnEnable() {
    m_willRender = engine::RenderPipeline::beginCameraRendering().SubscribeScoped([this](engine::Camera* camera) { OnWillRender(camera); });
}

void TrackRenderer::OnDisable() { m_willRender = {}; }

void TrackRenderer::OnDestroy() {
    m_colorChanged = {};
    for (const auto& state : renders) ReleaseState(*state);
    renders.clear();
    engine::ProcessInstance<ITrackRenderer>::Remove(this);
}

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
