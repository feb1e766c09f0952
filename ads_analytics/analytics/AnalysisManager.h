#pragma once
// The front to an attribution service: its events, and the launch and
// advert-watch counters kept in the preference store. It sends nothing.

#include <map>
#include <string>

#include "core/singletons/Singletone.h"
#include "engine/EnumNames.h"
#include "playerdata/DateTime.h"

namespace vurn {

enum class EAnalysisEvent : int {
    ads_VI = 0, ads_VI5 = 1, ads_RV = 2, ads_RV5 = 3, revival = 4, R_D2 = 5, R_D7 = 6, shop_show = 8,
    game_end = 9, F_tutorial_match = 10, F_tutorial_spin = 11, F_tutorial_tap = 12, F_tutorial_hold = 13,
    level_up = 14,
};

// Main thread only.
class AnalysisManager final : public Singletone<AnalysisManager> {
public:
    static constexpr const char* InterstitialCount = "interstitial_count";
    static constexpr const char* RewardedCount = "rewarded_count";
    static constexpr const char* TodayLaunchTime = "today_launch_time";

    AnalysisManager();
    void Init() override;

    void TrackEvent(EAnalysisEvent key);
    // A rewarded advert is about to be shown: the counter runs 1, 2, 3, 4, 0, ...
    void TrackEvent_rewarded();
    void TrackEvent_interstitial();
    // Stores the day of the month of a launch on a new day.
    void TrackEvent_launch(const DateTime& installTime);
    void TrackEvent_tutorial(const std::string& name);

    // The attribution service's identifier of each event (settings of the account).
    const std::map<EAnalysisEvent, std::string>& attributionEventIds() const { return _attributionEventIds; }
    int interstitialCount() const { return _interstitial_count; }
    int rewardedCount() const { return _rewarded_count; }

    // The device's local day of the month; tests put their own in place.
    static inline int (*localDayOfMonthForTests)() = nullptr;

private:
    std::map<EAnalysisEvent, std::string> _attributionEventIds;
    int _interstitial_count = 0;
    int _rewarded_count = 0;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::EAnalysisEvent> {
    using E = vurn::EAnalysisEvent;
    static constexpr EnumEntry<E> table[] = {
        {E::ads_VI, "ads_VI"}, {E::ads_VI5, "ads_VI5"}, {E::ads_RV, "ads_RV"}, {E::ads_RV5, "ads_RV5"},
        {E::revival, "revival"}, {E::R_D2, "R_D2"}, {E::R_D7, "R_D7"}, {E::shop_show, "shop_show"},
        {E::game_end, "game_end"}, {E::F_tutorial_match, "F_tutorial_match"}, {E::F_tutorial_spin, "F_tutorial_spin"},
        {E::F_tutorial_tap, "F_tutorial_tap"}, {E::F_tutorial_hold, "F_tutorial_hold"}, {E::level_up, "level_up"},
    };
};
