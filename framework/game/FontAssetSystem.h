#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The fonts and rich-text sprite assets by name.
class FontAssetSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<FontAssetSystemSettings>& f) { f.Base<GameSettings>(); }
};

class FontAssetSystemSettingsAssetReference : public GameSettingsAssetReference<FontAssetSystemSettings> {
public:
    FontAssetSystemSettingsAssetReference() : GameSettingsAssetReference<FontAssetSystemSettings>("Font Asset System Settings") {}
};

namespace detail {
inline const engine::RegisterType<FontAssetSystemSettings, GameSettings> fontAssetSystemSettingsRegistration{"vurn::FontAssetSystemSettings"};
inline const engine::RegisterType<FontAssetSystemSettingsAssetReference, AssetReference<>> fontAssetSystemSettingsAssetReferenceRegistration{"vurn::FontAssetSystemSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class FontAssetSystem : public SettingsOnlyGameSystem<FontAssetSystemSettings, FontAssetSystemSettingsAssetReference> {
public:
    std::shared_ptr<FontAssetSystemSettingsAssetReference> fonstAssetSystemSettingsAssetReference =
        std::make_shared<FontAssetSystemSettingsAssetReference>();
    engine::Handle<FontAssetSystemSettings>& Settings = loadedSettings;

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override { return fonstAssetSystemSettingsAssetReference; }
};

} // namespace vurn
