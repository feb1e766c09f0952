// LanguageSettings: finding a language's record and putting the records in language order.
#include "text/LanguageSettings.h"

#include <algorithm>

#include "text/TranslationSystem.h"

namespace vurn {

const LanguageInfo* LanguageSettings::GetLanguageInfo(SupportedLanguage language) const {
    // The pointer refers into languageInfos, so adding or sorting entries makes it stale.
    for (const LanguageInfo& info : languageInfos)
        if (info.enabledInBuild && info.supportedLanguage == language) return &info;
    return nullptr;
}

bool LanguageSettings::EnsureEveryLanguageInOrder() {
    bool changed = false;
    // Once one language needed a sort, each later pass sorts too, because the flag is carried over
    // from pass to pass.
    bool sortedLast = false;
    for (int value = 0; value < TranslationSystem::NumSupportedLanguages; ++value) {
        const auto language = static_cast<SupportedLanguage>(value);
        int found = -1;
        for (int i = 0; i < static_cast<int>(languageInfos.size()); ++i)
            if (languageInfos[static_cast<std::size_t>(i)].supportedLanguage == language) found = i;
        bool sort = sortedLast;
        if (found < 0) {
            // The new entry has enabledInBuild false, so GetLanguageInfo does not return it.
            LanguageInfo added;
            added.supportedLanguage = language;
            // Each lower language has an entry by now, so the position is at most the end of the
            // list.
            const auto at = std::min(static_cast<std::size_t>(value), languageInfos.size());
            languageInfos.insert(languageInfos.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
            sort = true;
        } else if (found != value) {
            sort = true;
        }
        if (sort) {
            // Stable, so entries of the same language keep their order and GetLanguageInfo's
            // choice among them does not change.
            std::stable_sort(languageInfos.begin(), languageInfos.end(),
                             [](const LanguageInfo& a, const LanguageInfo& b) { return LanguageInfo::Sort(a, b) < 0; });
            changed = true;
        }
        sortedLast = sort;
    }
    return changed;
}

} // namespace vurn
