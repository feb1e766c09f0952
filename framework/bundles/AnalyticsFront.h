#pragma once
// The analytics front as the layers below the ads and analytics library reach
// it: the start-up scene, the bundle and track-load requests, the menus and the
// server facade report through it. The ads and analytics library installs
// VurnTGA behind it; while none is installed nothing is reported.

#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class GameState;
class PlayState;

class IAnalyticsFront {
public:
    // Where a rewarded advert is watched from.
    enum class WatchAdPlacement : std::int32_t {
        unknown = 0, shop_energy = 1, shop_coins = 2, shop_shield = 3, shop_revival = 4, game_revival = 5,
        resultpage_double_coins = 6, upgrade_extra_reward = 7, temporarily_hp = 8, free_energy_popup = 9,
        trial_activity_song = 10, trial_main_song = 11, daily_double_reward = 12, game_shield = 13,
    };
    enum class LoginType : std::int32_t { normal = 0, relogin = 1 };
    enum class LoginStep : std::int32_t { start = 0, success = 1, failed = 2 };
    enum class ConnectType : std::int32_t { connect = 0, success = 1, error = 2 };
    enum class PopupName : std::int32_t {
        revival_popup = 0, result_page_double_coins = 1, upgrade_extra_reward = 2, temporarily_HP = 3,
        free_energy = 4, unlimited_energy = 5,
    };
    enum class PopupAction : std::int32_t { show = 0, click_button = 1 };
    enum class RevivalType : std::int32_t { none = 0, ad = 1, item = 2, not_free = 3, free = 4 };
    enum class RatingPopupStage : std::int32_t { heart = 0, feedback = 1, score = 2 };
    enum class RatingPopupAction : std::int32_t {
        show = 0, heart_1 = 1, heart_2 = 2, heart_3 = 3, heart_4 = 4, heart_5 = 5, feedback = 6, of_course = 7,
        cancel = 8,
    };
    // The main menu's ways into a page.
    enum class ChangeTabFrom : std::int32_t { None = 0, Tab = 1, Battery = 2, Coin = 3, Level = 4, LevelUp = 5, GamePlay = 6 };

    virtual ~IAnalyticsFront() = default;

    // The placement of the advert the game is about to show; callers set it
    // before they ask for an advert.
    static inline WatchAdPlacement CurrentWatchAdPlacement = WatchAdPlacement::unknown;

    // The installed front, or null.
    static IAnalyticsFront* Instance() { return engine::ProcessInstance<IAnalyticsFront>::Get(); }

    // Where the next play is started from ("trial", "replay", a menu's text).
    virtual void SetSource(const std::string& /*source*/) {}
    // The current play's exit is not logged as its end (the player left before it began).
    virtual void SetDontNeedLogExitTypeGameEnd(bool /*value*/) {}
    // "track_request": "START", "SUCCESS" or "FAILED" of a bundle stage.
    virtual void logTrackRequest(const std::string& /*stage*/, const std::string& /*result*/) {}
    // "startup_state" at each state of the start-up scene.
    virtual void logStartupState(const std::string& /*state*/) {}
    // The menus.
    virtual void logPageShow(const GameState* /*gameState*/, ChangeTabFrom /*sourceType*/,
                             const std::string& /*dailyMenuPageName*/) {}
    virtual void logShopClick(const std::string& /*itemName*/) {}
    // itemType is the reward's UnlockType as its number (-1: none).
    virtual void logPopupShow(PopupName /*popup*/, PopupAction /*action*/, RevivalType /*revivalType*/,
                              int /*itemType*/, const PlayState* /*playState*/) {}
    virtual void logUnlockedPopup(const std::string& /*stage*/, const std::string& /*action*/) {}
    virtual void logRatingPopup(RatingPopupStage /*stage*/, RatingPopupAction /*action*/) {}
    virtual void logGraphicsData(bool /*isDefault*/) {}
    // The server facade's login steps.
    virtual void logAccountLogin(LoginType /*type*/, LoginStep /*step*/) {}
};

inline const bool kAnalyticsFrontSeam = engine::RegisterSeam<IAnalyticsFront>(
    "IAnalyticsFront", "framework/bundles/AnalyticsFront.h", "the ads and analytics library's analytics front",
    "no analytics event is sent");

} // namespace vurn

template <>
struct engine::EnumNames<vurn::IAnalyticsFront::WatchAdPlacement> {
    using E = vurn::IAnalyticsFront::WatchAdPlacement;
    static constexpr EnumEntry<E> table[] = {
        {E::unknown, "unknown"}, {E::shop_energy, "shop_energy"}, {E::shop_coins, "shop_coins"},
        {E::shop_shield, "shop_shield"}, {E::shop_revival, "shop_revival"}, {E::game_revival, "game_revival"},
        {E::resultpage_double_coins, "resultpage_double_coins"}, {E::upgrade_extra_reward, "upgrade_extra_reward"},
        {E::temporarily_hp, "temporarily_hp"}, {E::free_energy_popup, "free_energy_popup"},
        {E::trial_activity_song, "trial_activity_song"}, {E::trial_main_song, "trial_main_song"},
        {E::daily_double_reward, "daily_double_reward"}, {E::game_shield, "game_shield"},
    };
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::LoginType> {
    using E = vurn::IAnalyticsFront::LoginType;
    static constexpr EnumEntry<E> table[] = {{E::normal, "normal"}, {E::relogin, "relogin"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::LoginStep> {
    using E = vurn::IAnalyticsFront::LoginStep;
    static constexpr EnumEntry<E> table[] = {{E::start, "start"}, {E::success, "success"}, {E::failed, "failed"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::ConnectType> {
    using E = vurn::IAnalyticsFront::ConnectType;
    static constexpr EnumEntry<E> table[] = {{E::connect, "connect"}, {E::success, "success"}, {E::error, "error"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::PopupName> {
    using E = vurn::IAnalyticsFront::PopupName;
    static constexpr EnumEntry<E> table[] = {
        {E::revival_popup, "revival_popup"}, {E::result_page_double_coins, "result_page_double_coins"},
        {E::upgrade_extra_reward, "upgrade_extra_reward"}, {E::temporarily_HP, "temporarily_HP"},
        {E::free_energy, "free_energy"}, {E::unlimited_energy, "unlimited_energy"},
    };
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::PopupAction> {
    using E = vurn::IAnalyticsFront::PopupAction;
    static constexpr EnumEntry<E> table[] = {{E::show, "show"}, {E::click_button, "click_button"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::RevivalType> {
    using E = vurn::IAnalyticsFront::RevivalType;
    static constexpr EnumEntry<E> table[] = {
        {E::none, "none"}, {E::ad, "ad"}, {E::item, "item"}, {E::not_free, "not_free"}, {E::free, "free"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::RatingPopupStage> {
    using E = vurn::IAnalyticsFront::RatingPopupStage;
    static constexpr EnumEntry<E> table[] = {{E::heart, "heart"}, {E::feedback, "feedback"}, {E::score, "score"}};
};
template <>
struct engine::EnumNames<vurn::IAnalyticsFront::RatingPopupAction> {
    using E = vurn::IAnalyticsFront::RatingPopupAction;
    static constexpr EnumEntry<E> table[] = {
        {E::show, "show"}, {E::heart_1, "heart_1"}, {E::heart_2, "heart_2"}, {E::heart_3, "heart_3"},
        {E::heart_4, "heart_4"}, {E::heart_5, "heart_5"}, {E::feedback, "feedback"}, {E::of_course, "of_course"},
        {E::cancel, "cancel"},
    };
};
