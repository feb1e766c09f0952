// OtherPurchaseItemMenu: an offer pop-up's texts and its scale in and out.
#include "progression/offers/OtherPurchaseItemMenu.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

// Scales an offer pop-up in and out through its mover and raises one event once it has closed.
// Init has to run before the first ShowMenu, because it records the scale that the opening tween
// grows back to. CloseMenu and ConfirmClicked share CloseRaising and differ only in the event
// raised at the end.
void OtherPurchaseItemMenu::Init(const ShopGoodsConfig* /*config*/) {
    if (_inited) return;
    _inited = true;
    if (engine::Transform* moverTransform = mover.Get()) _originScale = moverTransform->localScale();
    WriteTexts();
    if (engine::Button* button = closeButton.Get())
        button->onClick.Subscribe([self = engine::Handle<OtherPurchaseItemMenu>(this)] {
            if (OtherPurchaseItemMenu* menu = self.Get()) menu->CloseMenu();
        });
}

void OtherPurchaseItemMenu::WriteTexts() {
    // A translation without text leaves the label as it is.
    if (engine::RichTextUI* text = title.Get(); text && titleTranslation.HasText())
        text->SetText(titleTranslation.Translation());
    if (engine::RichTextUI* text = message.Get(); text && messageTranslation.HasText())
        text->SetText(messageTranslation.Translation());
}

void OtherPurchaseItemMenu::ShowMenu(float delay) {
    if (engine::Transform* moverTransform = mover.Get()) {
        // Stops a closing tween that is still shrinking the mover, which would work against the
        // opening one.
        engine::Tween::Kill(moverTransform);
        if (showImmediately) {
            moverTransform->SetLocalScale(engine::Vector3::one);
        } else {
            // The object is activated below without waiting for the delay, so the zero scale is
            // what keeps the pop-up unseen until then. With a delay of 0.8 it reaches full size
            // after 1.1 seconds.
            moverTransform->SetLocalScale(engine::Vector3::zero);
            engine::Tween::DOScale(*moverTransform, _originScale, kScaleSeconds)
                ->SetEase(engine::Ease::OutBack)
                .SetDelay(delay)
                .SetUpdate(true);
        }
    }
    WriteTexts();
    gameObject()->SetActive(true);
}

void OtherPurchaseItemMenu::CloseMenu() { CloseRaising(false); }

void OtherPurchaseItemMenu::ConfirmClicked() { CloseRaising(true); }

void OtherPurchaseItemMenu::CloseRaising(bool confirmed) {
    engine::Handle<OtherPurchaseItemMenu> self(this);
    // Holds a handle because the tween can outlast the menu. The object is deactivated before the
    // event is raised, so listeners already find the pop-up closed.
    auto finish = [self, confirmed] {
        OtherPurchaseItemMenu* menu = self.Get();
        if (!menu) return;
        menu->gameObject()->SetActive(false);
        if (confirmed) menu->OnConfirm.Raise();
        else menu->OnClose.Raise();
    };
    engine::Transform* moverTransform = mover.Get();
    if (moverTransform) engine::Tween::Kill(moverTransform);
    // With no tween to wait for, the event is raised before this call returns.
    if (closeImmediately || !moverTransform) {
        finish();
        return;
    }
    engine::Tween::DOScale(*moverTransform, engine::Vector3::zero, kScaleSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(finish);
}

} // namespace vurn
