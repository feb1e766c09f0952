#pragma once
// A mail of the mailbox and its rewards, as the server's "mail/list" reply
// gives them; the server client fills them, the tour's mailbox reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/DateTime.h"

namespace vurn {

struct MailReward {
    // As the server names it: "energy", "gold", "shield", "revival", "infinity_energy", "remove_ads", ...
    std::string item;
    std::uint64_t value = 0;
    // The product kind.
    int type = 0;
};

struct QelmoMail {
    std::string mailId, userId, mailTemplateId;
    int mailScope = 0, mailType = 0, mailStatus = 0;
    std::string mailTitle, mailContent;
    // effectiveAt; an empty text gives the minimum date.
    DateTime activeAt;
    DateTime expireAt;
    // None when the mail has no reward.
    std::optional<std::vector<MailReward>> rewards;

    bool HasRewards() const { return rewards && !rewards->empty(); }
};

} // namespace vurn
