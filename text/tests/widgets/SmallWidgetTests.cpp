// Tests of small interface widgets: a stored counter shown as cells and
// changed in clamped steps, and a sprite that fades with its menu.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "text/widgets/DigitalValueController.h"
#include "text/widgets/FadeWithMenu.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {
namespace {

class SmallWidgetTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The list is static and is filled before CreateInstance, so that the manager is made with
        // the in-memory provider. TearDown empties it again for the tests that follow.
        PlayerServiceManager::PlatformServiceTypes() = {
            PlayerServiceManager::ServiceType::Of<MemoryProvider>("vurn::MemoryProvider")};
        PlayerServiceManager::CreateInstance();
    }
    void TearDown() override {
        // The scene goes first, while the service types are still registered.
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
    }

    // Makes one child text per cell, all below the controller. The largest value is the cell count
    // times perCell: 5 cells of 20 reach 100.
    DigitalValueController* Cells(int count, int perCell, const std::string& key) {
        auto* controller = Make("Counter")->AddComponent<DigitalValueController>();
        for (int i = 0; i < count; ++i)
            controller->elements.emplace_back(MakeRect("Cell", controller->transform())->gameObject()->AddComponent<engine::RichTextUI>());
        controller->valuePerElement = perCell;
        controller->valueName = key;
        return controller;
    }
    static std::vector<std::string> Shown(const DigitalValueController* controller) {
        std::vector<std::string> cells;
        for (const auto& cell : controller->elements) cells.push_back(cell->text());
        return cells;
    }
};

TEST_F(SmallWidgetTest, ACounterFillsOneCellPerStepAndClampsItsChanges) {
    DigitalValueController* counter = Cells(5, 20, "TestCounter");
    PlayerValueHelper::SetValue(PlayerServiceManager::Instance()->GetValue("TestCounter"), 59);
    Step();
    const std::string on = DigitalValueController::FilledCell, off = DigitalValueController::EmptyCell;
    // Only whole cells light up: 59 / 20 is 2, and the remaining 19 do not fill the third.
    EXPECT_EQ(Shown(counter), (std::vector<std::string>{on, on, off, off, off}));
    std::vector<int> raised;
    counter->onValueChanged.Subscribe([&](int value) { raised.push_back(value); });
    // Amounts are counted in cells, so this adds 5 x 20 to 59. The sum of 159 is clamped to 100,
    // and the cells show it without another step.
    counter->IncreaseAmount(5);
    EXPECT_EQ(PlayerValueHelper::GetValue(PlayerServiceManager::Instance()->GetValue("TestCounter"), 0), 100);
    EXPECT_EQ(Shown(counter), (std::vector<std::string>(5, on)));
    // Nine cells down from 100 would be -80, which is clamped to 0.
    counter->IncreaseAmount(-9);
    // Each change raises the event once, with the clamped value and not the amount asked for.
    EXPECT_EQ(raised, (std::vector<int>{100, 0}));
    EXPECT_EQ(Shown(counter), (std::vector<std::string>(5, off)));

    // Without its value every cell is empty and changes do nothing.
    DigitalValueController* unnamed = Cells(3, 1, "");
    unnamed->IncreaseAmount(2);
    Step();
    EXPECT_EQ(Shown(unnamed), (std::vector<std::string>(3, off)));
    // The listener belongs to the first counter, so its list keeps the two earlier entries.
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(SmallWidgetTest, ASpriteFadesWithItsMenuAndHidesWhileItIsOut) {
    auto* menu = MakeRect("Menu")->gameObject()->AddComponent<VurnMenu>();
    // Held where the test puts it: an inactive menu does not ease.
    menu->gameObject()->SetActive(false);
    // The component sits on an object of its own, so it keeps updating while the menu's object is
    // inactive.
    auto* fade = Make("Fade")->AddComponent<FadeWithMenu>();
    fade->menu = menu;
    fade->spriteToFade = Make("Sprite")->AddComponent<engine::SpriteRenderer>();
    // Slightly above zero on purpose: the sprite has to be switched off for a tiny amount too, not
    // only at exactly 0.
    menu->SetInAmount(0.0005f);
    Step();
    EXPECT_FALSE(fade->spriteToFade->enabled());
    // Halfway in, the renderer comes back on and the amount becomes the sprite's alpha, 0.5.
    menu->SetInAmount(0.5f);
    Step();
    EXPECT_TRUE(fade->spriteToFade->enabled());
    EXPECT_FLOAT_EQ(fade->spriteToFade->color.a, 0.5f);
}

} // namespace
} // namespace vurn
