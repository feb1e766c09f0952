// Tests of the top bar: first counts, held rewards, the crystal count's
// timing, the battery countdown, counters against medals, the battery pop,
// the back key and the seams it fills.
#include <gtest/gtest.h>

#include "engine/display/HeadlessDisplayBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/testing/ScriptedTouches.h"
#include "framework/states/LoadRequestServices.h"
#include "progression/ProgressionServices.h"
#include "progression/tests/topbar/WorldMenuBarFixture.h"
#include "progression/topbar/TopBarServices.h"
#include "text/Strings.h"
#include "ui/input/AndroidBackButton.h"
#include "ui/messages/ModalMessageDialog.h"
#include "ui/transitions/TransitionSeams.h"

namespace vurn::progression_testing {
namespace {

// Runs the top bar against a faked clock, store and menu service, and reads back its labels,
// positions and states after a known number of frames. Most tests fill the store, call MakeBar and
// Wake, then step; a step is 1/60 s, so durations are checked by stopping just before and just
// after the expected end. Progress such as the count, the battery pop and the slide between medals
// and counters is read from the bar itself, while the service objects only pass calls on to it.
// The back key tests add scripted input and a dialog to the same set-up.
TEST_F(PlayerLevelBarTest, TheFirstFrameStartsACountForEveryValue) {
    Store().SetBattery(9.0f);
    // A value of 0 must still write its label, so a count has to start even where there seems to
    // be nothing to count.
    SetValue(Store().Gold, 0);
    MakeBar();
    Wake();
    Step(40); // the counts start on the first frame and take 0.6 s
    EXPECT_EQ(Shown(bar->batteriesCount), "09");
    EXPECT_EQ(Shown(bar->energyAmount), "09/10");
    EXPECT_EQ(Shown(bar->goldAmount), "0");
    EXPECT_EQ(Shown(bar->shieldAmount), std::to_string(Value(Store().Shield)));
    EXPECT_EQ(Shown(bar->maxHpText), std::to_string(table->GetCurrentMaxHpByLevel(1)));
    EXPECT_EQ(Shown(bar->revivalHpText), std::to_string(table->GetCurrentMaxRevivalHpPercentByLevel(1)) + "%");
    EXPECT_EQ(Shown(bar->coinBonusText), "+" + std::to_string(table->GetCurrentMaxGoldBonusByLevel(1)) + "%");
    EXPECT_EQ(Shown(bar->crystalRequiredAmount), "/100");
    // It drops in at one screen a second.
    EXPECT_FALSE(bar->isBarIn);
    // 40 frames are about 0.67 s and 62 are about 1.03 s, so the two checks lie on either side of
    // the one second the drop takes.
    Step(22);
    EXPECT_TRUE(bar->isBarIn);
}

TEST_F(PlayerLevelBarTest, HeldCrystalsStayOutOfTheShownTotalUntilReleased) {
    SetValue(Store().Crystal, 100);
    MakeBar();
    Wake();
    Step();
    // The reward is held and then blocked with no frame in between, so it cannot start flying
    // before the block is set. The total shown is 100 - 30 = 70, too little for the 100 that level
    // 1 needs.
    ItemAmountDisplayManagerExtensions::RewardReceived(UnlockType::GET_CRYSTAL, 30);
    ItemAmountDisplayManagerExtensions::BlockRewards(UnlockType::GET_CRYSTAL, 2.0f);
    Seconds(1.0);
    EXPECT_EQ(bar->tempTotalCrystalCount, 70);
    EXPECT_FALSE(bar->CanDisplayLevelUp());
    Seconds(4.0);
    EXPECT_EQ(bar->tempTotalCrystalCount, 100);
    EXPECT_TRUE(bar->CanDisplayLevelUp());

    // Awaiting: shown from the awaited amount, less what is held and in flight, never below 0.
    auto& state = State(UnlockType::GET_CRYSTAL);
    state.awaitChangeFromValue = 40;
    state.holdingAmount = 10;
    state.flyAnimationHoldingAmount = 5;
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_CRYSTAL), 25);
    // 40 - 50 - 5 would be -15, so the amount stops at 0. The stored 100 plays no part while a
    // value is awaited.
    state.holdingAmount = 50;
    EXPECT_EQ(PlayerLevelBar::GetItemDisplayAmount(UnlockType::GET_CRYSTAL), 0);
}

// The count runs in fractional levels, not in crystals: tempLevelTotalAmount goes from 1 to 3 and
// the crystal total is worked out from it.
TEST_F(PlayerLevelBarTest, CrystalCountTimingInLevelUnits) {
    SetValue(Store().Crystal, 0);
    MakeBar();
    Wake();
    Seconds(1.0);
    ASSERT_EQ(bar->tempTotalCrystalCount, 0);
    SetValue(Store().Crystal, 200); // two levels
    Step();
    Seconds(1.3);
    // Taken halfway, where the total must match the table's conversion of the fractional level,
    // rounded to the nearest crystal.
    const int middle = bar->tempTotalCrystalCount;
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 200);
    EXPECT_EQ(middle, static_cast<int>(std::lround(table->GetTotalCrystalsNeededByLevelFloat(bar->tempLevelTotalAmount))));
    Seconds(1.3); // 2.6 s in
    EXPECT_LT(bar->tempLevelTotalAmount, 3.0f);
    // Four or so more frames complete the count, which places its end between about 2.62 s and
    // 2.69 s after the change.
    Seconds(0.07);
    EXPECT_FLOAT_EQ(bar->tempLevelTotalAmount, 3.0f);
    EXPECT_EQ(bar->tempTotalCrystalCount, 200);
    // 200 crystals is exactly the start of level 3, and the label shows the crystals within the
    // level, hence 0.
    EXPECT_EQ(Shown(bar->crystalAmount), "0");

    SetValue(Store().Crystal, 50);
    // Going down is far quicker than going up: eight frames, about 0.13 s, are enough to arrive at
    // 50.
    Step(8);
    EXPECT_EQ(bar->tempTotalCrystalCount, 50);
    EXPECT_EQ(Shown(bar->crystalAmount), "50");
}

TEST_F(PlayerLevelBarTest, BatteryCountdownAsATable) {
    MakeBar();
    Wake();
    engine::GameObject* countdown = bar->countdownUntilNextBattery->gameObject();
    Step();
    EXPECT_FALSE(countdown->activeSelf()) << "ten full batteries, no infinity";

    const TimeSpan hour(3600LL * DateTime::TicksPerSecond);
    // 50 hours are two days and two hours, and the label keeps just the whole days. At 5 hours it
    // changes to a running clock.
    Store().InfinityEnergyBefore->Value(clock->now + hour * 50);
    Step();
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(Shown(bar->countdownUntilNextBattery), "02 Days");
    Store().InfinityEnergyBefore->Value(clock->now + hour * 5);
    Step();
    EXPECT_EQ(Shown(bar->countdownUntilNextBattery), "05:00:00");
    // A default DateTime ends the infinite energy, so the recharge countdown is what shows next.
    Store().InfinityEnergyBefore->Value(DateTime());

    SetValue(Store().MinutesPerRecharge, 60);
    Store().UseBattery();
    // One recharge takes 60 minutes, so after 57 s there are 3600 - 57 = 3543 s left, which is
    // 59:03.
    clock->now = clock->now + TimeSpan(57LL * DateTime::TicksPerSecond);
    Step();
    EXPECT_EQ(Shown(bar->countdownUntilNextBattery), "59:03");

    // Clearing the start time lets the next UseBattery begin at the present clock, so the full 62
    // minutes remain and the label needs an hours field.
    Store().StartRegeneratingBatteriesFromTime->Value(DateTime());
    SetValue(Store().MinutesPerRecharge, 62);
    Store().UseBattery();
    Step();
    EXPECT_EQ(Shown(bar->countdownUntilNextBattery), "01:02:00");
}

// iconInAmount runs from -1, with the counters in, to 1, with the medals in. The side that has
// slid out is switched off, not just moved away.
TEST_F(PlayerLevelBarTest, ShopAndMailboxSlideTheCountersInAndAMedalFlightKeepsTheMedals) {
    MakeBar();
    // The container must be assigned before Wake, while the bar is still being put together.
    bar->playerStatusContainer = MakeRect("Status", bar->moverTransform.Get())->gameObject();
    Wake();
    Step(10);
    EXPECT_FLOAT_EQ(bar->iconInAmount, 1.0f);
    EXPECT_TRUE(bar->medalsContainersContainer->activeSelf());

    GameStates::TourShop->BecomeActive();
    Seconds(1.0);
    EXPECT_LT(bar->iconInAmount, -0.99f);
    EXPECT_TRUE(bar->playerStatusContainer->activeSelf());
    EXPECT_FALSE(bar->medalsContainersContainer->activeSelf());

    GameStates::LevelSelect->BecomeActive();
    Seconds(1.0);
    EXPECT_GT(bar->iconInAmount, 0.99f);
    EXPECT_FALSE(bar->playerStatusContainer->activeSelf());

    GameStates::MailboxMenu->BecomeActive();
    Seconds(1.0);
    EXPECT_LT(bar->iconInAmount, -0.99f);
    // A medal in flight needs its target on screen, so one frame takes the amount from -1 straight
    // to 1, without the slide, even though the mailbox is still open.
    bar->tallyMedalsOnScreen = 1;
    Step();
    EXPECT_FLOAT_EQ(bar->iconInAmount, 1.0f);
    EXPECT_TRUE(bar->medalsContainersContainer->activeSelf());
    // Left above 0, this would hold the medals in and the daily menu check below could not pass.
    bar->tallyMedalsOnScreen = 0;

    // The tab is chosen before the menu becomes active, since the rewards tab is what brings the
    // counters in here.
    menus.dailyTab = "Rewards";
    GameStates::DailyMenu->BecomeActive();
    Seconds(1.0);
    EXPECT_LT(bar->iconInAmount, -0.99f);
}

TEST_F(PlayerLevelBarTest, TheBatteryPopKeepsNineUntilTheBarIsOffScreenAndHoldsTheTransition) {
    MakeBar();
    Wake();
    Seconds(1.0);
    ASSERT_EQ(Store().NumBatteries(), 10);
    TopBarServices services;
    // Only the display changes: the store keeps its 10 batteries while the label drops to 10 - 1 =
    // 09.
    services.UseBatteryAnimation(1);
    EXPECT_EQ(Shown(bar->useBatteryResAnimation.text), "-1");
    EXPECT_TRUE(services.IsStoppingTransition());
    engine::Transform* popText = bar->useBatteryResAnimation.text->transform();
    Step(15); // 0.25 s
    // The text sinks 40 units for each unit of the timer, so at about 0.25 it stands near -10.
    EXPECT_NEAR(popText->localPosition().y, -40.0f * bar->useBatteryResAnimation.animationTimer, 1e-4);
    EXPECT_NEAR(bar->useBatteryResAnimation.animationTimer, 0.25f, 0.02f);
    // 31 frames in total, about 0.52 s, are just past the end of the pop. The transition is held
    // only that long, while the kept number outlasts it.
    Step(16);
    EXPECT_FALSE(services.IsStoppingTransition());
    EXPECT_FALSE(popText->gameObject()->activeSelf());
    Seconds(1.0);
    EXPECT_EQ(Shown(bar->batteriesCount), "09");
    EXPECT_EQ(Store().NumBatteries(), 10);

    // Off screen: the kept number goes and the count follows the store.
    GameStates::Root->FindChildStateRecursive("Elsewhere")->BecomeActive();
    Seconds(3.0);
    ASSERT_FALSE(GameStates::IsActive(GameStates::WorldMenu.Get()));
    EXPECT_EQ(bar->useBatteryResAnimation.keepAtNumberUntilOffScreen, -1);
    EXPECT_EQ(bar->lastBatteryCount, 10);
    // Using 0 batteries must not start a pop, or a transition would wait for nothing.
    services.UseBatteryAnimation(0);
    EXPECT_FALSE(bar->useBatteryResAnimation.IsPlaying());
}

TEST_F(PlayerLevelBarTest, AStartedPlayStopsTheBatteryPop) {
    MakeBar();
    Wake();
    Seconds(1.0);
    TopBarServices services;
    services.UseBatteryAnimation(1);
    ASSERT_TRUE(bar->useBatteryResAnimation.IsPlaying());
    engine::GameObject* popText = bar->useBatteryResAnimation.text->gameObject();
    ASSERT_TRUE(popText->activeSelf());
    // What the conductor calls as the play's music starts.
    ProgressionServices().ClearUseBatteryAnimation();
    EXPECT_FALSE(bar->useBatteryResAnimation.IsPlaying());
    EXPECT_FALSE(services.IsStoppingTransition());
    EXPECT_FALSE(popText->activeSelf());
}

TEST_F(PlayerLevelBarTest, TheLoadRequestAndTransitionSeamsAreFilledAtInstall) {
    TopBarServices::Install();
    EXPECT_NE(dynamic_cast<TopBarServices*>(engine::ProcessInstance<ILoadRequestProgression>::Get()), nullptr);
    EXPECT_NE(dynamic_cast<TopBarServices*>(engine::ProcessInstance<IScreenTransitionServices>::Get()), nullptr);
    // No bar has been made in this test, so the service must answer without one.
    EXPECT_FALSE(engine::ProcessInstance<IScreenTransitionServices>::Get()->IsStoppingTransition());
    // The slots belong to the process and outlast the test, so they are emptied for the tests that
    // follow.
    engine::ProcessInstance<ILoadRequestProgression>::Clear();
    engine::ProcessInstance<IScreenTransitionServices>::Clear();
}

// The input must exist before the bar takes its first frame, and the dialog is kept inactive until
// its three parts are assigned.
class BackKeyTest : public PlayerLevelBarTest {
protected:
    void SetUp() override {
        PlayerLevelBarTest::SetUp();
        input = std::make_unique<engine::testing::ScriptedTouches>(800, 600);
        engine::GameObject* root = MakeRect("Dialog")->gameObject();
        root->SetActive(false);
        dialog = root->AddComponent<ModalMessageDialog>();
        dialog->mover = MakeRect("Mover", root->transform());
        dialog->container = MakeRect("Container", root->transform())->gameObject();
        dialog->blocker = MakeRect("Blocker", root->transform())->gameObject();
        root->SetActive(true);
        MakeBar();
        Wake();
        Frame();
    }
    // The scene goes first, while the input its components may read still exists.
    void TearDown() override {
        PlayerLevelBarTest::TearDown();
        input.reset();
    }
    // Input moves on before the scene steps, so a queued key is seen in the same frame.
    void Frame() {
        input->Frame();
        Step();
    }
    // Press and release take a frame each. Without the release the key would stay down, and a
    // second Escape would not be a new press. The cast holds only while the scripted input runs on
    // the headless backend.
    void Escape() {
        engine::DisplayEvent e;
        e.kind = engine::DisplayEventKind::KeyDown;
        e.key = engine::KeyCode::Escape;
        auto& backend = static_cast<engine::HeadlessDisplayBackend&>(input->display().backend());
        backend.Queue(e);
        Frame();
        e.kind = engine::DisplayEventKind::KeyUp;
        backend.Queue(e);
        Frame();
    }

    std::unique_ptr<engine::testing::ScriptedTouches> input;
    ModalMessageDialog* dialog = nullptr;
};

TEST_F(BackKeyTest, OtherTabGoesToLevelSelectThenItAsksToQuit) {
    menus.activeTab = GameStateManager::GameState::TourShop;
    Escape();
    ASSERT_EQ(menus.tabChanges.size(), 1u);
    EXPECT_EQ(menus.tabChanges[0].type, GameStateManager::GameState::LevelSelect);
    EXPECT_EQ(menus.tabChanges[0].source, IPlayerLevelBarServices::ChangeTabFrom::Level);
    EXPECT_EQ(dialog->CurrentMessage(), nullptr);

    // The test does not set activeTab again, so this press relies on the fake menu having moved to
    // level select when it recorded the first change.
    Escape();
    EXPECT_EQ(menus.tabChanges.size(), 1u);
    ASSERT_NE(dialog->CurrentMessage(), nullptr);
    EXPECT_EQ(dialog->CurrentMessage()->tittle, Strings::QuitDialog_Title.Translation());
    EXPECT_EQ(dialog->CurrentMessage()->message, Strings::QuitDialog_Desc.Translation());
    EXPECT_EQ(dialog->CurrentMessage()->affirmativeText.Key(), "ExitGame");
    EXPECT_EQ(dialog->CurrentMessage()->cancelText.Key(), "Cancel");
}

TEST_F(BackKeyTest, NothingWhenTheKeyWasHandledThisFrame) {
    menus.activeTab = GameStateManager::GameState::TourShop;
    // An uncovered back button on screen takes the key first.
    Make("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* canvas = MakeRect("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::RectTransform* box = MakeRect("Back", canvas);
    // Anchored to the lower left corner with its position at 150, the box lies well within the 800
    // by 600 screen.
    box->SetAnchorMin({0.0f, 0.0f});
    box->SetAnchorMax({0.0f, 0.0f});
    box->SetSizeDelta({100.0f, 100.0f});
    box->SetAnchoredPosition({150.0f, 150.0f});
    // The image gives the raycaster something to hit; without it the button could not be found
    // uncovered.
    box->gameObject()->AddComponent<engine::Image>();
    int clicks = 0;
    box->gameObject()->AddComponent<engine::Button>()->onClick.Subscribe([&clicks] { ++clicks; });
    box->gameObject()->AddComponent<AndroidBackButton>();
    // One frame lets the new objects start before the key arrives.
    Frame();
    Escape();
    // Escape covers two frames, so exactly one click shows that the button answers the press and
    // not the release as well.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(menus.tabChanges.empty());
}

} // namespace
} // namespace vurn::progression_testing
