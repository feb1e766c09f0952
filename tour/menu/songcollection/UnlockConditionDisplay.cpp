// UnlockConditionDisplay: a song's level or coin badge.
#include "tour/menu/songcollection/UnlockConditionDisplay.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Image.h"
#include "framework/game/BuildSettingsSystem.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {

// Draws a badge from one stored state: SetState compares the incoming state with the last, stores
// it and lets Refresh redraw the number, the colour and the sprite. The guard makes it cheap to
// hand over the same state again and again.
void UnlockConditionDisplay::DescribeFields(engine::FieldList<UnlockConditionDisplay>& f) {
    f.Add("text", &UnlockConditionDisplay::text);
    f.Add("icon", &UnlockConditionDisplay::icon);
}

void UnlockConditionDisplay::SetState(const UnlockState& unlockState) {
    // The first state is drawn even when it equals the default.
    if (hasState && unlockState == currentUnlockState) return;
    hasState = true;
    currentUnlockState = unlockState;
    Refresh();
}

// Looked up on first use and kept; the result is null when the transform is not a RectTransform.
engine::RectTransform* UnlockConditionDisplay::rectTrans() {
    if (!_rectTrans) _rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    return _rectTrans.Get();
}

void UnlockConditionDisplay::Refresh() {
    ++refreshCount;
    TranslatedRichTextUIExtensions::SetIntParam(text.Get(), currentUnlockState.number());
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    // Without build settings the number is already updated, but colours and sprite stay as they
    // were.
    if (!settings) return;
    const engine::Color colour = currentUnlockState.met() ? settings->unlockLevelConditionColorUnlocked
                                                          : settings->unlockLevelConditionColorLocked;
    if (TranslatedRichTextUI* shown = text.Get())
        if (engine::RichTextUI* label = shown->text.Get()) label->SetColor(colour);
    if (engine::Image* image = icon.Get()) {
        image->SetColor(colour);
        // The second flag changes the sprite alone: (false, true, 5) shows a check in the locked
        // colour.
        const bool check = currentUnlockState.met() || currentUnlockState.secondFlag();
        image->SetSprite(check ? settings->checkIcon.Get() : settings->lockIcon.Get());
    }
}

} // namespace vurn
