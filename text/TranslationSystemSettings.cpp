// TranslationSystemSettings: enabling the tables and the first load of the settings.
#include "text/TranslationSystemSettings.h"

#include "core/files/FileUtils.h"

namespace vurn {

// Enables the tables and, on the asset's first load, first has the language records ordered,
// marking the settings dirty if that reports a change. Init enables the tables again, harmlessly
// repeating the call, because OnEnable clears its held-back flag.
void TranslationSystemSettings::EnableTables() {
    for (const std::shared_ptr<Translations>& table : translations)
        if (table) table->OnEnable();
}

void TranslationSystemSettingsAssetReference::PrepareOnFirstLoad(TranslationSystemSettings& settings) {
    if (settings.languageSettings && settings.languageSettings->EnsureEveryLanguageInOrder())
        FileUtils::WrappedEngineSetDirty(&settings);
    settings.EnableTables();
}

void TranslationSystemSettingsAssetReference::OnFirstLoad() {
    GameSettingsAssetReference<TranslationSystemSettings>::OnFirstLoad();
    // The base step runs first; without an asset there is nothing to prepare.
    if (TranslationSystemSettings* settings = assetWithoutLoading()) PrepareOnFirstLoad(*settings);
}

} // namespace vurn
