// MailContentUI: showing a mail, its reward icons, claiming and deleting it, and the replies.
#include "tour/mailbox/MailContentUI.h"

#include <algorithm>
#include <limits>

#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextUI.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/MenuFrameworkServices.h"
#include "progression/QelmoGMVurn.h"
#include "progression/QelmoMail.h"
#include "progression/TourData.h"
#include "text/Strings.h"
#include "tour/mailbox/MailRewardGrant.h"
#include "tour/mailbox/MailRewardItem.h"
#include "tour/mailbox/MailboxMenu.h"
#include "tour/mailbox/RewardFlights.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

namespace {

// Presents one mail in a panel that scales in and out, and handles claiming or deleting it.
// ShowContent remembers the mailbox row in _displayingMailItem, and the button handlers work on
// that row. A claim answers through ReceiveMailRewards or OnReceiveFailed; a granted claim, a
// final refusal and a plain delete all end in DeleteCurrentMail, which closes the panel and
// removes the row. Callbacks hold a handle to the view instead of a raw pointer, since they may
// run after it is gone. This infinite value marks that no reward icon position is set.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Through the menu framework's toasts, which the boot wires to the toast manager.
void Toast(TranslationReference& text) {
    engine::ProcessInstance<IMenuFrameworkServices>::GetOrBase().ShowToast(text.Translation(), 1.0f);
}

} // namespace

void MailContentUI::Awake() {
    _mailRewardItemIconPosition = {kInfinity, kInfinity, kInfinity};
    engine::Handle<MailContentUI> self(this);
    auto listen = [&](engine::Button* button, void (MailContentUI::*action)()) {
        if (button)
            m_clicks.push_back(button->onClick.SubscribeScoped([self, action] {
                if (MailContentUI* view = self.Get()) (view->*action)();
            }));
    };
    listen(ClaimButton.Get(), &MailContentUI::ClaimRewardsClicked);
    listen(DeleteButton.Get(), &MailContentUI::DeleteMailClicked);
    // Subscribed separately because listen takes only methods without parameters, and
    // CloseContentMenu needs its flag.
    if (engine::Button* close = CloseButton.Get())
        m_clicks.push_back(close->onClick.SubscribeScoped([self] {
            if (MailContentUI* view = self.Get()) view->CloseContentMenu(false);
        }));
}

void MailContentUI::OnDestroy() {
    // Stops the animation from running on after the view is destroyed.
    if (m_tween) m_tween->Kill();
}

engine::Canvas* MailContentUI::ParentCanvas() {
    // The flag, not the handle, records that the search was made, so a view without a canvas does
    // not search again on each call. A later move under another canvas goes unnoticed.
    if (!m_lookedUpCanvas) {
        m_lookedUpCanvas = true;
        _parentCanvas = GetComponentInParent<engine::Canvas>(true);
    }
    return _parentCanvas.Get();
}

void MailContentUI::ShowContent(VurnMailItem* mailItem, bool showImmediately) {
    if (engine::Transform* mover = Mover.Get()) {
        // A closing animation may still be running; left alive, it would shrink the mover and then
        // call Hidden, which would hide the mail just opened.
        if (m_tween) m_tween->Kill();
        if (showImmediately) {
            mover->SetLocalScale({1, 1, 1});
        } else {
            mover->SetLocalScale({0, 0, 0});
            m_tween = engine::Tween::DOScale(*mover, {1, 1, 1}, 0.3f);
            m_tween->SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
    }
    _displayingMailItem = mailItem;
    const QelmoMail* mail = mailItem ? mailItem->Mail().get() : nullptr;
    if (engine::RichTextUI* text = MailTitle.Get()) text->SetText(mail ? mail->mailTitle : std::string());
    if (engine::RichTextUI* text = MailContentText.Get()) text->SetText(mail ? mail->mailContent : std::string());
    // A static empty list gives the reference below something lasting to bind to when there is no
    // mail or it has no rewards.
    static const std::vector<MailReward> none;
    const std::vector<MailReward>& rewards = mail && mail->rewards ? *mail->rewards : none;
    CreateMailRewardItems(rewards);
    // Exactly one of the two buttons is offered: a mail with rewards can be claimed but not
    // deleted, and one without can only be deleted.
    if (engine::Button* claim = ClaimButton.Get()) claim->gameObject()->SetActive(!rewards.empty());
    if (engine::Button* remove = DeleteButton.Get()) remove->gameObject()->SetActive(rewards.empty());
    if (engine::Canvas* canvas = ParentCanvas()) {
        // Saves the order only on the first raise. If another mail opens while this one is shown
        // or still closing, the canvas already has ShownSortingOrder, and saving that would lose
        // the real value Hidden has to restore.
        if (!m_sortingOrderRaised) _parentCanvasOriginSortingOrder = canvas->sortingOrder();
        m_sortingOrderRaised = true;
        canvas->SetSortingOrder(ShownSortingOrder);
    }
    gameObject()->SetActive(true);
}

void MailContentUI::CreateMailRewardItems(const std::vector<MailReward>& rewards) {
    engine::GameObject* area = MailRewardGameobject.Get();
    if (rewards.empty()) {
        if (area) area->SetActive(false);
        return;
    }
    if (area) area->SetActive(true);
    // Items are reused between mails, so the loop covers the longer of the two lists. With four
    // items and two rewards, items 0 and 1 are refreshed and 2 and 3 hidden; with more rewards
    // than items, the missing ones are created.
    const std::size_t count = std::max(rewards.size(), _mailrewardItemsList.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rewards.size()) {
            if (MailRewardItem* item = _mailrewardItemsList[i].Get()) item->gameObject()->SetActive(false);
            continue;
        }
        if (i >= _mailrewardItemsList.size()) {
            const MailRewardItem* itemTemplate = MailRewardItemTemplate.Get();
            // A null entry is stored even without a template, so that item i keeps standing for
            // reward i; RewardIconPosition relies on this.
            _mailrewardItemsList.emplace_back(
                itemTemplate ? engine::Instantiate(itemTemplate, MailRewardItemContainer.Get()) : nullptr);
        }
        if (MailRewardItem* item = _mailrewardItemsList[i].Get()) {
            item->FreshItem(rewards[i]);
            item->gameObject()->SetActive(true);
        }
    }
}

void MailContentUI::CloseContentMenu(bool closeImmediately) {
    if (m_tween) m_tween->Kill();
    engine::Transform* mover = Mover.Get();
    // With no mover to scale, or a view that is not active, there is nothing to animate, so the
    // panel is hidden at once.
    if (closeImmediately || !mover || !gameObject()->activeInHierarchy()) {
        Hidden();
        return;
    }
    engine::Handle<MailContentUI> self(this);
    m_tween = engine::Tween::DOScale(*mover, {0, 0, 0}, 0.3f);
    // The panel stays active and the canvas raised until the animation completes; Hidden then
    // undoes both.
    m_tween->SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([self] {
        if (MailContentUI* view = self.Get()) view->Hidden();
    });
}

void MailContentUI::Hidden() {
    if (m_sortingOrderRaised)
        if (engine::Canvas* canvas = ParentCanvas()) canvas->SetSortingOrder(_parentCanvasOriginSortingOrder);
    // Clearing the flag lets the next ShowContent save the order afresh, and makes a repeated
    // Hidden leave the canvas alone.
    m_sortingOrderRaised = false;
    gameObject()->SetActive(false);
}

void MailContentUI::ClaimRewardsClicked() {
    VurnMailItem* row = _displayingMailItem.Get();
    if (!row || !row->Mail()) return;
    engine::Handle<MailContentUI> self(this);
    // The reply comes through one of the two callbacks, so the panel stays open and the row stays
    // in place until then.
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ClaimMailReward(
        *row->Mail(),
        [self](const std::shared_ptr<QelmoMail>& mail) {
            if (MailContentUI* view = self.Get()) view->ReceiveMailRewards(mail);
        },
        [self](int code) {
            if (MailContentUI* view = self.Get()) view->OnReceiveFailed(code);
        },
        true);
}

void MailContentUI::DeleteMailClicked() {
    VurnMailItem* row = _displayingMailItem.Get();
    if (!row || !row->Mail()) return;
    // Uses the same request as a claim, but with false as the last argument and no callbacks. The
    // row is removed at once, without waiting for an answer.
    engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ClaimMailReward(*row->Mail(), nullptr, nullptr, false);
    DeleteCurrentMail();
}

void MailContentUI::DeleteCurrentMail() {
    VurnMailItem* row = _displayingMailItem.Get();
    if (!row) return;
    CloseContentMenu(false);
    MailboxMenu* mailbox = nullptr;
    if (GameStateManager* manager = GameStateManager::Instance())
        mailbox = dynamic_cast<MailboxMenu*>(manager->mailboxMenu());
    // Used when there is no manager or its menu is not a MailboxMenu. If this search fails too,
    // the panel still closes but the row stays.
    if (!mailbox) mailbox = GetComponentInParent<MailboxMenu>(true);
    // Cleared before the row is removed, so clicks during the closing animation find no mail and
    // do nothing. The local row pointer still serves the call below.
    _displayingMailItem = nullptr;
    if (mailbox) mailbox->DeleteMailItem(row);
}

// Falls back step by step: the item's image, then the item itself, then this view when the index
// has no item. A reply with more rewards than were displayed thus still gets a usable position.
engine::Vector3 MailContentUI::RewardIconPosition(std::size_t index) const {
    const MailRewardItem* item = index < _mailrewardItemsList.size() ? _mailrewardItemsList[index].Get() : nullptr;
    if (!item) return transform()->position();
    if (const SetRawImageFromRenderTexture* image = item->ItemImage.Get()) return image->transform()->position();
    return item->transform()->position();
}

void MailContentUI::ReceiveMailRewards(const std::shared_ptr<QelmoMail>& mail) {
    // A reply without rewards counts as a network error: the panel closes but the row is kept, so
    // the mail can be opened again.
    if (!mail || !mail->HasRewards()) {
        Toast(Strings::NetworkError);
        CloseContentMenu(false);
        return;
    }
    TourData* data = TourData::Instance;
    // Read once, so that all rewards of the mail are applied with the same time.
    const DateTime now = TourData::Now();
    for (std::size_t i = 0; i < mail->rewards->size(); ++i) {
        const MailReward& reward = (*mail->rewards)[i];
        _mailRewardItemIconPosition = RewardIconPosition(i);
        const std::optional<UnlockType> flies = data ? MailRewardGrant::Apply(reward, *data, now) : std::nullopt;
        // Apply returns a type only for rewards that should fly; the others get no animation.
        if (flies)
            engine::ProcessInstance<IRewardFlights>::GetOrBase().GetManyRewardFlyAnimation(
                *flies, MailRewardGrant::ClampedAmount(reward.value), _mailRewardItemIconPosition, 100.0f, 0.0f, true);
        // Back to the unset marker, so no position outlasts its own reward.
        _mailRewardItemIconPosition = {kInfinity, kInfinity, kInfinity};
    }
    DeleteCurrentMail();
}

void MailContentUI::OnReceiveFailed(int code) {
    // Four codes have their own message and also remove the row: 20303, for example, toasts
    // Mailbox_Error_Expired and then deletes the mail. Any other code leaves message null and
    // keeps the panel open.
    TranslationReference* message = nullptr;
    switch (code) {
    case 20301: message = &Strings::Mailbox_Error_Wrong_User; break;
    case 20302: message = &Strings::Mailbox_Error_Not_Active; break;
    case 20303: message = &Strings::Mailbox_Error_Expired; break;
    case 20304: message = &Strings::Mailbox_Error_Received; break;
    default: break;
    }
    if (!message) {
        // The mail stays: the player may try again.
        Toast(Strings::NetworkError);
        return;
    }
    Toast(*message);
    DeleteCurrentMail();
}

void MailContentUI::DescribeFields(engine::FieldList<MailContentUI>& f) {
    f.Add("Mover", &MailContentUI::Mover);
    f.Add("MailTitle", &MailContentUI::MailTitle);
    f.Add("MailContentText", &MailContentUI::MailContentText);
    f.Add("CloseButton", &MailContentUI::CloseButton);
    f.Add("ClaimButton", &MailContentUI::ClaimButton);
    f.Add("DeleteButton", &MailContentUI::DeleteButton);
    // The key differs from the member name: data uses "MailRewardItem" for MailRewardItemTemplate,
    // so renaming the member must not change the key.
    f.Add("MailRewardItem", &MailContentUI::MailRewardItemTemplate);
    f.Add("MailRewardItemContainer", &MailContentUI::MailRewardItemContainer);
    f.Add("MailRewardGameobject", &MailContentUI::MailRewardGameobject);
}

} // namespace vurn
