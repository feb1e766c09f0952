#pragma once
#include <memory>

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/GameSystem.h"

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
class TranslationSystem : public GameSystem {
public:
    std::shared_ptr<TranslationSystemSettingsAssetReference> translationSystemSettingsAssetReference = std::make_shared<TranslationSystemSettingsAssetReference>();
    engine::Handle<TranslationSystemSettings> translationSystemSettings;

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override { return translationSystemSettingsAssetReference; }
    void Init(IGameSettings* gameSettings) override { translationSystemSettings = dynamic_cast<TranslationSystemSettings*>(gameSettings); }
    void UpdateInitialised() override {}
    void Shutdown() override { translationSystemSettings = nullptr; }
};

} // namespace vurn
