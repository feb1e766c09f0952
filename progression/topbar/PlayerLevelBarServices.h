#pragma once
// What the top bar asks of the tour menus (above progression) and of the
// world's camera: the home tab bar, level select, the results screen, the
// daily menu's tab, the mailbox and the options and mailbox menus' close
// buttons. The tour menus install it; while none is, every answer is "none":
// no tab changes, no level item is selected, no mail is unread, and world
// points are taken as screen points.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/EnumNames.h"
#include "engine/SeamRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "framework/states/GameStateManager.h"

namespace engine {
class Button;
}

namespace vurn {

class IPlayerLevelBarServices {
public:
    // The home tab bar's source of a tab change, passed on to analytics.
    enum class ChangeTabFrom : std::int32_t { Tab = 0, Battery = 1, Coin = 2, Level = 3, LevelUp = 4, GamePlay = 5 };

    virtual ~IPlayerLevelBarServices() = default;

    // Home tab bar: switches to the tab of that state type (nothing without one).
    virtual void ChangeMenuTab(GameStateManager::GameState /*type*/, ChangeTabFrom /*source*/) {}
    // The state type of the active home tab; none without a bar or an active tab.
    virtual std::optional<GameStateManager::GameState> ActiveTabType() const { return std::nullopt; }
    // The icon of the home tab bound to the options state, where hidden counters' rewards land.
    virtual engine::Transform* OptionsTabIcon() const { return nullptr; }

    // Level select: whether its menu exists; making its state active and selecting
    // its next level item, true once selected.
    virtual bool HasLevelSelectMenu() const { return false; }
    virtual bool SelectNextLevelItem() { return false; }
    virtual bool IsPerformingCoinTrackUnlock() const { return false; }

    // The results screen: the bar may show over it, and its count-up runs.
    virtual bool ResultsCanShowLevelUpBar() const { return false; }
    virtual bool ResultsIsAnimating() const { return false; }

    // The daily menu's active inner tab ("Rewards", ...); empty when none.
    virtual std::string_view DailyMenuActiveTabName() const { return {}; }

    // The mailbox: unread mail, and an event raised when the mail list has loaded or a mail was opened.
    virtual bool HasUnReadMail() const { return false; }
    virtual engine::Event<>* MailChanged() { return nullptr; }
    // The close buttons of the mailbox and options menus; null without them.
    virtual engine::Button* MailboxMenuCloseButton() const { return nullptr; }
    virtual engine::Button* OptionsMenuCloseButton() const { return nullptr; }

    // The world point on screen through the main camera's current camera; none without one.
    virtual std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 /*world*/) const { return std::nullopt; }

    // The installed services, else the base answers.
    static IPlayerLevelBarServices& Get();
};

inline const bool kPlayerLevelBarServicesSeam = engine::RegisterSeam<IPlayerLevelBarServices>(
    "IPlayerLevelBarServices", "progression/topbar/PlayerLevelBarServices.h",
    "the tour menus the top bar uses (home tab bar, level select, results, daily tab, mailbox) and the main camera",
    "no tab changes, no level item is selected, no mail is unread, world points are taken as screen points");

} // namespace vurn

template <>
struct engine::EnumNames<vurn::IPlayerLevelBarServices::ChangeTabFrom> {
    using E = vurn::IPlayerLevelBarServices::ChangeTabFrom;
    static constexpr EnumEntry<E> table[] = {{E::Tab, "Tab"},       {E::Battery, "Battery"}, {E::Coin, "Coin"},
                                             {E::Level, "Level"},   {E::LevelUp, "LevelUp"}, {E::GamePlay, "GamePlay"}};
};
