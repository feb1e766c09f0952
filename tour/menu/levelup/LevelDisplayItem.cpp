// LevelDisplayItem and LevelItem: the level-up overlay's strip items.
#include "tour/menu/levelup/LevelDisplayItem.h"

#include <cstdio>

#include "core/time/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RichTextUI.h"
#include "tour/menu/levelup/OverlayMenu.h"

namespace vurn {

void LevelDisplayItem::DescribeFields(engine::FieldList<LevelDisplayItem>& f) {
    f.Add("animator", &LevelDisplayItem::animator);
    f.Add("rectTrans", &LevelDisplayItem::rectTrans);
}

void LevelDisplayItem::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!rectTrans) rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    if (!parent) parent = GetComponentInParent<OverlayMenu>(true);
}

bool LevelDisplayItem::IsDoneWaitingForUpgrade() const {
    const engine::Animator* animating = animator.Get();
    if (!animating) return true;
    const engine::AnimatorStateInfo info = animating->GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == AnimatorHashes::FinishedUnlocking || info.shortNameHash == AnimatorHashes::Unlocked;
}

void LevelDisplayItem::BecomeUnlocked() {
    if (engine::Animator* animating = animator.Get()) animating->Play(AnimatorHashes::BecomeUnlocked);
}

void LevelDisplayItem::Setup(int levelIndex) {
    m_usedOnFrame = Time::frameCount();
    if (LevelIndex == levelIndex) return;
    LevelIndex = levelIndex;
    ClearButtonState();
    ResetState();
    UpdateLevelInfo();
}

void LevelDisplayItem::ResetState() {
    engine::Animator* animating = animator.Get();
    const OverlayMenu* overlay = parent.Get();
    if (LevelIndex <= 0 || !animating || !overlay) return;
    animating->Play(LevelIndex > overlay->DisplayLevel() ? AnimatorHashes::Locked : AnimatorHashes::Unlocked);
}

bool LevelDisplayItem::UsedThisFrame() const { return m_usedOnFrame == Time::frameCount(); }

void LevelDisplayItem::SetUsedThisFrame(bool used) { m_usedOnFrame = used ? Time::frameCount() : -1; }

// ---- LevelItem ----

void LevelItem::DescribeFields(engine::FieldList<LevelItem>& f) {
    f.Base<LevelDisplayItem>();
    f.Add("levelText", &LevelItem::levelText);
}

std::string LevelItem::LevelText(int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", level);
    return digits;
}

void LevelItem::UpdateLevelInfo() {
    if (engine::RichTextUI* text = levelText.Get()) text->SetText(LevelText(LevelIndex));
}

} // namespace vurn
