#pragma once
// A mail of the mailbox and its rewards, made from the "mail/list" reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/DateTime.h"
#include "protocol/schema/mail.pb.h"

namespace vurn {

struct MailReward {
    std::string item;  // the reward's key, "energy" or "gold"
    std::uint64_t value = 0;
    int type = 0;  // the product kind
};

struct QelmoMail {
    std::string mailId, userId, mailTemplateId;
    int mailScope = 0, mailType = 0, mailStatus = 0;
    std::string mailTitle, mailContent;
    DateTime activeAt;  // effectiveAt; an empty text gives the minimum date
    DateTime expireAt;
    // None when the mail has no reward.
    std::optional<std::vector<MailReward>> rewards;

    static QelmoMail CreateFrom(const pb::MailResponse::Data::Mail& mail);
    // None when the list holds no mail.
    static std::optional<std::vector<QelmoMail>> CreateFrom(const pb::MailResponse::Data& list);
};

} // namespace vurn
