// Tests of the offer pop-ups: their scale in and out, the events they raise,
// the manager's offer intervals, the extra-energy offer and the temporary
// extra-health figure.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/LoadRequestServices.h"
#include "progression/offers/OtherPurchaseItemMenu.h"
#include "progression/offers/OtherPurchaseItemMenuManager.h"
#include "progression/offers/OtherPurchaseItemMenu_TempHP.h"
#include "progression/tests/ProgressionFixture.h"
#include "progression/topbar/TopBarServices.h"

namespace vurn::progression_testing {
namespace {

using PopupName = IAnalyticsFront::PopupName;

// Records which pop-up was reported and with what action, and leaves out the revival type, number
// and play state that come with the call.
class OfferAnalytics : public IAnalyticsFront {
public:
    std::vector<std::pair<PopupName, PopupAction>> popups;
    void logPopupShow(PopupName popup, PopupAction action, RevivalType, int, const PlayState*) override {
        popups.emplace_back(popup, action);
    }
};

// One pop-up object: a mover at scale 2 and the two buttons.
template <class Menu>
Menu* MakeOfferPopup(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    Menu* menu = object->AddComponent<Menu>();
    engine::GameObject* moverObject = engine::GameObject::Create("Mover");
    moverObject->transform()->SetParent(object->transform(), false);
    // A scale other than 1 lets the tests tell a return to the remembered scale from a plain reset
    // to 1.
    moverObject->transform()->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    menu->mover = moverObject->transform();
    // Walks over the addresses of both button fields so that each gets its own button under the
    // mover.
    for (auto* slot : {&menu->confirmButton, &menu->closeButton}) {
        engine::GameObject* button = engine::GameObject::Create("Button");
        button->transform()->SetParent(moverObject->transform(), false);
        *slot = button->AddComponent<engine::Button>();
    }
    // Init is not called here: the tests of a single pop-up call it themselves, while the manager
    // tests leave setup to the manager.
    return menu;
}

class OfferPopupTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&analytics);
    }
    void TearDown() override {
        engine::ProcessInstance<IAnalyticsFront>::Remove(&analytics);
        ProgressionTest::TearDown();
    }
    // The mover is scaled evenly, so one axis stands for all three.
    static float ScaleX(OtherPurchaseItemMenu* menu) { return menu->mover.Get()->localScale().x; }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 0.7 s gives 42 frames.
    static void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    OfferAnalytics analytics;
};

TEST_F(OfferPopupTest, ShowGrowsOutBackToTheRememberedScaleAndCloseShrinksThenRaisesOnce) {
    OtherPurchaseItemMenu* menu = MakeOfferPopup<OtherPurchaseItemMenu>("Offer");
    menu->Init(nullptr);
    int confirms = 0, closes = 0;
    menu->OnConfirm.Subscribe([&] { ++confirms; });
    menu->OnClose.Subscribe([&] { ++closes; });
    // Hidden after Init, so the show below has to activate the object itself.
    menu->gameObject()->SetActive(false);

    menu->ShowMenu(0.0f);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // With no delay the scale still starts at 0 within the call, so the pop-up is not seen at full
    // size first.
    EXPECT_FLOAT_EQ(ScaleX(menu), 0.0f);
    // At 12 frames the ease is past its target of 2; after 24 it has settled on exactly 2.
    Seconds(0.2);
    EXPECT_GT(ScaleX(menu), 2.0f) << "the back-out ease overshoots";
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ScaleX(menu), 2.0f);

    menu->closeButton.Get()->Press();
    Seconds(0.15);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(closes, 0) << "raised only after the shrink";
    Seconds(0.2);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // The shrink leaves the mover at 0, so the next show depends on the scale remembered earlier
    // and not on the current one.
    EXPECT_FLOAT_EQ(ScaleX(menu), 0.0f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(confirms, 0);

    menu->ShowMenu(0.0f);
    Seconds(0.4);
    // Confirming closes with the same shrink but raises OnConfirm alone; closes stays at 1.
    menu->ConfirmClicked();
    Seconds(0.4);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(OfferPopupTest, ImmediateShowAndCloseSkipTheTweens) {
    OtherPurchaseItemMenu* menu = MakeOfferPopup<OtherPurchaseItemMenu>("Offer");
    menu->Init(nullptr);
    // Both flags are read when showing and closing, so setting them after Init still works.
    menu->showImmediately = menu->closeImmediately = true;
    int closes = 0;
    menu->OnClose.Subscribe([&] { ++closes; });
    // The 0.5 s delay is ignored too: the scale is checked with no frame stepped. An immediate
    // show uses scale 1, not the remembered 2.
    menu->ShowMenu(0.5f);
    EXPECT_FLOAT_EQ(ScaleX(menu), 1.0f);
    menu->CloseMenu();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(OfferPopupTest, ADelayedShowWaitsBeforeGrowing) {
    OtherPurchaseItemMenu* menu = MakeOfferPopup<OtherPurchaseItemMenu>("Offer");
    menu->Init(nullptr);
    menu->ShowMenu(0.8f);
    // 0.7 s is still inside the 0.8 s delay, so the scale stays 0. At 1.2 s the growth has had 0.4
    // s, the time that was enough in the first test.
    Seconds(0.7);
    EXPECT_FLOAT_EQ(ScaleX(menu), 0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(menu), 2.0f);
}

// Adds a manager with two pop-ups, the temporary health offer and the energy offer. Its other menu
// fields stay unassigned.
class OfferManagerTest : public OfferPopupTest {
protected:
    void SetUp() override {
        OfferPopupTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("OtherPurchaseItemMenuManager");
        manager = object->AddComponent<OtherPurchaseItemMenuManager>();
        tempHp = MakeOfferPopup<OtherPurchaseItemMenu_TempHP>("TempHp");
        engine::GameObject* hpText = engine::GameObject::Create("CurrentHp");
        hpText->transform()->SetParent(tempHp->transform(), false);
        tempHp->currentHp = hpText->AddComponent<engine::RichTextUI>();
        energy = MakeOfferPopup<OtherPurchaseItemMenu>("Energy5");
        manager->tempMaxHpMenu = tempHp;
        manager->energy5 = energy;
        // The manager was added to an active object before its fields were set, so it takes them
        // in during this first frame. Without the step the pop-ups would still be visible and
        // unregistered.
        Step();
    }
    void TearDown() override {
        // One test installs the top bar services, which fill this slot. Clearing it keeps them
        // from reaching later tests.
        engine::ProcessInstance<ILoadRequestProgression>::Clear();
        OfferPopupTest::TearDown();
    }

    OtherPurchaseItemMenuManager* manager = nullptr;
    OtherPurchaseItemMenu_TempHP* tempHp = nullptr;
    OtherPurchaseItemMenu* energy = nullptr;
};

TEST_F(OfferManagerTest, RegistersAndHidesItsPopupsOnTheFirstFrame) {
    EXPECT_EQ(OtherPurchaseItemMenuManager::Existing(), manager);
    // Only the assigned pop-ups are collected.
    EXPECT_EQ(manager->menuSceneObjects.size(), 2u);
    EXPECT_FALSE(tempHp->gameObject()->activeSelf());
    EXPECT_FALSE(energy->gameObject()->activeSelf());
    EXPECT_FALSE(manager->AnyMenusOpen());
    manager->ShowTempMaxHpMenu(0.0f);
    EXPECT_TRUE(manager->AnyMenusOpen());
}

TEST_F(OfferManagerTest, TheIntervalIsFourAfterTheOfferWasClosedAndTwoAfterItWasTaken) {
    // Before any offer was shown the interval is the shorter one, as if the last had been taken.
    EXPECT_EQ(manager->TempMaxHpMenuDisplayInterval(), 2);
    manager->ShowTempMaxHpMenu(0.0f);
    Seconds(0.4);
    tempHp->closeButton.Get()->Press();
    // The pop-up raises its event only after the shrink, so the ignored flag is not set until this
    // time has passed.
    Seconds(0.4);
    EXPECT_TRUE(manager->TempMaxHpIgnored);
    EXPECT_EQ(manager->TempMaxHpMenuDisplayInterval(), 4);
    manager->ShowTempMaxHpMenu(0.0f);
    Seconds(0.4);
    // Taking a later offer clears the flag again, so only the latest answer counts.
    tempHp->ConfirmClicked();
    Seconds(0.4);
    EXPECT_FALSE(manager->TempMaxHpIgnored);
    EXPECT_EQ(manager->TempMaxHpMenuDisplayInterval(), 2);
}

TEST_F(OfferManagerTest, TheTemporaryHealthOfferShowsTheLevelsMaximumHealthAndIsRecorded) {
    auto table = MakeTable({{100, {Grant(UnlockType::INCREASE_MAXHP, 40)}}, {100, {Grant(UnlockType::INCREASE_MAXHP, 25)}},
                            {100, {}}});
    LevelUpUnlockManager::Instance = table.get();
    SetValue(Store().Level, 2);
    manager->ShowTempMaxHpMenu(0.8f);
    // The expected text comes from the table for level 2, so the check is about which level the
    // offer asks for, not about how the maximum is added up. The text is ready at once, before the
    // 0.8 s delay has passed.
    EXPECT_EQ(tempHp->currentHp.Get()->text(), std::to_string(table->GetCurrentMaxHpByLevel(2)));
    // The show is recorded at the call, not when the pop-up appears.
    ASSERT_EQ(analytics.popups.size(), 1u);
    EXPECT_EQ(analytics.popups[0].first, PopupName::temporarily_HP);
    EXPECT_EQ(analytics.popups[0].second, IAnalyticsFront::PopupAction::show);
}

TEST_F(OfferManagerTest, TheExtraEnergyOfferOpensOnlyWithoutAnyEnergy) {
    // Installs the service that the lookup on the next line needs.
    TopBarServices::Install();
    ILoadRequestProgression* loadRequest = engine::ProcessInstance<ILoadRequestProgression>::Get();
    ASSERT_NE(loadRequest, nullptr);
    struct Case {
        const char* name;
        float batteries;
        bool infinity;
        bool shown;
    };
    // The middle case matters most: unlimited energy keeps the offer closed even with 0 batteries.
    const std::vector<Case> cases = {
        {"a battery", 1.0f, false, false},
        {"infinity energy, no battery", 0.0f, true, false},
        {"no battery", 0.0f, false, true},
    };
    for (const Case& c : cases) {
        analytics.popups.clear();
        // Starts every case from a hidden pop-up and an empty record, so one case cannot satisfy
        // the next.
        energy->gameObject()->SetActive(false);
        Store().SetBattery(c.batteries);
        // Unlimited energy lasts until a stored time. One minute ahead of the test clock makes it
        // active, while a default DateTime lies in the past and switches it off.
        if (c.infinity) Store().InfinityEnergyBefore->Value(clock->now + TimeSpan(60LL * DateTime::TicksPerSecond));
        else Store().InfinityEnergyBefore->Value(DateTime());
        EXPECT_EQ(loadRequest->TryToDisplayExtraEnergyMenu(), c.shown) << c.name;
        EXPECT_EQ(energy->gameObject()->activeSelf(), c.shown) << c.name;
        if (c.shown) {
            ASSERT_EQ(analytics.popups.size(), 1u) << c.name;
            EXPECT_EQ(analytics.popups[0].first, PopupName::free_energy) << c.name;
        } else {
            EXPECT_TRUE(analytics.popups.empty()) << c.name;
        }
    }
    // The last case set 0 batteries and opened the offer, so this also shows that opening it
    // grants none.
    EXPECT_EQ(Store().NumBatteries(), 0) << "showing the offer spends nothing";
}

} // namespace
} // namespace vurn::progression_testing
