// MailRewardItem: the number or duration an opened mail's reward shows.
#include "tour/mailbox/MailRewardItem.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/TimeHelper.h"
#include "progression/QelmoMail.h"
#include "tour/mailbox/MailRewardGrant.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

// Fills the label of a reward icon. FreshItem writes the count through FormatNumber, then either
// hides the label or overwrites it with a duration, depending on the item name.
std::string MailRewardItem::FormatNumber(std::uint64_t value) const {
    std::string text = NumFormat;
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted digits. With "X {0}" and 250, the match at 2 gives "X
    // 250" and the next search starts at 5.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

void MailRewardItem::FreshItem(const MailReward& reward) {
    engine::RichTextUI* number = ItemNum.Get();
    if (!number) return;
    // Switched on first, because an earlier remove_ads reward may have left the label hidden.
    number->gameObject()->SetActive(true);
    number->SetText(FormatNumber(reward.value));
    // Timed values are in milliseconds: 90500 reaches FormatTime as 90 seconds.
    if (reward.item == "remove_ads")
        number->gameObject()->SetActive(false);
    else if (MailRewardGrant::ShowsDuration(reward))
        number->SetText(TimeHelper::FormatTime(static_cast<std::int64_t>(reward.value / 1000)));
}

void MailRewardItem::DescribeFields(engine::FieldList<MailRewardItem>& f) {
    f.Add("ItemImage", &MailRewardItem::ItemImage);
    f.Add("ItemNum", &MailRewardItem::ItemNum);
    f.Add("NumFormat", &MailRewardItem::NumFormat);
}

} // namespace vurn
