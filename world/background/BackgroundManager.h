#pragma once
// The single owner of the two background layers: which chart, time and position
// they follow each frame, and the fixed order of their per-frame passes.

#include <vector>

#include "chart/BackgroundAtTime.h"
#include "engine/Object.h"
#include "engine/scene/Component.h"
#include "world/background/BuildSettingsBackgrounds.h"

namespace engine {
class Camera;
}

namespace vurn {

class BackgroundActiveLayer;
class BackgroundAssetReference;
class GlobalReferences;
class PlayState;
class PlayableTrackDataHandle;

class BackgroundManager : public engine::Behaviour {
public:
    static BackgroundManager* Instance();
    // Makes the manager and its two layers once; nothing with a manager present or no global references.
    static void CreateInstance(const GlobalReferences* globalReferences);

    void UpdateBackgroundChunks(PlayableTrackDataHandle* trackHandle, const PlayState* playState);
    void DestroyAllInstances();
    void SignalSceneObjectChange(engine::Object* templateObject);

    BackgroundActiveLayer* MainActiveLayer() const;
    bool MultipleBackgroundsActive() const;
    BackgroundActiveLayer* GetBackgroundLayerForCamera(const engine::Camera* camera) const;
    bool IsLoaded() const;
    BackgroundAssetReference* GetBackgroundOverride() const;

    static BackgroundAtTime LoadedBackground();
    static SphereSizeSettings CurrentSphereSizeSettings();
    static bool IsUsingWorldSelectBackground();

    int mainLayerIndex = 0;
    const std::vector<engine::Handle<BackgroundActiveLayer>>& activeLayers() const { return m_activeLayers; }
    // The build settings' backgrounds, as the world context's base answers them.
    BuildSettingsBackgrounds& buildSettingsBackgrounds() { return m_buildSettingsBackgrounds; }

protected:
    void OnDestroy() override;

private:
    BackgroundActiveLayer* CreateLayer();
    BackgroundActiveLayer* LayerAt(std::size_t index) const { return m_activeLayers[index].Get(); }

    std::vector<engine::Handle<BackgroundActiveLayer>> m_activeLayers;
    BuildSettingsBackgrounds m_buildSettingsBackgrounds;
};

} // namespace vurn
