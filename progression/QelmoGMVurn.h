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
    // An advert's reward, counted today and reported. Base: nothing is sent.
    virtual void ReceiveAdReward(AdRewardType /*type*/, int /*gold*/, int /*crystal*/) {}

    // The server client's user id: none while no client exists, empty before
    // its first login. Base: no client.
    virtual std::optional<std::string> ServerClientUserId() { return std::nullopt; }
    // Opens the network diagnosis menu. Base: nothing.
    virtual void OpenNetworkDiagnoseMenu() {}

    // Level rewards; sent to the server as these numbers.
    enum class ReceiveReason { LevelUpBaseReward = 1, WatchAdDoubleReward = 2 };
    // Replays the offline requests, then reloads the player record. Base: nothing.
    virtual void TryUploadOfflineRequestAndLoadData() {}
    // Claims a level's reward, or its doubling after an advert. Base: granted
    // as the facade does offline, the level table's item amounts for that level.
    virtual void ReceiveLevelReward(int level, ReceiveReason reason);
    // Base: no level can be doubled.
    virtual bool CanReceiveDoubleRewardForLevel(int /*level*/) { return false; }
    virtual void TryOpenRatingGuidePopup() {}
};

inline const bool kQelmoGMVurnSeam = engine::RegisterSeam<IQelmoGMVurn>(
    "IQelmoGMVurn", "progression/QelmoGMVurn.h", "the game-server facade",
    "no advert reward is ever in flight; the tour data is updated each frame by progression's own driver; "
    "mail claims fail with a network error and every mail reads unread; no server client, so no user id; "
    "the network diagnosis menu does not open; level rewards are the level table's, granted at once, and none "
    "can be doubled");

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
