#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Settings of the screen system (no fields).
class ScreenSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<ScreenSystemSettings>& f) { f.Base<GameSettings>(); }
};

class ScreenSystemSettingsAssetReference : public GameSettingsAssetReference<ScreenSystemSettings> {
public:
    ScreenSystemSettingsAssetReference() : GameSettingsAssetReference<ScreenSystemSettings>("Screen System Settings") {}
};

namespace detail {
inline const engine::RegisterType<ScreenSystemSettings, GameSettings> screenSystemSettingsRegistration{"vurn::ScreenSystemSettings"};
inline const engine::RegisterType<ScreenSystemSettingsAssetReference, AssetReference<>> screenSystemSettingsAssetReferenceRegistration{"vurn::ScreenSystemSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class ScreenSystem : public SettingsOnlyGameSystem<ScreenSystemSettings, ScreenSystemSettingsAssetReference> {
public:
    engine::Handle<ScreenSystemSettings>& settings = loadedSettings;
};

} // namespace vurn
