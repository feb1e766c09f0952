// QelmoMail: mails and their rewards from the list reply.
#include "server/session/QelmoMail.h"

#include "playerdata/TimeHelper.h"

namespace vurn {

// Copies the fields one to one, except that the two time texts are parsed to date-times.
QelmoMail QelmoMailFrom(const pb::MailResponse::Data::Mail& mail) {
    QelmoMail made;
    made.mailId = mail.mailid();
    made.userId = mail.userid();
    made.mailTemplateId = mail.mailtemplateid();
    made.mailScope = mail.mailscope();
    made.mailType = mail.mailtype();
    made.mailStatus = mail.mailstatus();
    made.mailTitle = mail.mailtitle();
    made.mailContent = mail.mailcontent();
    made.activeAt = TimeHelper::ParseToDateTime(mail.effectiveat());
    made.expireAt = TimeHelper::ParseToDateTime(mail.expireat());
    // rewards stays unset, not empty, for a mail without any, so a reader must check it before
    // use.
    if (mail.rewards_size() > 0) {
        made.rewards.emplace();
        for (const auto& reward : mail.rewards()) made.rewards->push_back({reward.key(), reward.value(), reward.producttype()});
    }
    return made;
}

// Keeps the order of the list, which ClaimMailReward relies on when it takes the last mail of an
// id. RequestMail turns the empty result into a count of 0.
std::optional<std::vector<QelmoMail>> QelmoMailsFrom(const pb::MailResponse::Data& list) {
    if (list.mails_size() == 0) return std::nullopt;
    std::vector<QelmoMail> mails;
    mails.reserve(static_cast<std::size_t>(list.mails_size()));
    for (const auto& mail : list.mails()) mails.push_back(QelmoMailFrom(mail));
    return mails;
}

} // namespace vurn
