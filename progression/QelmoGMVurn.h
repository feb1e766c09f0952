#pragma once
// What progression and the tour ask of the game-server facade, which sits
// above them. Installed once through engine::ProcessInstance by the server
// client; the base answers as a facade that is doing nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/EnumNames.h"
#include "engine/SeamRegistry.h"

namespace vurn {

struct QelmoMail;
class MetadataHandle;
class SetList;

class IQelmoGMVurn {
public:
    // The advert rewards the server counts (stored numbers).
    enum class AdRewardType : std::int32_t {
        None = 0, Energy = 20, Gold = 21, Shield = 22, Revival = 23, DoubleGoldAfterGameOver = 24,
        ExtraEnergyWhenNoEnergy = 25, DoubleCrystalAfterGameOver = 26, OneFreeEnergy = 27,
    };

    virtual ~IQelmoGMVurn() = default;
    // An advert reward's claim is in flight: its reply carries the energy, so
    // the store leaves the battery count alone meanwhile. Base: false.
    virtual bool ProcessingAdReward() { return false; }

    // Mail. The claim of a mail's rewards (also how a mail without rewards is
    // deleted) answers the claimed mail or an error code. Base: no server, so
    // every claim fails with -1 and every mail reads unread.
    using MailClaimed = std::function<void(const std::shared_ptr<QelmoMail>& mail)>;
    using MailClaimFailed = std::function<void(int code)>;
    virtual void ClaimMailReward(const QelmoMail& /*mail*/, MailClaimed /*onSuccess*/, MailClaimFailed onFailed,
                                 bool /*showIndicator*/) {
        if (onFailed) onFailed(-1);
    }
    virtual bool GetMailReadState(const std::string& /*mailId*/) { return false; }
    virtual void SetMailReadState(const std::string& /*mailId*/, bool /*read*/) {}

    // A finished play's result. The facade builds the server's record from the
    // track's (or the set list's) player values, which already hold the play.
    // Base: nothing is sent.
    virtual void UploadFinishGameTrackToServer(MetadataHandle& /*track*/, int /*changedEnergy*/, int /*rewardCrystal*/,
                                               int /*changedShield*/, int /*changedRevival*/, bool /*isSucceed*/) {}
    virtual void UploadFinishGameCareerToServer(SetList& /*setList*/, int /*changedEnergy*/, int /*rewardBaseGold*/,
                                                int /*changedShield*/, int /*changedRevival*/, bool /*isSucceed*/) {}
    // The tutorials completed so far. Base: nothing is sent.
    virtual void UploadTutorialDataToServer() {}
    // An advert's reward, counted today and reported; a success tells the shop
    // goods, when given, their remaining advert uses. Base: nothing is sent.
    using GoodsRemaining = std::function<void(int remaining)>;
    virtual void ReceiveAdReward(AdRewardType /*type*/, int /*gold*/, int /*crystal*/, GoodsRemaining /*shopGoods*/) {}
    void ReceiveAdReward(AdRewardType type, int gold, int crystal) { ReceiveAdReward(type, gold, crystal, {}); }

    // The tour menus' progress operations. Their numbers are sent to the server.
    enum class ReceiveReason : std::int32_t { LevelUpBaseReward = 1, WatchAdDoubleReward = 2 };
    enum class DailyRewardReason : std::int32_t { Normal = 1, Ad = 2 };
    enum class UpdateDayDataType : std::int32_t { ShopVisitCount = 1, InterstitialWatches = 2 };
    // A gained level's reward, or its doubling after an advert. Base: the level
    // table's rewards at once (as a claim left for the offline queue); no level
    // can be doubled.
    virtual void ReceiveLevelReward(int level, ReceiveReason reason);
    virtual bool CanReceiveDoubleRewardForLevel(int /*levelIndex*/) { return false; }
    // The level table's rewards of a level into the tour's items.
    static void GrantLevelRewardFromTable(int level);
    // A day's reward (the next reward day with Normal, the days received with
    // Ad). Base: no server, so no claim is made and none is ever in flight.
    virtual void ReceiveDailyReward(int /*daysPlayed*/, DailyRewardReason /*reason*/) {}
    virtual bool IsAttemptingDailyRewardRequest() { return false; }
    // Base: nothing is sent.
    virtual void UpdateDayData(UpdateDayDataType /*dataType*/) {}
    // A coin track can be bought or is already: not loaded, bought, or the tour's
    // gold covers its cost; otherwise, when asked, the offers' coins-required
    // menu opens. Base: that same local rule.
    virtual bool CheckHasCoinsToUnlockTrack(MetadataHandle& track, bool triggerCoinsRequiredMenu);
    static bool HasCoinsToUnlockTrack(MetadataHandle& track);
    // Buys a coin track; success gets the change of gold. Base: no server, so
    // nothing is bought: the network error is shown and the failure called.
    virtual void UnlockCoinTrack(MetadataHandle& track, std::function<void(int goldChange)> gameOnSuccess,
                                 std::function<void()> gameOnFail);
    // The set list's tracks as chosen when it is unlocked. Base: nothing is sent.
    virtual void UnlockCareerSet(SetList& /*setList*/) {}
    // The rating prompt after a level-up: never opened. Base: nothing.
    virtual void TryOpenRatingGuidePopup() {}

    // The server client's user id: none while no client exists, empty before
    // its first login. Base: no client.
    virtual std::optional<std::string> ServerClientUserId() { return std::nullopt; }
    // Opens the network diagnosis menu. Base: nothing.
    virtual void OpenNetworkDiagnoseMenu() {}

    // Replays the offline requests, then reloads the player record. Base: nothing.
    virtual void TryUploadOfflineRequestAndLoadData() {}
};

inline const bool kQelmoGMVurnSeam = engine::RegisterSeam<IQelmoGMVurn>(
    "IQelmoGMVurn", "progression/QelmoGMVurn.h", "the game-server facade",
    "no advert reward is ever in flight; the tour data is updated each frame by progression's own driver; "
    "mail claims fail with a network error and every mail reads unread; level rewards come from the level table "
    "and none can be doubled; no daily reward claim, day data or career unlock is sent; coin tracks are not sold "
    "(the network error is shown), and too little gold opens the coins-required menu; "
    "no server client, so no user id; "
    "the network diagnosis menu does not open");

} // namespace vurn

template <>
struct engine::EnumNames<vurn::IQelmoGMVurn::AdRewardType> {
    using E = vurn::IQelmoGMVurn::AdRewardType;
    static constexpr EnumEntry<E> table[] = {
        {E::None, "None"}, {E::Energy, "Energy"}, {E::Gold, "Gold"}, {E::Shield, "Shield"}, {E::Revival, "Revival"},
        {E::DoubleGoldAfterGameOver, "DoubleGoldAfterGameOver"},
        {E::ExtraEnergyWhenNoEnergy, "ExtraEnergyWhenNoEnergy"},
        {E::DoubleCrystalAfterGameOver, "DoubleCrystalAfterGameOver"}, {E::OneFreeEnergy, "OneFreeEnergy"},
    };
};
template <>
struct engine::EnumNames<vurn::IQelmoGMVurn::ReceiveReason> {
    using E = vurn::IQelmoGMVurn::ReceiveReason;
    static constexpr EnumEntry<E> table[] = {
        {E::LevelUpBaseReward, "LevelUpBaseReward"}, {E::WatchAdDoubleReward, "WatchAdDoubleReward"}};
};
template <>
struct engine::EnumNames<vurn::IQelmoGMVurn::DailyRewardReason> {
    using E = vurn::IQelmoGMVurn::DailyRewardReason;
    static constexpr EnumEntry<E> table[] = {{E::Normal, "Normal"}, {E::Ad, "Ad"}};
};
template <>
struct engine::EnumNames<vurn::IQelmoGMVurn::UpdateDayDataType> {
    using E = vurn::IQelmoGMVurn::UpdateDayDataType;
    static constexpr EnumEntry<E> table[] = {{E::ShopVisitCount, "ShopVisitCount"}, {E::InterstitialWatches, "InterstitialWatches"}};
};
