#pragma once
// The tour's economy and progression store: level, currencies, items, energy
// batteries that recharge over time, remote switches, daily-reward bookkeeping
// and three snapshots of per-day counters. Every value is a player value under
// a fixed key, so it is saved with the player's data.

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/counters/ChangeCounters.h"
#include "engine/scene/Event.h"
#include "playerdata/BasePlayerValuesCollection.h"
#include "playerdata/DataStore.h"
#include "playerdata/DateTime.h"
#include "framework/game/UnlockType.h"

namespace vurn {

class TourData final : public DataStore {
public:
    // Per-day counters, stored as "<item>.<field>" ("CurrentDay.GamesStarted").
    class DayData final : public PlayerValuesCollection<DayData>, public IPlayerValuesArrayCountGetter {
    public:
        PlayerValuePtr CalendarDay, DaysPlayed, InterstitialWatches, AdWatchCount;
        PlayerValuePtr AdWatchCountEnergy, AdWatchCountGold, AdWatchCountShield, AdWatchCountRevival,
            AdWatchCountDoubleGoldAfterGameOver, AdWatchCountExtraEnergyWhenNoEnergy,
            AdWatchCountDoubleCrystalAfterGameOver;
        PlayerValuePtr StartedPlayingTime, LastPlayedAtTime, SecondsInGame, GamesStarted;
        PlayerValuePtr Level, Crystal, Gold, ShopVisitCount, ItemsUsed, CareerModeGamesCompleted;
        std::vector<PlayerValuePtr> MissionReceivedOnDay;
        std::vector<PlayerValuePtr> Medals;
        PlayerValuePtr LoseCount;

        bool HasReceivedMissionReward(int missionIndex) const;
        void SetMissionReceived(int missionIndex);
        // The counter "AdWatchCount<typeName>"; null when there is none.
        PlayerValuePtr GetAdWatchCount(const std::string& typeName) const;
        void SuccessfulAdWatch(const std::string& typeName);
        int GetCountForValueName(const std::string& valueName) override;

        // Missions a day can have; 0 until the daily missions' settings exist.
        static int& MissionsPerDay();

        static void DescribeFields(engine::FieldList<DayData>& f);
    };

    // The context a snapshot is bound to: its item name is the key prefix.
    class DayGetter final : public IPlayerValueContext<DayData> {
    public:
        explicit DayGetter(std::string itemName) : name(std::move(itemName)) {}
        std::string GetPlayerValueItemName() const override { return name; }
        std::shared_ptr<DayData> InternalPlayerValues() const override { return values; }
        void InternalPlayerValues(std::shared_ptr<DayData> v) override { values = std::move(v); }

    private:
        std::string name;
        std::shared_ptr<DayData> values;
    };

    using DayUpdatedDelegate = engine::Event<>;
    using Minutes = std::chrono::duration<double, std::ratio<60>>;

    static constexpr int MaxRechargeable = 10;
    static constexpr int VurnEndCalendarDay = 20000;
    static const DateTime VurnEpochLocalTime;
    static const DateTime VurnEpoch;
    static int CurrentCalendarDay;
    static const std::shared_ptr<BasicChangeCounter>& DayUpdatedCounter();
    static DayUpdatedDelegate& OnDayUpdated();
    static TourData* Instance;

    TourData();
    ~TourData() override;

    PlayerValuePtr Level, DisplayLevel, NumConsumableBatteries, MinutesPerRecharge, XP, Gold, Crystal, Shield,
        Revival, RemoveAds, LoseCount, FirstFreeRevivalUsed, DisableAdPopupWhenAdNotReady,
        EnableAdsRequestWhenPlayingGame, IsFirstTimePlay;
    PlayerDateValuePtr InfinityEnergyLastOpenTime;
    PlayerValuePtr InfinityEnergyMenuFirstClose;
    PlayerDateValuePtr InfinityEnergyMenuShowBefore;
    PlayerValuePtr LastPlayTrackOrSetID, SameSongPlayTimes, RatingGuideShownAtLv6, RatingGuideShownAtLv20,
        PlayerHasRated;
    PlayerDateValuePtr InfinityEnergyBefore;
    PlayerStringValuePtr LastOpenedMainMenuTab;
    PlayerValuePtr LastPlayedSetListID, LastPlayedTrackID, DayRewardsReceived, RewardDoubledOnDay,
        LastRecievedRewardOnCalendarDay;
    PlayerDateValuePtr RemoveAdsBefore;
    DayGetter CurrentDay{"CurrentDay"}, PreviousDay{"PreviousDay"}, FirstDay{"FirstDay"};
    std::function<void()> OnBatteryUsed;
    PlayerValuePtr SetListUnlockCountWhenLastOnHomeScreen;
    PlayerDateValuePtr StartRegeneratingBatteriesFromTime;

    // Currencies and items. Sums stop at the int range.
    void AwardGold(int amount);
    void AwardCrystal(int amount);
    bool CostGold(int amount);
    void AddItemAmount(UnlockType type, int amount);
    int GetCurrentItemAmount(UnlockType type);

    // Energy.
    int NumRechargeableBatteries();
    int NumBatteries();
    bool HasInfinityEnergyItem();
    TimeSpan GetInfinityEnergyRemainingTime();
    bool CheckBatteryIsEnough();
    TimeSpan TimeUntilNextBatteryRecharges();
    void UseBattery();
    void AddBattery(int batteryNum);
    void SetBattery(float batteryNum);
    bool NetWorkAndAdIsReady();

    // Level.
    void UpdateLevelBasedOnCrystals(bool force);
    bool HasLevelUpToDisplay();
    int LevelValue() const;

    // Day data.
    // Sizes the per-day mission markers; snapshots already bound are bound again.
    static void SetMissionsPerDay(int count);
    void Update();
    void UpdateDayData();
    int CompareDayValue(const std::string& fieldName);
    static std::shared_ptr<DayData> CurrentDayValues();
    std::shared_ptr<DayData> GetFirstDayValues();
    std::shared_ptr<DayData> CurrentDayData();
    std::shared_ptr<DayData> PreviousDayData();
    PlayerValuePtr GamesStarted();
    bool HasVisitedShopToday();

    // Daily reward and career.
    bool HasGivenRewardToday();
    bool CanReceiveDailyReward() { return !HasGivenRewardToday(); }
    std::optional<std::array<int, 3>> GetTotalMedalCount();
    bool IsCareerUnlocked();
    // The rule behind it: more than 8 medals on the first difficulty.
    static bool IsCareerUnlockedWith(const std::optional<std::array<int, 3>>& medalTotals);

    // The clock's reading (the tamper-resistant clock, else the device's).
    static DateTime Now();

    static void DescribeFields(engine::FieldList<TourData>& f);

private:
    // The recharge period in minutes; below 1 counts as 1.
    int RechargeMinutes() const;
    DateTime RegenerationFloor(DateTime now) const;
    void OnStartedPlaying();
    void BindStoreFollowers(DayData& current);

    int crystalsInternal = 0;
    bool hasCrystalsInternal = false;
    engine::EventToken startedPlayingToken;
    // Snapshot value and store value pairs that share a name, found at binding.
    std::vector<std::pair<PlayerValuePtr, PlayerValuePtr>> storeFollowers;
    bool followersBound = false;
};

inline const engine::RegisterType<TourData, DataStore> tourDataType{"vurn::TourData"};

} // namespace vurn
