// MailboxMenu: the rows of the mail list and the no-mail message.
#include "tour/mailbox/MailboxMenu.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
// The page template lays out its rows and reward icons with these: included so they are registered.
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "progression/QelmoMail.h"
#include "tour/mailbox/MailContentUI.h"
#include "tour/mailbox/VurnMailItem.h"

namespace vurn {

// Keeps the mail rows in step with the mail list. CreateMailItems destroys the old rows and clones
// the template for each mail, and DeleteMailItem takes out a single row; the scroll view and the
// no-mail message are switched to match. The rows sit in a static list, so HasUnReadMail needs no
// page, and a refill replaces the rows for every reader of that list.
void MailboxMenu::CreateMailItems(const std::vector<std::shared_ptr<QelmoMail>>& mailList) {
    if (!MailItemList) MailItemList.emplace();
    for (const auto& row : *MailItemList)
        if (VurnMailItem* item = row.Get()) engine::Destroy(item->gameObject());
    MailItemList->clear();
    const VurnMailItem* rowTemplate = MailItemTemplate.Get();
    for (const std::shared_ptr<QelmoMail>& mail : mailList) {
        // Null mails get no row, so the list can be shorter than the mails passed in.
        if (!mail || !rowTemplate) continue;
        VurnMailItem* row = engine::Instantiate(rowTemplate, MailItemContainer.Get());
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->InitMailItem(mail, MailContentUI.Get());
        MailItemList->emplace_back(row);
    }
    ShowListOrMessage();
}

bool MailboxMenu::HasUnReadMail() {
    if (!MailItemList) return false;
    // Read states are asked for at call time, so a mail opened since the last fill no longer
    // counts as unread.
    return std::any_of(MailItemList->begin(), MailItemList->end(), [](const engine::Handle<VurnMailItem>& row) {
        return row && !row->IsRead();
    });
}

void MailboxMenu::DeleteMailItem(VurnMailItem* mailItem) {
    if (!mailItem || !MailItemList) return;
    auto found = std::find(MailItemList->begin(), MailItemList->end(), engine::Handle<VurnMailItem>(mailItem));
    // A row that is not in the list, such as one already replaced by a refill, is left untouched.
    if (found == MailItemList->end()) return;
    MailItemList->erase(found);
    engine::Destroy(mailItem->gameObject());
    // While other rows remain the scroll view is already showing, so only the last deletion has to
    // switch to the message.
    if (MailItemList->empty()) ShowListOrMessage();
}

void MailboxMenu::ShowListOrMessage() {
    const bool any = MailItemList && !MailItemList->empty();
    if (engine::GameObject* list = MailScrollView.Get()) list->SetActive(any);
    if (engine::GameObject* message = NoMailMessage.Get()) message->SetActive(!any);
}

void MailboxMenu::CloseMenu(bool immediate) {
    // The type needs its namespace here because the member of the same name hides it inside this
    // class.
    if (vurn::MailContentUI* content = MailContentUI.Get(); content && content->gameObject()->activeSelf())
        content->CloseContentMenu(false);
    TourTabMenu::CloseMenu(immediate);
}

void MailboxMenu::Start() {
    if (vurn::MailContentUI* content = MailContentUI.Get()) content->CloseContentMenu(true);
}

void MailboxMenu::DescribeFields(engine::FieldList<MailboxMenu>& f) {
    f.Base<TourTabMenu>();
    f.Add("MailItemTemplate", &MailboxMenu::MailItemTemplate);
    f.Add("MailItemContainer", &MailboxMenu::MailItemContainer);
    f.Add("MailContentUI", &MailboxMenu::MailContentUI);
    f.Add("MailScrollView", &MailboxMenu::MailScrollView);
    f.Add("NoMailMessage", &MailboxMenu::NoMailMessage);
    f.Add("CloseMailboxButton", &MailboxMenu::CloseMailboxButton);
}

} // namespace vurn
