// TranslationSystem: the per-update step, the key index, created keys, lookups and the language.
#include "text/TranslationSystem.h"

#include <algorithm>
#include <cctype>

#include "core/math/MathUtils.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "framework/game/Game.h"
#include "framework/game/StandardGameSystems.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "text/CompositeFormat.h"
#include "text/TranslationSystemSettings.h"
// Linked with the layer's services, so the glyph seam is listed (and logged empty) at boot.

namespace vurn {

namespace {

// Resolves translation keys to texts through one index built from the settings' tables. Each
// update step sets the language, brings the index up to date, creates the queued keys and then
// raises the language event. A lookup with creation allowed queues an unknown key, and the next
// step with settings adds it to the first table. That raises the static generation, and a
// generation differing from the index's own is what triggers a rebuild. Language and generation
// are static, so they are shared by successive systems.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// "untranslated" in any case at the start.
bool BeginsUntranslated(const std::string& text) {
    // The word must stay in lower case, since only the characters of the text are lowered before
    // the comparison.
    constexpr std::string_view word = "untranslated";
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// Written only on a change: every step stores the language, and a write goes to every provider.
void StoreLanguage(int value) {
    PlayerSettingsData* settings = PlayerSettingsData::Instance();
    if (settings && settings->CurrentLanguageIndex && settings->CurrentLanguageIndex->Value() != value)
        settings->CurrentLanguageIndex->Value(value);
}

// How the layers below reach the running system: the translation
// references, and the start-up list that adds the system.
class TranslationLayer final : public ITranslationProvider, public ITranslationSystemAdder {
public:
    // The layer holds no state and asks for the running system on each call. It can therefore be
    // installed before a system exists and stay installed after one is gone.
    int GenerationId() const override { return TranslationSystem::GenerationId(); }
    SupportedLanguage CurrentLanguage() const override { return TranslationSystem::CurrentLanguage(); }
    TranslationLookup GetTranslationLookup(const std::string& key, bool allowCreation) override {
        TranslationSystem* system = TranslationSystem::Instance();
        return system ? system->GetTranslationLookup(key, allowCreation) : TranslationLookup::Invalid;
    }
    // Without a system the result refers to a static empty string, so the reference never dangles.
    const std::string& GetTranslation(TranslationLookup lookup, SupportedLanguage language) override {
        TranslationSystem* system = TranslationSystem::Instance();
        return system ? system->GetTranslation(lookup, language) : EmptyText();
    }
    void Format(std::string_view format, std::span<const FormatArgument> arguments, std::string& out) override {
        CompositeFormat::Format(format, arguments, out);
    }
    void AddTranslationSystem(Game& game) override { game.AddGameSystem<TranslationSystem>(); }
};

} // namespace

TranslationSystem::TranslationSystem()
    : translationSystemSettingsAssetReference(std::make_shared<TranslationSystemSettingsAssetReference>()) {
    engine::ProcessInstance<TranslationSystem>::InstallSelf(this);
}

TranslationSystem::~TranslationSystem() {
    // Only the installed system may clear the slot and reset the language; otherwise destroying a
    // replaced one would take both from its successor.
    if (Instance() != this) return;
    engine::ProcessInstance<TranslationSystem>::Remove(this);
    // The language is the running system's: a later one starts as the first did.
    currentLanguage = SupportedLanguage::Unknown;
    // English differs from the language the step sets, so the next system's first step with
    // settings raises the event again.
    lastCurrentLanguage = SupportedLanguage::English;
}

void TranslationSystem::InstallServices() {
    // One object serves both interfaces, and the static pointer keeps it alive for the whole
    // process.
    static const auto layer = std::make_shared<TranslationLayer>();
    engine::ProcessInstance<ITranslationProvider>::Install(std::static_pointer_cast<ITranslationProvider>(layer));
    engine::ProcessInstance<ITranslationSystemAdder>::Install(std::static_pointer_cast<ITranslationSystemAdder>(layer));
}

TranslationSystem* TranslationSystem::Instance() { return engine::ProcessInstance<TranslationSystem>::Get(); }

// The event belongs to no instance, so handlers stay joined when one system is destroyed and
// another made.
engine::Event<SupportedLanguage>& TranslationSystem::OnLanguageChanged() {
    static engine::Event<SupportedLanguage> event;
    return event;
}

std::shared_ptr<IGameSettingsAssetReference> TranslationSystem::RequiredGameSettingsRef() {
    return translationSystemSettingsAssetReference;
}

void TranslationSystem::Init(IGameSettings* gameSettings) {
    auto* settings = dynamic_cast<TranslationSystemSettings*>(gameSettings);
    // Null settings pass without a message; only an object of another type is logged. In both
    // cases the pointer stays null and the system has no tables.
    if (gameSettings && !settings) engine::Log::Error("TranslationSystem needs TranslationSystemSettings");
    translationSystemSettings = settings;
    if (settings) settings->EnableTables();
    // The first step rebuilds the index.
    keyGenerationId = generationId - 1;
    // With generation 7 the index was just marked 6, and this makes the generation 8. The two
    // differ, so the step below rebuilds, and lookups cached under 7 are out of date.
    RaiseGenerationId();
    UpdateTranslations();
    // After a full step the two already agree. This matters when missing settings made the step
    // return early.
    lastCurrentLanguage = currentLanguage;
}

// From here steps return at once and GetTranslation gives empty texts. The queue is left as it is.
void TranslationSystem::Shutdown() { translationSystemSettings = nullptr; }

TranslationSystemSettings* TranslationSystem::Settings() const { return translationSystemSettings.Get(); }

void TranslationSystem::UpdateTranslations() {
    if (!Settings()) return;
    // This build always runs in Simplified Chinese, whatever was chosen.
    currentLanguage = SupportedLanguage::ChineseSimplified;
    StoreLanguage(static_cast<int>(SupportedLanguage::ChineseSimplified));
    // Must come before the queued keys are created, because that step consults the index to skip
    // keys a table already holds.
    RebuildKeyIndexIfNeeded();
    // Adding a key raises the generation after the rebuild above, so the new key enters the index
    // at the next lookup or step.
    CreateQueuedKeys();
    // Raised last, so handlers already find the new language, a rebuilt index and the queue
    // emptied.
    if (currentLanguage != lastCurrentLanguage) {
        OnLanguageChanged().Raise(currentLanguage);
        lastCurrentLanguage = currentLanguage;
    }
}

void TranslationSystem::RebuildKeyIndexIfNeeded() {
    if (keyGenerationId == generationId) return;
    translationKeys.clear();
    keyToTranslationLookup.clear();
    if (TranslationSystemSettings* settings = Settings()) {
        for (int i = 0; i < static_cast<int>(settings->translations.size()); ++i) {
            const Translations* table = settings->translations[static_cast<std::size_t>(i)].get();
            // A null table is skipped but still uses up its number, so the table index in a lookup
            // matches the position in the settings.
            if (!table) continue;
            for (int s = 0; s < table->NumTranslations(); ++s) {
                const std::string& key = table->translationKeys[static_cast<std::size_t>(s)];
                // For a key at position 4 of table 0 and position 2 of table 1, the lookup stays
                // {0, 4} and the key is listed once.
                if (keyToTranslationLookup.try_emplace(key, TranslationLookup{i, s}).second)
                    translationKeys.push_back(key);
            }
        }
    }
    keyGenerationId = generationId;
}

void TranslationSystem::CreateQueuedKeys() {
    if (keysToCreate.empty()) return;
    TranslationSystemSettings* settings = Settings();
    // With no first table the loop still empties the queue, and the keys are dropped.
    Translations* first = settings && !settings->translations.empty() ? settings->translations.front().get() : nullptr;
    // Last asked first, so one frame's keys land in the table in reverse order.
    while (!keysToCreate.empty()) {
        // This refers to the queue's last element, so the pop has to come after the last use of
        // the key.
        const std::string& key = keysToCreate.back();
        // A key held by a later table is not created, as a placeholder in the first table would
        // hide its real text.
        if (first && !keyToTranslationLookup.contains(key)) (void)first->GetTranslationIndex(key, true);
        keysToCreate.pop_back();
    }
}

TranslationLookup TranslationSystem::GetTranslationLookup(const std::string& key, bool allowCreation) {
    // A reference that resolves between a table change and the next step
    // must not keep a place from the index before the change.
    RebuildKeyIndexIfNeeded();
    if (auto found = keyToTranslationLookup.find(key); found != keyToTranslationLookup.end()) return found->second;
    // Asking for the same missing key many times within a frame queues it once. The caller still
    // gets Invalid and has to ask again after the next step.
    if (allowCreation && std::find(keysToCreate.begin(), keysToCreate.end(), key) == keysToCreate.end())
        keysToCreate.push_back(key);
    return TranslationLookup::Invalid;
}

const std::string& TranslationSystem::GetTranslation(TranslationLookup lookup, SupportedLanguage language) {
    if (!lookup.IsValid()) return EmptyText();
    TranslationSystemSettings* settings = Settings();
    // A lookup kept from before a table change may name a table that no longer exists. The string
    // index is checked further down, in GetString.
    if (!settings || lookup.translationIndex >= static_cast<int>(settings->translations.size())) return EmptyText();
    const Translations* table = settings->translations[static_cast<std::size_t>(lookup.translationIndex)].get();
    if (!table) return EmptyText();
    if (language == SupportedLanguage::Unknown) language = currentLanguage;
    const std::string& text = table->GetTranslation(lookup.stringIndex, language);
    // The English text is returned unchecked, so a key translated nowhere shows its English
    // placeholder.
    if (BeginsUntranslated(text)) return table->GetTranslation(lookup.stringIndex, SupportedLanguage::English);
    return text;
}

// For an unknown key the result is the argument itself, so the caller's string must outlive the
// returned reference.
const std::string& TranslationSystem::GetTranslationOrKey(const std::string& key) {
    const TranslationLookup lookup = GetTranslationLookup(key, false);
    return lookup.IsValid() ? GetTranslation(lookup) : key;
}

LanguageSettings* TranslationSystem::GetLanguageSettings() {
    TranslationSystemSettings* settings = Settings();
    return settings ? settings->languageSettings.get() : nullptr;
}

// Positions count through the combined index, not one table. Nothing is rebuilt here, so the
// answer reflects the last rebuild.
const std::string* TranslationSystem::GetTranslationKey(int stringIndex) const {
    if (stringIndex < 0 || stringIndex >= NumTranslations()) return nullptr;
    return &translationKeys[static_cast<std::size_t>(stringIndex)];
}

void TranslationSystem::CycleLanguage() {
    const LanguageSettings* languages = GetLanguageSettings();
    if (!languages) return;
    const int current = static_cast<int>(currentLanguage);
    // From language 5 the candidates are 6 to 16, then 0 to 4. The current language is never a
    // candidate, and if no other is enabled nothing is stored.
    for (int step = 1; step < NumSupportedLanguages; ++step) {
        const int candidate = MathUtils::Repeat(current + step, NumSupportedLanguages);
        // Languages without a record are passed over rather than ending the search, since later
        // candidates wrap round to low numbers.
        if (candidate >= static_cast<int>(languages->languageInfos.size())) continue;
        if (languages->languageInfos[static_cast<std::size_t>(candidate)].enabledInBuild) {
            StoreLanguage(candidate);
            return;
        }
    }
}

} // namespace vurn
