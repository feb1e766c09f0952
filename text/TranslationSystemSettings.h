#pragma once
// The translation system's settings asset ("Translation System Settings") and
// the reference that loads it.

#include <memory>
#include <vector>

#include "framework/game/GameSettingsAssetReference.h"
#include "text/LanguageSettings.h"
#include "text/Translations.h"

namespace vurn {

// The language records and the translation tables. The order of the tables
// is their priority: a key in an earlier table hides the same key in later
// ones, and new keys go into the first.
class TranslationSystemSettings : public GameSettings {
public:
    std::shared_ptr<LanguageSettings> languageSettings;
    std::vector<std::shared_ptr<Translations>> translations;

    // The engine's enabling of the tables, on the main thread: each runs the
    // normalisation it held back when it was read.
    void EnableTables();

    static void DescribeFields(engine::FieldList<TranslationSystemSettings>& f) {
        f.Base<GameSettings>();
        f.Add("languageSettings", &TranslationSystemSettings::languageSettings);
        f.Add("translations", &TranslationSystemSettings::translations);
    }
};

// Finds "Translation System Settings"; on its first load it puts the
// language records in language order and enables the tables.
class TranslationSystemSettingsAssetReference : public GameSettingsAssetReference<TranslationSystemSettings> {
public:
    static constexpr const char* SettingsName = "Translation System Settings";

    TranslationSystemSettingsAssetReference() : GameSettingsAssetReference<TranslationSystemSettings>(SettingsName) {}

    // The first-load step on loaded settings (public so that settings made
    // in code get the same treatment).
    static void PrepareOnFirstLoad(TranslationSystemSettings& settings);

protected:
    void OnFirstLoad() override;
};

namespace detail {
inline const engine::RegisterType<TranslationSystemSettings, GameSettings> translationSystemSettingsRegistration{
    "vurn::TranslationSystemSettings"};
inline const engine::RegisterType<TranslationSystemSettingsAssetReference, AssetReference<>>
    translationSystemSettingsAssetReferenceRegistration{"vurn::TranslationSystemSettingsAssetReference"};
} // namespace detail

} // namespace vurn
