// The base answers of the background seams that have one to give.
#include "world/background/BackgroundSeams.h"

#include "core/debug/DebugOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "play/Track.h"
#include "world/background/BackgroundManager.h"
#include "world/camera/MainCamera.h"

namespace vurn {

// Answers the context's questions from live singletons and statics, looked up afresh on every call
// and never cached here. Where a manager, settings asset or camera rig is absent, the answer is
// null or false, so callers must test pointers each time. The backgrounds come through the
// manager, while the sky material is read directly from the build settings.
bool IBackgroundWorldContext::IsInWorldMenu() { return Track::IsInWorldMenu(); }

int IBackgroundWorldContext::DebugBackgroundOverride() { return DebugOptions::DebugBackgroundOverride; }

bool IBackgroundWorldContext::HasBuildSettings() { return BuildSettingsAsset::Instance() != nullptr; }

BackgroundAssetReference* IBackgroundWorldContext::WorldSelectBackground() {
    BackgroundManager* manager = BackgroundManager::Instance();
    return manager ? manager->buildSettingsBackgrounds().WorldSelect() : nullptr;
}

const std::vector<BackgroundAssetReference*>* IBackgroundWorldContext::DebugBackgrounds() {
    BackgroundManager* manager = BackgroundManager::Instance();
    return manager ? manager->buildSettingsBackgrounds().Debug() : nullptr;
}

engine::Material* IBackgroundWorldContext::BackgroundSkyboxMaterial() {
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    engine::Material* material = nullptr;
    // Null stands alike for no settings, no material named and, after the next check, a material
    // that can't be had yet, so a caller may simply ask again later.
    if (!settings || !AssetReferenceHelpers::HasAsset(&settings->backgroundSkyboxMaterial)) return nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(&settings->backgroundSkyboxMaterial, material, true)) return nullptr;
    return material;
}

engine::Camera* IBackgroundWorldContext::BackgroundCamera(bool second) {
    const MainCamera* rig = MainCamera::Instance();
    if (!rig) return nullptr;
    // A live rig can still give null here, since each camera is held by a handle that may be
    // empty.
    return second ? rig->backgroundCamera2.Get() : rig->backgroundCamera.Get();
}

} // namespace vurn
