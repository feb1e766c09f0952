// The background manager: the chart, time and position both layers follow, and their per-frame order.
#include "world/background/BackgroundManager.h"

#include <string>

#include "chart/PlayableTrackCheckpoints.h"
#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataHandle.h"
#include "core/math/MathUtils.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "play/PlayState.h"
#include "world/Layers.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundSeams.h"

namespace vurn {
namespace {

// Chooses what the two background layers show and drives them through one frame.
// UpdateBackgroundChunks settles on the world menu, a chart being loaded, a running play or a
// chart at rest, then asks for an override and picks the main layer. After that each pass covers
// both layers before the next begins: rebuild, release, lighting, creation, materials. The queries
// below read the same layer list and mainLayerIndex, so they reflect the last update. World state
// comes through this context, looked up anew on each call.
IBackgroundWorldContext& ManagerContext() { return engine::ProcessInstance<IBackgroundWorldContext>::GetOrBase(); }

// Gives the time at which checkpoint 0 begins, so a chart that is not being played shows its
// opening background. A chart without sections starts at 0.
float ChartStartTime(const PlayableTrackData& chart) {
    const std::vector<PlayableTrackDataSection>& sections = chart.TrackDataSections();
    if (sections.empty()) return 0.0f;
    return PlayableTrackCheckpoints::GetFirstTrackDataSectionForCheckpoint(sections, 0).startTime;
}

} // namespace

BackgroundManager* BackgroundManager::Instance() { return engine::ProcessInstance<BackgroundManager>::Get(); }

void BackgroundManager::CreateInstance(const GlobalReferences* globalReferences) {
    if (Instance() || !globalReferences) return;
    engine::GameObject* object = engine::GameObject::Create("Background Manager");
    BackgroundManager* manager = object->AddComponent<BackgroundManager>();
    engine::ProcessInstance<BackgroundManager>::Install(manager);
    // The order of these two calls fixes the indices: layer 0 takes overrides, and the wrap to two
    // in UpdateBackgroundChunks counts on there being two layers.
    manager->CreateLayer()->Setup(Layers::Background(), Layers::HeightMap());
    manager->CreateLayer()->Setup(Layers::Background2(), Layers::HeightMap2());
}

void BackgroundManager::OnDestroy() { engine::ProcessInstance<BackgroundManager>::Remove(this); }

BackgroundActiveLayer* BackgroundManager::CreateLayer() {
    engine::GameObject* object =
        engine::GameObject::Create("Active Layer " + std::to_string(m_activeLayers.size()), transform());
    BackgroundActiveLayer* layer = object->AddComponent<BackgroundActiveLayer>();
    m_activeLayers.emplace_back(layer);
    return layer;
}

bool BackgroundManager::IsUsingWorldSelectBackground() { return ManagerContext().IsInWorldMenu(); }

BackgroundAssetReference* BackgroundManager::GetBackgroundOverride() const {
    IBackgroundWorldContext& context = ManagerContext();
    // Without build settings there is no override, not even in the world menu. In the menu the
    // debug choice is not consulted.
    if (!context.HasBuildSettings()) return nullptr;
    if (IsUsingWorldSelectBackground()) return context.WorldSelectBackground();
    const int debugIndex = context.DebugBackgroundOverride();
    const std::vector<BackgroundAssetReference*>* debugBackgrounds = context.DebugBackgrounds();
    // A negative index means no debug override. Larger ones wrap, so index 5 with 3 backgrounds
    // picks entry 2.
    if (debugIndex >= 0 && debugBackgrounds && !debugBackgrounds->empty())
        return (*debugBackgrounds)[static_cast<std::size_t>(
            MathUtils::Repeat(debugIndex, static_cast<int>(debugBackgrounds->size())))];
    return nullptr;
}

void BackgroundManager::UpdateBackgroundChunks(PlayableTrackDataHandle* trackHandle, const PlayState* playState) {
    const PlayableTrackData* chart = nullptr;
    const PlayState* passedPlayState = nullptr;
    float time = 0.0f;
    float position = 0.0f;
    if (IsUsingWorldSelectBackground()) {
        trackHandle = nullptr;
        position = ManagerContext().WorldMenuForwardPosition();
    } else {
        const bool loadingIntoPlay = ManagerContext().IsLoadIntoPlayingActive();
        // During a load into play the passed play state is ignored, and the loading handle, when
        // there is one, replaces the caller's. passedPlayState then stays null, so the early
        // return below cannot hold up the load.
        if (loadingIntoPlay)
            if (PlayableTrackDataHandle* loading = ManagerContext().LoadIntoPlayingHandle()) trackHandle = loading;
        if (!loadingIntoPlay && playState && playState->trackData()) {
            chart = playState->trackData();
            time = playState->currentTrackTime;
            passedPlayState = playState;
        } else {
            chart = trackHandle ? trackHandle->Data() : nullptr;
            time = chart ? ChartStartTime(*chart) : 0.0f;
        }
    }

    // A running play that draws nothing needs no background; its load still waits for one.
    if (passedPlayState && engine::Graphics::drawsNothing()) return;

    BackgroundAssetReference* backgroundOverride = GetBackgroundOverride();
    // Successive backgrounds of a chart alternate between the layers: indices 0, 1, 2, 3 give
    // layers 0, 1, 0, 1. With neither an override nor a chart, the previous main layer stays.
    if (backgroundOverride) mainLayerIndex = 0;
    else if (chart) mainLayerIndex = MathUtils::Repeat(chart->GetBackgroundIndexForTime(time), 2);

    for (std::size_t i = 0; i < m_activeLayers.size(); ++i) {
        BackgroundActiveLayer* layer = LayerAt(i);
        if (!layer) continue;
        // An override fills layer 0 and passes null to the other. The position comes from the
        // world menu; for a debug override during a chart it is still 0.
        if (backgroundOverride) layer->RecreateFromOverride(i == 0 ? backgroundOverride : nullptr, position);
        else layer->RecreateIfNeeded(passedPlayState, trackHandle, time);
    }
    {
        auto block = ProfilerBlock::Start("UnlockChunksOutOfRange");
        // Releasing comes before creation so that a copy given up here can be taken straight back
        // by a spawn later in this frame.
        for (auto& layer : m_activeLayers)
            if (layer) layer->UnlockChunksOutOfRange();
    }
    // Lighting and materials only change the picture.
    const bool drawn = !engine::Graphics::drawsNothing();
    if (drawn) {
        auto block = ProfilerBlock::Start("Update Lighting");
        // Both layers update their lighting, but just the main one applies its settings, and it
        // does so after both updates.
        for (auto& layer : m_activeLayers)
            if (layer) layer->UpdateBackgroundLighting();
        if (BackgroundActiveLayer* main = MainActiveLayer()) main->ApplyLightingSettings();
    }
    {
        auto block = ProfilerBlock::Start("CreateRequiredChunks");
        for (auto& layer : m_activeLayers) {
            if (!layer) continue;
            layer->CreateRequiredChunksForBackgroundOnLayer();
            layer->CreateRequiredObjects();
        }
    }
    if (drawn) {
        auto block = ProfilerBlock::Start("ApplyMaterialChanges");
        for (auto& layer : m_activeLayers)
            if (layer) layer->ApplyMaterialChanges();
    }
}

void BackgroundManager::DestroyAllInstances() {
    for (auto& layer : m_activeLayers)
        if (layer) layer->DestroyAllInstances();
    BackgroundAssetInstance::DestroyAllInstances();
}

void BackgroundManager::SignalSceneObjectChange(engine::Object* templateObject) {
    // Each layer decides for itself whether the template concerns it, so the result is not needed
    // here.
    for (auto& layer : m_activeLayers)
        if (layer) (void)layer->RemoveSceneObjectCache(templateObject);
}

BackgroundActiveLayer* BackgroundManager::MainActiveLayer() const {
    if (m_activeLayers.empty()) return nullptr;
    // mainLayerIndex is a public field, and wrapping keeps any value inside the list. The result
    // can still be null when the layer's handle is empty, so callers check it.
    return LayerAt(static_cast<std::size_t>(MathUtils::Repeat(mainLayerIndex, static_cast<int>(m_activeLayers.size()))));
}

bool BackgroundManager::MultipleBackgroundsActive() const {
    int withAsset = 0;
    for (auto& layer : m_activeLayers)
        if (layer && layer->background()) ++withAsset;
    return withAsset > 1;
}

BackgroundActiveLayer* BackgroundManager::GetBackgroundLayerForCamera(const engine::Camera* camera) const {
    if (!camera) return nullptr;
    // One shared mask bit is enough. A camera that sees both layers gets the one created first.
    for (auto& layer : m_activeLayers)
        if (layer && (layer->layerMask() & camera->cullingMask) != 0) return layer.Get();
    return nullptr;
}

bool BackgroundManager::IsLoaded() const {
    // Missing layers are passed over, so a manager with no layers counts as loaded.
    for (auto& layer : m_activeLayers)
        if (layer && !layer->AllInstancesLoaded()) return false;
    return true;
}

BackgroundAtTime BackgroundManager::LoadedBackground() {
    BackgroundManager* manager = Instance();
    BackgroundActiveLayer* main = manager ? manager->MainActiveLayer() : nullptr;
    return main ? main->loadedBackground() : BackgroundAtTime{};
}

SphereSizeSettings BackgroundManager::CurrentSphereSizeSettings() {
    return BackgroundHelper::GetBackgroundSphereSizeSettings(LoadedBackground().background.Get());
}

} // namespace vurn
