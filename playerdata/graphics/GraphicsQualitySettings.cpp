// GraphicsQualitySettings: applying the player's level and the frame-skip decision.
#include "playerdata/graphics/GraphicsQualitySettings.h"

#include <algorithm>

#include "core/time/Time.h"
#include "engine/application/Screen.h"
#include "engine/content/JsonTraits.h"
#include "engine/render/RenderPipelineAsset.h"
#include "playerdata/graphics/GraphicsQualitySettingsCollection.h"
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

float GraphicsQualitySettings::RenderScaleFor(const GraphicsQualitySettings& settings, int screenWidth) {
    float scale = settings.fallbackRenderScale;
    if (settings.maximumWidth >= 1 && scale * static_cast<float>(screenWidth) > static_cast<float>(settings.maximumWidth))
        scale = static_cast<float>(settings.maximumWidth) / static_cast<float>(screenWidth);
    return scale;
}

void GraphicsQualitySettings::UpdateCurrentSettings() {
    const GraphicsQualitySettingsCollection* collection = GraphicsQualitySettingsCollection::Instance();
    if (!collection) return;
    const PlayerSettingsData* store = PlayerSettingsData::Instance();
    const int level = store ? store->GraphicsLevel() : 0;
    if (level == s_activeSettingsIndex) return;
    s_activeSettingsIndex = level;
    const auto& records = collection->graphicsSettings;
    ActiveSettings = records.empty() ? GraphicsQualitySettings{}
                                     : records[static_cast<std::size_t>(std::clamp(level, 0, int(records.size()) - 1))];
    ScreenRenderScale = RenderScaleFor(ActiveSettings, engine::Screen::width());
    // A level without a pipeline (an empty collection gives one) keeps the pipeline in force.
    engine::RenderPipelineAsset* pipeline = ActiveSettings.renderPipeline.Get();
    if (!pipeline) return;
    pipeline->renderScale = ScreenRenderScale;
    pipeline->msaaSampleCount = 1;
    engine::RenderPipelineAsset::SetCurrent(pipeline);
}

void GraphicsQualitySettings::ResetActiveSettings() {
    ActiveSettings = {};
    s_activeSettingsIndex = -1;
    ScreenRenderScale = 1.0f;
    backgroundRenderState = {};
    trackCanvasRenderState = {};
}

bool GraphicsQualitySettings::AllowRender(int framesPerRender, int, AlternateFrameRateState& state) {
    return AllowRender(framesPerRender, state, Time::renderedFrameCount(), Time::unscaledTime(),
                       Time::unscaledDeltaTime());
}

bool GraphicsQualitySettings::AllowRender(int framesPerRender, AlternateFrameRateState& state, int frame, float time,
                                          float delta) {
    if (!state.hasRenderedOnce) {
        state.lastRenderFrame = state.lastCheckFrame = -1000;
        state.lastCheckTime = time;
        state.hasRenderedOnce = true;
    }
    if (frame == state.lastCheckFrame) return frame == state.lastRenderFrame;
    state.accumulatedSinceRender += frame == state.lastCheckFrame + 1 ? delta : time - state.lastCheckTime;
    const int n = std::max(framesPerRender, 1);
    if (state.accumulatedSinceRender > (static_cast<float>(n) - 0.25f) / 60.0f || frame >= state.lastRenderFrame + n) {
        state.lastRenderFrame = frame;
        state.accumulatedSinceRender = 0.0f;
        state.lastRenderATime = time;
    }
    state.lastCheckFrame = frame;
    state.lastCheckTime = time;
    return frame == state.lastRenderFrame;
}

bool GraphicsQualitySettings::AllowBackgroundRender(int offset) const {
    return AllowRender(framesPerBackgroundRender, offset, backgroundRenderState);
}

bool GraphicsQualitySettings::AllowTrackCanvasRender(int offset) const {
    return AllowRender(framesPerTrackCanvasRender, offset, trackCanvasRenderState);
}

void GraphicsQualitySettings::DescribeFields(engine::FieldList<GraphicsQualitySettings>& f) {
    f.Add("renderPipeline", &GraphicsQualitySettings::renderPipeline);
    f.Add("postProcessing", &GraphicsQualitySettings::postProcessing);
    f.Add("wantedDPI", &GraphicsQualitySettings::wantedDPI);
    f.Add("maxWidth", &GraphicsQualitySettings::maxWidth);
    f.Add("fallbackRenderScale", &GraphicsQualitySettings::fallbackRenderScale);
    f.Add("framesPerBackgroundRender", &GraphicsQualitySettings::framesPerBackgroundRender);
    f.Add("framesPerTrackCanvasRender", &GraphicsQualitySettings::framesPerTrackCanvasRender);
    f.Add("trackCanvasRenderTimeScale", &GraphicsQualitySettings::trackCanvasRenderTimeScale);
    f.Add("disableBackgrounds", &GraphicsQualitySettings::disableBackgrounds);
    f.Add("disableRepeatedBackgroundElements", &GraphicsQualitySettings::disableRepeatedBackgroundElements);
    f.Add("groundMeshResolutionScale", &GraphicsQualitySettings::groundMeshResolutionScale);
    f.Add("maximumWidth", &GraphicsQualitySettings::maximumWidth);
    f.Add("backgroundRenderScale", &GraphicsQualitySettings::backgroundRenderScale);
}

void GraphicsQualitySettingsCollection::DescribeFields(engine::FieldList<GraphicsQualitySettingsCollection>& f) {
    f.Base<engine::Asset>();
    f.Add("graphicsSettings", &GraphicsQualitySettingsCollection::graphicsSettings);
}

} // namespace vurn
