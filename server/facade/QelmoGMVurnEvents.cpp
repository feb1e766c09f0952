// QelmoGMVurn's server events: the queue, what each event does, reward lists, level rewards, coin tracks.
#include <algorithm>
#include <limits>

#include "chart/lists/TrackList.h"
#include "chart/lists/TrackListHelpers.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/Log.h"
#include "framework/game/StartupScene.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "server/facade/FacadeSeams.h"
#include "server/facade/QelmoGMVurn.h"
#include "server/session/QelmoGM.h"
#include "framework/game/UnlockType.h"

namespace vurn {

namespace {

// Returns a reference, so the callers below use the menus without a null check.
IServerFacadeMenus& EventMenus() { return engine::ProcessInstance<IServerFacadeMenus>::GetOrBase(); }

// Tells failures that leave the request waiting for the replay, namely no network or a token that
// is invalid or expired, from those where the request is over. The energy failure case depends on
// this to avoid counting the same batteries twice.
bool StaysQueued(int code) {
    return code == QelmoGM::CODE_NETWORK_ERROR || code == QelmoGM::CODE_TOKEN_INVALID ||
           code == QelmoGM::CODE_TOKEN_EXPIRE;
}

} // namespace

// The comparison is exact and case-sensitive. Any key that is not one of the four, a misspelt one
// included, ends up as NEW_TRACK and not as an error.
int QelmoGMVurn::GetUnlockTypeForKey(const std::string& rewardKey) {
    if (rewardKey == "energy") return static_cast<int>(UnlockType::GET_ENERGY);
    if (rewardKey == "gold") return static_cast<int>(UnlockType::GET_GOLD);
    if (rewardKey == "shield") return static_cast<int>(UnlockType::GET_SHIELD_ITEM);
    if (rewardKey == "revival") return static_cast<int>(UnlockType::GET_REVIALITEM);
    return static_cast<int>(UnlockType::NEW_TRACK);
}

int QelmoGMVurn::RewardAmount(std::uint64_t value) {
    // For example 150 stays 150, while 3000000000 becomes 2147483647. The comparison is made in 64
    // bits, before the cast, and the explicit template argument is needed because the two operands
    // differ in type.
    return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

void QelmoGMVurn::Enqueue(NetEventType type, NetEventData data) { _queue.push_back({type, std::move(data)}); }

void QelmoGMVurn::ProcessNetEventQueue() {
    // Leaves before the profiler block is opened, so idle frames add no samples.
    if (_queue.empty()) return;
    ProfilerBlock block = ProfilerBlock::Start("QelmoGMVurn.ProcessNetEventQueue");
    // The event is moved out and popped before it is applied. Its callbacks may enqueue more or
    // even process the queue again, and must not find the same event still at the front.
    const NetEvent event = std::move(_queue.front());
    _queue.pop_front();
    ApplyEvent(event);
}

// For each reward the menus are told first and the tour data is raised after. Without tour data
// the menus still hear of it, but no amount is added.
void QelmoGMVurn::ApplyRewards(const std::vector<pb::Reward>& rewards) {
    TourData* tour = TourData::Instance;
    for (const pb::Reward& reward : rewards) {
        const int type = GetUnlockTypeForKey(reward.key());
        const int amount = RewardAmount(reward.value());
        EventMenus().RewardReceived(type, amount);
        if (tour) tour->AddItemAmount(static_cast<UnlockType>(type), amount);
    }
}

// Three outcomes: the rewards listed in the reply, the level table's when the request waits
// offline, or none when the request failed and is not waiting.
void QelmoGMVurn::ApplyLevelReward(const ReceiveLevelRewardResponseWithLevelAndReceiveReason& record) {
    if (!record.awardOffline) {
        if (record.rewards) ApplyRewards(*record.rewards);
    } else {
        // Waiting in the offline queue: the level table's rewards at once.
        GrantLevelRewardFromTable(record.level);
    }
    // A base reward for level 5 makes level 5 eligible for doubling; applying the doubled one
    // removes it again, so it can be doubled once per base reward.
    if (record.receiveReason == ReceiveReason::LevelUpBaseReward) levelsThatCanReceiveDoubleReward.insert(record.level);
    else levelsThatCanReceiveDoubleReward.erase(record.level);
}

void QelmoGMVurn::ApplyDailyReward(const NetEvent& event) {
    // Comes first so that a new claim is possible even when there is no tour data or the payload
    // is of another type.
    isAttemptingDailyRewardRequest = false;
    if (TourData* tour = TourData::Instance) {
        if (CurrentDailyRewardReason == DailyRewardReason::Normal) {
            const auto today = tour->CurrentDayData();
            const int day = today ? PlayerValueHelper::GetValue(today->CalendarDay.get(), 0) : 0;
            const int last = PlayerValueHelper::GetValue(tour->LastRecievedRewardOnCalendarDay.get(), 0);
            // The maximum keeps the recorded day from going backwards. With no current day, day is
            // 0, so a stored 7 stays 7.
            PlayerValueHelper::SetValue(tour->LastRecievedRewardOnCalendarDay.get(), std::max(last, day));
            // A normal claim reopens doubling; the other branch sets the mark to 1 and leaves the
            // count of received days alone, so a doubled day counts once.
            PlayerValueHelper::SetValue(tour->RewardDoubledOnDay.get(), 0);
            PlayerValueHelper::SetValue(tour->DayRewardsReceived.get(),
                                        PlayerValueHelper::GetValue(tour->DayRewardsReceived.get(), 0) + 1);
        } else {
            PlayerValueHelper::SetValue(tour->RewardDoubledOnDay.get(), 1);
        }
    }
    // The repeated field is copied into a vector because that is what ApplyRewards takes. An empty
    // list grants nothing, though the day is already marked.
    if (const auto* reply = std::get_if<pb::ReceiveDayRewardResponse>(&event.data)) {
        std::vector<pb::Reward> rewards(reply->data().rewards().begin(), reply->data().rewards().end());
        ApplyRewards(rewards);
    }
}

void QelmoGMVurn::ApplyEvent(const NetEvent& event) {
    // Both pointers may be null, and each case that uses one checks it.
    TourData* tour = TourData::Instance;
    QelmoGM* gm = QelmoGM::Instance();
    switch (event.type) {
    case NetEventType::LoginSuccess: {
        if (!gm) return;
        const engine::Handle<QelmoGMVurn> self(this);
        gm->LoadConfig(
            [self](const QelmoConfig& config) {
                // The tour data is looked up again here, since the reply comes later and the
                // pointer fetched at the top may no longer hold.
                if (TourData* store = TourData::Instance) {
                    // The configuration value is divided by 60 to give minutes: 600 is stored as
                    // 10.
                    PlayerValueHelper::SetValue(store->MinutesPerRecharge.get(), config.autoIncEnergyTime / 60);
                    PlayerValueHelper::SetValue(store->DisableAdPopupWhenAdNotReady.get(),
                                                config.disableAdPopupWhenAdNotReady);
                    PlayerValueHelper::SetValue(store->EnableAdsRequestWhenPlayingGame.get(),
                                                config.enableAdsRequestWhenPlayingGame);
                }
                // Queued after the settings are stored, so the replay and load that follow already
                // work with the new values.
                if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::LoadConfigSuccess);
                EventMenus().ShowUpgradePopup(config.upgradeType, config.upgradeUri);
            },
            [self](int code) {
                if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::LoadConfigFailed, code);
            });
        return;
    }
    case NetEventType::LoginFailed:
        // Set although no data was loaded, so that whatever waits for this flag is not held up by
        // a failed login.
        StartupScene::userDataLoaded = true;
        EventMenus().ShowUpgradePopup(QelmoConfig::UpgradeType::None, "");
        OnReconnectFailed().Raise();
        return;
    case NetEventType::LoadConfigSuccess:
        // The replay and load are started before listeners hear of the configuration.
        TryUploadOfflineRequestAndLoadData();
        OnLoadConfigSuccess().Raise();
        return;
    case NetEventType::LoadConfigFailed:
        OnReconnectFailed().Raise();
        EventMenus().ShowUpgradePopup(QelmoConfig::UpgradeType::None, "");
        return;
    case NetEventType::AutoIncreaseEnergySuccess:
        // The server's figure replaces the local battery count and is not added to it.
        if (const auto* reply = std::get_if<pb::AutoIncEnergyResponse>(&event.data); reply && tour)
            tour->SetBattery(reply->data().energy());
        _notUploadAutoIncreasedBatteryNum = 0;
        if (_tryingUploadingOfflineBattery) {
            _offlineBatteryHasBeenUploaded = true;
            _tryingUploadingOfflineBattery = false;
        }
        _uploadingBattery = false;
        return;
    case NetEventType::AutoIncreaseEnergyFailed: {
        // An upload the offline queue keeps reaches the server by the replay: counted as sent.
        const int* code = std::get_if<int>(&event.data);
        // After a network error the count becomes 0, because the waiting request already contains
        // those batteries and sending them again would add them twice. After any other code the
        // count is kept.
        if (code && StaysQueued(*code)) {
            _notUploadAutoIncreasedBatteryNum = 0;
            if (_tryingUploadingOfflineBattery) _offlineBatteryHasBeenUploaded = true;
        }
        _tryingUploadingOfflineBattery = false;
        _uploadingBattery = false;
        return;
    }
    case NetEventType::UploadFinishGameSuccess: TryUploadOfflineRequestAndLoadData(); return;
    case NetEventType::ReceiveLevelRewardSuccess:
    case NetEventType::ReceiveLevelRewardFailed:
        // Both outcomes end here because the record itself says how to grant the reward.
        if (const auto* record = std::get_if<ReceiveLevelRewardResponseWithLevelAndReceiveReason>(&event.data))
            ApplyLevelReward(*record);
        return;
    case NetEventType::UnlockCoinTrackSuccess: {
        // Cleared before the checks below, so an event with a missing record cannot leave further
        // unlocks blocked.
        IsUnlockingCoinTrack = false;
        const auto* record = std::get_if<GameUnlockCoinTrackResponse>(&event.data);
        if (!record || !record->trackUnlockResponse || !tour) return;
        const auto& data = record->trackUnlockResponse->data();
        // The server's balance has to be stored before onSuccess runs, which works out the change
        // from it: 200 now and 500 before gives -300.
        PlayerValueHelper::SetValue(tour->Gold.get(), data.gold());
        // Marks the track as bought only if the list, the track and its player values are all
        // found. onSuccess runs regardless.
        if (TrackList* list = TrackList::PrimaryList())
            if (auto handle = TrackListHelpers::GetTrackById(list, data.trackid()))
                if (auto values = handle->PlayerValues()) PlayerValueHelper::SetValue(values->HasBeenPurchased.get(), 1);
        if (record->onSuccess) record->onSuccess(PlayerValueHelper::GetValue(tour->Gold.get(), 0) - record->coinsBefore);
        return;
    }
    case NetEventType::UnlockCoinNotEnoughGold:
    case NetEventType::UnlockCoinTrackFailed: {
        IsUnlockingCoinTrack = false;
        if (const auto* record = std::get_if<GameUnlockCoinTrackResponse>(&event.data); record && record->onFail)
            record->onFail();
        EventMenus().ShowToast(event.type == NetEventType::UnlockCoinNotEnoughGold ? "NotEnoughCoin" : "NetworkError",
                          static_cast<float>(ToastSeconds));
        return;
    }
    case NetEventType::ReceiveDailyRewardFailed:
        isAttemptingDailyRewardRequest = false;
        EventMenus().ShowToast("NetworkError", static_cast<float>(ToastSeconds));
        return;
    case NetEventType::ReceiveDailyRewardSuccess: ApplyDailyReward(event); return;
    case NetEventType::RequestMailSuccess:
        // The mailbox is rebuilt only for an event carrying an int and only if the menu exists;
        // listeners are told in either case.
        if (std::holds_alternative<int>(event.data) && EventMenus().HasMailboxMenu()) EventMenus().CreateMailItems();
        OnRequestMailListSuccess().Raise();
        return;
    default: return;
    }
}

} // namespace vurn
