// Tests of the home tab bar: the saved and default tab, locked and unlocked
// tab changes with their replays and page shows, pressing the active tab, the
// invert band's easing, the side buttons, and the toggle over a stored value.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "progression/QelmoGMVurn.h"
#include "tour/menu/home/HomeBarMenus.h"
#include "tour/menu/home/MobileMainMenu.h"
#include "tour/menu/home/SupplementaryButton.h"
#include "tour/menu/home/ToggleForValue.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {
namespace {

using GS = GameStateManager::GameState;

// Replaces the game facade for these tests. A tab change that goes through calls
// TryUploadOfflineRequestAndLoadData, so replays tells how many tabs have really been opened: 1
// after the bar's first frames, and still 1 after a press that only toasts.
struct CountingFacade : IQelmoGMVurn {
    int replays = 0;
    void TryUploadOfflineRequestAndLoadData() override { ++replays; }
};
// Keeps the address of each state shown, in order, so a test can check both how many pages were
// shown and, by identity, which state came last.
struct CountingFront : IAnalyticsFront {
    std::vector<const GameState*> pages;
    void logPageShow(const GameState* state, ChangeTabFrom, const std::string&) override { pages.push_back(state); }
};
// Counts requests to recentre level select, which is how the tests tell a press on the active tab
// from a tab change.
struct CountingMenus : IHomeBarMenus {
    int recentred = 0;
    void SelectHighestUnlockedTrackIfNotOnTrack() override { ++recentred; }
};

class HomeBarTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // The children of WorldMenu are the states the tabs open. DailyMenu is also used as a
        // state without a tab, to leave the bar with no active one.
        CreateManager({"Root", {{"WorldMenu", {{"LevelSelect"}, {"TourCareer"}, {"TourShop"}, {"DailyMenu"}}}}});
        // Installed before any bar exists, so that calls from a bar's first frame are counted too.
        engine::ProcessInstance<IQelmoGMVurn>::InstallSelf(&facade);
        engine::ProcessInstance<IAnalyticsFront>::InstallSelf(&front);
        engine::ProcessInstance<IHomeBarMenus>::InstallSelf(&menus);
        // The template is wired by hand: tab, button and icon sit on one object, and the Rect kind
        // is what gives the cast below a RectTransform to find.
        engine::GameObject* button = engine::GameObject::CreateDetached("Tab Button", engine::TransformKind::Rect);
        auto* tab = button->AddComponent<MenuTab>();
        tab->button = button->AddComponent<engine::Button>();
        tab->icon = button->AddComponent<engine::Image>();
        tab->graphicTransform = dynamic_cast<engine::RectTransform*>(button->transform());
        buttonTemplate.Reset(button);
        sprite = std::make_unique<engine::Sprite>();
    }
    void TearDown() override {
        engine::ProcessInstance<IQelmoGMVurn>::Remove(&facade);
        engine::ProcessInstance<IAnalyticsFront>::Remove(&front);
        engine::ProcessInstance<IHomeBarMenus>::Remove(&menus);
        // Queued toasts are static state. Left in place, they would be counted by the next test
        // that reads QueuedCount.
        ToastMessageManager::ResetStatics();
        TourMenuTest::TearDown();
    }

    // With only a type given, the tab may be loaded, is not the default and has no message key for
    // when it is locked.
    static MobileMainMenu::Tab TabOf(GS type, bool canLoad = true, bool isDefault = false, std::string locked = "") {
        MobileMainMenu::Tab tab;
        tab.gameStateType = type;
        tab.canLoadToTab = canLoad;
        tab.isDefault = isDefault;
        tab.lockedMessage = TranslationReference(std::move(locked));
        return tab;
    }
    // A bar, not yet started, with these tabs, each with a sprite and so a button.
    MobileMainMenu* Bar(std::vector<MobileMainMenu::Tab> tabs) {
        engine::GameObject* object = MakeRect("Home Bar")->gameObject();
        // Switched off before the component is added, so that the bar starts when the test
        // activates it, with its template, containers and tabs already set.
        object->SetActive(false);
        auto* made = object->AddComponent<MobileMainMenu>();
        made->tabButtonTemplate = buttonTemplate.Get();
        made->tabButtonsContainer = MakeRect("Tabs", object->transform());
        made->supplementaryButtonsContainer = MakeRect("Side", object->transform());
        // All tabs share the fixture's one sprite and only borrow it; the fixture keeps it alive
        // past TearDown.
        for (auto& tab : tabs) tab.sprite = sprite.get();
        // Tests pass addresses of elements of made->tabs and compare GetActiveTab with them, so
        // the vector must not be resized after this.
        made->tabs = std::move(tabs);
        return made;
    }
    // Writes the stored name that GetSavedTab reads, so it has to be called before the bar is
    // activated.
    void SetSaved(const std::string& name) {
        PlayerValueHelper::SetValue(TourData::Instance->LastOpenedMainMenuTab.get(), name);
    }

    CountingFacade facade;
    CountingFront front;
    CountingMenus menus;
    engine::TemplateTree buttonTemplate;
    std::unique_ptr<engine::Sprite> sprite;
};

TEST_F(HomeBarTest, TheSavedTabOrTheDefaultOpens) {
    struct Case {
        const char* saved;
        std::vector<MobileMainMenu::Tab> tabs;
        GS expected;
    };
    // In order: a saved tab beats the default; an unknown name falls back to the default; so does
    // a saved career, which is locked here, and a saved tab with canLoadToTab off. The last two
    // rows mark no default: level select is taken although it is second of three, and without it
    // the lone daily tab is taken.
    const Case cases[] = {
        {"LevelSelect", {TabOf(GS::TourShop, true, true), TabOf(GS::LevelSelect)}, GS::LevelSelect},
        {"NoSuchState", {TabOf(GS::TourShop, true, true), TabOf(GS::LevelSelect)}, GS::TourShop},
        {"TourCareer", {TabOf(GS::TourCareer), TabOf(GS::TourShop, true, true)}, GS::TourShop},
        {"TourShop", {TabOf(GS::TourShop, false), TabOf(GS::LevelSelect, true, true)}, GS::LevelSelect},
        {"", {TabOf(GS::TourShop), TabOf(GS::LevelSelect), TabOf(GS::DailyMenu)}, GS::LevelSelect},
        {"", {TabOf(GS::DailyMenu)}, GS::DailyMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved ") + c.saved);
        SetSaved(c.saved);
        MobileMainMenu* made = Bar(c.tabs);
        made->gameObject()->SetActive(true);
        // Asked with no frame run in between, so this checks the choice of tab and not its
        // opening.
        const MobileMainMenu::Tab* saved = made->GetSavedTab();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->gameStateType, c.expected);
        // Removed at once and not at the end of the frame, so that the next case's bar starts
        // alone.
        engine::DestroyImmediate(made->gameObject());
    }
    // A bar without tabs has no default to offer and answers null. It is not activated, so
    // GetDefaultTab needs no started bar.
    EXPECT_EQ(Bar({})->GetDefaultTab(), nullptr);
}

TEST_F(HomeBarTest, ALockedCareerTabOnlyToastsItsMessageAndAnUnlockedTabReplaysAndShowsItsPage) {
    MobileMainMenu* made = Bar({TabOf(GS::TourCareer), TabOf(GS::TourCareer, true, false, "CareerLocked"),
                                TabOf(GS::LevelSelect, true, true), TabOf(GS::TourShop)});
    made->gameObject()->SetActive(true);
    // Enough frames for the opening tab's state change to reach both counters; the counts below
    // build on that 1.
    Step(3);
    // The first frame opened level select.
    ASSERT_EQ(facade.replays, 1);
    ASSERT_EQ(front.pages.size(), 1u);
    // Clears any toast from start-up, so the counts below begin at zero.
    ToastMessageManager::ResetStatics();
    // Both career tabs are locked, but this one was made without a message, so pressing it queues
    // nothing. The second has a key and queues one toast. Neither may replay requests or show a
    // page.
    made->ChangeMenuTab(&made->tabs[0], MobileMainMenu::ChangeTabFrom::Tab);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 0);
    made->ChangeMenuTab(&made->tabs[1], MobileMainMenu::ChangeTabFrom::Tab);
    EXPECT_EQ(ToastMessageManager::QueuedCount(), 1);
    EXPECT_EQ(facade.replays, 1);
    EXPECT_EQ(front.pages.size(), 1u);
    // This overload takes a state type and has to find the tab itself; the last check expects the
    // fourth one.
    made->ChangeMenuTab(GS::TourShop, MobileMainMenu::ChangeTabFrom::Coin);
    Step(3);
    EXPECT_EQ(facade.replays, 2);
    ASSERT_EQ(front.pages.size(), 2u);
    // State returns the fixture's own state object, so this compares addresses, not names.
    EXPECT_EQ(front.pages.back(), State("TourShop"));
    EXPECT_EQ(made->GetActiveTab(), &made->tabs[3]);
}

TEST_F(HomeBarTest, ClickingActiveLevelSelectRecentresItAndAnotherActiveTabIsNotInteractable) {
    MobileMainMenu* made = Bar({TabOf(GS::LevelSelect, true, true), TabOf(GS::TourShop)});
    made->gameObject()->SetActive(true);
    Step(3);
    // Level select is already active, so the press recentres it and does not open it again:
    // replays stays at the 1 from start-up.
    made->TabClicked(&made->tabs[0]);
    EXPECT_EQ(menus.recentred, 1);
    EXPECT_EQ(facade.replays, 1);
    // The active level select button has to stay pressable, or the press that recentres it could
    // not arrive.
    EXPECT_TRUE(made->tabs[0].tabInstance->button->interactable());
    made->TabClicked(&made->tabs[1]);
    Step(3);
    EXPECT_EQ(menus.recentred, 1);
    // The shop has nothing to do on a second press, so its button is switched off while it is
    // active. Recentring stays at 1, as the shop press is an ordinary tab change.
    EXPECT_FALSE(made->tabs[1].tabInstance->button->interactable());
    EXPECT_TRUE(made->tabs[0].tabInstance->button->interactable());
}

TEST_F(HomeBarTest, TheInvertBandSnapsOnTheFirstFrameThenEasesByItsFactor) {
    // Set on the template before the bar makes its buttons from it, so each tab carries this size
    // delta and the band has a known source.
    dynamic_cast<engine::RectTransform*>(buttonTemplate.Get()->transform())->SetSizeDelta({100.0f, 100.0f});
    MobileMainMenu* made = Bar({TabOf(GS::LevelSelect, true, true), TabOf(GS::TourShop)});
    made->gameObject()->SetActive(true);
    const int id = MobileMainMenu::ScreenInvertBoundsId();
    // Reads the state anew at each call, because Step changes the band between the checks.
    const auto band = [&] { return made->state.invertBetween; };
    Step();
    // The first frame: at the tab, whatever it was.
    const FloatRange first = MobileMainMenu::GetInvertBetweenRangeForTabInstance(made->tabs[0].tabInstance.Get());
    EXPECT_NEAR(band().min, first.min, 1e-5f);
    EXPECT_NEAR(band().max, first.max, 1e-5f);
    // The band is also handed to the shaders as a global vector, whose y holds the upper end.
    EXPECT_NEAR(engine::Shader::globals().GetVector(id).y, first.max, 1e-5f);
    // With no active tab it collapses at its centre, keeping 0.4 of the distance per 60th of a second.
    State("DailyMenu")->BecomeActive();
    // The daily state has no tab on this bar, so the active tab becomes null and the band starts
    // to collapse.
    Step(3);
    ASSERT_EQ(made->GetActiveTab(), nullptr);
    const float size = band().size();
    const float centre = band().center();
    Step();
    // One frame is a 60th of a second here: a band of size 100 would shrink to 40, then to 16,
    // while its centre stays where it was.
    EXPECT_NEAR(band().size(), size * 0.4f, 1e-4f);
    EXPECT_NEAR(band().center(), centre, 1e-4f);
    // With an active tab it eases towards its band by 0.7.
    State("TourShop")->BecomeActive();
    Step(2);
    const FloatRange target = MobileMainMenu::GetInvertBetweenRangeForTabInstance(made->tabs[1].tabInstance.Get());
    // The signed gap between the band's upper end and its goal. One more frame has to leave 0.7 of
    // it, so a gap of 10 would become 7.
    const float before = band().max - target.max;
    Step();
    EXPECT_NEAR(band().max - target.max, before * 0.7f, 1e-4f);
}

// Adds side button templates and a way to set how many games were started today, the value that
// brings the side buttons in.
class SideButtonTest : public HomeBarTest {
protected:
    // Each pair gives a button's state and tab name. The bar starts on level select; a button
    // rests 300 units out while hidden, and buttons stand 120 apart once shown.
    MobileMainMenu* WithButtons(const std::vector<std::pair<GS, std::string>>& buttons) {
        MobileMainMenu* made = Bar({TabOf(GS::LevelSelect, true, true), TabOf(GS::DailyMenu)});
        made->supplementaryButtonSeparation = 120.0f;
        made->supplementaryButtonOffscreenAmount = 300.0f;
        for (const auto& [state, tab] : buttons) {
            engine::GameObject* object = engine::GameObject::CreateDetached("Side", engine::TransformKind::Rect);
            auto* side = object->AddComponent<SupplementaryButton>();
            side->menuSettings.gameState = state;
            side->menuSettings.tabName = tab;
            // Nothing here assigns menuSettings.notificationBadge, yet the test below reads it
            // from the made buttons, so the button has to pick up this child by itself.
            engine::GameObject* badge = engine::GameObject::CreateDetached("NotificationBadge", engine::TransformKind::Rect);
            badge->transform()->SetParent(object->transform(), false);
            // Held through pointers, so that a growing vector does not move a tree the bar's
            // templates still refer to.
            sideTemplates.push_back(std::make_unique<engine::TemplateTree>());
            sideTemplates.back()->Reset(object);
            made->supplementaryButtonTemplates.emplace_back(side);
        }
        return made;
    }
    void PlayedToday(int games) {
        // Runs first, so that the count goes into the record for today.
        TourData::Instance->UpdateDayData();
        PlayerValueHelper::SetValue(TourData::Instance->CurrentDayData()->GamesStarted.get(), games);
    }
    std::vector<std::unique_ptr<engine::TemplateTree>> sideTemplates;
};

TEST_F(SideButtonTest, OutUntilAGameWasStartedTodayThenInOneBesideTheOther) {
    MobileMainMenu* made = WithButtons({{GS::DailyMenu, "Rewards"}, {GS::DailyMenu, "Missions"}});
    // Stored before the bar starts; otherwise the buttons could begin to slide in during the first
    // frames.
    PlayedToday(0);
    made->gameObject()->SetActive(true);
    Step(10);
    ASSERT_EQ(made->state.supplementaryButtons.size(), 2u);
    // Compared exactly: without a game today the amount must not have moved at all in ten frames.
    EXPECT_EQ(made->state.supplementaryButtonsAnyInAmount, 0.0f);
    for (const auto& side : made->state.supplementaryButtons) {
        EXPECT_EQ(side->state.inAmount, 0.0f);
        EXPECT_NEAR(side->state.transform->anchoredPosition().x, 300.0f, 1e-3f);
    }
    PlayedToday(1);
    // Five seconds of frames, long enough for the eased amount to come within the tolerance of 1.
    Step(300);
    EXPECT_NEAR(made->state.supplementaryButtonsAnyInAmount, 1.0f, 1e-6f);
    const auto& sides = made->state.supplementaryButtons;
    EXPECT_NEAR(sides[0]->state.transform->anchoredPosition().x, 0.0f, 1e-3f);
    // The second button stands one separation to the left of the first: 1 × −120.
    EXPECT_NEAR(sides[1]->state.transform->anchoredPosition().x, -120.0f, 1e-3f);
    EXPECT_NEAR(sides[1]->state.transform->localScale().x, 1.0f, 1e-6f);
    // The daily rewards button is new until today's reward; the other never.
    EXPECT_TRUE(sides[0]->ShouldShowNew());
    EXPECT_TRUE(sides[0]->menuSettings.notificationBadge->activeSelf());
    EXPECT_FALSE(sides[1]->menuSettings.notificationBadge->activeSelf());
}

// With invert set, a stored 0 shows as on and a stored 1 as off, and pressing the toggle writes
// back by the same rule.
TEST_F(HomeBarTest, AnInvertedToggleShowsOnForAStoredZeroAndStoresZeroWhenOn) {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    PlayerValueHelper::SetValue(manager->GetValue("HideHints").get(), 0);
    engine::GameObject* object = Make("Toggle");
    // Kept inactive while its fields are set, so that the first read of the stored value already
    // knows the key and the inversion.
    object->SetActive(false);
    auto* toggle = object->AddComponent<engine::Toggle>();
    auto* bound = object->AddComponent<ToggleForValue>();
    bound->invert = true;
    bound->valueReference.valueKey = "HideHints";
    // Subscribed before activation, so an event raised by merely showing the stored value would be
    // counted as well.
    int raised = 0;
    (void)bound->onValueChange.Subscribe([&](IIntValue*) { ++raised; });
    object->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(false);
    // The fallback of −1 differs from both expected values, so a missing value cannot pass for a
    // stored one.
    EXPECT_EQ(PlayerValueHelper::GetValue(manager->GetValue("HideHints").get(), -1), 1);
    toggle->SetIsOn(true);
    EXPECT_EQ(PlayerValueHelper::GetValue(manager->GetValue("HideHints").get(), -1), 0);
    // One for each SetIsOn; taking over the stored value at activation raises none.
    EXPECT_EQ(raised, 2);
}

} // namespace
} // namespace vurn

namespace vurn {
namespace {

// Checks the authored resource itself instead of a bar built in code, so a change to its tab
// order, locked message, material or lock sprite shows up here.
TEST_F(HomeBarTest, TheAuthoredBarBuildsItsTabsAndSideButtonsAndOpensLevelSelect) {
    const auto* authored = engine::Resources::Load<engine::ObjectTemplate>("Home Tab Bar");
    ASSERT_NE(authored, nullptr);
    engine::GameObject* made = engine::Instantiate(authored);
    // Passing true includes inactive objects in the search. A failed instantiate gives null here
    // and fails at the next assertion instead of being dereferenced.
    auto* bar = made ? made->GetComponentInChildren<MobileMainMenu>(true) : nullptr;
    ASSERT_NE(bar, nullptr);
    // A hard stop, because the checks below index into the tabs: 0 is level select, 1 the career.
    ASSERT_EQ(bar->tabs.size(), 6u);
    EXPECT_TRUE(bar->tabs[0].isDefault);
    EXPECT_EQ(bar->tabs[1].gameStateType, GS::TourCareer);
    EXPECT_EQ(bar->tabs[1].lockedMessage.Key(), "CareerLockedMessage");
    ASSERT_NE(bar->invertMaterial.Get(), nullptr);
    EXPECT_NE(bar->invertMaterial->shader(), nullptr);
    Step(3);
    EXPECT_TRUE(bar->HasInited);
    for (const MobileMainMenu::Tab& tab : bar->tabs) EXPECT_TRUE(tab.tabInstance);
    EXPECT_EQ(bar->state.supplementaryButtons.size(), 2u);
    EXPECT_EQ(bar->GetActiveTab(), &bar->tabs[0]);
    // The career is locked: its icon is the lock at half alpha.
    EXPECT_EQ(bar->tabs[1].tabInstance->icon->sprite(), bar->lockSprite.Get());
    // The lock's alpha comes from the icon's colour, so it has to be set together with the sprite.
    EXPECT_FLOAT_EQ(bar->tabs[1].tabInstance->icon->color().a, 0.5f);
}

} // namespace
} // namespace vurn
