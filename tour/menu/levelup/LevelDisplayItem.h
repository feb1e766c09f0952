#pragma once
// The items on the level-up overlay's strip: the base of every item shown for
// one level (its animator's locked and unlocked states, a mark of the frame it
// was last placed in), and the level-number item. The upgrade items derive
// from the base.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "render/colors/GradientEffectColors.h"

namespace engine {
class Graphic;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class GradientMeshEffect;
class OverlayMenu;

class LevelDisplayItem : public engine::MonoBehaviour {
public:
    // The states of an item's animator.
    struct AnimatorHashes {
        static constexpr int BecomeUnlocked = engine::Animator::StringToHash("BecomeUnlocked");
        static constexpr int FinishedUnlocking = engine::Animator::StringToHash("FinishedUnlocking");
        static constexpr int Locked = engine::Animator::StringToHash("Locked");
        static constexpr int Unlocked = engine::Animator::StringToHash("Unlocked");
    };

    // Plain graphics blended from the locked to the unlocked colour; inverted ones the other way.
    struct GraphicsWithColors {
        engine::Color lockedColor = engine::Color::white;
        engine::Color unlockedColor = engine::Color::white;
        std::vector<engine::Handle<engine::Graphic>> graphics;
        std::vector<engine::Handle<engine::Graphic>> invertedGraphics;

        static void DescribeFields(engine::FieldList<GraphicsWithColors>& f);
    };
    struct GradientsWithColours {
        GradientEffectColors lockedColors;
        GradientEffectColors unlockedColors;
        std::vector<engine::Handle<GradientMeshEffect>> gradientEffects;
        std::vector<engine::Handle<GradientMeshEffect>> invertedGradientEffects;

        static void DescribeFields(engine::FieldList<GradientsWithColours>& f);
    };

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RectTransform> rectTrans;
    // 0 locked, 1 unlocked; animated.
    float transitionToUnlockedState = 0.0f;
    std::vector<GraphicsWithColors> graphicsWithColors;
    std::vector<GradientsWithColours> gradientsWithColours;
    engine::Handle<OverlayMenu> parent;
    // None until it is first set up.
    int LevelIndex = -1;

    virtual void ClearButtonState() {}
    virtual void UpdateLevelInfo() = 0;
    // No animator, or its animator rests in "FinishedUnlocking" or "Unlocked".
    virtual bool IsDoneWaitingForUpgrade() const;
    virtual bool CanAutoAdvance() const { return true; }
    virtual void BecomeUnlocked();
    // The colours between locked and unlocked by transitionToUnlockedState.
    virtual void UpdateAnimatedValues();

    // Marks it used in this frame; a new level clears its buttons, resets its state and shows the level.
    void Setup(int levelIndex);
    // "Locked" above the overlay's display level, else "Unlocked"; only for levels above 0.
    void ResetState();
    bool UsedThisFrame() const;
    // False marks it used on the previous frame.
    void SetUsedThisFrame(bool used);

    static void DescribeFields(engine::FieldList<LevelDisplayItem>& f);

protected:
    void Awake() override;
    void OnEnable() override { ResetState(); }
    void Update() override { UpdateAnimatedValues(); }
    // After the frame's animation step has written the animated values.
    void LateUpdate() override { UpdateAnimatedValues(); }

private:
    int m_usedOnFrame = -1;
};

// The level number on the strip, two digits; it fades its level's upgrade
// item by its distance from the strip's centre.
class LevelItem : public LevelDisplayItem {
public:
    engine::Handle<engine::RichTextUI> levelText;
    // The upgrade item's opacity on the centre of the strip.
    float upgradeItemAlphaAmount = 1.0f;

    // "01", "12".
    static std::string LevelText(int level);
    void UpdateLevelInfo() override;
    void UpdateAnimatedValues() override;

    static void DescribeFields(engine::FieldList<LevelItem>& f);
};

namespace detail {
inline const engine::RegisterType<LevelDisplayItem, engine::MonoBehaviour> levelDisplayItemRegistration{
    "vurn::LevelDisplayItem"};
inline const engine::RegisterType<LevelItem, LevelDisplayItem> overlayLevelItemRegistration{"vurn::LevelItem"};
} // namespace detail

} // namespace vurn
