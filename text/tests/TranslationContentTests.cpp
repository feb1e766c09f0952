// Tests of the translation system as the game starts it, from the built-in
// settings, and of the authored tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/AssetCodec.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/Game.h"
#include "text/CompositeFormat.h"
#include "text/EditorMode.h"
#include "text/Strings.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"
#include "text/icons/SceneObjectsToRenderTexture.h"

namespace vurn {
namespace {

using engine::LogLevel;
using L = SupportedLanguage;

// Prepares a scene in which a whole game can start. It installs the services of the two systems
// that the test looks at afterwards, and leaves the creation of the game to the test.
class TranslationStartupTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        // The base class goes first, so the scene is set up before any service is installed.
        SceneTest::SetUp();
        TranslationSystem::InstallServices();
        SceneObjectsToRenderTexture::InstallServices();
    }
};

TEST_F(TranslationStartupTest, TheSystemStartsThirdFromTheBuiltInSettingsInSimplifiedChinese) {
    // The capture exists before the game is created, so messages from the earliest part of the
    // start are counted too.
    engine::testing::LogCapture log;
    Game* game = Game::Create();
    ASSERT_NE(game, nullptr);
    // The limit of 600 frames turns a start that never finishes into a failed assertion on the
    // next line instead of an endless loop.
    for (int frame = 0; frame < 600 && game->State() == Game::GameState::Initialising; ++frame) Step();
    ASSERT_EQ(game->State(), Game::GameState::Initialised);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);

    std::vector<GameSystem*> systems;
    // The raw pointers are borrowed from the records, which keep ownership, so they are good only
    // as long as the game holds its systems.
    for (auto records = game->Systems(); records.MoveNext();) systems.push_back(records.Current()->gameSystem.get());
    // The exact count guards the fixed positions used below: the last system and the one at index
    // 2. Adding a system to the game means changing this number.
    ASSERT_EQ(systems.size(), 16u);
    // The render-to-texture system comes last, on its settings from the bundle.
    auto* renderToTexture = dynamic_cast<SceneObjectsToRenderTexture*>(systems.back());
    ASSERT_NE(renderToTexture, nullptr);
    // The instance found statically has to be the very object that the game created, not a second
    // one.
    EXPECT_EQ(SceneObjectsToRenderTexture::Instance(), renderToTexture);
    EXPECT_NE(renderToTexture->RenderCam.Get(), nullptr);
    // Index 2 is the third place. The cast gives null if another type of system stands there,
    // which the next assertion turns into a clear failure.
    auto* system = dynamic_cast<TranslationSystem*>(systems[2]);
    ASSERT_NE(system, nullptr);
    // The system can be reached by its place in the list, by its type and through its static
    // instance, and all three have to lead to the same object.
    EXPECT_EQ(game->GetSystem<TranslationSystem>(), system);
    EXPECT_EQ(TranslationSystem::Instance(), system);
    EXPECT_EQ(system->SystemName(), "TranslationSystem");

    TranslationSystemSettings* settings = system->translationSystemSettings.Get();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(system->GetLanguageSettings(), nullptr);
    ASSERT_EQ(system->GetLanguageSettings()->languageInfos.size(), 17u);
    // GetLanguageInfo gives null for a language that is not enabled in the build, so this line
    // also relies on Simplified Chinese being enabled in the settings.
    EXPECT_EQ(system->GetLanguageSettings()->GetLanguageInfo(L::ChineseSimplified)->languageName, "简体中文");
    ASSERT_EQ(settings->translations.size(), 1u);
    EXPECT_EQ(settings->translations[0]->languages.size(), 17u);

    EXPECT_EQ(TranslationSystem::CurrentLanguage(), L::ChineseSimplified);
    EXPECT_EQ(Strings::NotEnoughCoin.Translation(), "金币不足");
    EXPECT_EQ(Strings::NotEnoughCoin.GetTranslationForLanguage(L::English), "Not enough gold");
    // Asking for French gives the English text instead of an empty one or a placeholder.
    EXPECT_EQ(Strings::NotEnoughCoin.GetTranslationForLanguage(L::French), "Not enough gold");
    // The number format sits in the translation and not in the calling code: the caller passes 7
    // and the text pads it to two digits.
    EXPECT_EQ(Strings::IntParamTwoDigit.Formatted(7), "07");
    EXPECT_EQ(Strings::TranslationForEnum(EditorMode::NoteEditor)->Translation(), "音符");
    // The entries of Strings may create their keys, so a key missing from the table would have
    // been queued by one of the lookups above.
    EXPECT_TRUE(system->KeysToCreate().empty());
}

// How many arguments each caller formats a text with; every other key takes none.
const std::map<std::string, int>& ArgumentCounts() {
    // Built on the first call and then shared, so returning a reference is fine. A translation
    // that gains a placeholder fails the test below until its key has the new count here.
    static const std::map<std::string, int> counts = {
        {"EarnXMedalsOnYDifficulty", 2}, {"LevelUp", 1}, {"ReachLevelToUnlockSong", 1}, {"PlayerXP", 1},
        {"FullHealthBonus", 1}, {"TrackEditor_AudioClipHeading", 1}, {"HP_Int", 1}, {"RevivalHP", 1},
        {"TempHpText", 2}, {"CoinsMultiplied", 1}, {"CrystalsMultiplied", 1}, {"CoinsRewarded", 1},
        {"CrystalsRewarded", 1}, {"IntParam", 1}, {"IntParamTwoDigit", 1}, {"IntParamHP", 1},
        {"IntParamPlus", 1}, {"IntParamPlusPercentage", 1}, {"Feedback_Body", 1}, {"FileCorrupted", 1},
        {"FileSaved", 1}, {"FileSaveError", 1}, {"FileUnsupported", 2}, {"FileUpToDate", 1}, {"Time_Day", 1},
        {"RewardAmount_MaxHp", 1}, {"RewardAmount_RevivalHp", 1}, {"RewardAmount_CrystalBonus", 1},
        {"RewardAmount_Energy", 1}, {"RewardAmount_Revival", 1}, {"RewardAmount_Shield", 1}, {"RewardAmount_Gold", 1},
        {"RewardAmount_Crystal", 1}, {"SetListReq_Streak", 1}, {"SetListReq_Percentage", 1},
        {"OptionsUserId", 1}, {"BindingWizardSpinCounterClockwise", 1}, {"BindingWizardPressAButton", 1},
        {"BindingWizardSpinAndSubmit", 2}, {"SongButtons_UnlockLevel", 1}, {"DailyMenu_Day", 1},
        {"DailyMenu_MissionProgress", 2}, {"Rating_HighRating_Message", 1},
    };
    return counts;
}

TEST(TranslationContentTest, TheTableHoldsEveryKeyInBothLanguagesWithItsCallersArguments) {
    // The path is relative, so the test has to run from a directory that lies beside assets.
    auto text = engine::FileSystem::ReadAllText("../assets/tour/settings_b/Translation System Settings.json");
    ASSERT_TRUE(text);
    auto settings = engine::ReadAssetJson<TranslationSystemSettings>(text.value);
    ASSERT_TRUE(settings) << settings.status.message;
    ASSERT_EQ(settings.value->translations.size(), 1u);
    // A reference into the loaded settings, which stay alive to the end of the test.
    Translations& table = *settings.value->translations[0];
    // A table that has just been read waits to be enabled before it puts its languages in order.
    // The checks below index by language and need that order.
    table.OnEnable();

    std::vector<std::string> keys;
#define VURN_COLLECT(name) keys.push_back(#name);
    VURN_STRINGS_ENTRIES(VURN_COLLECT)
#undef VURN_COLLECT
    for (const auto& mode : engine::EnumTable<EditorMode>()) keys.push_back("EditorMode_" + std::string(mode.name));
    // Comparing whole lists checks the order as well as the content: first the entries of Strings
    // as they are declared, then the editor modes. A new entry needs its key at the same position
    // in the asset.
    EXPECT_EQ(table.translationKeys, keys);

    // The list must be at least as long as the largest count in ArgumentCounts, which is 2,
    // because taking more elements than a span holds is undefined. The arguments are texts, so
    // number formats such as "00" in a translation are accepted and ignored.
    const std::vector<FormatArgument> arguments = {"x", "y", "z"};
    std::string out;
    for (const std::string& key : keys) {
        // Passing false keeps a missing key from being added to the table that is being tested.
        const int index = table.GetTranslationIndex(key, false);
        const auto count = ArgumentCounts().contains(key) ? ArgumentCounts().at(key) : 0;
        for (L language : {L::English, L::ChineseSimplified}) {
            // One loop covers all keys in two languages, so the trace is what tells which pair has
            // failed.
            SCOPED_TRACE(key + " in " + std::string(engine::EnumToName(language)));
            EXPECT_TRUE(table.IsTranslated(index, language));
            const std::string& translation = table.GetTranslation(index, language);
            const auto given = std::span<const FormatArgument>(arguments).first(static_cast<std::size_t>(count));
            EXPECT_TRUE(CompositeFormat::TryFormat(translation, given, out).Ok());
            // Success alone does not prove the count, since surplus arguments are accepted. One
            // argument fewer has to fail: with a count of 2, a text that uses just {0} would still
            // format with "x" and be caught here. The condition also protects the subtraction,
            // because size() - 1 wraps around for an empty span.
            if (count > 0) {
                EXPECT_FALSE(CompositeFormat::TryFormat(translation, given.first(given.size() - 1), out).Ok());
            }
        }
    }

    const LanguageSettings& languages = *settings.value->languageSettings;
    ASSERT_EQ(languages.languageInfos.size(), 17u);
    for (int value = 0; value < 17; ++value) {
        const LanguageInfo& info = languages.languageInfos[static_cast<std::size_t>(value)];
        // The position in the list has to equal the value of the enumeration, since the records
        // are looked up by that number.
        EXPECT_EQ(info.supportedLanguage, static_cast<L>(value));
        EXPECT_FALSE(info.languageName.empty());
        EXPECT_FALSE(info.localeID.empty());
        // English, at 0, and Simplified Chinese, at 5, are the two languages the build offers.
        // They are also the two whose texts are checked above.
        EXPECT_EQ(info.enabledInBuild, value == 0 || value == 5) << value;
    }
}

} // namespace
} // namespace vurn
