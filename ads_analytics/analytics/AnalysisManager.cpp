// AnalysisManager: the attribution counters; no event leaves the game.
#include "ads_analytics/analytics/AnalysisManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace vurn {

namespace {

int LocalDayOfMonth() {
    // The test hook replaces the clock entirely, and its result is returned without a range check.
    if (AnalysisManager::localDayOfMonthForTests) return AnalysisManager::localDayOfMonthForTests();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    DateTime::LocalNow().ToParts(year, month, day, hour, minute, second);
    return day;
}

// 1, 2, 3, 4, then 0 again.
int NextCount(int count) { return count + 1 > 4 ? 0 : count + 1; }

} // namespace

// The map covers every enumerator of EAnalysisEvent. A new event needs an entry here and one in
// the EnumNames table.
AnalysisManager::AnalysisManager() {
    // The attribution account's event tokens.
    _attributionEventIds = {
        {EAnalysisEvent::ads_VI, "v1i0s4"},       {EAnalysisEvent::ads_VI5, "v5i2k8"},
        {EAnalysisEvent::ads_RV, "r1v7q3"},       {EAnalysisEvent::ads_RV5, "r5v9m1"},
        {EAnalysisEvent::revival, "rv2x6d"},      {EAnalysisEvent::R_D2, "rd2a8n"},
        {EAnalysisEvent::R_D7, "rd7c4p"},         {EAnalysisEvent::shop_show, "sh0w5e"},
        {EAnalysisEvent::game_end, "ge9n1d"},     {EAnalysisEvent::F_tutorial_match, "ftm3a7"},
        {EAnalysisEvent::F_tutorial_spin, "fts6p2"}, {EAnalysisEvent::F_tutorial_tap, "ftt8p4"},
        {EAnalysisEvent::F_tutorial_hold, "fth1d9"}, {EAnalysisEvent::level_up, "lvu5p0"},
    };
}

// Must run before the first advert is tracked. Otherwise counting starts from 0, and the first
// save overwrites the stored count with 1.
void AnalysisManager::Init() {
    _interstitial_count = engine::PlayerPrefs::GetInt(InterstitialCount, 0);
    _rewarded_count = engine::PlayerPrefs::GetInt(RewardedCount, 0);
}

// Deliberately empty, so callers may report an event without anything being sent or stored.
void AnalysisManager::TrackEvent(EAnalysisEvent) {}

void AnalysisManager::TrackEvent_rewarded() {
    (void)engine::PlayerPrefs::GetInt(TodayLaunchTime, -1);
    // The count goes round in five steps: a stored 3 becomes 4, and 4 becomes 0. It is written
    // back at once, so the position in the round survives a restart.
    _rewarded_count = NextCount(_rewarded_count);
    engine::PlayerPrefs::SetInt(RewardedCount, _rewarded_count);
}

void AnalysisManager::TrackEvent_interstitial() {
    (void)engine::PlayerPrefs::GetInt(TodayLaunchTime, -1);
    // Kept apart from the rewarded count, with its own field and key, so the two advance
    // independently.
    _interstitial_count = NextCount(_interstitial_count);
    engine::PlayerPrefs::SetInt(InterstitialCount, _interstitial_count);
}

void AnalysisManager::TrackEvent_launch(const DateTime&) {
    const int today = LocalDayOfMonth();
    const int stored = engine::PlayerPrefs::GetInt(TodayLaunchTime, -1);
    // -1 stands for no launch stored yet and can't be a day of the month. A second launch on the
    // same day writes nothing. The install time passed in plays no part.
    if (stored == -1 || stored != today) engine::PlayerPrefs::SetInt(TodayLaunchTime, today);
}

void AnalysisManager::TrackEvent_tutorial(const std::string&) {
    // The tutorial charts ("Notes", "Spins", "Beats", "Slides") have no attribution event of their own.
}

} // namespace vurn
