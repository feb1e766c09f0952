#pragma once
// One row of the mailbox: a mail's title and expiry with an unread badge;
// tapping it opens the mail in the content view and marks it read.

#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class GameObject;
class RichTextUI;
}

namespace vurn {

struct QelmoMail;
class VurnMailItem;

// Shows a row's mail; the mailbox's content view.
class IMailContentView {
public:
    virtual ~IMailContentView() = default;
    virtual void ShowContent(VurnMailItem* row, bool showImmediately) = 0;
};

class VurnMailItem : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RichTextUI> title;
    engine::Handle<engine::RichTextUI> expiry;
    engine::Handle<engine::GameObject> badge;
    engine::Handle<engine::Button> openButton;

    // Raised by every row that opens its mail.
    static engine::Event<VurnMailItem*>& OnOpenMail();

    // The view must outlive the row or be the row's own page (the mailbox's content view is).
    void InitMailItem(std::shared_ptr<QelmoMail> mail, IMailContentView* contentView);
    const std::shared_ptr<QelmoMail>& Mail() const { return m_mail; }
    // Through the server client's read states; a row without a mail reads as read.
    bool IsRead() const;
    void OpenMail();

    static void DescribeFields(engine::FieldList<VurnMailItem>& f);

protected:
    void Awake() override;

private:
    std::shared_ptr<QelmoMail> m_mail;
    IMailContentView* m_contentView = nullptr;
    engine::EventSubscription m_click;
};

namespace detail {
inline const engine::RegisterType<VurnMailItem, engine::MonoBehaviour> vurnMailItemRegistration{"vurn::VurnMailItem"};
} // namespace detail

} // namespace vurn
