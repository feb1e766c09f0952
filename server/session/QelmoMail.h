#pragma once
// Mails and their rewards made from the "mail/list" reply.
#include <optional>
#include <vector>

#include "progression/QelmoMail.h"
#include "protocol/schema/mail.pb.h"

namespace vurn {

QelmoMail QelmoMailFrom(const pb::MailResponse::Data::Mail& mail);
// None when the list holds no mail.
std::optional<std::vector<QelmoMail>> QelmoMailsFrom(const pb::MailResponse::Data& list);

} // namespace vurn
