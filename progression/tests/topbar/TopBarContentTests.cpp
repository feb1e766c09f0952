// Tests of the authored top bar: its references survive reading and copying,
// it drops in over the world menu of a fresh save showing level 1, 10 of 10
// batteries and 0 gold, its level animator has the three bools, and in a game
// scene its row of item counters shows gold and energy when asked (also drawn).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"
#include "framework/game/StandardGameSystems.h"
#include "progression/topbar/ItemAmountDisplay.h"
#include "progression/topbar/OptionsPopupMenu.h"
#include "text/TranslationSystem.h"
#include "text/TranslationSystemSettings.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/tests/GoldenImageSupport.h"

namespace vurn::progression_testing {
namespace {

// Paths are relative to the directory the tests run from. A file that cannot be opened gives an
// empty string and no error here, so callers check the status of the read that follows.
std::string ReadText(const char* path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class TopBarContentTest : public PlayerLevelBarTest {
protected:
    // Reads the authored bar and makes a copy of it in the scene, returning null when either step
    // fails. The search includes inactive objects, because the bar may sit on one. The template
    // stays in the fixture, so it lives as long as the copy is in use.
    PlayerLevelBar* Authored() {
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(ReadText("../assets/common/menus_b/Top Bar.json"));
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        barTemplate = std::move(read.value);
        engine::GameObject* copy = engine::Instantiate(barTemplate.get());
        return copy ? copy->GetComponentInChildren<PlayerLevelBar>(true) : nullptr;
    }
    std::unique_ptr<engine::ObjectTemplate> barTemplate;
};

// The authored bar in a game scene, whose counters are the scene's; a rule asks for gold and energy.
class TopBarCountersContentTest : public TopBarContentTest {
protected:
    void TearDown() override {
        // The rule is dropped first, while the manager it subscribed to still exists. The
        // translation system is then unregistered before it is destroyed, so no registered pointer
        // outlives its object, and the base class tears down the scene last.
        rule.Reset();
        if (translations) {
            engine::ProcessInstance<TranslationSystem>::Remove(translations.get());
            engine::ProcessInstance<ITranslationProvider>::Clear();
            engine::ProcessInstance<ITranslationSystemAdder>::Clear();
            // The language is static state, so it is set back here. Otherwise the next test in the
            // process would start in English.
            TranslationSystem::CurrentLanguage(SupportedLanguage::Unknown);
        }
        translations.reset();
        TopBarContentTest::TearDown();
    }
    void UseTranslations() {
        auto read = engine::ReadAssetJson<TranslationSystemSettings>(
            ReadText("../assets/tour/settings_b/Translation System Settings.json"));
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        // Init receives only a raw pointer to these settings, so the fixture keeps them. They are
        // declared before the translation system and are therefore destroyed after it.
        translationSettings = std::move(read.value);
        TranslationSystem::InstallServices();
        translations = std::make_unique<TranslationSystem>();
        // The system is registered and its language chosen before Init loads the settings.
        // TearDown uses the translations pointer to tell whether this was called, so tests that
        // skip it clean up nothing here.
        engine::ProcessInstance<TranslationSystem>::InstallSelf(translations.get());
        TranslationSystem::CurrentLanguage(SupportedLanguage::English);
        translations->Init(translationSettings.get());
    }
    ItemAmountDisplayManager* InGameScene() {
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(ReadText("../assets/common/menus_b/Top Bar.json"));
        EXPECT_TRUE(read.status.Ok()) << read.status.message;
        if (!read.status.Ok()) return nullptr;
        barTemplate = std::move(read.value);
        engine::GameObject* game = Make("Game");
        // The bar is placed under the game object before the game is announced, so its counters
        // are already there when the scene's manager is set up. The base fixture has announced a
        // game of its own, so the manager must be fetched after this call and not earlier.
        if (!engine::Instantiate(barTemplate.get(), game->transform())) return nullptr;
        DoraRevi::GameSceneInstantiated(game);
        ItemAmountDisplayManager* manager = ItemAmountDisplayManager::Instance();
        // The subscription lasts only as long as the returned handle, which is why it is stored in
        // the fixture. The rule sets the flag for gold and energy and leaves it alone for other
        // kinds, so those counters stay out.
        if (manager)
            rule = manager->ShouldItemAmountBeIn.SubscribeScoped([](UnlockType type, OneWayBool& in) {
                if (type == UnlockType::GET_GOLD || type == UnlockType::GET_ENERGY) in.Set();
            });
        return manager;
    }

    std::unique_ptr<TranslationSystemSettings> translationSettings;
    std::unique_ptr<TranslationSystem> translations;
    engine::EventSubscription rule;
};

TEST_F(TopBarContentTest, FreshSaveShowsLevelOneFullBatteriesAndNoGold) {
    SetValue(Store().Gold, 0);
    PlayerLevelBar* authored = Authored();
    ASSERT_NE(authored, nullptr);
    // The inherited helpers work on this pointer, so the authored bar takes the place of the one
    // MakeBar would build.
    bar = authored;
    // Walks the addresses of the text references, so one loop checks that each of them survived
    // reading and copying.
    for (const auto* text : {&bar->batteriesCount, &bar->energyAmount, &bar->goldAmount, &bar->crystalAmount,
                             &bar->shieldAmount, &bar->revialAmount, &bar->maxHpText, &bar->revivalHpText,
                             &bar->coinBonusText, &bar->countdownUntilNextBattery})
        EXPECT_TRUE(*text);
    EXPECT_TRUE(bar->levelDisplayText && bar->levelFill && bar->levelUpAnimator && bar->optionsPopupMenu);
    EXPECT_TRUE(bar->rewardFlyAnimationTemplate && bar->getMedalUI && bar->getCrystalIconPosition);
    EXPECT_EQ(bar->medalContainers.size(), 3u);
    EXPECT_EQ(bar->plusButtonList.size(), 2u);
    EXPECT_EQ(bar->energyGradient.colorKeys().size(), 4u);
    // The thresholds must match the two inner keys of the gradient's four. Moving a key without
    // its threshold, or the other way round, fails here.
    EXPECT_FLOAT_EQ(bar->lowEnergyThreshold, bar->energyGradient.colorKeys()[1].time);
    EXPECT_FLOAT_EQ(bar->highEnergyThreshold, bar->energyGradient.colorKeys()[2].time);
    EXPECT_TRUE(bar->medalsContainersInPosition) << "made when the bar was created";
    EXPECT_FALSE(bar->optionsPopupMenu->gameObject()->activeSelf());

    // 90 frames give the bar time to finish dropping in. The anchor checked below is its resting
    // place.
    Seconds(1.5);
    EXPECT_TRUE(bar->isBarIn);
    EXPECT_EQ(bar->moverTransform->anchorMin().y, 0.0f);
    EXPECT_EQ(Shown(bar->batteriesCount), "10");
    EXPECT_EQ(Shown(bar->energyAmount), "10/10");
    EXPECT_EQ(Shown(bar->goldAmount), "0");
    // No translation system is installed in this test, so the key and its parameter are checked
    // instead of the finished text.
    EXPECT_EQ(bar->levelDisplayText->translation.Key(), "IntParamTwoDigit");
    EXPECT_EQ(bar->levelDisplayText->intParam1, 1);
    // With 10 of 10 batteries there is no next battery to wait for, so the countdown is hidden.
    EXPECT_FALSE(bar->countdownUntilNextBattery->gameObject()->activeSelf());

    // The options button opens the pop-up.
    bar->openOptionsButton->onClick.Raise();
    EXPECT_TRUE(bar->optionsPopupMenu->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(bar->optionsPopupMenu->Mover->localScale().x, 1.0f, 1e-3);
}

TEST_F(TopBarCountersContentTest, TheSceneRowShowsGoldAndEnergyInTheirFormats) {
    // Translations come before the scene is made, because the counters' texts are checked in their
    // final, formatted form.
    UseTranslations();
    SetValue(Store().Gold, 500);
    ItemAmountDisplayManager* manager = InGameScene();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->itemAmountDisplayTemplate && manager->itemAmountsContainer);
    EXPECT_FALSE(manager->itemAmountDisplayTemplate->gameObject()->activeSelf());
    EXPECT_EQ(manager->offscreenHeight, 200.0f);
    // One counter for each kind from 1 to 8; a new track has none. After the wait, only the two
    // kinds the rule asks for may be active.
    ASSERT_EQ(manager->itemAmountDisplays.size(), 8u);
    Seconds(1.5);
    for (const auto& display : manager->itemAmountDisplays) {
        ASSERT_TRUE(display && display->icon3D && display->amountText && display->canvasGroup);
        const bool asked = display->UnlockType() == UnlockType::GET_GOLD || display->UnlockType() == UnlockType::GET_ENERGY;
        EXPECT_EQ(display->gameObject()->activeSelf(), asked);
    }
    ItemAmountDisplay* gold = manager->GetItemAmountDisplay(UnlockType::GET_GOLD);
    ItemAmountDisplay* energy = manager->GetItemAmountDisplay(UnlockType::GET_ENERGY);
    EXPECT_EQ(gold->amountText->text->text(), "500");
    // The counter in the row shows the plain number of batteries, whereas the bar's own energy
    // text shows it as 10/10.
    EXPECT_EQ(energy->amountText->text->text(), "10");
    // Energy was made first; both came in on one frame, so it stands left.
    EXPECT_LT(energy->CurrentXPosition, gold->CurrentXPosition);
    // Checks that the row is centred on 0. With widths of 100 and 140, energy would start at -120
    // and gold would end at -120 + 240 = 120, the mirror of the start. The real widths depend on
    // the text, so only the symmetry is tested.
    EXPECT_NEAR(energy->CurrentXPosition + energy->PreferredWidth() + gold->PreferredWidth(), -energy->CurrentXPosition,
                1e-3f);
}

TEST_F(TopBarCountersContentTest, TheBarWithTheGoldAndEnergyCountersDrawnOffscreen) {
    vurn::testing::OffscreenGl gl;
    // Drawing needs a GL context. Machines without one skip the test instead of failing it.
    if (!gl.Start()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    constexpr int width = 256, height = 144;
    engine::testing::ScriptedTouches screen(width, height);
    UseTranslations();
    SetValue(Store().Gold, 500);
    ASSERT_NE(InGameScene(), nullptr);
    Seconds(1.5);

    auto target = std::make_unique<engine::RenderTexture>(width, height);
    // The cameras draw into the active render texture, so the target is set before the clear and
    // released after the render. Clearing to black gives a known colour to pixels that nothing
    // draws on.
    engine::RenderTexture::SetActive(target.get());
    engine::CommandBuffer clear;
    clear.ClearRenderTarget(true, true, engine::Color::black);
    engine::Graphics::ExecuteCommandBuffer(clear);
    engine::RenderPipeline::RenderCameras();
    engine::RenderTexture::SetActive(nullptr);
    const std::vector<engine::Color> pixels = vurn::testing::OffscreenGl::Read(target.get());
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    const std::string golden = "tests/golden/top_bar_gold_energy_counters_256x144.ppm";
    // The golden image is rewritten only when the environment variable is set, and that run then
    // compares the picture with what it has just written. The copy in the temporary directory is
    // made on each run before the comparison, so a mismatch leaves a picture to look at.
    if (std::getenv("VURN_WRITE_GOLDEN")) vurn::testing::WritePpm(golden, pixels, width, height);
    vurn::testing::WritePpm(::testing::TempDir() + "top_bar_gold_energy_counters_256x144.ppm", pixels, width, height);
    EXPECT_EQ(vurn::testing::CompareWithGolden(golden, pixels, width, height), 0);
}

TEST(TopBarAnimatorContentTest, LevelAnimatorHasTheThreeBools) {
    auto read = engine::ReadAssetJson<engine::AnimatorController>(
        ReadText("../assets/resources/Animators/Top Bar Level Up.asset"));
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    std::vector<std::string> bools;
    // Parameters of other types are ignored, but the order of the bools counts, since the whole
    // lists are compared.
    for (const auto& parameter : read.value->parameters())
        if (parameter.type == engine::AnimatorControllerParameterType::Bool) bools.push_back(parameter.name);
    EXPECT_EQ(bools, (std::vector<std::string>{"CanLevelUp", "LevelUpBadgeOn", "LevelUpShineOn"}));
}

} // namespace
} // namespace vurn::progression_testing
