// LevelDisplayItem and LevelItem: the level-up overlay's strip items.
#include "tour/menu/levelup/LevelDisplayItem.h"

#include <cmath>
#include <cstdio>

#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "render/gradients/GradientMeshEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RichTextUI.h"
#include "tour/menu/levelup/OverlayMenu.h"
#include "tour/menu/levelup/UpgradeItem.h"

namespace vurn {

void LevelDisplayItem::GraphicsWithColors::DescribeFields(engine::FieldList<GraphicsWithColors>& f) {
    f.Add("lockedColor", &GraphicsWithColors::lockedColor);
    f.Add("unlockedColor", &GraphicsWithColors::unlockedColor);
    f.Add("graphics", &GraphicsWithColors::graphics);
    f.Add("invertedGraphics", &GraphicsWithColors::invertedGraphics);
}

void LevelDisplayItem::GradientsWithColours::DescribeFields(engine::FieldList<GradientsWithColours>& f) {
    f.Add("lockedColors", &GradientsWithColours::lockedColors);
    f.Add("unlockedColors", &GradientsWithColours::unlockedColors);
    f.Add("gradientEffects", &GradientsWithColours::gradientEffects);
    f.Add("invertedGradientEffects", &GradientsWithColours::invertedGradientEffects);
}

// parent is not described here; Awake looks it up in the hierarchy.
void LevelDisplayItem::DescribeFields(engine::FieldList<LevelDisplayItem>& f) {
    f.Add("animator", &LevelDisplayItem::animator);
    f.Add("rectTrans", &LevelDisplayItem::rectTrans);
    f.Add("transitionToUnlockedState", &LevelDisplayItem::transitionToUnlockedState);
    f.Add("graphicsWithColors", &LevelDisplayItem::graphicsWithColors);
    f.Add("gradientsWithColours", &LevelDisplayItem::gradientsWithColours);
}

// Pushes transitionToUnlockedState into the visuals, 0 being locked and 1 unlocked. Inverted sets
// run the opposite way: for a channel of 0.2 locked and 1.0 unlocked, t = 0.25 gives 0.4 to the
// normal graphics and 0.8 to the inverted ones.
void LevelDisplayItem::UpdateAnimatedValues() {
    const float t = transitionToUnlockedState;
    for (const GraphicsWithColors& set : graphicsWithColors) {
        const engine::Color color = engine::Color::Lerp(set.lockedColor, set.unlockedColor, t);
        const engine::Color inverted = engine::Color::Lerp(set.unlockedColor, set.lockedColor, t);
        // Colours are set only when they differ, so a resting item leaves its graphics untouched.
        for (const engine::Handle<engine::Graphic>& graphic : set.graphics)
            if (engine::Graphic* shown = graphic.Get(); shown && shown->color() != color) shown->SetColor(color);
        for (const engine::Handle<engine::Graphic>& graphic : set.invertedGraphics)
            if (engine::Graphic* shown = graphic.Get(); shown && shown->color() != inverted) shown->SetColor(inverted);
    }
    for (const GradientsWithColours& set : gradientsWithColours) {
        const GradientEffectColors colors = GradientEffectColors::Lerp(set.lockedColors, set.unlockedColors, t);
        const GradientEffectColors inverted = GradientEffectColors::Lerp(set.unlockedColors, set.lockedColors, t);
        // Gradients have no such comparison and are applied on every call.
        for (const engine::Handle<GradientMeshEffect>& effect : set.gradientEffects)
            if (GradientMeshEffect* shown = effect.Get()) shown->ApplyColors(colors);
        for (const engine::Handle<GradientMeshEffect>& effect : set.invertedGradientEffects)
            if (GradientMeshEffect* shown = effect.Get()) shown->ApplyColors(inverted);
    }
}

// References already set are kept. The overlay search includes inactive parents, so an item can
// wake under a hidden overlay.
void LevelDisplayItem::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!rectTrans) rectTrans = dynamic_cast<engine::RectTransform*>(transform());
    if (!parent) parent = GetComponentInParent<OverlayMenu>(true);
}

// Without an animator there is no animation to wait for, so the answer is true. Otherwise layer 0
// must be in the finished state or already in the resting unlocked one.
bool LevelDisplayItem::IsDoneWaitingForUpgrade() const {
    const engine::Animator* animating = animator.Get();
    if (!animating) return true;
    const engine::AnimatorStateInfo info = animating->GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == AnimatorHashes::FinishedUnlocking || info.shortNameHash == AnimatorHashes::Unlocked;
}

// Only starts the animation; its end is seen through IsDoneWaitingForUpgrade.
void LevelDisplayItem::BecomeUnlocked() {
    if (engine::Animator* animating = animator.Get()) animating->Play(AnimatorHashes::BecomeUnlocked);
}

void LevelDisplayItem::Setup(int levelIndex) {
    // Stamped before the early return, so an item that keeps its level still counts as used this
    // frame.
    m_usedOnFrame = Time::frameCount();
    // Repeating the same level must not restart the animation. It also means a changed display
    // level is not picked up here; that takes a separate ResetState call.
    if (LevelIndex == levelIndex) return;
    // Set before the calls below, because ResetState and UpdateLevelInfo read it.
    LevelIndex = levelIndex;
    ClearButtonState();
    ResetState();
    UpdateLevelInfo();
}

// The display level itself counts as unlocked: at 5, item 5 is unlocked and item 6 locked. Levels
// of 0 or below, or a missing animator or overlay, leave the animation as it is.
void LevelDisplayItem::ResetState() {
    engine::Animator* animating = animator.Get();
    const OverlayMenu* overlay = parent.Get();
    if (LevelIndex <= 0 || !animating || !overlay) return;
    animating->Play(LevelIndex > overlay->DisplayLevel() ? AnimatorHashes::Locked : AnimatorHashes::Unlocked);
}

// Comparing frame numbers lets the mark expire by itself on the next frame, with no reset pass.
bool LevelDisplayItem::UsedThisFrame() const { return m_usedOnFrame == Time::frameCount(); }

// Clearing stores the previous frame, so on frame 100 the stamp becomes 99 and UsedThisFrame is
// false at once.
void LevelDisplayItem::SetUsedThisFrame(bool used) { m_usedOnFrame = Time::frameCount() - (used ? 0 : 1); }

// ---- LevelItem ----

void LevelItem::DescribeFields(engine::FieldList<LevelItem>& f) {
    f.Base<LevelDisplayItem>();
    f.Add("levelText", &LevelItem::levelText);
    f.Add("upgradeItemAlphaAmount", &LevelItem::upgradeItemAlphaAmount);
}

// The base colours are updated first, so they change even for a level without an upgrade item. The
// rest drives the canvas group of the upgrade that the overlay holds for this level.
void LevelItem::UpdateAnimatedValues() {
    LevelDisplayItem::UpdateAnimatedValues();
    const OverlayMenu* overlay = parent.Get();
    const engine::RectTransform* rect = rectTrans.Get();
    UpgradeItem* upgrade = overlay && rect ? overlay->GetUpgradeItemInstance(LevelIndex) : nullptr;
    engine::CanvasGroup* group = upgrade ? upgrade->canvasGroup.Get() : nullptr;
    if (!group) return;
    // The sign of x is dropped, so items on either side of the anchor at equal distance get the
    // same alpha. The range runs between distancePerLevel and 0, and the result scales
    // upgradeItemAlphaAmount.
    const float m = MathUtils::LinearMap(std::fabs(rect->anchoredPosition().x), overlay->distancePerLevel, 0.0f);
    group->SetAlpha(upgradeItemAlphaAmount * m);
}

// Pads to two digits without cutting longer numbers: 7 gives "07" and 123 gives "123". Sixteen
// bytes hold any 32-bit int with its sign and terminator.
std::string LevelItem::LevelText(int level) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", level);
    return digits;
}

// Setup calls this after storing LevelIndex, so the text shows the new level.
void LevelItem::UpdateLevelInfo() {
    if (engine::RichTextUI* text = levelText.Get()) text->SetText(LevelText(LevelIndex));
}

} // namespace vurn
