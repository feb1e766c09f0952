// The day snapshots of the tour data: binding, the calendar day and its
// rollover, missions and advert counters.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/threading/ProfilerBlock.h"
// The store's field lists are only walked for binding; their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {

using H = PlayerValueHelper;

// Keeps the per-day counters of the current, previous and first day in step with the clock and the
// store. Update drives it: UpdateDayData works out a day number from the clock, and when that is
// later than the current snapshot's, it copies the current values away before moving the snapshot
// on. The counters run on across days instead of starting at 0, so what happened today is read by
// comparing the current snapshot with the previous one. Values whose names also exist in the store
// are paired once at binding and copied over on later updates.
int DayValue(const PlayerValuePtr& value) { return H::GetValue(value.get(), 0); }

// Narrows 64-bit results by stopping at the int limits instead of wrapping; a count of seconds
// would pass the int range about 68 years after its epoch.
int DayClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// ---- DayData ----

int& TourData::DayData::MissionsPerDay() {
    // Returned by reference, so SetMissionsPerDay writes the count through the same call that
    // reads it.
    static int count = 0;
    return count;
}

void TourData::SetMissionsPerDay(int count) {
    // An unchanged count must not drop the bound snapshots and the pairs found in them.
    if (DayData::MissionsPerDay() == count) return;
    DayData::MissionsPerDay() = count;
    // Without an instance there is nothing to bind again; a snapshot bound later asks
    // GetCountForValueName and gets the new count.
    if (!Instance) return;
    // The values stay under their keys; bound again, the snapshots size their markers anew.
    for (DayGetter* day : {&Instance->CurrentDay, &Instance->PreviousDay, &Instance->FirstDay})
        day->InternalPlayerValues(nullptr);
    // The follower pairs point at values of the snapshots just dropped, so the next UpdateDayData
    // has to find them again.
    Instance->followersBound = false;
}

// Gives the length of the array fields by name. Medals has 3 entries to match the totals from
// GetTotalMedalCount, and a negative mission count is taken as 0.
int TourData::DayData::GetCountForValueName(const std::string& valueName) {
    if (valueName == "Medals") return 3;
    if (valueName == "MissionReceivedOnDay") return std::max(MissionsPerDay(), 0);
    return 0;
}

bool TourData::DayData::HasReceivedMissionReward(int missionIndex) const {
    if (missionIndex < 0 || missionIndex >= static_cast<int>(MissionReceivedOnDay.size())) return false;
    // The marker holds DaysPlayed + 1 as of the rewarded day, so it expires by itself. With
    // DaysPlayed 4 the marker becomes 5 and 5 > 4 reads as received; on the next day played
    // DaysPlayed is 5, and 5 > 5 is false. An untouched marker of 0 is not received on day 0
    // either.
    return DayValue(MissionReceivedOnDay[static_cast<std::size_t>(missionIndex)]) > DayValue(DaysPlayed);
}

void TourData::DayData::SetMissionReceived(int missionIndex) {
    if (missionIndex < 0 || missionIndex >= static_cast<int>(MissionReceivedOnDay.size())) return;
    // The sum is made in 64 bits so that adding 1 cannot overflow before the clamp.
    H::SetMaxValue(MissionReceivedOnDay[static_cast<std::size_t>(missionIndex)].get(),
                   DayClampToInt(static_cast<std::int64_t>(DayValue(DaysPlayed)) + 1));
}

// Looks the counter up by its built name, so "Gold" finds AdWatchCountGold. An empty name would
// find the total, AdWatchCount, which SuccessfulAdWatch has to guard against.
PlayerValuePtr TourData::DayData::GetAdWatchCount(const std::string& typeName) const {
    auto found = allPlayerValues.find("AdWatchCount" + typeName);
    return found == allPlayerValues.end() ? nullptr : found->second;
}

void TourData::DayData::SuccessfulAdWatch(const std::string& typeName) {
    H::AddValue(AdWatchCount.get(), 1);
    // An empty kind would name the total again.
    if (typeName.empty()) return;
    // A kind without a counter of its own still counts in the total above.
    if (auto own = GetAdWatchCount(typeName)) H::AddValue(own.get(), 1);
}

// These strings are more than labels: they form the saved keys, GetAdWatchCount and
// CompareDayValue look values up by them, and BindStoreFollowers matches them against the store's
// names. Changing one loses the saved value and breaks those lookups.
void TourData::DayData::DescribeFields(engine::FieldList<DayData>& f) {
    f.Add("CalendarDay", &DayData::CalendarDay);
    f.Add("DaysPlayed", &DayData::DaysPlayed);
    f.Add("InterstitialWatches", &DayData::InterstitialWatches);
    f.Add("AdWatchCount", &DayData::AdWatchCount);
    f.Add("AdWatchCountEnergy", &DayData::AdWatchCountEnergy);
    f.Add("AdWatchCountGold", &DayData::AdWatchCountGold);
    f.Add("AdWatchCountShield", &DayData::AdWatchCountShield);
    f.Add("AdWatchCountRevival", &DayData::AdWatchCountRevival);
    f.Add("AdWatchCountDoubleGoldAfterGameOver", &DayData::AdWatchCountDoubleGoldAfterGameOver);
    f.Add("AdWatchCountExtraEnergyWhenNoEnergy", &DayData::AdWatchCountExtraEnergyWhenNoEnergy);
    f.Add("AdWatchCountDoubleCrystalAfterGameOver", &DayData::AdWatchCountDoubleCrystalAfterGameOver);
    f.Add("StartedPlayingTime", &DayData::StartedPlayingTime);
    f.Add("LastPlayedAtTime", &DayData::LastPlayedAtTime);
    f.Add("SecondsInGame", &DayData::SecondsInGame);
    f.Add("GamesStarted", &DayData::GamesStarted);
    f.Add("Level", &DayData::Level);
    f.Add("Crystal", &DayData::Crystal);
    f.Add("Gold", &DayData::Gold);
    f.Add("ShopVisitCount", &DayData::ShopVisitCount);
    f.Add("ItemsUsed", &DayData::ItemsUsed);
    f.Add("CareerModeGamesCompleted", &DayData::CareerModeGamesCompleted);
    f.Add("MissionReceivedOnDay", &DayData::MissionReceivedOnDay);
    f.Add("Medals", &DayData::Medals);
    f.Add("LoseCount", &DayData::LoseCount);
}

// ---- snapshots ----

std::shared_ptr<TourData::DayData> TourData::CurrentDayData() { return H::GetPlayerValues(&CurrentDay); }

std::shared_ptr<TourData::DayData> TourData::PreviousDayData() { return H::GetPlayerValues(&PreviousDay); }

std::shared_ptr<TourData::DayData> TourData::CurrentDayValues() {
    return Instance ? Instance->CurrentDayData() : nullptr;
}

std::shared_ptr<TourData::DayData> TourData::GetFirstDayValues() {
    auto first = H::GetPlayerValues(&FirstDay);
    // The first-day snapshot is filled at the first rollover. Until then its CalendarDay is 0 and
    // the current day is still the first one.
    return DayValue(first->CalendarDay) != 0 ? first : CurrentDayData();
}

PlayerValuePtr TourData::GamesStarted() { return CurrentDayData()->GamesStarted; }

int TourData::CompareDayValue(const std::string& fieldName) {
    return H::ComparePlayerValues<DayData>(&CurrentDay, &PreviousDay, fieldName);
}

// Rollover copies the visit count without resetting it, so a count above the previous snapshot's
// means a visit today, as with 8 now against 7 then.
bool TourData::HasVisitedShopToday() { return CompareDayValue("ShopVisitCount") > 0; }

void TourData::BindStoreFollowers(DayData& current) {
    storeFollowers.clear();
    for (const auto& [name, value] : current.allPlayerValues) {
        // A pair needs the same name on both sides; Gold is in both and is followed, while
        // ShopVisitCount exists in the snapshot alone and is left out.
        auto found = dataStoreValues.find(name);
        if (found != dataStoreValues.end() && value && found->second) storeFollowers.emplace_back(value, found->second);
    }
    followersBound = true;
}

void TourData::Update() {
    auto block = ProfilerBlock::Start("TourData.Update");
    // The level comes first so that a change to it reaches the day snapshot in the same call.
    UpdateLevelBasedOnCrystals(false);
    UpdateDayData();
}

void TourData::UpdateDayData() {
    // The clock is read once, so the second and the day below belong to the same moment.
    const DateTime now = Now();
    const int second = DayClampToInt((now - VurnEpoch).count() / DateTime::TicksPerSecond);
    // Integer division drops the part of a day, so 2.5 days after the local epoch gives day 2.
    const int day = DayClampToInt((now - VurnEpochLocalTime).count() / (DateTime::TicksPerSecond * 86400));

    const std::shared_ptr<DayData> current = CurrentDayData();
    // Only a later day rolls over; a clock set back leaves the snapshots as they are.
    if (DayValue(current->CalendarDay) < day) {
        // CalendarDay 0 means that no day has been recorded yet, so there is nothing to copy away.
        if (DayValue(current->CalendarDay) > 0) {
            auto first = H::GetPlayerValues(&FirstDay);
            if (DayValue(first->CalendarDay) < 1) first->CopyValues(*current);
            // Both copies must come before the changes below, or they would hold the new day's
            // number. DaysPlayed grows by 1 per rollover however long the gap: going from day 10
            // to day 14 adds 1, not 4.
            PreviousDayData()->CopyValues(*current);
            H::AddValue(current->DaysPlayed.get(), 1);
        }
        H::SetMaxValue(current->CalendarDay.get(), day);
        H::SetMaxValue(current->StartedPlayingTime.get(), second);
    }

    bool dayChanged = false;
    const int calendarDay = DayValue(current->CalendarDay);
    if (calendarDay != CurrentCalendarDay) {
        CurrentCalendarDay = calendarDay;
        DayUpdatedCounter()->MarkChange();
        dayChanged = true;
    }

    // Adds at most one second per call, and none while the clock's second has not moved on. An
    // hour without updates therefore adds 1 and not 3600, and several updates within one second
    // count once.
    if (DayValue(current->LastPlayedAtTime) < second) {
        H::SetValue(current->LastPlayedAtTime.get(), second);
        H::AddValue(current->SecondsInGame.get(), 1);
    }

    if (!followersBound) BindStoreFollowers(*current);
    for (const auto& [snapshot, store] : storeFollowers) {
        const int value = store->Value();
        // Writing just the differences spares the snapshot a write on updates where nothing
        // changed.
        if (snapshot->Value() != value) snapshot->Value(value);
    }

    // When there are no totals the medals keep their last values. The loop stops at the shorter of
    // the two arrays.
    if (const auto totals = GetTotalMedalCount()) {
        for (std::size_t i = 0; i < totals->size() && i < current->Medals.size(); ++i) {
            if (DayValue(current->Medals[i]) != (*totals)[i]) H::SetValue(current->Medals[i].get(), (*totals)[i]);
        }
    }

    // Raised last, so listeners find the rollover, the followed values and the medals already up
    // to date.
    if (dayChanged) OnDayUpdated().Raise();
}

void TourData::DescribeFields(engine::FieldList<TourData>& f) {
    f.Add("Level", &TourData::Level);
    f.Add("DisplayLevel", &TourData::DisplayLevel);
    f.Add("NumConsumableBatteries", &TourData::NumConsumableBatteries);
    f.Add("MinutesPerRecharge", &TourData::MinutesPerRecharge);
    f.Add("XP", &TourData::XP);
    f.Add("Gold", &TourData::Gold);
    f.Add("Crystal", &TourData::Crystal);
    f.Add("Shield", &TourData::Shield);
    f.Add("Revival", &TourData::Revival);
    f.Add("RemoveAds", &TourData::RemoveAds);
    f.Add("LoseCount", &TourData::LoseCount);
    f.Add("FirstFreeRevivalUsed", &TourData::FirstFreeRevivalUsed);
    f.Add("DisableAdPopupWhenAdNotReady", &TourData::DisableAdPopupWhenAdNotReady);
    f.Add("EnableAdsRequestWhenPlayingGame", &TourData::EnableAdsRequestWhenPlayingGame);
    f.Add("IsFirstTimePlay", &TourData::IsFirstTimePlay);
    f.Add("InfinityEnergyLastOpenTime", &TourData::InfinityEnergyLastOpenTime);
    f.Add("InfinityEnergyMenuFirstClose", &TourData::InfinityEnergyMenuFirstClose);
    f.Add("InfinityEnergyMenuShowBefore", &TourData::InfinityEnergyMenuShowBefore);
    f.Add("LastPlayTrackOrSetID", &TourData::LastPlayTrackOrSetID);
    f.Add("SameSongPlayTimes", &TourData::SameSongPlayTimes);
    f.Add("RatingGuideShownAtLv6", &TourData::RatingGuideShownAtLv6);
    f.Add("RatingGuideShownAtLv20", &TourData::RatingGuideShownAtLv20);
    f.Add("PlayerHasRated", &TourData::PlayerHasRated);
    f.Add("InfinityEnergyBefore", &TourData::InfinityEnergyBefore);
    f.Add("LastOpenedMainMenuTab", &TourData::LastOpenedMainMenuTab);
    f.Add("LastPlayedSetListID", &TourData::LastPlayedSetListID);
    f.Add("LastPlayedTrackID", &TourData::LastPlayedTrackID);
    f.Add("DayRewardsReceived", &TourData::DayRewardsReceived);
    f.Add("RewardDoubledOnDay", &TourData::RewardDoubledOnDay);
    f.Add("LastRecievedRewardOnCalendarDay", &TourData::LastRecievedRewardOnCalendarDay);
    f.Add("RemoveAdsBefore", &TourData::RemoveAdsBefore);
    f.Add("SetListUnlockCountWhenLastOnHomeScreen", &TourData::SetListUnlockCountWhenLastOnHomeScreen);
    f.Add("StartRegeneratingBatteriesFromTime", &TourData::StartRegeneratingBatteriesFromTime);
}

} // namespace vurn
