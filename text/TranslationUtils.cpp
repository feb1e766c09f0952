// TranslationUtils: texts of strings that may be keys.
#include "text/TranslationUtils.h"

#include "chart/TranslationReference.h"
#include "text/TranslationSystem.h"

namespace vurn {

// Turns a string that may be a key into text by asking the running system. Without one, the
// fallbacks are the key itself and the empty text. Both methods return copies, so a result stays
// valid when the tables change.
std::string TranslationUtils::TranslationOrThis(const std::string& key) {
    TranslationSystem* system = TranslationSystem::Instance();
    return system ? system->GetTranslationOrKey(key) : key;
}

std::string TranslationUtils::TranslationOrEmpty(const std::string& key) {
    TranslationSystem* system = TranslationSystem::Instance();
    if (!system) return {};
    const TranslationLookup lookup = system->GetTranslationLookup(key, false);
    return lookup.IsValid() ? system->GetTranslation(lookup) : std::string();
}

bool TranslationReferenceExtensions::IsNullOrEmpty(const TranslationReference* reference) {
    return !reference || reference->key.empty();
}

} // namespace vurn
