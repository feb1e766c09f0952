#pragma once
// One counter of the top bar's row: the kind's 3D icon and its amount as the
// top bar shows it (less what is held back or in flight). It comes down into
// the row while some menu asks for it and rises and fades when none does; the
// manager places it in the row.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "framework/game/UnlockType.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

namespace vurn {

class SetRawImageFromRenderTexture;
class TranslatedRichTextUI;

class ItemAmountDisplay final : public engine::MonoBehaviour {
public:
    // Set in the scene.
    float padding = 0.0f;
    bool forceIn = false;
    engine::Handle<SetRawImageFromRenderTexture> icon3D;
    engine::Handle<TranslatedRichTextUI> amountText;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> rectTransform;

    // 0 hidden above the row, 1 fully in.
    float InAmount = 0.0f;
    bool ShouldBeIn = false;
    float CurrentXPosition = 0.0f;
    float DesiredXPosition = 0.0f;
    // The frame on which InAmount last rose above 0.
    int LastEnteredOnFrame = 0;

    vurn::UnlockType UnlockType() const { return unlockType; }
    // A different kind takes its icon and amount format; the same kind changes nothing.
    void SetUnlockType(vurn::UnlockType value);

    // The top bar's amount of the kind.
    int Amount() const;
    // The amount text's preferred width plus the padding.
    float PreferredWidth() const;
    void UpdateAmount();
    // Eases in or out (0.8 per 1/60 s, unscaled) and is active only while partly in.
    void UpdateInState(bool shouldBeIn);

    static void DescribeFields(engine::FieldList<ItemAmountDisplay>& f);

protected:
    void Awake() override { FindParts(); }
    void Update() override { UpdateAmount(); }

private:
    // Copies made from an inactive template wake late, so this also runs on first use.
    void FindParts();

    vurn::UnlockType unlockType = vurn::UnlockType::NEW_TRACK;
};

inline const engine::RegisterType<ItemAmountDisplay, engine::MonoBehaviour> itemAmountDisplayType{
    "vurn::ItemAmountDisplay"};

} // namespace vurn
