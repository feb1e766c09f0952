#pragma once
// A home tab bar the test fills, and a menu fixture with the player data and
// tour data made at start-up and an optional camera for the disc views.

#include <memory>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/MemoryProvider.h"
#include "progression/TourData.h"
#include "progression/tests/ProgressionFixture.h"
#include "tour/menu/HomeTabBar.h"
#include "tour/menu/TourTabMenu.h"
#include "ui/tests/menus/MenuTestSupport.h"
#include "world/camera/MainCamera.h"

namespace vurn::testing {

class FakeHomeTabBar : public IHomeTabBar {
public:
    struct Entry {
        GameStateManager::GameState type;
        Tab tab;
    };
    std::vector<Entry> tabs;

    Tab& Add(GameStateManager::GameState type, bool canLoadToTab = true, GameState* state = nullptr) {
        Tab tab;
        tab.index = static_cast<int>(tabs.size());
        tab.canLoadToTab = canLoadToTab;
        tab.gameState = state;
        tabs.push_back({type, tab});
        return tabs.back().tab;
    }
    const Tab* GetTabForStateType(GameStateManager::GameState type) const override {
        if (type == GameStateManager::GameState::None) return nullptr;
        for (const Entry& entry : tabs)
            if (entry.type == type) return &entry.tab;
        return nullptr;
    }
    const Tab* GetActiveTab() const override {
        for (const Entry& entry : tabs)
            if (GameStates::IsActive(entry.tab.gameState.Get())) return &entry.tab;
        return nullptr;
    }
};

class TourMenuTest : public MenuTest {
protected:
    void SetUp() override {
        TourData::CurrentCalendarDay = 0;
        MenuTest::SetUp();
        TourTabMenu::s_lastTabType.reset();
        engine::ProcessInstance<ITamperResistantClock>::Install(clock);
        // The menu fixture made the manager with its input service alone: the
        // values get an in-memory store, and every binding follows it.
        PlayerServiceManager* manager = PlayerServiceManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->CreateService<MemoryProvider>();
        manager->InvalidateProviderCaches();
        manager->GetSmallDataServiceProviders();
        ASSERT_NE(TourData::Instance, nullptr);
    }
    void TearDown() override {
        engine::ProcessInstance<IHomeTabBar>::Clear();
        engine::ProcessInstance<MainCamera>::Clear();
        engine::ProcessInstance<ITamperResistantClock>::Clear();
        MenuTest::TearDown();
        TourData::CurrentCalendarDay = 0;
        TourTabMenu::s_lastTabType.reset();
    }

    void InstallBar() { engine::ProcessInstance<IHomeTabBar>::InstallSelf(&bar); }

    std::string SavedTab() const {
        return PlayerValueHelper::GetValue(TourData::Instance->LastOpenedMainMenuTab.get()).value_or("");
    }

    // A group bound to a state name, for a page's tab.
    FakeMenuGroup* Group(const std::string& stateName) {
        auto* group = Make("Group " + stateName)->AddComponent<FakeMenuGroup>();
        group->stateName = stateName;
        return group;
    }

    // A camera at `position` looking along +z with that vertical field of view,
    // as the main camera rig's current camera (the rig itself is not run).
    engine::Camera* InstallCamera(engine::Vector3 position, float fieldOfView) {
        engine::GameObject* rigObject = Make("Main Camera Rig");
        rigObject->SetActive(false);
        auto* rig = rigObject->AddComponent<MainCamera>();
        auto* camera = Make("Camera")->AddComponent<engine::Camera>();
        camera->transform()->SetPosition(position);
        camera->fieldOfView = fieldOfView;
        rig->sceneCamera = camera;
        engine::ProcessInstance<MainCamera>::Install(rig);
        return camera;
    }

    FakeHomeTabBar bar;
    std::shared_ptr<progression_testing::FakeClock> clock = std::make_shared<progression_testing::FakeClock>();
};

} // namespace vurn::testing
