// Tests of menu groups and tab pages: opening and closing a state's menus,
// the state name and registration, the focused menu, the camera mover, and
// tabs that jump in and out.
#include <gtest/gtest.h>

#include "ui/animation/LagToTransform.h"
#include "ui/menus/VurnMenuGroup.h"
#include "ui/menus/VurnMenuTab.h"
#include "ui/tests/menus/MenuTestSupport.h"

namespace vurn {
namespace {

class VurnMenuGroupTest : public testing::MenuTest {
protected:
    // A group made inactive, so its creation step runs once its fields are set and it is activated.
    VurnMenuGroup* InactiveGroup(const std::string& name) {
        engine::GameObject* object = MakeRect(name)->gameObject();
        object->SetActive(false);
        return object->AddComponent<VurnMenuGroup>();
    }
};

TEST_F(VurnMenuGroupTest, OpeningLeavesSubMenusClosedAndClosingClosesThemToo) {
    VurnMenuGroup* group = InactiveGroup("Group");
    VurnMenu* main = MakeMenu("Main");
    VurnMenu* sub = MakeMenu("Sub");
    sub->isSubMenu = true;
    main->CloseMenu(true);
    sub->CloseMenu(true);
    group->m_menus = {engine::Handle<IVurnMenu>(), main, sub};

    group->OpenMenu(true);
    EXPECT_TRUE(group->ShouldBeOpen());
    EXPECT_EQ(main->InAmount(), 1.0f);
    EXPECT_FALSE(sub->gameObject()->activeSelf());

    sub->OpenMenu(true);
    group->CloseMenu(false, true);
    EXPECT_FALSE(group->ShouldBeOpen());
    EXPECT_EQ(main->DesiredInAmount(), 0.0f);
    EXPECT_EQ(sub->DesiredInAmount(), 0.0f);
}

TEST_F(VurnMenuGroupTest, AGroupRegistersUnderItsStateAndTheTreeOpensIt) {
    CreateManager({"Root", {{"WorldMenu"}, {"Options"}}});
    LoadScenesAndSettle();
    engine::GameObject* camera = Make("Menu Camera");
    VurnMenuGroup* group = InactiveGroup("Group");
    group->menuType = GameStateManager::GameState::WorldMenu;
    group->m_cameraOverride.camera = camera->transform();
    VurnMenu* menu = MakeMenu("Menu");
    group->m_menus = {menu};
    EXPECT_EQ(group->gameStateName(), "WorldMenu");
    group->gameObject()->SetActive(true);

    EXPECT_EQ(menu->MenuGroup(), group);
    EXPECT_EQ(State("WorldMenu")->menuGroup(), group);
    EXPECT_EQ(group->gameState.Get(), State("WorldMenu"));
    EXPECT_EQ(menu->gameState(), State("WorldMenu"));
    EXPECT_EQ(recordingWorld.sceneCameras, std::vector<engine::Component*>{camera->transform()});
    // Registered closed; the active state's tree walk opens it.
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    Step();
    EXPECT_TRUE(group->ShouldBeOpen());
    EXPECT_EQ(menu->DesiredInAmount(), 1.0f);

    // A second group of the same state is refused but still finds its state.
    VurnMenuGroup* second = InactiveGroup("Second");
    second->m_gameStateName = "WorldMenu";
    second->gameObject()->SetActive(true);
    EXPECT_EQ(State("WorldMenu")->menuGroup(), group);
    EXPECT_EQ(second->gameState.Get(), State("WorldMenu"));

    // A value without a member names no state.
    VurnMenuGroup* unnamed = InactiveGroup("Unnamed");
    unnamed->menuType = static_cast<GameStateManager::GameState>(99);
    EXPECT_EQ(unnamed->gameStateName(), "");
}

TEST_F(VurnMenuGroupTest, TheFocusedMenuIsTheDeepestOfTheFirstNavigatedMenuOnItsWayIn) {
    VurnMenuGroup* group = InactiveGroup("Group");
    VurnMenu* unnavigated = MakeMenu("Unnavigated");
    VurnMenu* main = MakeMenu("Main");
    VurnMenu* sub = MakeMenu("Sub");
    VurnMenu* subSub = MakeMenu("SubSub");
    main->supportedNavigationType = NavigationType::AxisSubmitCancel;
    main->childrenMenu = {sub};
    sub->childrenMenu = {subSub};
    group->m_menus = {unnavigated, main};
    unnavigated->OpenMenu(true);
    EXPECT_EQ(group->MenuWithInputFocus(), nullptr);
    EXPECT_EQ(group->MenuInAmount(), 0.0f);

    main->OpenMenu(true);
    sub->OpenMenu(true);
    subSub->OpenMenu(false);
    // The deepest focused menu is not on its way in yet.
    EXPECT_EQ(group->MenuWithInputFocus(), nullptr);
    Step();
    EXPECT_EQ(group->MenuWithInputFocus(), subSub);
    EXPECT_NEAR(group->MenuInAmount(), 0.2f, 1e-4f);
}

TEST_F(VurnMenuGroupTest, TheGroupsCameraMoverGoesWhereTheOpenMenuLooks) {
    engine::GameObject* camera = Make("Menu Camera");
    auto* mover = camera->AddComponent<LagToTransform>();
    engine::Transform* look = Make("Look")->transform();
    look->SetPosition(engine::Vector3(0, 0, 20));
    VurnMenuGroup* group = InactiveGroup("Group");
    group->m_cameraOverride.camera = camera->transform();
    VurnMenu* menu = MakeMenu("Menu");
    menu->overrideCameraTransform = look;
    menu->snapToCameraOverrideOnOpen = true;
    group->m_menus = {menu};
    group->gameObject()->SetActive(true);
    Step(12);
    EXPECT_EQ(group->m_cameraOverride.CameraMover(), mover);

    menu->OpenMenu(false);
    EXPECT_EQ(mover->DesiredTransform.Get(), look);
    EXPECT_EQ(camera->transform()->position(), engine::Vector3(0, 0, 20));

    // While the menu is wanted in, the mover glides after its target.
    engine::Transform* other = Make("Other")->transform();
    menu->overrideCameraTransform = other;
    Step();
    EXPECT_EQ(mover->DesiredTransform.Get(), other);
}

class VurnMenuTabTest : public testing::MenuTest {};

TEST_F(VurnMenuTabTest, AMenuClosesItsTabsWhenMadeAndOpensTheFirst) {
    engine::RectTransform* holder = MakeRect("Menu");
    holder->gameObject()->SetActive(false);
    VurnMenuTab* first = MakeMenu<VurnMenuTab>("First", holder);
    VurnMenuTab* second = MakeMenu<VurnMenuTab>("Second", holder);
    engine::GameObject* row = MakeRect("Row", second->transform())->gameObject();
    second->selectDefaultObjectWhenOpened = true;
    second->defaultSelected = row;
    auto* menu = holder->gameObject()->AddComponent<VurnMenu>();
    holder->gameObject()->SetActive(true);

    ASSERT_EQ(menu->childrenTabs.size(), 2u);
    EXPECT_EQ(menu->childrenTabs[0].Get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->DesiredInAmount(), 1.0f);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(first->parentMenu.Get(), menu);
    EXPECT_TRUE(first->IsSubMenu());
    EXPECT_EQ(first->ActiveSubMenuOrSelf(), first);
    EXPECT_EQ(second->ActiveSubMenuOrSelf(), nullptr);

    // A tab jumps in on its next frame.
    Step();
    EXPECT_EQ(first->InAmount(), 1.0f);

    // Closing is always at once; opening hands the parent its default selection.
    first->CloseMenu(false);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->InAmount(), 0.0f);
    second->OpenMenu(false);
    EXPECT_EQ(menu->lastSelectedSceneObject.Get(), row);
}

} // namespace
} // namespace vurn
