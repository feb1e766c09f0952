/*
 * Keeps the player's tour progress: currencies, items, energy, level and career access. The values
 * are bound in the constructor, after their defaults, and are read and written through small
 * helpers that take 0 as the fallback. Rechargeable energy is not stored as a count but as a start
 * time, and the count follows from the minutes passed since; spending moves that time forward and
 * gaining moves it back. Energy beyond the rechargeable maximum goes to a separate consumable
 * counter. The level is derived from crystals, with a second level for what the player has been
 * shown so far.
 */
#include "progression/TourData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/lists/TrackList.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/platform/NetworkReachability.h"
#include "framework/states/LoadRequestServices.h"
#include "play/Track.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"

namespace vurn {

const DateTime TourData::VurnEpochLocalTime = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
const DateTime TourData::VurnEpoch = DateTime::FromParts(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
int TourData::CurrentCalendarDay = 0;
TourData* TourData::Instance = nullptr;

namespace {

using H = PlayerValueHelper;

constexpr std::int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr std::int64_t kTicksPerDay = DateTime::TicksPerSecond * 86400;

int Get(const PlayerValuePtr& value) { return H::GetValue(value.get(), 0); }
void Set(const PlayerValuePtr& value, int v) { H::SetValue(value.get(), v); }
void Add(const PlayerValuePtr& value, int v) { H::AddValue(value.get(), v); }

TimeSpan MinutesSpan(std::int64_t minutes) { return TimeSpan(minutes * kTicksPerMinute); }

// Whole minutes from a to b, truncated toward zero.
std::int64_t WholeMinutes(DateTime a, DateTime b) { return (b - a).count() / kTicksPerMinute; }

// Holds the value at the int limits, where a plain cast would lose the high bits and could turn a
// large count negative.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// ---- statics ----

const std::shared_ptr<BasicChangeCounter>& TourData::DayUpdatedCounter() {
    // Made on first use and independent of any store, so listeners keep the same counter when a
    // store is replaced.
    static const std::shared_ptr<BasicChangeCounter> counter = std::make_shared<BasicChangeCounter>();
    return counter;
}

TourData::DayUpdatedDelegate& TourData::OnDayUpdated() {
    static DayUpdatedDelegate event;
    return event;
}

DateTime TourData::Now() {
    // Energy times are both written and compared with this clock. Mixing in another one would
    // shift the battery count by the difference between the two.
    return engine::ProcessInstance<ITamperResistantClock>::GetOrBase().TamperResistantLocalNow();
}

// ---- construction ----

TourData::TourData() {
    OnBatteryUsed = [] {};
    // The defaults are in place before any value is bound, so the first read of
    // a new player's value already sees them.
    IntValueDefaults::AddDefaults({{"Level", 1},
                                   {"DisplayLevel", 1},
                                   {"NumConsumableBatteries", 0},
                                   {"MinutesPerRecharge", 5},
                                   {"DisableAdPopupWhenAdNotReady", 1},
                                   {"EnableAdsRequestWhenPlayingGame", 0}});
    PlayerStringValueDefaults::AddDefaults({});
    SetPlayerValueObjects(*this);
    // Set before InitDataStore, so code reached from that call already finds this store.
    Instance = this;
    if (auto* manager = PlayerServiceManager::Instance()) manager->InitDataStore<TourData>();
    startedPlayingToken =
        Track::OnStartedPlayingTrack().Subscribe([this](const PlayableTrackData*, const std::vector<PlayState*>&) {
            OnStartedPlaying();
        });
    // Needs the values bound above. The count starts over with each new store.
    Set(SameSongPlayTimes, 0);
}

TourData::~TourData() {
    // The subscribed lambda captures this, so it must be gone before the object is.
    Track::OnStartedPlayingTrack().Unsubscribe(startedPlayingToken);
    // A newer store may have taken the place already; clearing it without the check would drop
    // that one.
    if (Instance == this) Instance = nullptr;
}

void TourData::OnStartedPlaying() {
    Add(CurrentDayData()->GamesStarted, 1);
    UpdateDayData();
}

// ---- currencies and items ----

void TourData::AwardGold(int amount) { Add(Gold, amount); }

void TourData::AwardCrystal(int amount) { Add(Crystal, amount); }

// Takes all of the amount or nothing. With 100 gold, a cost of 100 leaves 0 and returns true,
// while 101 returns false and leaves the gold alone.
bool TourData::CostGold(int amount) {
    if (Get(Gold) < amount) return false;
    Add(Gold, -amount);
    return true;
}

void TourData::AddItemAmount(UnlockType type, int amount) {
    switch (type) {
        // Energy needs its own path because part of it is kept as a time; the other kinds are
        // plain counters.
        case UnlockType::GET_ENERGY: AddBattery(amount); break;
        case UnlockType::GET_REVIALITEM: Add(Revival, amount); break;
        case UnlockType::GET_SHIELD_ITEM: Add(Shield, amount); break;
        case UnlockType::GET_GOLD: Add(Gold, amount); break;
        case UnlockType::GET_CRYSTAL: Add(Crystal, amount); break;
        default: break;
    }
}

int TourData::GetCurrentItemAmount(UnlockType type) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    switch (type) {
        case UnlockType::GET_ENERGY: return NumBatteries();
        case UnlockType::GET_REVIALITEM: return Get(Revival);
        case UnlockType::GET_SHIELD_ITEM: return Get(Shield);
        case UnlockType::GET_GOLD: return Get(Gold);
        case UnlockType::GET_CRYSTAL: return Get(Crystal);
        // The three bonus kinds follow DisplayLevel, so a level gained but not yet shown does not
        // count here.
        case UnlockType::INCREASE_MAXHP: return table ? table->GetCurrentMaxHpByLevel(Get(DisplayLevel)) : 0;
        case UnlockType::INCREASE_REVIAL_HP:
            return table ? table->GetCurrentMaxRevivalHpPercentByLevel(Get(DisplayLevel)) : 0;
        case UnlockType::INCREASE_CRYSTAL_BONUS:
            return table ? table->GetCurrentMaxGoldBonusByLevel(Get(DisplayLevel)) : 0;
        default: return 0;
    }
}

// ---- energy ----

int TourData::RechargeMinutes() const { return std::max(Get(MinutesPerRecharge), 1); }

// The start time at which the energy is exactly full. With a maximum of 10 and 5 minutes each,
// that is 50 minutes before now; an older start adds nothing.
DateTime TourData::RegenerationFloor(DateTime now) const {
    return now + MinutesSpan(-static_cast<std::int64_t>(MaxRechargeable) * RechargeMinutes());
}

int TourData::NumRechargeableBatteries() {
    auto block = ProfilerBlock::Start("NumRechargeableBatteries");
    if (!StartRegeneratingBatteriesFromTime || !StartRegeneratingBatteriesFromTime->HasBeenSet()) {
        // No start time recorded means nothing has been spent yet, so the energy is full.
        return MaxRechargeable;
    }
    const std::int64_t minutes = WholeMinutes(StartRegeneratingBatteriesFromTime->Value(), Now());
    // With 5 minutes per battery, 12 minutes passed give 2. A start in the future would give a
    // negative count, which the clamp turns into 0.
    return static_cast<int>(std::clamp<std::int64_t>(minutes / RechargeMinutes(), 0, MaxRechargeable));
}

int TourData::NumBatteries() {
    auto block = ProfilerBlock::Start("NumBatteries");
    return ClampToInt(static_cast<std::int64_t>(NumRechargeableBatteries()) + std::max(Get(NumConsumableBatteries), 0));
}

// Turns negative once the date has passed, so callers test for a value above zero.
TimeSpan TourData::GetInfinityEnergyRemainingTime() {
    const DateTime before = InfinityEnergyBefore ? InfinityEnergyBefore->Value() : DateTime();
    return before - Now();
}

bool TourData::HasInfinityEnergyItem() { return GetInfinityEnergyRemainingTime().count() > 0; }

bool TourData::CheckBatteryIsEnough() { return HasInfinityEnergyItem() || NumBatteries() > 0; }

TimeSpan TourData::TimeUntilNextBatteryRecharges() {
    if (NumRechargeableBatteries() >= MaxRechargeable || !StartRegeneratingBatteriesFromTime) return TimeSpan::zero();
    const DateTime start = StartRegeneratingBatteriesFromTime->Value();
    const DateTime now = Now();
    // Counts the full recharges so far; the next one ends at k + 1. After 12 minutes at 5 each, k
    // is 2, the next battery is due at minute 15 and 3 minutes remain.
    const std::int64_t k = WholeMinutes(start, now) / RechargeMinutes();
    return (start + MinutesSpan((k + 1) * RechargeMinutes())) - now;
}

// Unlimited energy is tried first and costs nothing, then a consumable battery, then a
// rechargeable one. OnBatteryUsed fires on these three paths; with nothing left the call returns
// without it.
void TourData::UseBattery() {
    if (HasInfinityEnergyItem()) {
        if (OnBatteryUsed) OnBatteryUsed();
        return;
    }
    if (Get(NumConsumableBatteries) >= 1) {
        Add(NumConsumableBatteries, -1);
        if (OnBatteryUsed) OnBatteryUsed();
        return;
    }
    if (NumRechargeableBatteries() < 1 || !StartRegeneratingBatteriesFromTime) return;
    const DateTime floor = RegenerationFloor(Now());
    DateTime start = StartRegeneratingBatteriesFromTime->Value();
    // A start older than the floor is pulled up first. Otherwise, after 500 idle minutes, moving
    // it by 5 would still read as full and the battery would be free.
    if (start < floor) start = floor;
    // Moving the start by one recharge keeps the progress on the next battery: 12 minutes passed
    // become 7, so 2 batteries become 1 and the 2 spare minutes stay.
    StartRegeneratingBatteriesFromTime->Value(start + MinutesSpan(RechargeMinutes()));
    if (OnBatteryUsed) OnBatteryUsed();
}

void TourData::AddBattery(int batteryNum) {
    if (batteryNum < 1) return;
    // Splits the gain at the maximum. With a maximum of 10, 8 present and 5 added, 3 become
    // consumable and the other 2 move the start back by two recharges.
    const std::int64_t overflow =
        std::max<std::int64_t>(static_cast<std::int64_t>(batteryNum) + NumRechargeableBatteries() - MaxRechargeable, 0);
    if (overflow >= 1) Add(NumConsumableBatteries, ClampToInt(overflow));
    const std::int64_t rest = batteryNum - overflow;
    // When the energy is full the whole gain has gone to the consumables, so a start time that was
    // not set is not read.
    if (rest < 1 || !StartRegeneratingBatteriesFromTime) return;
    const DateTime floor = RegenerationFloor(Now());
    DateTime start = StartRegeneratingBatteriesFromTime->Value();
    if (start < floor) start = floor;
    StartRegeneratingBatteriesFromTime->Value(start + MinutesSpan(-rest * RechargeMinutes()));
}

// Replaces the local energy with the server's number, whose fraction is progress towards the next
// battery. While an advert reward is being claimed the number is ignored.
void TourData::SetBattery(float batteryNum) {
    if (engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ProcessingAdReward()) return;
    // The small addition lets a value just under a whole number count as that number: 2.995
    // becomes 3.005 and reads as 3.
    const float v = batteryNum + 0.01f;
    // A count that is not a number or leaves the int range would store a
    // date or count that cannot be read back.
    if (!std::isfinite(v) || std::fabs(v) >= 2147483648.0f) {
        engine::Log::Warning("Tour data: ignored the server's energy value " + std::to_string(batteryNum));
        return;
    }
    const int n = v > 0.0f ? static_cast<int>(std::floor(v)) : 0;
    if (!StartRegeneratingBatteriesFromTime) return;
    const DateTime now = Now();
    const DateTime floor = RegenerationFloor(now);
    if (n >= MaxRechargeable) {
        // The start at the floor stands for the full maximum, and the rest is consumable: 13 with
        // a maximum of 10 stores 3.
        Set(NumConsumableBatteries, n - MaxRechargeable);
        StartRegeneratingBatteriesFromTime->Value(floor);
        return;
    }
    Set(NumConsumableBatteries, 0);
    // Missing energy as minutes after the floor. For 2.5 with a maximum of 10 and 5 minutes each,
    // 7.49 batteries make 37.45 minutes, which puts the start 12.55 minutes before now and reads
    // as 2.
    const float minutes = (static_cast<float>(MaxRechargeable) - v) * static_cast<float>(RechargeMinutes());
    const auto ticks = static_cast<std::int64_t>(static_cast<double>(minutes) * static_cast<double>(kTicksPerMinute));
    StartRegeneratingBatteriesFromTime->Value(floor + TimeSpan(ticks));
}

bool TourData::NetWorkAndAdIsReady() {
    if (engine::NetworkReachability::Current() == engine::NetworkReachability::Kind::NotReachable) return false;
    // With the flag at 0 a reachable network is enough. Otherwise a rewarded advert must be
    // loaded, and a missing ads manager counts as not ready.
    if (Get(DisableAdPopupWhenAdNotReady) != 0) {
        IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
        return ads && ads->IsRewardedAdLoaded();
    }
    return true;
}

// ---- level ----

int TourData::LevelValue() const { return Get(Level); }

void TourData::UpdateLevelBasedOnCrystals(bool force) {
    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    // Returns before the crystals are remembered, so the first call with a table still sees them
    // as changed.
    if (!table) return;
    const int crystals = Get(Crystal);
    const bool changed = !hasCrystalsInternal || crystals != crystalsInternal;
    crystalsInternal = crystals;
    hasCrystalsInternal = true;
    if (!changed && !force) return;
    const int level = table->GetLevelForCrystals(crystalsInternal);
    Set(Level, level);
    // The shown level is lowered here but not raised. Going from 4 to 5 leaves it at 4, so
    // HasLevelUpToDisplay turns true; falling to 3 sets both to 3.
    if (Get(DisplayLevel) > level) Set(DisplayLevel, level);
}

bool TourData::HasLevelUpToDisplay() { return Get(DisplayLevel) < Get(Level); }

// ---- daily reward and career ----

bool TourData::HasGivenRewardToday() {
    // Day 0 means the calendar day is not known yet. Without the first test, a last reward day of
    // 0 would count as received today.
    return CurrentCalendarDay >= 1 && Get(LastRecievedRewardOnCalendarDay) >= CurrentCalendarDay;
}

std::optional<std::array<int, 3>> TourData::GetTotalMedalCount() {
    TrackList* list = TrackList::PrimaryList();
    if (!list) return std::nullopt;
    const auto& medals = list->medalsEarnedForDifficulty();
    std::array<int, 3> totals{};
    // Stops at the shorter of the two, and places without a count stay 0.
    for (std::size_t i = 0; i < totals.size() && i < medals.size(); ++i) totals[i] = medals[i];
    return totals;
}

bool TourData::IsCareerUnlocked() { return IsCareerUnlockedWith(GetTotalMedalCount()); }

bool TourData::IsCareerUnlockedWith(const std::optional<std::array<int, 3>>& medalTotals) {
    // The first count alone decides: 9 unlocks the career, 8 does not. Missing totals count as 0
    // and keep it locked.
    return (medalTotals ? (*medalTotals)[0] : 0) > 8;
}

} // namespace vurn
