// Tests of the advert-paid extra reward: which settings it takes, when its
// completion runs (close, no advert, landing of the flight) and how the
// reward flies to the top bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/ui/Button.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/LoadRequestServices.h"
#include "progression/cards/UnlockItemObject.h"
#include "progression/offers/ExtraRewardMenu.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"

namespace vurn::progression_testing {
namespace {

// An advert front that keeps the callbacks of the last request for the test to call.
class ExtraRewardAds : public IAdsManager {
public:
    int requests = 0;
    std::function<void()> success, close, notReady;
    // Nothing is played and no callback runs by itself; a test decides the outcome by calling one
    // of the three. A new request replaces the callbacks of the last, and the unnamed fourth one
    // is dropped.
    void TryPlayRewardedAd(std::function<void()> onSuccess, std::function<void()> onClose,
                           std::function<void()> onNotReady, std::function<void()>) override {
        ++requests;
        success = std::move(onSuccess);
        close = std::move(onClose);
        notReady = std::move(onNotReady);
    }
};

// Builds on the top bar fixture because the reward flies to a real bar. Each test starts with the
// menu fully open and offering 3 energy.
class ExtraRewardMenuTest : public PlayerLevelBarTest {
protected:
    void SetUp() override {
        PlayerLevelBarTest::SetUp();
        MakeBar();
        Wake();
        // Gives the bar a second to settle before the menu exists, so the bar's own start does not
        // mix with what the tests measure.
        Seconds(1.0);
        engine::ProcessInstance<IAdsManager>::InstallSelf(&ads);
        engine::GameObject* object = MakeRect("Extra Reward")->gameObject();
        menu = object->AddComponent<ExtraRewardMenu>();
        menu->mover = MakeRect("Mover", object->transform());
        menu->confirmButton = MakeRect("Watch", menu->mover.Get())->gameObject()->AddComponent<engine::Button>();
        menu->closeButton = MakeRect("Close", menu->mover.Get())->gameObject()->AddComponent<engine::Button>();
        engine::RectTransform* cardRect = MakeRect("Card", menu->mover.Get());
        card = cardRect->gameObject()->AddComponent<UnlockItemObject>();
        menu->unlockItemObject = card;
        // Runs after the mover and buttons are assigned, since the menu can only work with
        // references it already has.
        menu->Init(nullptr);
        menu->SetupMenu(Grant(UnlockType::GET_ENERGY, 3), [this] { ++completed; });
        menu->ShowMenu(0.0f);
        // Covers the opening growth. The card is a child of the mover, so placing it while the
        // mover still scales would let it drift from the position set next.
        Seconds(0.4);
        cardRect->SetPosition({40, 50, 0});
    }
    void TearDown() override {
        // The last test has removed this front already, so the removal may run a second time.
        engine::ProcessInstance<IAdsManager>::Remove(&ads);
        PlayerLevelBarTest::TearDown();
    }

    ExtraRewardAds ads;
    ExtraRewardMenu* menu = nullptr;
    UnlockItemObject* card = nullptr;
    int completed = 0;
};

TEST_F(ExtraRewardMenuTest, ANewTrackSettingIsIgnored) {
    // The completion handed over with a refused setting must be dropped too: FAIL would fire if it
    // were ever called.
    menu->SetupMenu(Grant(UnlockType::NEW_TRACK, 0), [] { FAIL() << "not kept"; });
    ASSERT_TRUE(menu->displaySetting().has_value());
    EXPECT_EQ(menu->displaySetting()->unlockType, UnlockType::GET_ENERGY);
}

TEST_F(ExtraRewardMenuTest, TheCloseButtonRunsTheCompletionOnceAfterTheShrink) {
    menu->closeButton.Get()->Press();
    // The second press arrives while the first close is under way and must not lead to a second
    // completion.
    menu->closeButton.Get()->Press();
    // After 0.15 s the shrink is still running, so the completion is pending; the further 0.3 s
    // brings it to its end.
    Seconds(0.15);
    EXPECT_EQ(completed, 0);
    Seconds(0.3);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(menu->displaySetting().has_value());
    // A later close by the level-select menu runs nothing more.
    menu->ShowMenu(0.0f);
    // The setting and its completion were used up by the first close, so showing and closing again
    // leaves the count at 1.
    menu->CloseMenu();
    Seconds(0.4);
    EXPECT_EQ(completed, 1);
}

TEST_F(ExtraRewardMenuTest, AWatchedAdvertFliesTheAmountFromTheCardAndCompletesOnLanding) {
    menu->confirmButton.Get()->Press();
    ASSERT_EQ(ads.requests, 1);
    EXPECT_EQ(IAnalyticsFront::CurrentWatchAdPlacement, IAnalyticsFront::WatchAdPlacement::upgrade_extra_reward);
    ads.success();
    // The flight object exists as soon as the advert succeeds, at the card's position, though it
    // waits before moving.
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_EQ(Flying()[0]->transform()->position(), engine::Vector3(40, 50, 0));
    // The 3 energy are held back while the flight is under way and released when it lands.
    EXPECT_EQ(State(UnlockType::GET_ENERGY).flyAnimationHoldingAmount, 3);
    // Landing is due at 0.75 + 0.85 = 1.6 s. At 1.5 s nothing has completed; 0.2 s later, at 1.7
    // s, it has.
    Seconds(1.5);
    EXPECT_EQ(completed, 0) << "lands 0.85 s after a 0.75 s wait";
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(State(UnlockType::GET_ENERGY).flyAnimationHoldingAmount, 0);
}

TEST_F(ExtraRewardMenuTest, NoAdvertOrAClosedOneCompletesAtOnce) {
    menu->WatchRewardAdClicked(menu->confirmButton.Get());
    // Both callbacks come from one request. Each runs the completion directly, with no frame
    // stepped and no flight started.
    ads.notReady();
    EXPECT_EQ(completed, 1);
    ads.close();
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Flying().empty());

    // With no advert front to ask, the click itself runs the completion, so the player is not left
    // waiting in the menu.
    engine::ProcessInstance<IAdsManager>::Remove(&ads);
    menu->WatchRewardAdClicked(menu->confirmButton.Get());
    EXPECT_EQ(completed, 3) << "without an advert front";
}

} // namespace
} // namespace vurn::progression_testing
