#pragma once
// One translation table: its keys and, per language, a text for each key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

// One translation table: keys (the position of a key is its string index)
// and one language entry per language, entry i for language i, each with a
// text per key. A table read from storage holds back its normalisation to
// the 17 languages until the engine enables it (OnEnable), which happens on
// the main thread, since the normalisation moves the translation generation.
class Translations {
public:
    // The texts of one language, parallel to the keys.
    class Language {
    public:
        SupportedLanguage supportedLanguage = SupportedLanguage::English;
        std::vector<std::string> strings;

        // The text of a key; empty for an index outside the list.
        const std::string& GetString(int stringIndex) const;

        static void DescribeFields(engine::FieldList<Language>& f) {
            f.Add("supportedLanguage", &Language::supportedLanguage);
            f.Add("strings", &Language::strings);
        }
    };

    // Where the authoring tools import the table from; unused while the game runs.
    struct SpreadSheetData {
        std::string key;
        std::string gid;
        std::string startValue;
        int rowOffset = 0;
        int rowLimit = 0;
        std::string range;
        bool breakOnEmptyRow = false;

        static void DescribeFields(engine::FieldList<SpreadSheetData>& f) {
            f.Add("key", &SpreadSheetData::key);
            f.Add("gid", &SpreadSheetData::gid);
            f.Add("startValue", &SpreadSheetData::startValue);
            f.Add("rowOffset", &SpreadSheetData::rowOffset);
            f.Add("rowLimit", &SpreadSheetData::rowLimit);
            f.Add("range", &SpreadSheetData::range);
            f.Add("breakOnEmptyRow", &SpreadSheetData::breakOnEmptyRow);
        }
    };

    std::vector<std::string> translationKeys;
    std::vector<Language> languages;
    SpreadSheetData spreadSheetData;
    // Not stored.
    bool hasBeenEnabled = false;
    bool callOnAfterDeserializeWhenEnabled = false;

    // "Untranslated <language> <key>", the text of a key no one has translated.
    static std::string PlaceholderText(SupportedLanguage language, std::string_view key);

    int NumTranslations() const { return static_cast<int>(translationKeys.size()); }
    // The key at that index; null outside the list.
    const std::string* GetTranslationKey(int stringIndex) const;
    // The index of the first equal key; -1 for an empty key, and for a key
    // not there unless `createIfNotThere` adds it (every language given its
    // placeholder), which moves the translation generation.
    int GetTranslationIndex(const std::string& key, bool createIfNotThere);
    // The entry at the language's position; null outside the list.
    Language* GetLanguage(SupportedLanguage language);
    const Language* GetLanguage(SupportedLanguage language) const;
    // The text of a key in a language (Unknown: the current one); empty
    // without such a language entry.
    const std::string& GetTranslation(int stringIndex, SupportedLanguage language) const;
    // The text is there and does not begin with "Untranslated".
    bool IsTranslated(int stringIndex, SupportedLanguage forLanguage) const;
    // Removes the key and its texts in every language; an index outside the
    // list does nothing.
    void RemoveTranslationKey(int index);
    // Removes every occurrence of the key.
    void RemoveTranslationKey(const std::string& key);
    // The table changed: moves the translation generation (the authoring
    // tools' notice has nothing to do while the game runs).
    void SetDirtyEditor();

    // After a read: normalises now when enabled, else once enabled.
    void OnAfterDeserialize();
    // The engine enables the table: runs a normalisation held back.
    void OnEnable();

    static void DescribeFields(engine::FieldList<Translations>& f) {
        f.Add("translationKeys", &Translations::translationKeys);
        f.Add("languages", &Translations::languages);
        f.Add("spreadSheetData", &Translations::spreadSheetData);
    }

private:
    // Makes the language list exactly the 17 languages in order, placeholders
    // for any missing one; the list is replaced only when that changes it.
    void Normalise();
};

} // namespace vurn
