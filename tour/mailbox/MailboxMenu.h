#pragma once
// The mailbox page: one row per server mail, rebuilt whenever the mail list
// arrives, with the no-mail message when it is empty.

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/states/MenuSeams.h"
#include "tour/menu/TourTabMenu.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}

namespace vurn {

struct QelmoMail;
class MailContentUI;
class VurnMailItem;

class MailboxMenu : public TourTabMenu, public IMailboxMenu {
public:
    engine::Handle<VurnMailItem> MailItemTemplate;
    engine::Handle<engine::Transform> MailItemContainer;
    engine::Handle<vurn::MailContentUI> MailContentUI;
    engine::Handle<engine::GameObject> MailScrollView;
    engine::Handle<engine::GameObject> NoMailMessage;
    engine::Handle<engine::Button> CloseMailboxButton;

    // The current rows, shared by all code; none until the first fill.
    static inline std::optional<std::vector<engine::Handle<VurnMailItem>>> MailItemList;

    // Called by the server client when the mail list has arrived.
    void CreateMailItems(const std::vector<std::shared_ptr<QelmoMail>>& mailList);
    // Some row is unread; false without a list.
    static bool HasUnReadMail();
    void DeleteMailItem(VurnMailItem* mailItem);
    // The content view closes with the page.
    void CloseMenu(bool immediate) override;

    static void DescribeFields(engine::FieldList<MailboxMenu>& f);

protected:
    // The page's first frame closes the content view at once.
    void Start() override;

private:
    void ShowListOrMessage();
};

namespace detail {
inline const engine::RegisterType<MailboxMenu, TourTabMenu> mailboxMenuRegistration{"vurn::MailboxMenu"};
} // namespace detail

} // namespace vurn
