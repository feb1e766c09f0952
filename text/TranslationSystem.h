#pragma once
// The game system that owns the translation tables, the key index and the
// current language.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "chart/TranslationProvider.h"
#include "engine/Object.h"
#include "engine/scene/Event.h"
#include "framework/game/GameSystem.h"
#include "playerdata/SupportedLanguage.h"
#include "text/Fwd.h"

namespace vurn {

// The game system (third at start-up) that resolves every translation key:
// it holds the settings' tables, an index from key to table and position
// built from all of them (the first occurrence wins), and the current
// language, which this build keeps at ChineseSimplified: every step sets it
// and writes it back into the stored "CurrentLanguageIndex". Keys asked for
// with creation allowed that no table holds are queued and added to the
// first table as placeholders at the next step. Main thread only, except
// that handlers may join OnLanguageChanged from any thread.
class TranslationSystem : public GameSystem {
public:
    static constexpr int NumSupportedLanguages = 17;

    TranslationSystem();
    ~TranslationSystem() override;

    // Installs what the layers below reach the translations through: the
    // translation references' provider and the start-up list's adder of this
    // system. Once, before the engine boots; again does nothing.
    static void InstallServices();
    // The running system, or null.
    static TranslationSystem* Instance();

    // The generation of the tables: raised whenever a table's keys or
    // languages change and at each Init. Never goes back, so a lookup cached
    // under an old value is never taken for a current one.
    static int GenerationId() { return generationId; }
    static void RaiseGenerationId() { ++generationId; }
    static SupportedLanguage CurrentLanguage() { return currentLanguage; }
    static void CurrentLanguage(SupportedLanguage value) { currentLanguage = value; }
    // Raised on the main thread with the new language.
    static engine::Event<SupportedLanguage>& OnLanguageChanged();

    std::shared_ptr<TranslationSystemSettingsAssetReference> translationSystemSettingsAssetReference;
    engine::Handle<TranslationSystemSettings> translationSystemSettings;

    std::shared_ptr<IGameSettingsAssetReference> RequiredGameSettingsRef() override;
    // The settings must be TranslationSystemSettings; anything else is logged
    // and the system goes on without tables.
    void Init(IGameSettings* gameSettings) override;
    void UpdateInitialising() override { UpdateTranslations(); }
    void UpdateInitialised() override { UpdateTranslations(); }
    void Shutdown() override;

    // The key's place; Invalid for a key in no table, which is queued for
    // creation when `allowCreation` is true.
    TranslationLookup GetTranslationLookup(const std::string& key, bool allowCreation);
    // The text of a lookup in a language (Unknown: the current one); the
    // English text where it is missing or begins with "untranslated" in any
    // case; empty for an invalid lookup. Valid until the tables change.
    const std::string& GetTranslation(TranslationLookup lookup,
                                      SupportedLanguage language = SupportedLanguage::Unknown);
    // The key's text in the current language, or the key itself when no
    // table holds it; never queues the key.
    const std::string& GetTranslationOrKey(const std::string& key);
    // Null without settings.
    LanguageSettings* GetLanguageSettings();
    // Distinct keys in the index.
    int NumTranslations() const { return static_cast<int>(translationKeys.size()); }
    // The key at that position of the index; null outside it.
    const std::string* GetTranslationKey(int stringIndex) const;
    // Debug: stores as the chosen language the next one after the current
    // language that is enabled in the build (the next step writes 5 back).
    void CycleLanguage();

    // The queue of keys to be created, in the order asked.
    const std::vector<std::string>& KeysToCreate() const { return keysToCreate; }

private:
    // The per-update step: the language, the index, the queued keys, the language event.
    void UpdateTranslations();
    void RebuildKeyIndexIfNeeded();
    void CreateQueuedKeys();
    TranslationSystemSettings* Settings() const;

    static inline int generationId = 1;
    static inline SupportedLanguage currentLanguage = SupportedLanguage::Unknown;
    static inline SupportedLanguage lastCurrentLanguage = SupportedLanguage::English;

    std::unordered_map<std::string, TranslationLookup> keyToTranslationLookup;
    std::vector<std::string> translationKeys;
    std::vector<std::string> keysToCreate;
    int keyGenerationId = 0;
};

} // namespace vurn
