// OtherPurchaseItemMenu and its manager: the tour's offer pop-ups.
#include "progression/offers/OtherPurchaseItemMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

void OtherPurchaseItemMenu::DescribeFields(engine::FieldList<OtherPurchaseItemMenu>& f) {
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

void OtherPurchaseItemMenu::Init() {
    if (_inited) return;
    _inited = true;
    if (engine::Transform* m = mover.Get()) _originScale = m->localScale();
    WriteTexts();
    if (engine::Button* close = closeButton.Get())
        (void)close->onClick.Subscribe([self = engine::Handle<OtherPurchaseItemMenu>(this)] {
            if (OtherPurchaseItemMenu* menu = self.Get()) menu->CloseMenu();
        });
}

void OtherPurchaseItemMenu::WriteTexts() {
    if (engine::RichTextUI* text = title.Get(); text && titleTranslation.HasText())
        text->SetText(titleTranslation.Translation());
    if (engine::RichTextUI* text = message.Get(); text && messageTranslation.HasText())
        text->SetText(messageTranslation.Translation());
}

void OtherPurchaseItemMenu::ShowMenu(float delay) {
    Init();
    if (engine::Transform* m = mover.Get()) {
        engine::Tween::Kill(m);
        if (showImmediately) {
            m->SetLocalScale(engine::Vector3::one);
        } else {
            m->SetLocalScale(engine::Vector3::zero);
            engine::Tween::DOScale(*m, _originScale, AnimationSeconds)
                ->SetDelay(delay)
                .SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
    }
    WriteTexts();
    gameObject()->SetActive(true);
}

void OtherPurchaseItemMenu::CloseMenu() { Close(OnClose); }

void OtherPurchaseItemMenu::ConfirmClicked() { Close(OnConfirm); }

void OtherPurchaseItemMenu::Close(engine::Event<>& raised) {
    engine::Transform* m = mover.Get();
    if (m) engine::Tween::Kill(m);
    if (closeImmediately || !m) {
        gameObject()->SetActive(false);
        raised.Raise();
        return;
    }
    const engine::Handle<OtherPurchaseItemMenu> self(this);
    const bool confirm = &raised == &OnConfirm;
    engine::Tween::DOScale(*m, engine::Vector3::zero, AnimationSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([self, confirm] {
            OtherPurchaseItemMenu* menu = self.Get();
            if (!menu) return;
            menu->gameObject()->SetActive(false);
            (confirm ? menu->OnConfirm : menu->OnClose).Raise();
        });
}

void OtherPurchaseItemMenuManager::DescribeFields(engine::FieldList<OtherPurchaseItemMenuManager>& f) {
    f.Add("coinsRequiredMenu", &OtherPurchaseItemMenuManager::coinsRequiredMenu);
}

void OtherPurchaseItemMenuManager::Start() {
    if (OtherPurchaseItemMenu* menu = coinsRequiredMenu.Get()) {
        menuSceneObjects.emplace_back(menu->gameObject());
        menu->Init();
        menu->gameObject()->SetActive(false);
    }
}

void OtherPurchaseItemMenuManager::ShowCoinsRequiredMenu() {
    if (OtherPurchaseItemMenuManager* offers = engine::ProcessInstance<OtherPurchaseItemMenuManager>::Get())
        if (OtherPurchaseItemMenu* menu = offers->coinsRequiredMenu.Get()) menu->ShowMenu(0.0f);
}

bool OtherPurchaseItemMenuManager::AnyMenusOpen() const {
    for (const engine::Handle<engine::GameObject>& object : menuSceneObjects)
        if (const engine::GameObject* o = object.Get(); o && o->activeInHierarchy()) return true;
    return false;
}

} // namespace vurn
