#pragma once
// The translation system's settings and the system that loads them.
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// The language records and translation tables; their content comes with the translation layer.
class TranslationSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<TranslationSystemSettings>& f) { f.Base<GameSettings>(); }
};

class TranslationSystemSettingsAssetReference : public GameSettingsAssetReference<TranslationSystemSettings> {
public:
    TranslationSystemSettingsAssetReference() : GameSettingsAssetReference<TranslationSystemSettings>("Translation System Settings") {}
};

namespace detail {
inline const engine::RegisterType<TranslationSystemSettings, GameSettings> translationSystemSettingsRegistration{"vurn::TranslationSystemSettings"};
inline const engine::RegisterType<TranslationSystemSettingsAssetReference, AssetReference<>> translationSystemSettingsAssetReferenceRegistration{"vurn::TranslationSystemSettingsAssetReference"};
} // namespace detail

// Loads its settings; its own work arrives with the layer that owns it.
class TranslationSystem
    : public SettingsOnlyGameSystem<TranslationSystemSettings, TranslationSystemSettingsAssetReference> {
public:
    std::shared_ptr<TranslationSystemSettingsAssetReference> translationSystemSettingsAssetReference =
        std::make_shared<TranslationSystemSettingsAssetReference>();
    engine::Handle<TranslationSystemSettings>& translationSystemSettings = loadedSettings;

    void Shutdown() override { translationSystemSettings = nullptr; }

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override { return translationSystemSettingsAssetReference; }
};

} // namespace vurn
