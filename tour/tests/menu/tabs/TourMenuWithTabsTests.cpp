// Tests of the tab page with inner tabs: opening while inactive, the lazy
// states and pages, the open marks on the buttons, deferred actions and the
// base-colour gradients.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/ui/Button.h"
#include "render/gradients/GradientEvaluator.h"
#include "render/gradients/GradientSourceRemapping.h"
#include "tour/menu/tabs/TabMenu.h"
#include "tour/menu/tabs/TourMenuWithTabs.h"
#include "tour/tests/menu/TourMenuTestSupport.h"

namespace vurn {
namespace testing {

// A page that is a real TabMenu in all but one respect: it counts its updates. The base Update
// runs first, so the count covers completed frames and the tab page's own behaviour stays in force
// for the test.
class TestTabPage : public TabMenu {
public:
    int frames = 0;
    static void DescribeFields(engine::FieldList<TestTabPage>& f) { f.Base<TabMenu>(); }

protected:
    void Update() override {
        TabMenu::Update();
        ++frames;
    }
};

namespace detail {
// A namespace-scope constant, so the type is registered with TabMenu as its base during static
// initialisation, ahead of the fixture that adds it to the page templates.
inline const engine::RegisterType<TestTabPage, TabMenu> testTabPageRegistration{"vurn::testing::TestTabPage"};
} // namespace detail

} // namespace testing

namespace {

class TourMenuWithTabsTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        // The one parameter, IsOpen, is what IsOpenMark reads back from each button's animator.
        // The single Idle state has no transitions, so the flag is the only thing a tab change
        // alters here.
        auto read = engine::ReadAssetJson<engine::AnimatorController>(
            R"({"type": "engine::AnimatorController", "name": "Tab Button", "data": {
                "parameters": [{"name": "IsOpen", "type": 2}],
                "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]}})");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // controller that was not read.
        ASSERT_TRUE(read.status.Ok()) << read.status.message;
        controller = std::move(read.value);

        engine::GameObject* button = engine::GameObject::CreateDetached("Navigation Button", engine::TransformKind::Rect);
        button->AddComponent<engine::Button>();
        button->AddComponent<engine::Animator>()->runtimeAnimatorController = controller.get();
        buttonTemplate.Reset(button);
        // The order of these names matters: Menu() gives tab 0 the name Rewards and the tab after
        // it Missions, and takes each page from the same index of pageTemplates. Swapping them
        // here would put a page under the wrong tab.
        for (const char* name : {"Rewards", "Missions"}) {
            engine::GameObject* page = engine::GameObject::CreateDetached(std::string(name) + " Page",
                                                                          engine::TransformKind::Rect);
            page->AddComponent<testing::TestTabPage>();
            pageTemplates.push_back(std::make_unique<engine::TemplateTree>());
            pageTemplates.back()->Reset(page);
        }
    }

    // An inactive menu with the two tabs and a third without a page template.
    TourMenuWithTabs* Menu() {
        engine::GameObject* object = MakeRect("Daily Menu")->gameObject();
        // Switched off before the component is added, so the containers, button template and tabs
        // are all in place before the menu can first be enabled. Enabling opens a tab, which needs
        // them, so each test activates the object itself once it is ready.
        object->SetActive(false);
        auto* menu = object->AddComponent<TourMenuWithTabs>();
        menu->tabButtonsContainer = MakeRect("Buttons", object->transform());
        menu->activeTabContainer = MakeRect("Pages", object->transform());
        menu->navigationButtonTemplate = buttonTemplate.Get();
        for (std::size_t i = 0; i < pageTemplates.size(); ++i) {
            TourMenuWithTabs::Tab tab;
            tab.name = i == 0 ? "Rewards" : "Missions";
            tab.tabMenuTemplate = pageTemplates[i]->Get()->GetComponent<TabMenu>();
            menu->tabs.push_back(tab);
        }
        // Its tabMenuTemplate stays unset, which is the case of a tab that is listed but can't be
        // built.
        TourMenuWithTabs::Tab bare;
        bare.name = "Empty";
        menu->tabs.push_back(bare);
        return menu;
    }
    // Reads the flag through the tab's state without a null check, so it may be asked only for a
    // tab that has a state: not before the menu was enabled, and not for "Empty".
    static bool IsOpenMark(TourMenuWithTabs* menu, const std::string& tab) {
        return menu->GetTabState(tab)->navigationButtonAnimator->GetBool(TourMenuWithTabs::IsOpenHash());
    }
    // Null here means that the tab has a state but its page was not created yet, which is how the
    // tests observe lazy creation. The state itself must exist, as it is dereferenced first.
    static testing::TestTabPage* PageOf(TourMenuWithTabs* menu, const std::string& tab) {
        return dynamic_cast<testing::TestTabPage*>(menu->GetTabState(tab)->menu.Get());
    }

    // Declared before the templates because members are destroyed in reverse order: the button
    // template's animator was given this controller's raw pointer, so the controller has to go
    // last.
    std::unique_ptr<engine::AnimatorController> controller;
    engine::TemplateTree buttonTemplate;
    std::vector<std::unique_ptr<engine::TemplateTree>> pageTemplates;
};

TEST_F(TourMenuWithTabsTest, AnInactiveMenuRecordsTheTabAndOpensItWhenEnabled) {
    TourMenuWithTabs* menu = Menu();
    // While the menu is inactive only the name is stored. No state is built and no tab counts as
    // active, which the next three checks pin down one by one.
    menu->OpenTab("Missions");
    EXPECT_EQ(menu->state.currentTab, "Missions");
    EXPECT_TRUE(menu->state.tabStates.empty());
    EXPECT_FALSE(menu->ActiveTabName().has_value());
    // An unknown name must not overwrite the recorded choice, or enabling the menu would have no
    // valid tab to open.
    menu->OpenTab("Nowhere");
    EXPECT_EQ(menu->state.currentTab, "Missions");

    menu->gameObject()->SetActive(true);
    EXPECT_EQ(menu->ActiveTabName(), std::optional<std::string>("Missions"));
    // The tab without a page template gets no state, and later lookups keep the built ones.
    ASSERT_EQ(menu->state.tabStates.size(), 2u);
    EXPECT_EQ(menu->GetTabState("Empty"), nullptr);
    testing::TestTabPage* missions = PageOf(menu, "Missions");
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(missions->parentMenu.Get(), menu);
    EXPECT_TRUE(missions->gameObject()->activeSelf());
    // Both tabs with templates have a state and a button by now, but only the opened one has a
    // page.
    EXPECT_EQ(PageOf(menu, "Rewards"), nullptr);
    EXPECT_TRUE(IsOpenMark(menu, "Missions"));
    EXPECT_FALSE(IsOpenMark(menu, "Rewards"));

    // A click on the other button opens its tab; the first page is only deactivated.
    menu->GetTabState("Rewards")->navigationButton->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(IsOpenMark(menu, "Rewards"));
    EXPECT_FALSE(IsOpenMark(menu, "Missions"));
    EXPECT_FALSE(missions->gameObject()->activeSelf());
    // The same pointer as before the switch: the hidden page is kept for reuse, not destroyed and
    // rebuilt.
    EXPECT_EQ(PageOf(menu, "Missions"), missions);
    EXPECT_TRUE(PageOf(menu, "Rewards")->gameObject()->activeSelf());
}

TEST_F(TourMenuWithTabsTest, AnEnabledMenuWithoutACurrentTabOpensTheFirst) {
    TourMenuWithTabs* menu = Menu();
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(menu->state.currentTab, "Rewards");
    EXPECT_NE(PageOf(menu, "Rewards"), nullptr);
}

TEST_F(TourMenuWithTabsTest, ActionsRunOnceInOrderOnTheirPagesNextUpdate) {
    TourMenuWithTabs* menu = Menu();
    std::vector<std::string> ran;
    // An action for an unknown tab is refused at registration, so it leaves no entry behind and
    // "dropped" never shows up in the list of what ran.
    menu->RegisterForNextUpdate("Nowhere", [&](TabMenu*) { ran.push_back("dropped"); });
    EXPECT_EQ(menu->onNextUpdate.count("Nowhere"), 0u);
    // Registered before the page exists.
    menu->RegisterForNextUpdate("Missions", [&](TabMenu* page) {
        ran.push_back(page == PageOf(menu, "Missions") ? "first" : "wrong page");
    });
    menu->RegisterForNextUpdate("Missions", [&](TabMenu*) { ran.push_back("second"); });
    // Opened as the tree opens a page, so it stays while the frames run.
    menu->OpenMenu(false);
    // With no current tab the menu opened Rewards, the first one. Two frames there must leave the
    // actions waiting, since they belong to the Missions page and not to whichever page is
    // updating.
    Step(2);
    EXPECT_TRUE(ran.empty());
    menu->OpenTab("Missions");
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // Three more frames prove that the actions were removed once run. With the single step before,
    // Missions has been open for four frames, hence the lower bound of 4 on its own counter.
    Step(3);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_GE(PageOf(menu, "Missions")->frames, 4);
}

TEST_F(TourMenuWithTabsTest, OnlyEvaluatorsNotNamedButtonTakeTheOpenTabsGradients) {
    auto rewards = std::make_unique<GradientSource>();
    auto missions = std::make_unique<GradientSource>();
    // The sources are set on the templates before Menu() is called, so the pages created from them
    // later already carry their gradients.
    pageTemplates[0]->Get()->GetComponent<TabMenu>()->gradientSource = rewards.get();
    pageTemplates[1]->Get()->GetComponent<TabMenu>()->gradientSource = missions.get();
    TourMenuWithTabs* menu = Menu();
    // Both evaluators hang under the menu before it is enabled, so the first tab opened already
    // has to find the one and pass over the other, which differs only in having "Button" in its
    // object's name.
    auto* background = MakeRect("Background", menu->transform())->gameObject()->AddComponent<GradientEvaluator>();
    auto* buttonColour = MakeRect("ButtonBack", menu->transform())->gameObject()->AddComponent<GradientEvaluator>();
    EXPECT_TRUE(TourMenuWithTabs::IsBaseColorGradientEvaluator(background));
    EXPECT_FALSE(TourMenuWithTabs::IsBaseColorGradientEvaluator(buttonColour));
    EXPECT_FALSE(TourMenuWithTabs::IsBaseColorGradientEvaluator(nullptr));

    menu->gameObject()->SetActive(true);
    EXPECT_EQ(background->gradients.Get(), rewards.get());
    menu->OpenTab("Missions");
    EXPECT_EQ(background->gradients.Get(), missions.get());
    // Still empty after two tabs were opened, so the exclusion holds on every switch made here and
    // not just on the first.
    EXPECT_EQ(buttonColour->gradients.Get(), nullptr);
}

} // namespace
} // namespace vurn
