// Translations: keys and texts of one table, adding and removing keys, and the normalisation to every language.
#include "text/Translations.h"

#include "text/TranslationSystem.h"

namespace vurn {

namespace {

// Keeps one table's keys and texts parallel: position s in the keys is position s in each
// language's strings. Adding and removing keys edit all the lists together and raise the
// generation, which makes the system rebuild its index. Languages are found by position, so
// normalisation has to put entry i at language i first, either straight after a read or once the
// table is enabled.
const std::string& EmptyTranslation() {
    static const std::string empty;
    return empty;
}

// Shared by the placeholder builder and IsTranslated. The translation system tests for the same
// word with its own lower-case copy, so the two must change together.
constexpr std::string_view UntranslatedPrefix = "Untranslated";

} // namespace

const std::string& Translations::Language::GetString(int stringIndex) const {
    if (stringIndex < 0 || stringIndex >= static_cast<int>(strings.size())) return EmptyTranslation();
    return strings[static_cast<std::size_t>(stringIndex)];
}

std::string Translations::PlaceholderText(SupportedLanguage language, std::string_view key) {
    std::string text(UntranslatedPrefix);
    text += ' ';
    text += engine::EnumToName(language);
    text += ' ';
    text += key;
    return text;
}

const std::string* Translations::GetTranslationKey(int stringIndex) const {
    if (stringIndex < 0 || stringIndex >= NumTranslations()) return nullptr;
    return &translationKeys[static_cast<std::size_t>(stringIndex)];
}

int Translations::GetTranslationIndex(const std::string& key, bool createIfNotThere) {
    if (key.empty()) return -1;
    for (int i = 0; i < NumTranslations(); ++i)
        if (translationKeys[static_cast<std::size_t>(i)] == key) return i;
    if (!createIfNotThere) return -1;
    TranslationSystem::RaiseGenerationId();
    translationKeys.push_back(key);
    // Appending puts the text at the new key's position only while each list is as long as the
    // keys were before the addition.
    for (Language& language : languages) language.strings.push_back(PlaceholderText(language.supportedLanguage, key));
    SetDirtyEditor();
    return NumTranslations() - 1;
}

// The entry's own supportedLanguage is not looked at; the position alone decides.
Translations::Language* Translations::GetLanguage(SupportedLanguage language) {
    const int index = static_cast<int>(language);
    if (index < 0 || index >= static_cast<int>(languages.size())) return nullptr;
    return &languages[static_cast<std::size_t>(index)];
}

const Translations::Language* Translations::GetLanguage(SupportedLanguage language) const {
    // The cast is harmless because the other overload only reads, and the result becomes const
    // again on return.
    return const_cast<Translations*>(this)->GetLanguage(language);
}

const std::string& Translations::GetTranslation(int stringIndex, SupportedLanguage language) const {
    if (language == SupportedLanguage::Unknown) language = TranslationSystem::CurrentLanguage();
    const Language* entry = GetLanguage(language);
    return entry ? entry->GetString(stringIndex) : EmptyTranslation();
}

bool Translations::IsTranslated(int stringIndex, SupportedLanguage forLanguage) const {
    const std::string& text = GetTranslation(stringIndex, forLanguage);
    return !text.empty() && !text.starts_with(UntranslatedPrefix);
}

void Translations::RemoveTranslationKey(int index) {
    if (index < 0 || index >= NumTranslations()) return;
    // Later keys move down by one, so a cached lookup for position 5 would show the text of old
    // position 6 after 3 is removed.
    TranslationSystem::RaiseGenerationId();
    translationKeys.erase(translationKeys.begin() + index);
    for (Language& language : languages)
        if (index < static_cast<int>(language.strings.size())) language.strings.erase(language.strings.begin() + index);
    SetDirtyEditor();
}

void Translations::RemoveTranslationKey(const std::string& key) {
    // Searches afresh after each removal because positions shift. An empty key gives -1 at once,
    // so nothing is removed.
    for (int index = GetTranslationIndex(key, false); index >= 0; index = GetTranslationIndex(key, false))
        RemoveTranslationKey(index);
}

void Translations::SetDirtyEditor() { TranslationSystem::RaiseGenerationId(); }

void Translations::OnAfterDeserialize() {
    if (!hasBeenEnabled) {
        callOnAfterDeserializeWhenEnabled = true;
        return;
    }
    Normalise();
}

void Translations::OnEnable() {
    hasBeenEnabled = true;
    if (!callOnAfterDeserializeWhenEnabled) return;
    // Cleared before the work, so enabling the table again does not normalise twice for one read.
    callOnAfterDeserializeWhenEnabled = false;
    Normalise();
}

void Translations::Normalise() {
    std::vector<Language> normalised;
    normalised.reserve(TranslationSystem::NumSupportedLanguages);
    bool changed = false;
    for (int value = 0; value < TranslationSystem::NumSupportedLanguages; ++value) {
        const auto language = static_cast<SupportedLanguage>(value);
        int found = -1;
        // There is no early exit, so of several entries for one language the last is taken.
        for (int i = 0; i < static_cast<int>(languages.size()); ++i)
            if (languages[static_cast<std::size_t>(i)].supportedLanguage == language) found = i;
        if (found >= 0) {
            // Copied, not moved, because the old list stays in use when nothing changed.
            normalised.push_back(languages[static_cast<std::size_t>(found)]);
            // A table holding just language 5 at position 0 finds it at 0, not 5, so it counts as
            // changed; the other 16 languages are filled with placeholders.
            if (found != value) changed = true;
            continue;
        }
        Language& made = normalised.emplace_back();
        made.supportedLanguage = language;
        made.strings.reserve(translationKeys.size());
        for (const std::string& key : translationKeys) made.strings.push_back(PlaceholderText(language, key));
        changed = true;
    }
    // Leaving the generation alone here keeps the index and cached lookups current for a table
    // already in order.
    if (!changed) return;
    TranslationSystem::RaiseGenerationId();
    languages = std::move(normalised);
}

} // namespace vurn
