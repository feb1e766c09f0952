// Tests of the authored top bar: its references survive reading and copying,
// it drops in over the world menu of a fresh save showing level 1, 10 of 10
// batteries and 0 gold, and its level animator has the three bools.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Image.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"
#include "progression/topbar/OptionsPopupMenu.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn::progression_testing {
namespace {

std::string ReadText(const char* path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class TopBarContentTest : public PlayerLevelBarTest {
protected:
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

TEST_F(TopBarContentTest, FreshSaveShowsLevelOneFullBatteriesAndNoGold) {
    SetValue(Store().Gold, 0);
    PlayerLevelBar* authored = Authored();
    ASSERT_NE(authored, nullptr);
    bar = authored;
    for (const auto* text : {&bar->batteriesCount, &bar->energyAmount, &bar->goldAmount, &bar->crystalAmount,
                             &bar->shieldAmount, &bar->revialAmount, &bar->maxHpText, &bar->revivalHpText,
                             &bar->coinBonusText, &bar->countdownUntilNextBattery})
        EXPECT_TRUE(*text);
    EXPECT_TRUE(bar->levelDisplayText && bar->levelFill && bar->levelUpAnimator && bar->optionsPopupMenu);
    EXPECT_TRUE(bar->rewardFlyAnimationTemplate && bar->getMedalUI && bar->getCrystalIconPosition);
    EXPECT_EQ(bar->medalContainers.size(), 3u);
    EXPECT_EQ(bar->plusButtonList.size(), 2u);
    EXPECT_EQ(bar->energyGradient.colorKeys().size(), 4u);
    EXPECT_FLOAT_EQ(bar->lowEnergyThreshold, bar->energyGradient.colorKeys()[1].time);
    EXPECT_FLOAT_EQ(bar->highEnergyThreshold, bar->energyGradient.colorKeys()[2].time);
    EXPECT_TRUE(bar->medalsContainersInPosition) << "made when the bar was created";
    EXPECT_FALSE(bar->optionsPopupMenu->gameObject()->activeSelf());

    Seconds(1.5);
    EXPECT_TRUE(bar->isBarIn);
    EXPECT_EQ(bar->moverTransform->anchorMin().y, 0.0f);
    EXPECT_EQ(Shown(bar->batteriesCount), "10");
    EXPECT_EQ(Shown(bar->energyAmount), "10/10");
    EXPECT_EQ(Shown(bar->goldAmount), "0");
    EXPECT_EQ(bar->levelDisplayText->translation.Key(), "IntParamTwoDigit");
    EXPECT_EQ(bar->levelDisplayText->intParam1, 1);
    EXPECT_FALSE(bar->countdownUntilNextBattery->gameObject()->activeSelf());

    // The options button opens the pop-up.
    bar->openOptionsButton->onClick.Raise();
    EXPECT_TRUE(bar->optionsPopupMenu->gameObject()->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(bar->optionsPopupMenu->Mover->localScale().x, 1.0f, 1e-3);
}

TEST(TopBarAnimatorContentTest, LevelAnimatorHasTheThreeBools) {
    auto read = engine::ReadAssetJson<engine::AnimatorController>(
        ReadText("../assets/resources/Animators/Top Bar Level Up.asset"));
    ASSERT_TRUE(read.status.Ok()) << read.status.message;
    std::vector<std::string> bools;
    for (const auto& parameter : read.value->parameters())
        if (parameter.type == engine::AnimatorControllerParameterType::Bool) bools.push_back(parameter.name);
    EXPECT_EQ(bools, (std::vector<std::string>{"CanLevelUp", "LevelUpBadgeOn", "LevelUpShineOn"}));
}

} // namespace
} // namespace vurn::progression_testing
