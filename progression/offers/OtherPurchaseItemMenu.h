#pragma once
// The small offer pop-ups of the tour scene: a title, a message, a confirm and
// a close button, scaling in and out on unscaled time. What an offer costs and
// grants belongs to the goods item on the same object (the shop's), which
// calls ConfirmClicked once it has granted the goods.

#include "chart/TranslationReference.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Button;
class RichTextUI;
class Transform;
}

namespace vurn {

// The shop's configuration of one goods item; defined by the shop.
struct ShopGoodsConfig;

class OtherPurchaseItemMenu : public engine::MonoBehaviour {
public:
    static constexpr float kScaleSeconds = 0.3f;

    engine::Handle<engine::Transform> mover;
    engine::Handle<engine::RichTextUI> title;
    engine::Handle<engine::RichTextUI> message;
    TranslationReference titleTranslation;
    TranslationReference messageTranslation;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> closeButton;
    bool showImmediately = false;
    bool closeImmediately = false;

    engine::Event<> OnConfirm;
    engine::Event<> OnClose;

    // Once: remembers the mover's scale, writes the texts and binds the close
    // button. The goods item of the object (none until the shop has one) is
    // set up from the configuration and takes the confirm button's place.
    virtual void Init(const ShopGoodsConfig* config);
    virtual void ShowMenu(float delay);
    virtual void CloseMenu();
    // Closes as CloseMenu does, raising OnConfirm instead of OnClose.
    virtual void ConfirmClicked();

    bool inited() const { return _inited; }
    engine::Vector3 originScale() const { return _originScale; }

    static void DescribeFields(engine::FieldList<OtherPurchaseItemMenu>& f) {
        f.Add("mover", &OtherPurchaseItemMenu::mover);
        f.Add("title", &OtherPurchaseItemMenu::title);
        f.Add("message", &OtherPurchaseItemMenu::message);
        f.Add("titleTranslation", &OtherPurchaseItemMenu::titleTranslation);
        f.Add("messageTranslation", &OtherPurchaseItemMenu::messageTranslation);
        f.Add("confirmButton", &OtherPurchaseItemMenu::confirmButton);
        f.Add("closeButton", &OtherPurchaseItemMenu::closeButton);
        f.Add("showImmediately", &OtherPurchaseItemMenu::showImmediately);
        f.Add("closeImmediately", &OtherPurchaseItemMenu::closeImmediately);
    }

protected:
    void WriteTexts();

private:
    void CloseRaising(bool confirmed);

    engine::Vector3 _originScale = engine::Vector3::one;
    bool _inited = false;
};

inline const engine::RegisterType<OtherPurchaseItemMenu, engine::MonoBehaviour> otherPurchaseItemMenuType{
    "vurn::OtherPurchaseItemMenu"};

} // namespace vurn
