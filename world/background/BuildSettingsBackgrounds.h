#pragma once
// Typed copies of the installed build settings' world-select and debug
// backgrounds: the framework holds them untyped, below the world's types.

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace vurn {

class BackgroundAssetReference;
class BuildSettingsAsset;

class BuildSettingsBackgrounds {
public:
    BuildSettingsBackgrounds();
    ~BuildSettingsBackgrounds();
    BuildSettingsBackgrounds(const BuildSettingsBackgrounds&) = delete;
    BuildSettingsBackgrounds& operator=(const BuildSettingsBackgrounds&) = delete;

    // Null without build settings or when they name no world-select background.
    BackgroundAssetReference* WorldSelect();
    // Null without build settings; the copies keep the settings' order.
    const std::vector<BackgroundAssetReference*>* Debug();

private:
    // Copies again when other build settings are installed (or they went away).
    void Refresh();

    engine::Handle<BuildSettingsAsset> m_copiedFrom;
    std::unique_ptr<BackgroundAssetReference> m_worldSelect;
    std::vector<std::unique_ptr<BackgroundAssetReference>> m_debugOwned;
    std::vector<BackgroundAssetReference*> m_debug;
};

} // namespace vurn
