// Tests of the build settings, the build info, the global references and the palettes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/ColorPalette.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/NoteRenderingColorsSeam.h"
#include "framework/game/VurnBuildInfo.h"

namespace vurn {
namespace {

using engine::LogLevel;

class BuildSettings : public engine::testing::SceneTest {
protected:
    // The installed instances are process-wide and may point at objects a test has already
    // destroyed. Clearing them also lets the next test start with none, as the SkuSettings test
    // expects.
    void TearDown() override {
        engine::ProcessInstance<GlobalReferences>::Clear();
        engine::ProcessInstance<BuildSettingsAsset>::Clear();
        engine::ProcessInstance<BuildSettingsTour>::Clear();
        SceneTest::TearDown();
    }
};

TEST_F(BuildSettings, VersionPartsNeedThreeNumbersAndAreCachedOnceFound) {
    VurnBuildInfo info;
    // A text that cannot be split into three numbers gives 0 and is not cached, so the same object
    // can still read "1.2.3" afterwards.
    EXPECT_EQ(info.minorVersionNumber("1.2"), 0);
    EXPECT_EQ(info.revisionVersionNumber("1.2"), 0);
    EXPECT_EQ(info.minorVersionNumber("1.x.3"), 0);
    EXPECT_EQ(info.minorVersionNumber("1.2.3"), 2);
    EXPECT_EQ(info.revisionVersionNumber("1.2.3"), 3);
    // Once a part has been found the argument no longer matters: "4.5.6" still answers with the 2
    // and 3 of "1.2.3".
    EXPECT_EQ(info.minorVersionNumber("4.5.6"), 2) << "cached";
    EXPECT_EQ(info.revisionVersionNumber("4.5.6"), 3) << "cached";

    // Unlike the version parts, the build number follows each change of the field. The whole text
    // has to be a number, so "42b" gives 0 and not 42.
    info.buildNumber = "42";
    EXPECT_EQ(info.buildNumberInt(), 42);
    info.buildNumber = "42b";
    EXPECT_EQ(info.buildNumberInt(), 0);
}

TEST_F(BuildSettings, TheBuiltInBuildInfoLoads) {
    VurnBuildInfo* info = VurnBuildInfo::Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(VurnBuildInfo::Instance(), info);
    // Text that is no number gives 0, so a value of at least 1 shows that the shipped build number
    // was really read.
    EXPECT_GE(info->buildNumberInt(), 1);
}

TEST_F(BuildSettings, GlobalReferencesSetTwiceCreateTheColourBlendersOnceAndAMissingOneStaysUnset) {
    engine::testing::LogCapture log;
    // Setting null must not count as having an instance.
    GlobalReferences::SetInstance(nullptr);
    EXPECT_FALSE(GlobalReferences::HasInstance());

    struct CountingBlenders final : IGameplayColorBlenders {
        int made = 0;
        // Counts the calls and returns a real object, so the test can tell both how often blenders
        // were made and whether the references kept them.
        std::shared_ptr<void> CreateColorBlenders(const GlobalReferences&) override {
            ++made;
            return std::make_shared<int>(made);
        }
    };
    const auto blenders = std::make_shared<CountingBlenders>();
    // The maker has to be in place before the references are set, because that is the moment the
    // blenders are created.
    engine::ProcessInstance<IGameplayColorBlenders>::Install(blenders);
    GlobalReferences references;
    GlobalReferences::SetInstance(&references);
    EXPECT_TRUE(GlobalReferences::HasInstance());
    EXPECT_EQ(blenders->made, 1);
    EXPECT_NE(references.gameplayColorBlenders, nullptr) << "the references own what was made";

    GlobalReferences::SetInstance(&references);
    EXPECT_EQ(blenders->made, 1) << "a repeat makes no blenders";

    // Null does not remove the current instance. The error limit below covers both null calls, so
    // they may log one error between them at most.
    GlobalReferences::SetInstance(nullptr);
    EXPECT_EQ(GlobalReferences::Instance(), &references);
    EXPECT_LE(log.CountLevel(LogLevel::Error), 1);
    engine::ProcessInstance<IGameplayColorBlenders>::Clear();
    // The instance points at a local variable, so it is cleared before that variable goes out of
    // scope.
    engine::ProcessInstance<GlobalReferences>::Clear();
}

TEST_F(BuildSettings, ThePalettesColoursAreTheCurrentSetWithItsIndexClamped) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    ColorPalette palette;
    EXPECT_EQ(palette.Colors(), nullptr) << "no sets";
    // Two sets, one with a single colour and one with two, so that a wrong index shows in the
    // result.
    palette.colorArrays = {{{red}}, {{green, red}}};
    const struct {
        int index;
        std::vector<engine::Color> colours;
    } cases[] = {{-1, {red}}, {0, {red}}, {1, {green, red}}, {7, {green, red}}};
    // An index outside the sets is moved to the nearest end: -1 gives set 0 and 7 gives set 1, the
    // last. Only a palette without sets answers null.
    for (const auto& c : cases) {
        palette.currentPaletteIndex = c.index;
        ASSERT_NE(palette.Colors(), nullptr) << c.index;
        EXPECT_EQ(*palette.Colors(), c.colours) << c.index;
    }
}

TEST_F(BuildSettings, TheMainPaletteIsReadWithTheGlobalReferences) {
    GlobalReferences references;
    // The palette is stored as a bundle and an asset name, which are read into the existing
    // references object.
    const engine::Status read =
        engine::FromJsonOverwrite(R"({"mainColorPalette":{"bundle":"ui_b","assetName":"Main Palette"}})", references);
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(references.mainColorPalette.AssetName(), "Main Palette");
    EXPECT_EQ(references.mainColorPalette.Bundle(), "ui_b");
}

TEST_F(BuildSettings, TheSkuSettingsAreTheInstalledTourSettings) {
    EXPECT_EQ(BuildSettingsAsset::SkuSettings(), nullptr);
    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = root->AddComponent<BuildSettingsAsset>();
    auto* tour = root->AddComponent<BuildSettingsTour>();
    // Only the general settings are handed over; the tour settings are found as the component
    // beside them on the same object.
    BuildSettingsAsset::SetInstance(settings);
    EXPECT_EQ(BuildSettingsAsset::SkuSettings(), tour);
    engine::DestroyImmediate(root);
}

TEST_F(BuildSettings, AFailedBuildSettingsLoadIsLoggedAndReported) {
    engine::testing::LogCapture log;
    BuildSettingsSystem system;
    // Null stands for a load that failed: the system must stay in the failed state, install
    // nothing and log the error once.
    system.Init(nullptr);
    EXPECT_FALSE(system.LoadStatus());
    EXPECT_EQ(BuildSettingsAsset::Instance(), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "build settings could not be loaded"), 1);
}

TEST_F(BuildSettings, InstallingTheBuildSettingsInstallsTheTourSettingsBesideThem) {
    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* settings = root->AddComponent<BuildSettingsAsset>();
    auto* tour = root->AddComponent<BuildSettingsTour>();
    BuildSettingsSystem system;
    // Init gets only the general settings, yet both instances must be set afterwards.
    system.Init(settings);
    EXPECT_TRUE(system.LoadStatus());
    EXPECT_EQ(BuildSettingsAsset::Instance(), settings);
    EXPECT_EQ(BuildSettingsTour::Instance(), tour);
    engine::DestroyImmediate(root);
}

TEST_F(BuildSettings, TheTourSettingsDeriveGoldPerDifficultyRoundingHalfToEven) {
    // The last two products are exact halves and go to the even neighbour: 10 * 1.25 = 12.5
    // becomes 12, and 10 * 1.75 = 17.5 becomes 18.
    EXPECT_EQ(BuildSettingsTour::GoldPerDifficulty({1.0f, 1.25f, 1.75f}, 10), (std::vector<int>{10, 12, 18}));
    engine::GameObject* root = engine::GameObject::CreateDetached("Build Settings");
    auto* tour = root->AddComponent<BuildSettingsTour>();
    tour->goldRewardBase = 10;
    tour->goldRewardEveryMedal = 5;
    tour->goldMultiplierForDifficulty = {1.0f, 1.25f, 1.75f};
    // The per-difficulty lists are derived here, so the three authored fields have to be filled
    // first. For medals, 5 * 1.25 = 6.25 gives 6 and 5 * 1.75 = 8.75 gives 9.
    tour->OnCreated();
    EXPECT_EQ(tour->goldRewardBaseForDifficulty, (std::vector<int>{10, 12, 18}));
    EXPECT_EQ(tour->goldRewardEveryMedalForDifficulty, (std::vector<int>{5, 6, 9}));
    engine::DestroyImmediate(root);
}

TEST_F(BuildSettings, TheTourSettingsGiveAnIconPerRewardKindAndMailItem) {
    BuildSettingsTour tour;
    tour.rewardSettingTypes.getGoldItem.otherRewardName = "Gold";
    tour.rewardSettingTypes.incHp.icon3d = SceneObjectAssetReference("menus_b", "Heart");
    EXPECT_EQ(tour.GetRewardSetting(UnlockType::GET_GOLD).otherRewardName, "Gold");
    // The addresses are compared, so the icon has to be the settings' own member and not a copy.
    EXPECT_EQ(&tour.GetRewardIcon(UnlockType::INCREASE_MAXHP), &tour.rewardSettingTypes.incHp.icon3d);
    // A kind without a setting, and a value cast from a plain number, both have to give a blank
    // setting with a fully transparent colour, never a failure.
    for (UnlockType empty : {UnlockType::NEW_TRACK, static_cast<UnlockType>(9)}) {
        const RewardSetting& setting = tour.GetRewardSetting(empty);
        EXPECT_TRUE(setting.otherRewardName.empty());
        EXPECT_TRUE(setting.itemAmountFormat.key.empty());
        EXPECT_EQ(setting.iconColor.a, 0.0f);
        EXPECT_TRUE(const_cast<SceneObjectAssetReference&>(setting.icon3d).AssetName().empty());
    }
    struct Case {
        const char* name;
        const SceneObjectAssetReference* icon;
    };
    const MailRewardIcons& mail = tour.mailRewardIcons;
    // Each name must lead to the settings' own icon object. A name without an icon, and the empty
    // name, give null, so callers have to check the result.
    for (const Case& c : {Case{"energy", &mail.energy}, Case{"gold", &mail.coin}, Case{"shield", &mail.shield},
                          Case{"revival", &mail.revival}, Case{"infinity_energy", &mail.infinityEnergy},
                          Case{"remove_ads", &mail.removeAds}, Case{"points", nullptr}, Case{"", nullptr}})
        EXPECT_EQ(tour.GetMailRewardIcon(c.name), c.icon) << c.name;
}

// Keeps the two kinds of call apart, because the tour settings ask for new colours while the other
// settings only clear a cached mesh.
struct RecordingNoteColors : INoteRenderingColors {
    void UpdateNoteRenderingColors(BuildSettingsTour& settings, int type) override {
        updated.push_back({&settings, type});
    }
    void ClearNoteMeshCache(int type) override { cleared.push_back(type); }
    std::vector<std::pair<BuildSettingsTour*, int>> updated;
    std::vector<int> cleared;
};

TEST_F(BuildSettings, RenderingsValuesStayAsAuthoredAndNoteColoursGoToRendering) {
    const char* text = R"({"goldRewardBase": 10,
        "unlockTypeColors": [{"colorBottomLeft": {"r": 1, "g": 0, "b": 0, "a": 1}}],
        "unlockCoinLockedGradientColor": {"colorTopRight": {"r": 0, "g": 0, "b": 1, "a": 1}}})";
    BuildSettingsTour tour;
    ASSERT_TRUE(engine::ObjectFromJsonOverwrite(tour, text).Ok());
    EXPECT_EQ(tour.goldRewardBase, 10);
    // The colours are kept as the JSON they were written in, not turned into engine colours, so
    // the test looks into the raw values.
    ASSERT_TRUE(tour.unlockTypeColors.Authored().is_array());
    EXPECT_EQ(tour.unlockTypeColors.Authored()[0]["colorBottomLeft"]["r"], 1);
    // A field the text does not mention stays null rather than being given a default colour.
    EXPECT_TRUE(tour.unlockLevelLockedGradientColor.Authored().is_null());
    // Written back as they were read.
    const engine::Json written = engine::ParseJson(engine::ObjectToJson(tour)).value;
    // Writing the object out again must give back exactly the JSON that was read, so saving loses
    // nothing of the colours.
    EXPECT_EQ(written["unlockCoinLockedGradientColor"], tour.unlockCoinLockedGradientColor.Authored());

    auto colors = std::make_shared<RecordingNoteColors>();
    // With no renderer installed the call is dropped, not kept for later; the single update
    // counted below comes from the second call.
    tour.UpdateNoteRenderingColors(3);  // no rendering yet: nothing to recolour
    engine::ProcessInstance<INoteRenderingColors>::Install(std::static_pointer_cast<INoteRenderingColors>(colors));
    tour.UpdateNoteRenderingColors(3);
    BuildSettingsQZ qz;
    // These settings take the other route: the call ends in ClearNoteMeshCache(2) and adds nothing
    // to the updates.
    qz.UpdateNoteRenderingColors(2);
    engine::ProcessInstance<INoteRenderingColors>::Clear();
    ASSERT_EQ(colors->updated.size(), 1u);
    EXPECT_EQ(colors->updated[0], std::make_pair(&tour, 3));
    EXPECT_EQ(colors->cleared, std::vector<int>{2});
}

} // namespace
} // namespace vurn
