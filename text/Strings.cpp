// Strings: the entries made from their names, and the translations of enumeration values.
#include "text/Strings.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/EditorMode.h"

namespace vurn {

namespace {

// Entries whose formatted texts are kept in other than the usual ten.
struct CacheCapacity {
    std::string_view key;
    int capacity;
};
// Matched by spelling against the entry names; a key that matches none has no effect, and its
// entry keeps the usual capacity.
constexpr CacheCapacity CacheCapacities[] = {
    {"EarnXMedalsOnYDifficulty", 1}, {"ReachLevelToUnlockSong", 23}, {"LevelUp", 1},
    {"PlayerXP", 1},                 {"TrackEditor_AudioClipHeading", 5},
};

TranslationReference MakeEntry(const char* key) {
    // The true allows the reference to create its key, unlike the enumeration references made in
    // MapEnum.
    TranslationReference entry(key, true);
    for (const CacheCapacity& special : CacheCapacities)
        if (special.key == key) entry.FormattedCacheCount(special.capacity);
    return entry;
}

using EnumTranslations = std::map<std::int64_t, std::unique_ptr<TranslationReference>>;

// A reference per value, keyed "<type name>_<value name>", not allowed to create its key.
template <engine::NamedEnum E>
void MapEnum(std::unordered_map<std::type_index, EnumTranslations>& dictionary, std::string_view typeName) {
    // A type already mapped is left alone, so references handed out earlier stay valid.
    auto [entry, added] = dictionary.try_emplace(std::type_index(typeid(E)));
    if (!added) return;
    for (const auto& named : engine::EnumTable<E>()) {
        // EditorMode's value 5 gets the key "EditorMode_FeverTimeEditor". Should two names share a
        // value, the first in the table is kept.
        std::string key(typeName);
        key += '_';
        key += named.name;
        entry->second.try_emplace(static_cast<std::int64_t>(named.value),
                                  std::make_unique<TranslationReference>(std::move(key), false));
    }
}

std::unordered_map<std::type_index, EnumTranslations>& TranslatedEnumDictionary() {
    // Built on the first call and kept for the run. Another enumeration needs its own MapEnum line
    // here as well as an EnumNames table.
    static std::unordered_map<std::type_index, EnumTranslations> dictionary = [] {
        std::unordered_map<std::type_index, EnumTranslations> made;
        MapEnum<EditorMode>(made, "EditorMode");
        return made;
    }();
    return dictionary;
}

} // namespace

// The name is turned into the key text, so renaming an entry also changes the key it looks up.
// These objects are set up during static initialization; initializers in other source files cannot
// count on them being ready.
#define VURN_STRINGS_DEFINE(name) TranslationReference Strings::name = MakeEntry(#name);
VURN_STRINGS_ENTRIES(VURN_STRINGS_DEFINE)
#undef VURN_STRINGS_DEFINE

TranslationReference* Strings::TranslationForEnumValue(std::type_index type, std::int64_t value) {
    auto& dictionary = TranslatedEnumDictionary();
    // Uses find rather than the index operator, so asking for an unmapped type adds nothing to the
    // dictionary.
    const auto values = dictionary.find(type);
    if (values == dictionary.end()) return nullptr;
    const auto found = values->second.find(value);
    return found == values->second.end() ? nullptr : found->second.get();
}

TranslationReference* Strings::GetTranslationForUnlockType(UnlockType unlockType) {
    switch (unlockType) {
        case UnlockType::NEW_TRACK: return &UnlockType_Title_NewTrack;
        case UnlockType::INCREASE_MAXHP: return &UnlockType_Title_IncreaseMaxHP;
        case UnlockType::INCREASE_REVIAL_HP: return &UnlockType_Title_IncreaseRevialHP;
        case UnlockType::INCREASE_CRYSTAL_BONUS: return &UnlockType_Title_IncreaseCrystalBonus;
        case UnlockType::GET_ENERGY: return &UnlockType_Title_GetEnergy;
        case UnlockType::GET_REVIALITEM: return &UnlockType_Title_GetRevialitem;
        case UnlockType::GET_SHIELD_ITEM: return &UnlockType_Title_GetShieldItem;
        case UnlockType::GET_GOLD: return &UnlockType_Title_GetGold;
        case UnlockType::GET_CRYSTAL: return &UnlockType_Title_GetCrystal;
    }
    // Reached by a number cast to UnlockType that matches no case.
    return nullptr;
}

TranslationReference* Strings::TranslationForDifficulty(TrackData::DifficultyType difficulty) {
    using D = TrackData::DifficultyType;
    switch (difficulty) {
        case D::Easy: return &DifficultyEasy;
        case D::Normal: return &DifficultyNormal;
        // The three hardest levels share one text, so the result cannot be used to tell them
        // apart.
        case D::Hard:
        case D::Expert:
        case D::QZ: return &DifficultyHard;
        default: return nullptr;
    }
}

} // namespace vurn
