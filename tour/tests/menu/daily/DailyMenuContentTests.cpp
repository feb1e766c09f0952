// Tests of the authored daily menu: its two inner tabs open with their
// navigation buttons and page gradients, and the authored day cell and
// mission row run their animators' received states.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "progression/rewards/RewardsManager.h"
#include "render/gradients/GradientEvaluator.h"
#include "render/gradients/GradientSourceRemapping.h"
#include "tour/menu/daily/DailyRewardsMenu.h"
#include "tour/menu/daily/MissionItem.h"
#include "tour/menu/daily/RewardDayItem.h"
#include "tour/menu/daily/RewardItem.h"
#include "tour/menu/tabs/TourMenuWithTabs.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn {
namespace {

// Base of the tests on the authored menu. SetUp builds the reward settings and reads the menu
// template from its JSON, and the tests then work on copies placed under the canvas. The settings
// have to be installed before a copy is made, because the cells are checked against these days and
// rewards.
class DailyMenuContentTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // Seven days pay 50 gold. Day index 2 pays one energy as well, which gives its cell the
        // second reward that the day cell test asks for with ItemAt(1).
        for (int d = 0; d < 7; ++d) {
            RewardsManager::Day day;
            Reward gold;
            gold.unlockType = UnlockType::GET_GOLD;
            gold.value = 50;
            Reward energy;
            energy.unlockType = UnlockType::GET_ENERGY;
            energy.value = 1;
            day.rewards = d == 2 ? std::vector<Reward>{gold, energy} : std::vector<Reward>{gold};
            settings.days.push_back(day);
        }
        // The manager is handed a pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        RewardsManager::SetInstance(&settings);
        // The path is relative to the working directory of the test run. A file that cannot be
        // opened reads as empty text here and raises no error of its own.
        std::ifstream file("../assets/common/menus_b/Daily Menu.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto read = engine::ReadAssetJson<engine::ObjectTemplate>(text);
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so no
        // body runs with a null menuTemplate after a failed read.
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        menuTemplate = std::move(read.value);
    }
    void TearDown() override {
        // Both calls reset static state that outlives the fixture; without them the next test
        // would start with a dangling settings pointer or with this test's mission count.
        RewardsManager::SetInstance(nullptr);
        TourData::SetMissionsPerDay(0);
        TourMenuTest::TearDown();
    }

    // The authored menu, inactive until the test enables it.
    TourMenuWithTabs* AuthoredMenu() {
        engine::GameObject* copy = engine::Instantiate(menuTemplate.get(), canvas);
        // A null result covers both a failed copy and a root without the tab component, so the
        // tests assert on the pointer before they use it.
        if (!copy) return nullptr;
        copy->SetActive(false);
        return copy->GetComponent<TourMenuWithTabs>();
    }
    // Looks up the first T within the page template of the named tab and copies just that object
    // onto the canvas, so a cell or row can run without opening the page. The tab must be one the
    // menu has, because its settings are dereferenced directly. A missing page or a page without a
    // T gives null.
    template <class T>
    T* CopyOfTemplate(TourMenuWithTabs& menu, const std::string& tab) {
        const TabMenu* page = menu.GetTabSettings(tab)->tabMenuTemplate.Get();
        const T* item = page ? page->gameObject()->GetComponentInChildren<T>(true) : nullptr;
        T* copy = item ? engine::Instantiate(item, canvas) : nullptr;
        // Switching the copy on frees the tests from whether the page stores its sample item
        // active or inactive.
        if (copy) copy->gameObject()->SetActive(true);
        return copy;
    }
    // Compares the hash of the state's short name, so the layer is chosen by index and the name
    // carries no layer prefix. A null animator counts as not showing the state, which fails the
    // expectation instead of crashing.
    static bool LayerShows(engine::Animator* animator, int layer, std::string_view state) {
        return animator && animator->GetCurrentAnimatorStateInfo(layer).shortNameHash ==
                               engine::Animator::StringToHash(state);
    }

    RewardsManager settings;
    std::unique_ptr<engine::ObjectTemplate> menuTemplate;
};

TEST_F(DailyMenuContentTest, TheTabsOpenWithTheirButtonsAndColourTheButtonsFromTheirPages) {
    TourMenuWithTabs* menu = AuthoredMenu();
    ASSERT_NE(menu, nullptr);
    // Fatal on purpose, since the lines below index the first two tabs.
    ASSERT_EQ(menu->tabs.size(), 2u);
    EXPECT_EQ(menu->tabs[0].name, "Rewards");
    EXPECT_EQ(menu->tabs[1].name, "Missions");
    EXPECT_NE(dynamic_cast<const DailyRewardsMenu*>(menu->tabs[0].tabMenuTemplate.Get()), nullptr);
    for (const auto& tab : menu->tabs) EXPECT_NE(tab.tabMenuTemplate->gradientSource.Get(), nullptr) << tab.name;

    menu->OpenMenu(true);
    Step();
    EXPECT_EQ(menu->ActiveTabName(), std::optional<std::string>("Rewards"));
    ASSERT_EQ(menu->state.tabStates.size(), 2u);
    // Reads the animator's bool parameter, not the state it shows. The parameter can change at
    // once while the shown state still has a transition to run, which is why the state "Open" is
    // checked separately after twelve frames.
    auto isOpen = [&](const std::string& tab) {
        return menu->GetTabState(tab)->navigationButtonAnimator->GetBool(TourMenuWithTabs::IsOpenHash());
    };
    EXPECT_TRUE(isOpen("Rewards"));
    EXPECT_FALSE(isOpen("Missions"));
    // Raising the event directly stands in for a click and needs no pointer or raycast.
    menu->GetTabState("Missions")->navigationButton->GetComponent<engine::Button>()->onClick.Raise();
    Step(12);
    EXPECT_EQ(menu->ActiveTabName(), std::optional<std::string>("Missions"));
    EXPECT_TRUE(isOpen("Missions"));
    EXPECT_TRUE(LayerShows(menu->GetTabState("Missions")->navigationButtonAnimator.Get(), 0, "Open"));

    // The buttons' base colour is their page's; the shine keeps its own.
    const GradientSource* missions = menu->tabs[1].tabMenuTemplate->gradientSource.Get();
    // One comparison checks both directions: a base colour evaluator must point at the page's own
    // gradient source, and another evaluator must not.
    for (GradientEvaluator* evaluator :
         menu->GetTabState("Missions")->navigationButton->GetComponentsInChildren<GradientEvaluator>(true)) {
        const bool base = TourMenuWithTabs::IsBaseColorGradientEvaluator(evaluator);
        EXPECT_EQ(evaluator->gradients.Get() == missions, base) << evaluator->gameObject()->name();
    }
}

TEST_F(DailyMenuContentTest, TheAuthoredDayCellShowsTheDayAndTodayAndPlaysTheClaim) {
    TourMenuWithTabs* menu = AuthoredMenu();
    ASSERT_NE(menu, nullptr);
    // Days count from zero, so a count of 2 means that days 0 and 1 are received and day 2 is the
    // next to claim.
    PlayerValueHelper::SetValue(TourData::Instance->DayRewardsReceived.get(), 2);
    RewardDayItem* before = CopyOfTemplate<RewardDayItem>(*menu, "Rewards");
    RewardDayItem* today = CopyOfTemplate<RewardDayItem>(*menu, "Rewards");
    ASSERT_NE(today, nullptr);
    // Day 1 is set up as a past day and day 2 as today. Layer 0 then tells whether the day was
    // received, while layer 1 leaves "NotAvailable" only for the cell that is today.
    before->Setup(1, false);
    today->Setup(2, true);
    Step();
    EXPECT_TRUE(LayerShows(before->animator.Get(), 0, "Received"));
    EXPECT_TRUE(LayerShows(before->animator.Get(), 1, "NotAvailable"));
    EXPECT_TRUE(LayerShows(today->animator.Get(), 0, "NotReceived"));
    EXPECT_TRUE(LayerShows(today->animator.Get(), 1, "NotReceived"));
    ASSERT_NE(today->ItemAt(1), nullptr);
    EXPECT_TRUE(LayerShows(today->ItemAt(1)->animator.Get(), 0, "NotReceived"));

    // Raising the count from 2 to 3 makes day 2 received. The cell notices this by itself in the
    // next frame and passes through "Receiving" on both layers, and 60 frames are enough for it to
    // finish.
    PlayerValueHelper::SetValue(TourData::Instance->DayRewardsReceived.get(), 3);
    Step();
    EXPECT_TRUE(LayerShows(today->animator.Get(), 0, "Receiving"));
    EXPECT_TRUE(LayerShows(today->animator.Get(), 1, "Receiving"));
    Step(60);
    EXPECT_TRUE(LayerShows(today->animator.Get(), 0, "Received"));
    EXPECT_TRUE(LayerShows(today->animator.Get(), 1, "Received"));
    EXPECT_TRUE(LayerShows(today->ItemAt(0)->animator.Get(), 0, "Received"));
}

TEST_F(DailyMenuContentTest, TheAuthoredMissionRowAwardsThroughItsButton) {
    TourData::SetMissionsPerDay(1);
    TourData::Instance->Update();
    TourMenuWithTabs* menu = AuthoredMenu();
    ASSERT_NE(menu, nullptr);
    MissionItem* row = CopyOfTemplate<MissionItem>(*menu, "Missions");
    ASSERT_NE(row, nullptr);
    RewardsManager::Mission mission;
    // One shop visit completes the mission, and its reward is the 50 gold of day 0, which is the
    // amount expected after the click.
    mission.requirements = {{"ShopVisitCount", 1}};
    mission.rewards = {settings.days[0].rewards[0]};
    row->SetMission(mission, 0);
    ASSERT_NE(row->ItemAt(0), nullptr);
    // Brings the visit count up to the requirement, so the row shows "NotReceived", meaning ready
    // to claim, and not "NotAvailable".
    PlayerValueHelper::AddValue(TourData::Instance->CurrentDayData()->ShopVisitCount.get(), 1);
    Step();
    EXPECT_TRUE(LayerShows(row->animator.Get(), 0, "NotReceived"));
    // The balance is read before the click and compared as a difference, so the test does not
    // depend on the gold the player starts with. The payment is checked before a frame runs: it
    // happens inside the click, and the animation follows in the next frame.
    const int gold = PlayerValueHelper::GetValue(TourData::Instance->Gold.get(), 0);
    row->awardMissionButton->onClick.Raise();
    EXPECT_EQ(PlayerValueHelper::GetValue(TourData::Instance->Gold.get(), 0), gold + 50);
    Step();
    EXPECT_TRUE(LayerShows(row->animator.Get(), 0, "Receiving"));
    Step(60);
    EXPECT_TRUE(LayerShows(row->animator.Get(), 0, "Received"));
}

} // namespace
} // namespace vurn
