// Tests of the translation system: the key index, the English fallback, queued
// keys, table normalisation, language records and the current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/save/MemoryProvider.h"
#include "playerdata/settings/PlayerSettingsData.h"
#include "text/tests/TranslationTestSupport.h"

namespace vurn {
namespace {

using testing::MakeTable;
using testing::Row;
using L = SupportedLanguage;

// Adds nothing to the shared fixture but a suite name. The tests here look at how a key is found
// and which text it then gives.
class TranslationIndex : public testing::TranslationSystemTest {};

TEST_F(TranslationIndex, AnEarlierTableHidesALaterOneUntilTheKeyIsRemovedFromIt) {
    Start({MakeTable({{"other", "Other", "其他"}, {"shared", "Zero", "零"}}),
           MakeTable({{"shared", "One", "一"}})});
    // A lookup is a pair of table and position. The key is in both tables, and the earlier one
    // wins: table 0, position 1.
    EXPECT_EQ(system->GetTranslationLookup("shared", false), (TranslationLookup{0, 1}));
    TranslationReference shared("shared", false);
    EXPECT_EQ(shared.Translation(), "零");

    // Removal by position: 1 is "shared", which follows "other" in the first table.
    Table(0).RemoveTranslationKey(1);
    EXPECT_EQ(system->GetTranslationLookup("shared", false), (TranslationLookup{1, 0}));
    // The reference had already resolved to the first table. It has to notice the change and
    // follow the key to the second one.
    EXPECT_EQ(shared.Translation(), "一");
    EXPECT_EQ(TranslationReference("other", false).Translation(), "其他");
    // Two distinct keys remain, "other" in the first table and "shared" in the second.
    EXPECT_EQ(system->NumTranslations(), 2);
}

TEST_F(TranslationIndex, AKeyTwiceInOneTableResolvesToItsFirstPosition) {
    Start({MakeTable({{"twice", "First", "第一"}, {"between", "", ""}, {"twice", "Second", "第二"}})});
    EXPECT_EQ(system->GetTranslationLookup("twice", false), (TranslationLookup{0, 0}));
    // The count is of distinct keys, so the three rows give 2.
    EXPECT_EQ(system->NumTranslations(), 2);
    ASSERT_NE(system->GetTranslationKey(1), nullptr);
    EXPECT_EQ(*system->GetTranslationKey(1), "between");
    // Positions here run over the distinct keys and not over the rows, so 2 is already past the
    // end although the table has a third row. Outside the range, above or below, the answer is
    // null.
    EXPECT_EQ(system->GetTranslationKey(2), nullptr);
    EXPECT_EQ(system->GetTranslationKey(-1), nullptr);
}

TEST_F(TranslationIndex, UntranslatedTextsInAnyCaseFallBackToEnglishButEmptyOnesStay) {
    // The two results can differ for one text, so each row states both of them.
    struct Case {
        const char* chinese;
        const char* shown;
        bool isTranslated;  // which only the exact word "Untranslated" denies
    };
    // The fallback looks for the word in any case, while IsTranslated wants the exact spelling, so
    // "uNtRaNsLaTeD anything" shows English yet counts as translated. "Untranslate" is one letter
    // short and stays. An empty text is shown as it is, without fallback, but does not count as
    // translated.
    const Case cases[] = {
        {"中文", "中文", true},
        {"uNtRaNsLaTeD anything", "English", true},
        {"Untranslated ChineseSimplified key", "English", false},
        {"Untranslate", "Untranslate", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        // Each row starts the system again with a fresh table of one key, so no row sees the table
        // of the one before.
        Start({MakeTable({{"key", "English", c.chinese}})});
        EXPECT_EQ(system->GetTranslation(system->GetTranslationLookup("key", false)), c.shown) << c.chinese;
        EXPECT_EQ(Table(0).IsTranslated(0, L::ChineseSimplified), c.isTranslated) << c.chinese;
    }
}

TEST_F(TranslationIndex, MissingLanguagesIndicesAndTablesGiveTheEmptyText) {
    auto table = MakeTable({{"key", "English", "中文"}});
    table->languages.resize(3);  // English, French, Italian only
    Start({table});
    const TranslationLookup lookup = system->GetTranslationLookup("key", false);
    // The current language, Simplified Chinese, lies at position 5, beyond the three that are
    // left. A missing column gives an empty text and does not fall back to English.
    EXPECT_EQ(system->GetTranslation(lookup), "");
    EXPECT_EQ(system->GetTranslation(lookup, L::English), "English");
    // A number outside the enumeration, a position past the end, a table that does not exist and
    // the invalid lookup are all accepted and give the empty text.
    EXPECT_EQ(system->GetTranslation(lookup, static_cast<L>(40)), "");
    EXPECT_EQ(system->GetTranslation({0, 7}), "");
    EXPECT_EQ(system->GetTranslation({3, 0}), "");
    EXPECT_EQ(system->GetTranslation(TranslationLookup::Invalid), "");
}

TEST_F(TranslationIndex, GetTranslationOrKeyGivesTheKeyOfAnUnknownKeyAndQueuesNothing) {
    Start({MakeTable({{"known", "Known", "已知"}})});
    EXPECT_EQ(system->GetTranslationOrKey("known"), "已知");
    // An unknown key comes back as the text to show, which suits titles that may or may not be
    // keys.
    EXPECT_EQ(system->GetTranslationOrKey("A Track Title"), "A Track Title");
    EXPECT_TRUE(system->KeysToCreate().empty());
}

// Adds nothing to the shared fixture but a suite name. The tests here ask for unknown keys and
// then step the system, which is when queued keys are dealt with.
class QueuedKeys : public testing::TranslationSystemTest {};

TEST_F(QueuedKeys, KeysQueuedInOneFrameJoinTheFirstTableInReverseOrderAsPlaceholders) {
    Start({MakeTable({{"known", "Known", "已知"}}), MakeTable({{"later", "Later", "稍后"}})});
    TranslationReference a("A", true), b("B", true), c("C", true), again("A", true);
    // Asking for a missing key gives an empty text and queues the key. The table does not change
    // before the next step.
    for (TranslationReference* reference : {&a, &b, &c, &again}) EXPECT_EQ(reference->Translation(), "");
    // The queue keeps the order of asking and holds "A" once, although two references asked for
    // it.
    EXPECT_EQ(system->KeysToCreate(), (std::vector<std::string>{"A", "B", "C"}));

    const int generation = TranslationSystem::GenerationId();
    StepSystem();
    // The queue is emptied from its end, so "C" joins first and "A" last.
    EXPECT_EQ(Table(0).translationKeys, (std::vector<std::string>{"known", "C", "B", "A"}));
    EXPECT_EQ(Table(1).translationKeys, (std::vector<std::string>{"later"}));
    // Adding one key moves the generation by two, so three keys move it by six.
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 6);
    // Position 3 is German in the list of languages and "A" in the list of keys. Each placeholder
    // names its language and its key.
    EXPECT_EQ(Table(0).languages[3].strings[3], "Untranslated German A");
    EXPECT_TRUE(system->KeysToCreate().empty());
    // The current language is Simplified Chinese, whose placeholder begins with "Untranslated" and
    // so falls back to the English text, which is a placeholder too. The reference also had to
    // drop its earlier failed lookup.
    EXPECT_EQ(a.Translation(), "Untranslated English A");
    EXPECT_EQ(again.Translation(), "Untranslated English A");
}

TEST_F(QueuedKeys, AReferenceWithoutCreationAndAnEmptyKeyAreNeverAdded) {
    Start({MakeTable({{"known", "Known", "已知"}})});
    TranslationReference lookOnly("unknown", false);
    EXPECT_EQ(lookOnly.Translation(), "");
    // Creation is asked for here, so it is the empty key itself that is refused.
    EXPECT_EQ(system->GetTranslationLookup("", true), TranslationLookup::Invalid);
    StepSystem();
    EXPECT_EQ(Table(0).translationKeys, (std::vector<std::string>{"known"}));
    EXPECT_TRUE(system->KeysToCreate().empty());
}

TEST_F(QueuedKeys, WithNoTablesQueuedKeysAreDropped) {
    Start({});
    TranslationReference reference("A", true);
    EXPECT_EQ(reference.Translation(), "");
    // The key is queued even though there is no table to take it. The step below must still empty
    // the queue, or the key would wait there for good.
    EXPECT_EQ(system->KeysToCreate().size(), 1u);
    StepSystem();
    EXPECT_TRUE(system->KeysToCreate().empty());
    EXPECT_EQ(reference.Translation(), "");
}

// A table as stored, read the way the engine reads assets.
Translations ReadTable(const std::string& json) {
    // Unlike the tables from MakeTable, this one has not been enabled yet. The check is an
    // expectation because a fatal assertion cannot be used in a function that returns a value.
    Translations table;
    EXPECT_TRUE(engine::FromJsonOverwrite(json, table).Ok());
    return table;
}

// Adds nothing to the shared fixture but a suite name. The tests here follow the list of languages
// and the generation number while a table is read, enabled and edited.
class TableNormalisation : public testing::TranslationSystemTest {};

TEST_F(TableNormalisation, AStoredTableWaitsUntilEnabledAndThenHoldsEveryLanguageInOrder) {
    // The stored list is out of order and incomplete: French, with number 1, comes before English,
    // with number 0, and the other languages are missing.
    Translations table = ReadTable(R"({"translationKeys": ["a", "b"], "languages": [
        {"supportedLanguage": 1, "strings": ["a fr", "b fr"]},
        {"supportedLanguage": 0, "strings": ["a en", "b en"]}]})");
    const int generation = TranslationSystem::GenerationId();
    EXPECT_EQ(table.languages.size(), 2u);
    // The flag records that the work is still to be done, which is why the list still has its two
    // stored entries.
    EXPECT_TRUE(table.callOnAfterDeserializeWhenEnabled);

    table.OnEnable();
    // Sorting the list and filling in fifteen languages counts as a single change.
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 1);
    ASSERT_EQ(table.languages.size(), 17u);
    for (int value = 0; value < 17; ++value) {
        const auto& language = table.languages[static_cast<std::size_t>(value)];
        EXPECT_EQ(language.supportedLanguage, static_cast<L>(value));
        // Languages 0 and 1 bring their own texts and are checked after the loop. The others must
        // have one placeholder for each key, in the order of the keys.
        if (value > 1) {
            const std::string name(engine::EnumToName(static_cast<L>(value)));
            EXPECT_EQ(language.strings,
                      (std::vector<std::string>{"Untranslated " + name + " a", "Untranslated " + name + " b"}));
        }
    }
    EXPECT_EQ(table.languages[0].strings, (std::vector<std::string>{"a en", "b en"}));
    EXPECT_EQ(table.languages[1].strings, (std::vector<std::string>{"a fr", "b fr"}));

    // Enabled, a later read normalises at once; a table in order is left as it is.
    table.OnEnable();
    // The second call finds everything in place and leaves the generation alone, so references
    // need not resolve again.
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 1);
}

TEST_F(TableNormalisation, ATableAlreadyInOrderKeepsItsListAndTheGeneration) {
    // Builds a stored table with all 17 languages in their proper order, each with one text for
    // the single key.
    std::string json = R"({"translationKeys": ["a"], "languages": [)";
    for (int value = 0; value < 17; ++value)
        json += (value ? ", " : "") + std::string(R"({"supportedLanguage": )") + std::to_string(value) +
                R"(, "strings": ["t"]})";
    json += "]}";
    Translations table = ReadTable(json);
    // The address of the storage is remembered because a rebuilt list could have equal content.
    // The same address afterwards shows that the list itself was left alone.
    const auto* list = table.languages.data();
    const int generation = TranslationSystem::GenerationId();
    table.OnEnable();
    EXPECT_EQ(table.languages.data(), list);
    EXPECT_EQ(TranslationSystem::GenerationId(), generation);
    // The flag is cleared even when there was nothing to put in order.
    EXPECT_FALSE(table.callOnAfterDeserializeWhenEnabled);
}

TEST_F(TableNormalisation, AddingAndRemovingKeysMovesTheGenerationByTwo) {
    auto table = MakeTable({{"a", "A", "甲"}});
    int generation = TranslationSystem::GenerationId();
    // With true, a missing key is appended and its new position returned, here 1 after "a". The
    // same call two lines below finds the key and changes nothing.
    EXPECT_EQ(table->GetTranslationIndex("b", true), 1);
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 2);
    EXPECT_EQ(table->GetTranslationIndex("b", true), 1);
    // Without permission to create, a missing key gives -1 and the table stays as it is.
    EXPECT_EQ(table->GetTranslationIndex("c", false), -1);
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 2);

    (void)table->GetTranslationIndex("a", true);
    // Makes the keys a, b, a by hand. The next line adds a text to every language, because the
    // texts belong to the keys by position and the lists have to stay equally long.
    table->translationKeys.push_back("a");
    for (auto& language : table->languages) language.strings.push_back("again");
    generation = TranslationSystem::GenerationId();
    // Removal by key takes out both occurrences, at two steps of the generation each, which makes
    // the four expected below. The texts at those positions go with them, so the placeholder of
    // "b" moves to the front.
    table->RemoveTranslationKey(std::string("a"));
    EXPECT_EQ(table->translationKeys, (std::vector<std::string>{"b"}));
    EXPECT_EQ(table->languages[0].strings, (std::vector<std::string>{"Untranslated English b"}));
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 4);
    // A position past the end is ignored, and the generation does not move.
    table->RemoveTranslationKey(5);
    EXPECT_EQ(TranslationSystem::GenerationId(), generation + 4);
}

TEST(LanguageSettingsTest, TheFirstLoadGivesEveryLanguageItsOwnPosition) {
    LanguageSettings settings;
    LanguageInfo chinese;
    chinese.supportedLanguage = L::ChineseSimplified;
    chinese.languageName = "简体中文";
    chinese.enabledInBuild = true;
    LanguageInfo english;
    // The language is not set here. The record ends up at position 0, so its default value is
    // English.
    english.languageName = "English";
    // Simplified Chinese is put first on purpose, so that its record has to move from position 0
    // to 5.
    settings.languageInfos = {chinese, english};

    // The result tells whether anything had to change: true now, and false for the second call
    // below.
    EXPECT_TRUE(settings.EnsureEveryLanguageInOrder());
    ASSERT_EQ(settings.languageInfos.size(), 17u);
    for (int value = 0; value < 17; ++value)
        EXPECT_EQ(settings.languageInfos[static_cast<std::size_t>(value)].supportedLanguage, static_cast<L>(value));
    EXPECT_EQ(settings.languageInfos[5].languageName, "简体中文");
    EXPECT_EQ(settings.languageInfos[0].languageName, "English");
    EXPECT_FALSE(settings.EnsureEveryLanguageInOrder());

    // The pointer leads into the list itself and not to a copy, so it is valid only while the list
    // is not resized.
    EXPECT_EQ(settings.GetLanguageInfo(L::ChineseSimplified), &settings.languageInfos[5]);
    EXPECT_EQ(settings.GetLanguageInfo(L::English), nullptr);  // not enabled in the build
}

// A system over the player settings of a memory-backed player service manager.
class CurrentLanguage : public testing::TranslationSystemTest {
protected:
    void SetUp() override {
        TranslationSystemTest::SetUp();
        // The list of service types is read when the instance is created, so it has to be filled
        // first. A provider in memory keeps the tests away from stored player data.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
        playerSettings = PlayerSettingsData::Instance();
        // A fatal assertion, because the tests use the pointer without checking it again.
        ASSERT_NE(playerSettings, nullptr);
    }
    void TearDown() override {
        TranslationSystemTest::TearDown();
        // The list of types is static and outlives the test, so it is emptied here to keep the
        // provider out of later tests.
        PlayerServiceManager::PlatformServiceTypes().clear();
    }
    // Reads the saved setting, which can differ from the language the system is using. The tests
    // below compare the two.
    int StoredLanguage() const { return playerSettings->CurrentLanguageIndex->Value(); }

    // Borrowed from the shared instance and not deleted here. SetUp fills it before each test body
    // runs.
    PlayerSettingsData* playerSettings = nullptr;
};

TEST_F(CurrentLanguage, InitAnnouncesSimplifiedChineseOnceAndLaterStepsNothing) {
    std::vector<L> announced;
    // The subscription lasts as long as this variable. It is declared after the vector that the
    // callback fills, so it ends before the vector is destroyed.
    auto subscription =
        TranslationSystem::OnLanguageChanged().SubscribeScoped([&](L language) { announced.push_back(language); });
    // Before the start there is no language, so a listener cannot take the first announcement for
    // a change from a real one.
    EXPECT_EQ(TranslationSystem::CurrentLanguage(), L::Unknown);
    Start({MakeTable({{"key", "English", "中文"}})});
    EXPECT_EQ(announced, (std::vector<L>{L::ChineseSimplified}));
    // Further steps and another initialising update find the language already set and must not
    // announce it again.
    for (int frame = 0; frame < 3; ++frame) StepSystem();
    system->UpdateInitialising();
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(TranslationSystem::CurrentLanguage(), L::ChineseSimplified);
    EXPECT_EQ(StoredLanguage(), 5);
}

TEST_F(CurrentLanguage, AChosenLanguageLastsOnlyUntilTheNextStep) {
    Start({MakeTable({{"key", "English", "中文"}})});
    TranslationReference reference("key", false);
    // Sets the stored value apart from the current language, so that the step below has something
    // to bring back.
    playerSettings->CurrentLanguageIndex->Value(3);
    TranslationSystem::CurrentLanguage(L::English);
    // The choice takes effect at once, and the reference resolves again without a step in between.
    EXPECT_EQ(reference.Translation(), "English");
    StepSystem();
    // The step sets both the stored number and the current language back to Simplified Chinese,
    // whose value is 5, so neither 3 nor English survives it.
    EXPECT_EQ(StoredLanguage(), 5);
    EXPECT_EQ(reference.Translation(), "中文");
}

TEST_F(CurrentLanguage, CycleLanguageStoresTheNextLanguageEnabledInTheBuild) {
    // The languages at 5 and 7 are enabled, so from the current 5 the next candidate is 7.
    settings->languageSettings->languageInfos[5].enabledInBuild = true;
    settings->languageSettings->languageInfos[7].enabledInBuild = true;
    Start({MakeTable({{"key", "English", "中文"}})});
    system->CycleLanguage();
    EXPECT_EQ(StoredLanguage(), 7);
    // Cycling writes the stored number and leaves the current language alone. The step that
    // follows puts the stored number back to 5.
    EXPECT_EQ(TranslationSystem::CurrentLanguage(), L::ChineseSimplified);
    StepSystem();
    EXPECT_EQ(StoredLanguage(), 5);

    // Wrapping past Thai, and the current language is never a candidate.
    settings->languageSettings->languageInfos[7].enabledInBuild = false;
    // With 7 disabled, nothing enabled is left after 5. The search goes on from the start of the
    // list and finds 2.
    settings->languageSettings->languageInfos[2].enabledInBuild = true;
    system->CycleLanguage();
    EXPECT_EQ(StoredLanguage(), 2);
    // Now 5 is the only enabled language, and it is the current one. The step restores the stored
    // 5, and cycling then finds no candidate and leaves it there.
    settings->languageSettings->languageInfos[2].enabledInBuild = false;
    StepSystem();
    system->CycleLanguage();
    EXPECT_EQ(StoredLanguage(), 5);
}

TEST_F(CurrentLanguage, WithoutSettingsOrAfterShutdownStepsDoNothing) {
    engine::testing::LogCapture log;
    // Null settings are accepted: the system stays without a language and without language
    // settings.
    system->Init(nullptr);
    EXPECT_EQ(TranslationSystem::CurrentLanguage(), L::Unknown);
    EXPECT_EQ(system->GetLanguageSettings(), nullptr);

    // A settings object of an unrelated type, to show that Init checks the type it is given and
    // reports a mismatch.
    struct NotSettings : IGameSettings {} wrong;
    system->Init(&wrong);
    // The count covers both calls of Init, so just one of the two reported an error that names the
    // expected type.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "TranslationSystemSettings"), 1);

    Start({MakeTable({{"key", "English", "中文"}})});
    system->Shutdown();
    // A running system would write 5 over this value at the next step. That 3 is still there
    // afterwards shows that the step did nothing.
    playerSettings->CurrentLanguageIndex->Value(3);
    StepSystem();
    EXPECT_EQ(StoredLanguage(), 3);
    // After the shutdown a new reference finds no translation and gives the empty text, although
    // the table had the key.
    EXPECT_EQ(TranslationReference("key", false).Translation(), "");
}

} // namespace
} // namespace vurn
