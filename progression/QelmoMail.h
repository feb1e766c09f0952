#pragma once
// The server's mail records as the tour's mailbox reads them; the server
// client fills them from its mail messages.

#include <cstdint>
#include <string>
#include <vector>

#include "playerdata/DateTime.h"

namespace vurn {

struct MailReward {
    // As the server names it: "energy", "gold", "shield", "revival", "infinity_energy", "remove_ads", ...
    std::string item;
    std::uint64_t value = 0;
    int type = 0;
};

struct QelmoMail {
    std::string mailId;
    int mailScope = 0;
    std::string mailTitle;
    std::string mailContent;
    DateTime expireAt;
    std::vector<MailReward> rewards;
};

} // namespace vurn
