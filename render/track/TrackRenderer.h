#pragma once
// The per-camera track renderer: one render state per camera that shows a play,
// registered every frame, prepared when its camera begins rendering and
// released when not registered for more than 5 frames.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "chart/Note.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Event.h"
#include "play/ITrackRenderer.h"
#include "render/track/TrackRenderState.h"

namespace engine {
class CommandBuffer;
}

namespace vurn {

class ITrackGameplayEffects;
class NoteRenderingSettings;
struct TrackDrawFrame;
class RenderPipelineFeatures;

class TrackRenderer : public engine::MonoBehaviour, public ITrackRenderer {
public:
    using RenderSetup = TrackRenderSetup;
    using RenderFrameSettings = TrackRenderFrameSettings;
    using RenderSetupAndState = TrackRenderSetupAndState;
    // States not registered for more than this many frames are released.
    static constexpr int kKeepFrames = 5;

    std::array<bool, 7> hasUpdatedColorsForType{};
    std::vector<std::unique_ptr<RenderSetupAndState>> renders;
    engine::Color trackBackgroundColor_Easy, trackBackgroundColor_Normal, trackBackgroundColor_Hard;
    float trackBackgroundAnimationPercent = 1.0f;
    float trackBackgroundPercent = 0.0f;
    float animationAlpha = 1.0f;
    float trackBgAlpha = 1.0f;
    bool enableAnimAlphaBreath = true;
    int animAlphaDir = -1;
    int bgAlphaDir = -1;
    float breathMinAlpha = 0.01f;
    float breathLightSpeed = 1.0f;
    int lastUpdatedObjectsForRenderFrame = -1;
    RenderSetupAndState* lastUpdatedObjectsForRender = nullptr;
    RenderSetup lastUpdatedObjectsForSetup;
    // The canvases-and-camera template; the resource "Track Canvases And Camera" when unset.
    engine::Handle<engine::ObjectTemplate> trackCanvasesAndCameraTemplate;
    // The track texture's quad and freestyle-strip materials; made from the "TrackQuad" and
    // "FreestyleStrip" shaders when the scene leaves them empty.
    engine::Handle<engine::Material> unlitColoredInstanced, unlitVertexColoredInstanced, freestyleSectionStripMaterial;
    int createdStates = 0;

    static int FrameCount();
    // The texture of the last state, or null.
    engine::RenderTexture* TrackTexture() const;

    void AddCameraRender(const RenderSetup& renderSetup);
    RenderSetupAndState* GetRenderForPlayState(const PlayState* playState) const;
    std::pair<engine::Camera*, RenderSetupAndState*> PrepTrackCamera(const engine::Camera* cameraToRender) const;
    void HandleOnNoteColorChanged(NoteColorType type);
    void UpdateAllNoteColors() { hasUpdatedColorsForType.fill(false); }
    void UpdateShaderValues(RenderSetupAndState& state, engine::CommandBuffer* commandBuffer) const;
    static void SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, float value);
    static void SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, engine::Color value);
    static void SetGlobalValue(engine::CommandBuffer* commandBuffer, int id, engine::Vector4 value);
    // Records the track texture's quads and freestyle strips into `cmd`, before the track camera's renderers.
    void DrawTrackMeshes(RenderSetupAndState& render, engine::CommandBuffer& cmd);
    // The region widgets' own geometry, after the track camera's renderers.
    static void DrawTrackMeshesAfterRenderers(RenderSetupAndState& render, engine::CommandBuffer* cmd);
    // The new section's side bands grow up the track over `duration` seconds, then breathe.
    void PlayChangeSectionEffect(float duration);
    // Calibration plays hide the wheel.
    static void ShowWheelTour(const RenderSetupAndState& render, bool& showWheel);
    // Batches the notes of the visible window by rendering properties and draws each batch for `camera`.
    static void DrawNoteMeshes(RenderSetupAndState& render, engine::Camera* camera);

    // What the conductor asks of the renderer.
    void AddCameraRender(const ITrackRenderer::RenderSetup& setup) override;
    void NewGameStarted() override;
    void ClearTrackRegions(PlayState& playState) override;
    void ResetInvalidatedRegionVisual(PlayState& playState) override;
    void TrackDamageAnimation(PlayState& playState, const char* animation) override;
    void CameraShake(PlayState& playState, const char* shake) override;
    // Note visuals and feedback objects (render/visuals, render/feedback).
    void UpdateVisualsIfNeeded(PlayState& playState) override;
    void ClearVisualStates(PlayState& playState) override;
    void ClearVisualState(PlayState& playState, int noteIndex) override;
    void ClearFeedbackAnimation() override;
    void FindUnusedTimingFeedback() override;

    static void DescribeFields(engine::FieldList<TrackRenderer>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    RenderSetupAndState& CreateState(const RenderSetup& setup);
    void ReleaseState(RenderSetupAndState& state);
    void LateUpdateState(RenderSetupAndState& state);
    void SetSpinRegionStates(RenderSetupAndState& state);
    void PrepareRenderObjects(RenderSetupAndState& state);
    void PrepareForRendering(RenderSetupAndState& state, engine::Camera& camera);
    void OnWillRender(engine::Camera* camera);
    engine::Material* QuadMaterial(engine::Handle<engine::Material>& holder, const char* shaderName);
    // Wheel visibility, the camera and the shader values; false when there is nothing more to draw.
    bool BeginTrackDraw(RenderSetupAndState& render, engine::CommandBuffer& cmd, TrackDrawFrame& f);
    void DrawSideBands(TrackDrawFrame& f);

    // The pipeline features this renderer installed, if it did.
    engine::Handle<RenderPipelineFeatures> m_pipelineFeatures;
    // Materials made here when the scene gave none.
    std::vector<std::unique_ptr<engine::Material>> m_defaultMaterials;

    engine::EventSubscription m_colorChanged;
    // Judging's note effects, installed while the renderer lives.
    std::shared_ptr<ITrackGameplayEffects> m_gameplayEffects;
    // The built-in note rendering sets, installed while no other owner installed a set.
    std::shared_ptr<NoteRenderingSettings> m_noteRenderingSettings;
    engine::EventSubscription m_willRender;
};

namespace detail {
inline const engine::RegisterType<TrackRenderer, engine::MonoBehaviour> trackRendererType{"vurn::TrackRenderer"};
} // namespace detail

} // namespace vurn
