#pragma once
// The opened mail: title, text and reward icons above the other menus, the
// claim of its rewards (applied locally with icons flying to the top bar) or
// its deletion, and the messages of a failed claim.

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "tour/mailbox/VurnMailItem.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RichTextUI;
class Transform;
class Tweener;
}

namespace vurn {

struct MailReward;
struct QelmoMail;
class MailRewardItem;

class MailContentUI : public engine::MonoBehaviour, public IMailContentView {
public:
    // The sorting order of the view's canvas while a mail is shown.
    static constexpr int ShownSortingOrder = 10;

    engine::Handle<engine::Transform> Mover;
    engine::Handle<engine::RichTextUI> MailTitle;
    engine::Handle<engine::RichTextUI> MailContentText;
    engine::Handle<engine::Button> CloseButton;
    engine::Handle<engine::Button> ClaimButton;
    engine::Handle<engine::Button> DeleteButton;
    engine::Handle<MailRewardItem> MailRewardItemTemplate;
    engine::Handle<engine::Transform> MailRewardItemContainer;
    engine::Handle<engine::GameObject> MailRewardGameobject;

    // IMailContentView
    void ShowContent(VurnMailItem* mailItem, bool showImmediately) override;
    void CloseContentMenu(bool closeImmediately);
    void CreateMailRewardItems(const std::vector<MailReward>& rewards);
    void ClaimRewardsClicked();
    void DeleteMailClicked();
    void DeleteCurrentMail();
    void ReceiveMailRewards(const std::shared_ptr<QelmoMail>& mail);
    void OnReceiveFailed(int code);
    engine::Canvas* ParentCanvas();

    VurnMailItem* DisplayingMailItem() const { return _displayingMailItem.Get(); }
    const std::vector<engine::Handle<MailRewardItem>>& RewardItems() const { return _mailrewardItemsList; }

    static void DescribeFields(engine::FieldList<MailContentUI>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hidden();
    engine::Vector3 RewardIconPosition(std::size_t index) const;

    std::vector<engine::Handle<MailRewardItem>> _mailrewardItemsList;
    engine::Handle<engine::Canvas> _parentCanvas;
    bool m_lookedUpCanvas = false;
    int _parentCanvasOriginSortingOrder = 0;
    bool m_sortingOrderRaised = false;
    engine::Handle<VurnMailItem> _displayingMailItem;
    engine::Vector3 _mailRewardItemIconPosition;
    std::shared_ptr<engine::Tweener> m_tween;
    std::vector<engine::EventSubscription> m_clicks;
};

namespace detail {
inline const engine::RegisterType<MailContentUI, engine::MonoBehaviour> mailContentUIRegistration{
    "vurn::MailContentUI"};
} // namespace detail

} // namespace vurn
