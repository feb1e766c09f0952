// VurnMailItem: the row's texts, its read state and opening its mail.
#include "tour/mailbox/VurnMailItem.h"

#include <cstdio>

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"
#include "progression/QelmoGMVurn.h"
#include "progression/QelmoMail.h"

namespace vurn {

namespace {

// The invariant general pattern "g": MM/dd/yyyy HH:mm.
std::string GeneralShortDateTime(const DateTime& date) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    date.ToParts(year, month, day, hour, minute, second);
    char text[32];
    // Seconds are dropped, not rounded: 5 March 2031, 07:04:59 gives "03/05/2031 07:04".
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", month, day, year, hour, minute);
    return text;
}

} // namespace

engine::Event<VurnMailItem*>& VurnMailItem::OnOpenMail() {
    // One event serves all rows; it is created on first use, so a subscriber can come before any
    // row exists.
    static engine::Event<VurnMailItem*> event;
    return event;
}

void VurnMailItem::Awake() {
    if (engine::Button* button = openButton.Get()) {
        // The click handler holds a handle instead of the raw pointer, so a click does nothing
        // once the row is gone.
        engine::Handle<VurnMailItem> self(this);
        m_click = button->onClick.SubscribeScoped([self] {
            if (VurnMailItem* row = self.Get()) row->OpenMail();
        });
    }
}

void VurnMailItem::InitMailItem(std::shared_ptr<QelmoMail> mail, IMailContentView* contentView) {
    m_mail = std::move(mail);
    m_contentView = contentView;
    // A null mail clears both texts, and the badge goes too because such a row counts as read.
    if (engine::RichTextUI* text = title.Get()) text->SetText(m_mail ? m_mail->mailTitle : std::string());
    if (engine::RichTextUI* text = expiry.Get()) text->SetText(m_mail ? GeneralShortDateTime(m_mail->expireAt) : "");
    if (engine::GameObject* mark = badge.Get()) mark->SetActive(!IsRead());
}

bool VurnMailItem::IsRead() const {
    if (!m_mail) return true;
    return engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().GetMailReadState(m_mail->mailId);
}

void VurnMailItem::OpenMail() {
    // Showing the content runs code outside this class that may destroy the row. The handle taken
    // beforehand reveals that, and no member is touched after the call until it has been checked.
    engine::Handle<VurnMailItem> self(this);
    if (m_contentView) m_contentView->ShowContent(this, false);
    if (!self) return;
    // The read state is set before the event is raised, so listeners run after the mail has been
    // marked.
    if (m_mail) engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().SetMailReadState(m_mail->mailId, true);
    if (engine::GameObject* mark = badge.Get()) mark->SetActive(false);
    OnOpenMail().Raise(this);
}

void VurnMailItem::DescribeFields(engine::FieldList<VurnMailItem>& f) {
    f.Add("title", &VurnMailItem::title);
    f.Add("expiry", &VurnMailItem::expiry);
    f.Add("badge", &VurnMailItem::badge);
    f.Add("openButton", &VurnMailItem::openButton);
}

} // namespace vurn
