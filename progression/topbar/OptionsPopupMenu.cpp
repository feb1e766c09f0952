// OptionsPopupMenu: the top bar's options pop-up.
#include "progression/topbar/OptionsPopupMenu.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "progression/topbar/PlayerLevelBarServices.h"

namespace vurn {

namespace {
// Scales the pop-up's mover between zero and full size and switches the pop-up's game object on
// and off to match. Init gives the buttons their closing handler and then closes the pop-up. Show
// and Close both stop the mover's running tween first, so the later call decides how it ends.
constexpr float kShowSeconds = 0.3f;
constexpr float kCloseSeconds = 0.15f;
} // namespace

void OptionsPopupMenu::Init() {
    for (engine::Button* button : {DimButton.Get(), MailboxButton.Get(), OptionsMenuButton.Get()})
        if (button) button->onClick.Subscribe([self = engine::Handle<OptionsPopupMenu>(this)] {
                if (OptionsPopupMenu* menu = self.Get()) menu->Close();
            });
    Close(false);
}

void OptionsPopupMenu::Show(bool showImmediately) {
    if (engine::Transform* mover = Mover.Get()) {
        // A closing tween left running would still reach its OnComplete and switch the pop-up off
        // after it was shown.
        engine::Tween::Kill(mover);
        if (showImmediately) {
            mover->SetLocalScale(engine::Vector3::one);
        } else {
            mover->SetLocalScale(engine::Vector3::zero);
            engine::Tween::DOScale(*mover, engine::Vector3::one, kShowSeconds)
                ->SetEase(engine::Ease::OutBack)
                .SetUpdate(true);
        }
    }
    if (engine::GameObject* badge = NewMailBadge.Get()) badge->SetActive(IPlayerLevelBarServices::Get().HasUnReadMail());
    gameObject()->SetActive(true);
}

void OptionsPopupMenu::Close(bool closeImmediately) {
    engine::Transform* mover = Mover.Get();
    if (closeImmediately || !mover) {
        if (mover) engine::Tween::Kill(mover);
        gameObject()->SetActive(false);
        return;
    }
    engine::Tween::Kill(mover);
    // The tween outlives this call by 0.15 seconds, and the object may be destroyed in that time,
    // so the callback holds a handle and checks it.
    engine::Handle<engine::GameObject> self = gameObject();
    engine::Tween::DOScale(*mover, engine::Vector3::zero, kCloseSeconds)
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self] {
            if (engine::GameObject* object = self.Get()) object->SetActive(false);
        });
}

} // namespace vurn
