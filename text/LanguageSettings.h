#pragma once
// The per-language records of the translation settings.

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

// One language as the game offers it.
struct LanguageInfo {
    // As shown to the player, in the language itself.
    std::string languageName;
    std::string localeID;
    SupportedLanguage supportedLanguage = SupportedLanguage::English;
    // The locale of the store listings.
    std::string appStoreLocaleID;
    bool showInEditor = false;
    // Offered to players.
    bool enabledInBuild = false;

    // The order of entries: by language value, rising.
    static int Sort(const LanguageInfo& a, const LanguageInfo& b) {
        return static_cast<int>(a.supportedLanguage) - static_cast<int>(b.supportedLanguage);
    }

    static void DescribeFields(engine::FieldList<LanguageInfo>& f) {
        f.Add("languageName", &LanguageInfo::languageName);
        f.Add("localeID", &LanguageInfo::localeID);
        f.Add("supportedLanguage", &LanguageInfo::supportedLanguage);
        f.Add("appStoreLocaleID", &LanguageInfo::appStoreLocaleID);
        f.Add("showInEditor", &LanguageInfo::showInEditor);
        f.Add("enabledInBuild", &LanguageInfo::enabledInBuild);
    }
};

// The language records, entry i describing language i once the settings
// have loaded (EnsureEveryLanguageInOrder).
class LanguageSettings {
public:
    std::vector<LanguageInfo> languageInfos;

    // The first entry of that language that is enabled in the build, or null.
    const LanguageInfo* GetLanguageInfo(SupportedLanguage language) const;
    // Adds an empty entry for each language without one and sorts the
    // entries by language; true when anything changed.
    bool EnsureEveryLanguageInOrder();

    static void DescribeFields(engine::FieldList<LanguageSettings>& f) {
        f.Add("languageInfos", &LanguageSettings::languageInfos);
    }
};

} // namespace vurn
