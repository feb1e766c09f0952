// Tests of the Strings table, the translations of enumeration values and the
// texts of strings that may be keys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "text/EditorMode.h"
#include "text/Strings.h"
#include "text/TranslationUtils.h"
#include "text/tests/TranslationTestSupport.h"

namespace vurn {
namespace {

using testing::MakeTable;
using Difficulty = TrackData::DifficultyType;

TEST(StringsTest, EveryEntryIsKeyedByItsNameAndMayCreateItsKey) {
    std::vector<const TranslationReference*> entries;
    std::vector<std::string> names;
// The entry list is a macro that applies its argument to each name. This one takes both the
// address of the member and its spelling, so the two lists share their indices.
#define VURN_COLLECT(name)              \
    entries.push_back(&Strings::name); \
    names.push_back(#name);
    VURN_STRINGS_ENTRIES(VURN_COLLECT)
#undef VURN_COLLECT
    ASSERT_EQ(entries.size(), 278u);
    // A set drops duplicates, so an equal size proves that no name occurs twice. Whoever adds or
    // removes an entry has to change the number here and in the assertion above.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 278u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The key is the spelling of the member itself, so renaming a member also changes the key
        // that is looked up in the table.
        EXPECT_EQ(entries[i]->Key(), names[i]);
        EXPECT_TRUE(entries[i]->AllowCreation()) << names[i];
    }
    // Called without an argument, FormattedCacheCount reads the capacity, which is how many
    // formatted texts of one argument type a reference keeps. These entries have their capacities
    // pinned, from 1 up to 23.
    EXPECT_EQ(Strings::EarnXMedalsOnYDifficulty.FormattedCacheCount(), 1);
    EXPECT_EQ(Strings::ReachLevelToUnlockSong.FormattedCacheCount(), 23);
    EXPECT_EQ(Strings::LevelUp.FormattedCacheCount(), 1);
    EXPECT_EQ(Strings::PlayerXP.FormattedCacheCount(), 1);
    EXPECT_EQ(Strings::TrackEditor_AudioClipHeading.FormattedCacheCount(), 5);
    EXPECT_EQ(Strings::NotEnoughCoin.FormattedCacheCount(), 10);
}

TEST(StringsTest, DifficultiesAndUnlockTypesHaveTheirEntries) {
    // A null expected means that the difficulty has no text, so callers have to be ready for a
    // null pointer.
    struct DifficultyCase {
        Difficulty difficulty;
        const TranslationReference* expected;
    };
    // Expert and QZ share the entry of Hard, so three difficulties lead to one address. The last
    // row casts 42 to show that an unlisted number gives null and not some neighbouring entry.
    const DifficultyCase difficulties[] = {
        {Difficulty::Easy, &Strings::DifficultyEasy},   {Difficulty::Normal, &Strings::DifficultyNormal},
        {Difficulty::Hard, &Strings::DifficultyHard},   {Difficulty::Expert, &Strings::DifficultyHard},
        {Difficulty::QZ, &Strings::DifficultyHard},     {Difficulty::Calibrate, nullptr},
        {Difficulty::Tutorial, nullptr},                {Difficulty::Custom, nullptr},
        {Difficulty::Unknown, nullptr},                 {static_cast<Difficulty>(42), nullptr},
    };
    for (const DifficultyCase& c : difficulties)
        EXPECT_EQ(Strings::TranslationForDifficulty(c.difficulty), c.expected) << static_cast<int>(c.difficulty);

    // The position in this array is the numeric value of the unlock type, so the order of the rows
    // is part of what is tested.
    const TranslationReference* unlockTitles[] = {
        &Strings::UnlockType_Title_NewTrack,       &Strings::UnlockType_Title_IncreaseMaxHP,
        &Strings::UnlockType_Title_IncreaseRevialHP, &Strings::UnlockType_Title_IncreaseCrystalBonus,
        &Strings::UnlockType_Title_GetEnergy,      &Strings::UnlockType_Title_GetRevialitem,
        &Strings::UnlockType_Title_GetShieldItem,  &Strings::UnlockType_Title_GetGold,
        &Strings::UnlockType_Title_GetCrystal,
    };
    // The bound has to equal the length of the array above, because the value is used as an index
    // into it.
    for (int value = 0; value < 9; ++value)
        EXPECT_EQ(Strings::GetTranslationForUnlockType(static_cast<UnlockType>(value)), unlockTitles[value]) << value;
    // One past the last value and one before the first: both ends of the range are checked and
    // give null.
    EXPECT_EQ(Strings::GetTranslationForUnlockType(static_cast<UnlockType>(9)), nullptr);
    EXPECT_EQ(Strings::GetTranslationForUnlockType(static_cast<UnlockType>(-1)), nullptr);
}

TEST(StringsTest, EditorModesAreTheOnlyEnumerationWithTexts) {
    // Walking the enumeration's own table means that a newly added mode is tested without a change
    // here.
    for (const auto& mode : engine::EnumTable<EditorMode>()) {
        TranslationReference* reference = Strings::TranslationForEnum(mode.value);
        // An assertion, not an expectation, because the lines below dereference the pointer.
        ASSERT_NE(reference, nullptr) << mode.name;
        // The key joins a fixed prefix and the name of the value, so NoteEditor is looked up as
        // "EditorMode_NoteEditor". Renaming a mode therefore needs a matching key in the table.
        EXPECT_EQ(reference->Key(), "EditorMode_" + std::string(mode.name));
        EXPECT_FALSE(reference->AllowCreation());
        // Asking again gives the same address, so the references are kept between calls and not
        // made anew for each one.
        EXPECT_EQ(Strings::TranslationForEnum(mode.value), reference);
    }
    // Null is the answer both for a number that names no mode and for a value of another
    // enumeration type.
    EXPECT_EQ(Strings::TranslationForEnum(static_cast<EditorMode>(6)), nullptr);
    EXPECT_EQ(Strings::TranslationForEnum(SupportedLanguage::English), nullptr);
}

// Adds nothing to the shared fixture but a suite name of its own.
class TranslationUtilsTest : public testing::TranslationSystemTest {};

TEST_F(TranslationUtilsTest, TextsThatMayBeKeysAreTranslatedOnlyWhenTheyAre) {
    EXPECT_EQ(TranslationUtils::TranslationOrThis("Miss"), "Miss");  // no system running yet
    // A row holds the key, the English text and the Simplified Chinese text. The last one is
    // expected below because a started system is in Simplified Chinese.
    Start({MakeTable({{"Miss", "Miss", "失误"}})});
    EXPECT_EQ(TranslationUtils::TranslationOrThis("Miss"), "失误");
    EXPECT_EQ(TranslationUtils::TranslationOrThis("Orbit Run"), "Orbit Run");
    EXPECT_EQ(TranslationUtils::TranslationOrEmpty("Miss"), "失误");
    // The two functions differ only in what an unknown text gives: the text itself above, an empty
    // one here.
    EXPECT_EQ(TranslationUtils::TranslationOrEmpty("Orbit Run"), "");
    // Looking up a text that is no key must not queue it for creation, or ordinary titles would
    // end up as keys in the table.
    EXPECT_TRUE(system->KeysToCreate().empty());

    TranslationReference keyed("Miss", false);
    // The check takes a pointer and accepts null, so a caller can pass on the result of a lookup
    // that found nothing.
    EXPECT_TRUE(TranslationReferenceExtensions::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(TranslationReferenceExtensions::IsNullOrEmpty(&TranslationReference::Empty));
    EXPECT_FALSE(TranslationReferenceExtensions::IsNullOrEmpty(&keyed));
}

} // namespace
} // namespace vurn
