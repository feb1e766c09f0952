// Tests of the tab page base: the slide by tab index, the saved last tab, pages
// without a tab, the return target and the handler that goes with its page.
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "tour/tests/menu/TourMenuTestSupport.h"
#include "ui/menus/VurnMenuGroup.h"

namespace vurn {
namespace {

using State_ = GameStateManager::GameState;

class TourTabMenuTest : public testing::TourMenuTest {
protected:
    void SetUp() override {
        TourMenuTest::SetUp();
        CreateManager({"Root",
                       {{"WorldMenu",
                         {{"LevelSelect"}, {"TourCareer"}, {"TourShop"}, {"Options"}, {"MailboxMenu"},
                          {"DailyMenu"}, {"SongCollectionsMenu"}}}}});
        bar.Add(State_::LevelSelect, true, State("LevelSelect"));
        bar.Add(State_::TourCareer, true, State("TourCareer"));
        bar.Add(State_::TourShop, false, State("TourShop"));
        InstallBar();
    }

    // A hidden page bound to a state's name (its tab, when the bar has one).
    TourTabMenu* Page(const std::string& stateName) {
        auto* page = MakeMenu<TourTabMenu>(stateName + " Page");
        page->gameObject()->SetActive(false);
        page->SetMenuGroup(Group(stateName));
        return page;
    }

    // A page whose group is registered under its state, so the tree opens and closes it.
    TourTabMenu* RegisteredPage(const std::string& stateName, bool returns) {
        auto* page = MakeMenu<TourTabMenu>(stateName + " Page");
        page->returnToPreviousTabMenuOnExit = returns;
        engine::GameObject* object = MakeRect(stateName + " Group")->gameObject();
        object->SetActive(false);
        auto* group = object->AddComponent<VurnMenuGroup>();
        group->m_gameStateName = stateName;
        group->m_menus = {page};
        object->SetActive(true);
        return page;
    }

    void GoTo(const std::string& stateName) {
        State(stateName)->BecomeActive();
        Step(3);
        ASSERT_EQ(GameStates::Root->GetDeepestActiveState(), State(stateName));
    }
};

TEST_F(TourTabMenuTest, PagesSlideInFromTheSideOfTheirTabAndTheFirstOneOpensInPlace) {
    TourTabMenu* career = Page("TourCareer");
    ASSERT_NE(State("TourCareer"), nullptr);
    ASSERT_NE(career->TabType(), nullptr);
    EXPECT_EQ(career->TabType()->index, 1);
    ASSERT_NE(career->TabType()->gameState.Get(), nullptr);
    career->OpenMenu(false);
    EXPECT_EQ(career->InAmount(), 0.0f);
    EXPECT_TRUE(career->gameObject()->activeSelf());
    EXPECT_EQ(career->rectT()->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(career->rectT()->anchorMax(), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(SavedTab(), "TourCareer");

    struct Case {
        const char* state;
        float enters;
    };
    // Each against the tab opened just before it.
    for (const Case& c : {Case{"LevelSelect", -1.0f}, Case{"LevelSelect", 1.0f}, Case{"TourCareer", 1.0f},
                          Case{"TourShop", 1.0f}}) {
        TourTabMenu* page = Page(c.state);
        page->OpenMenu(false);
        EXPECT_EQ(page->InAmount(), c.enters) << c.state;
        EXPECT_EQ(page->rectT()->anchorMin().x, c.enters) << c.state;
        EXPECT_EQ(page->rectT()->anchorMax().x, c.enters + 1.0f) << c.state;
        page->CloseMenu(true);
    }

    TourTabMenu* page = Page("LevelSelect");
    page->OpenMenu(false);
    ASSERT_EQ(page->InAmount(), -1.0f);
    Step();
    EXPECT_NEAR(page->InAmount(), -0.7f, 1e-5f);
    EXPECT_NEAR(page->rectT()->anchorMin().x, -0.7f, 1e-5f);
    EXPECT_TRUE(page->IsDesired());
}

TEST_F(TourTabMenuTest, AClosedPageLeavesTowardsTheActiveTabAndDeactivatesOnItsTwentiethFrame) {
    TourTabMenu* career = Page("TourCareer");
    career->OpenMenu(false);
    GoTo("TourShop");
    career->CloseMenu(false);
    // The shop's tab lies to the right: the career page leaves to the left.
    EXPECT_EQ(career->DesiredInAmount(), -1.0f);
    EXPECT_FALSE(career->IsDesired());
    Step(19);
    EXPECT_TRUE(career->gameObject()->activeSelf());
    Step();
    EXPECT_FALSE(career->gameObject()->activeSelf());

    TourTabMenu* shop = Page("TourShop");
    shop->OpenMenu(false);
    GoTo("LevelSelect");
    shop->CloseMenu(true);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->InAmount(), 1.0f);
    // An immediate open still slides.
    shop->OpenMenu(true);
    EXPECT_EQ(shop->InAmount(), 1.0f);
    Step();
    EXPECT_NEAR(shop->InAmount(), 0.7f, 1e-5f);
}

TEST_F(TourTabMenuTest, ReopeningAPageStillSlidingOutTurnsItRoundAndKeepsTheLastTab) {
    TourTabMenu* career = Page("TourCareer");
    career->OpenMenu(false);
    TourTabMenu* levels = Page("LevelSelect");
    levels->OpenMenu(false);
    career->CloseMenu(false);
    Step(3);
    const float sliding = career->InAmount();
    ASSERT_GT(sliding, 0.5f);
    ASSERT_TRUE(career->gameObject()->activeSelf());

    career->OpenMenu(false);
    EXPECT_EQ(career->InAmount(), sliding);
    EXPECT_EQ(TourTabMenu::s_lastTabType->index, 0);
    EXPECT_EQ(SavedTab(), "LevelSelect");
    Step(40);
    EXPECT_NEAR(career->InAmount(), 0.0f, 1e-3f);
    EXPECT_TRUE(career->gameObject()->activeSelf());
}

TEST_F(TourTabMenuTest, PagesWithoutATabOrWithoutLoadingToItSaveNothing) {
    TourTabMenu* levels = Page("LevelSelect");
    levels->OpenMenu(false);
    ASSERT_EQ(SavedTab(), "LevelSelect");

    // The shop's tab cannot be loaded to, but it still slides by its own index.
    TourTabMenu* shop = Page("TourShop");
    shop->OpenMenu(false);
    EXPECT_EQ(shop->InAmount(), 1.0f);
    EXPECT_EQ(SavedTab(), "LevelSelect");
    EXPECT_EQ(TourTabMenu::s_lastTabType->index, 2);

    // No group, a name outside the state enumeration, and then no bar: all slide as index 0.
    TourTabMenu* noGroup = MakeMenu<TourTabMenu>("No Group");
    noGroup->gameObject()->SetActive(false);
    TourTabMenu* unknown = Page("NotAState");
    TourTabMenu* daily = Page("DailyMenu");
    for (TourTabMenu* page : {noGroup, unknown, daily}) {
        EXPECT_EQ(page->TabType(), nullptr);
        page->OpenMenu(false);
        EXPECT_EQ(SavedTab(), "LevelSelect");
        EXPECT_FALSE(TourTabMenu::s_lastTabType.has_value());
    }
    // Index 0 against the shop's 2 enters from the left; after a page without a
    // tab the last tab is none again, so the next page opens in place.
    EXPECT_EQ(noGroup->InAmount(), -1.0f);
    EXPECT_EQ(unknown->InAmount(), 0.0f);
    shop->CloseMenu(true);
    shop->OpenMenu(false);
    engine::ProcessInstance<IHomeTabBar>::Clear();
    TourTabMenu* career = Page("TourCareer");
    EXPECT_EQ(career->TabType(), nullptr);
    career->OpenMenu(false);
    EXPECT_EQ(career->InAmount(), -1.0f);
    EXPECT_EQ(SavedTab(), "LevelSelect");
}

TEST_F(TourTabMenuTest, TheReturnTargetSkipsTheOptionsAndMailboxPagesAndPagesThatReturnThemselves) {
    LoadScenesAndSettle();
    TourTabMenu* daily = RegisteredPage("DailyMenu", true);
    RegisteredPage("LevelSelect", false);
    RegisteredPage("TourCareer", false);
    RegisteredPage("Options", false);
    RegisteredPage("MailboxMenu", false);
    RegisteredPage("SongCollectionsMenu", true);
    daily->gameStateToChangeToOnExitPress = "Start";

    struct Case {
        const char* from;
        const char* target;
    };
    for (const Case& c : {Case{"TourCareer", "TourCareer"}, Case{"Options", "TourCareer"},
                          Case{"MailboxMenu", "TourCareer"}, Case{"SongCollectionsMenu", "TourCareer"},
                          Case{"LevelSelect", "LevelSelect"}, Case{"DailyMenu", "LevelSelect"}}) {
        GoTo(c.from);
        EXPECT_EQ(daily->gameStateToChangeToOnExitPress, c.target) << c.from;
    }
}

TEST_F(TourTabMenuTest, AStateChangeHandlerGoesWithItsPage) {
    const int before = GameState::OnAnyStateChanged().SubscriberCount();
    TourTabMenu* page = Page("DailyMenu");
    page->returnToPreviousTabMenuOnExit = true;
    page->SetupMenu();
    EXPECT_EQ(GameState::OnAnyStateChanged().SubscriberCount(), before + 1);
    engine::Destroy(page->gameObject());
    Step();
    EXPECT_EQ(GameState::OnAnyStateChanged().SubscriberCount(), before);
    GameState::OnAnyStateChanged().Raise(State("TourCareer"));
}

TEST_F(TourTabMenuTest, ThePreviewDefaultsAskForTheUtilityTrack) {
    TourTabMenu* page = Page("DailyMenu");
    EXPECT_EQ(page->TrackPreviewFilterAmount(), 0.0f);
    EXPECT_TRUE(page->SetsDesiredTrackPreview());
    EXPECT_EQ(TourTabMenu::DefaultPreviewTrackId, 99005);
    // No build settings here: no utility list, so no preview.
    EXPECT_EQ(page->GetDesiredTrackPreview(), nullptr);
}

} // namespace
} // namespace vurn
