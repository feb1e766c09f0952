// ItemAmountDisplay: one top-bar counter, its amount and how far it is in.
#include "progression/topbar/ItemAmountDisplay.h"

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "progression/LevelUnlockSettings.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

namespace {
constexpr float kCounterFriction = 0.8f;
} // namespace

// Covers the values set in the scene plus the private kind; running state such as InAmount and the
// positions is left out.
void ItemAmountDisplay::DescribeFields(engine::FieldList<ItemAmountDisplay>& f) {
    f.Add("unlockType", &ItemAmountDisplay::unlockType);
    f.Add("padding", &ItemAmountDisplay::padding);
    f.Add("forceIn", &ItemAmountDisplay::forceIn);
    f.Add("icon3D", &ItemAmountDisplay::icon3D);
    f.Add("amountText", &ItemAmountDisplay::amountText);
    f.Add("canvasGroup", &ItemAmountDisplay::canvasGroup);
    f.Add("rectTransform", &ItemAmountDisplay::rectTransform);
}

// Fills only what is still empty, so references set in the scene win. A missing CanvasGroup is
// added, but the rect stays null when the object's transform is not a RectTransform.
void ItemAmountDisplay::FindParts() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!canvasGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        canvasGroup = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
}

void ItemAmountDisplay::SetUnlockType(vurn::UnlockType value) {
    if (value == unlockType) return;
    unlockType = value;
    // Without an icon or build settings only this step is skipped; the text below still follows
    // the new kind.
    if (SetRawImageFromRenderTexture* icon = icon3D.Get())
        if (const BuildSettingsTour* settings = engine::ProcessInstance<BuildSettingsTour>::Get())
            icon->SetSceneObjectAssetReference(settings->GetRewardIcon(value));
    TranslatedRichTextUIExtensions::SetTranslation(amountText.Get(),
                                                   UnlockTypeUtils::GetTranslationForUnlockTypeAmount(value));
    UpdateAmount();
}

int ItemAmountDisplay::Amount() const { return PlayerLevelBar::GetItemDisplayAmount(unlockType); }

// Without a text the width is just the padding, so the counter still takes up room in the row.
float ItemAmountDisplay::PreferredWidth() const {
    const TranslatedRichTextUI* text = amountText.Get();
    const engine::RichTextUI* shown = text ? text->text.Get() : nullptr;
    return (shown ? shown->preferredWidth() : 0.0f) + padding;
}

void ItemAmountDisplay::UpdateAmount() { TranslatedRichTextUIExtensions::SetIntParam(amountText.Get(), Amount()); }

void ItemAmountDisplay::UpdateInState(bool shouldBeIn) {
    FindParts();
    const float wasIn = InAmount;
    ShouldBeIn = shouldBeIn;
    InAmount = MathUtils::LerpUntilCloseWithFrictionUnscaledTime(InAmount, shouldBeIn ? 1.0f : 0.0f, kCounterFriction,
                                                                 Time::unscaledDeltaTime());
    // The manager reads PreferredWidth later in the same frame, so the text has to carry the
    // current amount by then.
    if (InAmount > 0.0f) {
        UpdateAmount();
        if (TranslatedRichTextUI* text = amountText.Get()) text->ChangeText();
        // Stamped only on the step from 0 upwards. A counter that turns back at 0.3 while leaving
        // keeps its old stamp, and with it its place in the order.
        if (!(wasIn > 0.0f)) LastEnteredOnFrame = Time::frameCount();
    }
    engine::GameObject* object = gameObject();
    // An inactive counter gets no Update of its own; it comes back because the manager keeps
    // calling this method on hidden counters too.
    if (object->activeSelf() != (InAmount > 0.0f)) object->SetActive(InAmount > 0.0f);
}

} // namespace vurn
