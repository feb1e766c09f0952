#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The late-bound sprite atlases.
class SpriteAtlasLoadingSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<SpriteAtlasLoadingSettings>& f) { f.Base<GameSettings>(); }
};

class SpriteAtlasLoadingSettingsAssetReference : public GameSettingsAssetReference<SpriteAtlasLoadingSettings> {
public:
    SpriteAtlasLoadingSettingsAssetReference() : GameSettingsAssetReference<SpriteAtlasLoadingSettings>("Sprite Atlas Loading Settings") {}
};

namespace detail {
inline const engine::RegisterType<SpriteAtlasLoadingSettings, GameSettings> spriteAtlasLoadingSettingsRegistration{"vurn::SpriteAtlasLoadingSettings"};
inline const engine::RegisterType<SpriteAtlasLoadingSettingsAssetReference, AssetReference<>> spriteAtlasLoadingSettingsAssetReferenceRegistration{"vurn::SpriteAtlasLoadingSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class SpriteAtlasLoadingSystem
    : public SettingsOnlyGameSystem<SpriteAtlasLoadingSettings, SpriteAtlasLoadingSettingsAssetReference> {
public:
    engine::Handle<SpriteAtlasLoadingSettings>& Settings = loadedSettings;
};

} // namespace vurn
