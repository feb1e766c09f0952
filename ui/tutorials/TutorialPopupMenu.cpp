// TutorialPopupMenu: the popup's buttons and its pop-up and shrink-away tweens.
#include "ui/tutorials/TutorialPopupMenu.h"

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace vurn {

// Opens and closes the popup by scaling its mover, with the whole object switched on before
// growing and off after shrinking. Show and Hide share one tween slot and each kills the tween
// already there, so the latest call decides where the scale goes. The buttons run the caller's
// action first and then Hide.
void TutorialPopupMenu::AddListeners(std::function<void()> onConfirm, std::function<void()> onClose) {
    if (engine::Button* confirm = confirmButton.Get())
        m_confirm = confirm->onClick.SubscribeScoped([this, onConfirm] {
            if (onConfirm) onConfirm();
            Hide();
        });
    if (engine::Button* close = closeButton.Get())
        m_close = close->onClick.SubscribeScoped([this, onClose] {
            if (onClose) onClose();
            Hide();
        });
}

void TutorialPopupMenu::Show(const std::string& titleText, const std::string& messageText, float delay) {
    if (engine::Text* label = title.Get()) label->SetText(titleText);
    if (engine::Text* label = message.Get()) label->SetText(messageText);
    Show(delay);
}

void TutorialPopupMenu::Show(float delay) {
    gameObject()->SetActive(true);
    engine::Transform* scaled = mover.Get();
    if (!scaled) return;
    scaled->gameObject()->SetActive(true);
    // Set at once, not by the tween, so the popup stays unseen during the delay.
    scaled->SetLocalScale({0, 0, 0});
    if (m_tween) m_tween->Kill();
    m_tween = engine::Tween::DOScale(*scaled, {1, 1, 1}, 0.3f);
    m_tween->SetEase(engine::Ease::OutBack).SetDelay(delay).SetUpdate(true);
}

void TutorialPopupMenu::Hide() {
    engine::Transform* scaled = mover.Get();
    if (m_tween) m_tween->Kill();
    // Without a mover there is nothing to shrink, so the popup goes at once.
    if (!scaled) {
        gameObject()->SetActive(false);
        return;
    }
    m_tween = engine::Tween::DOScale(*scaled, {0, 0, 0}, 0.15f);
    // Waits for the end of the tween, as switching off earlier would cut the shrinking short.
    m_tween->OnComplete([this] { gameObject()->SetActive(false); });
}

void TutorialPopupMenu::OnDestroy() {
    // The closing tween's callback uses this object and must not run after it is gone.
    if (m_tween) m_tween->Kill();
}

void TutorialPopupMenu::DescribeFields(engine::FieldList<TutorialPopupMenu>& f) {
    f.Add("mover", &TutorialPopupMenu::mover);
    f.Add("title", &TutorialPopupMenu::title);
    f.Add("message", &TutorialPopupMenu::message);
    f.Add("confirmButton", &TutorialPopupMenu::confirmButton);
    f.Add("closeButton", &TutorialPopupMenu::closeButton);
}

} // namespace vurn
