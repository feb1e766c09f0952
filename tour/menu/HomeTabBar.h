#pragma once
// What the tab pages read of the home tab bar: the tab bound to a state type
// and the tab whose state is active. The bar installs itself while it lives;
// without one, every page slides as tab 0 and no tab is saved.

#include "engine/Object.h"
#include "engine/ProcessInstance.h"
#include "engine/SeamRegistry.h"
#include "framework/states/GameStateManager.h"

namespace vurn {

class GameState;

class IHomeTabBar {
public:
    // One home tab as the pages see it.
    struct Tab {
        // Position in the bar.
        int index = 0;
        // The tab may be reopened at the next start.
        bool canLoadToTab = false;
        engine::Handle<GameState> gameState;
    };

    virtual ~IHomeTabBar() = default;
    // The tab bound to that state type; null for None or when no tab matches.
    virtual const Tab* GetTabForStateType(GameStateManager::GameState stateType) const = 0;
    // The first tab whose state is active; null when none is.
    virtual const Tab* GetActiveTab() const = 0;

    // The bar held by the world menu; null without one.
    static IHomeTabBar* Instance() { return engine::ProcessInstance<IHomeTabBar>::Get(); }
};

inline const bool kHomeTabBarSeam = engine::RegisterSeam<IHomeTabBar>(
    "IHomeTabBar", "tour/menu/HomeTabBar.h", "the home tab bar held by the world menu",
    "tab pages slide as tab 0 and never save the last opened tab");

} // namespace vurn
