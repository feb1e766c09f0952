#pragma once
// What progression and the tour ask of the game-server facade, which sits
// above them. Installed once through engine::ProcessInstance by the server
// client; the base answers as a facade that is doing nothing.

#include <functional>
#include <memory>
#include <string>

#include "engine/SeamRegistry.h"

namespace vurn {

struct QelmoMail;

class IQelmoGMVurn {
public:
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
    "mail claims fail with a network error and every mail reads unread; level rewards are the level table's, "
    "granted at once, and none can be doubled");

} // namespace vurn
