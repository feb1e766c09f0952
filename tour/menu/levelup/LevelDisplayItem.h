#pragma once
// The items on the level-up overlay's strip: the base of every item shown for
// one level (its animator's locked and unlocked states, a mark of the frame it
// was last placed in), and the level-number item. The upgrade items derive
// from the base.

#include <string>

#include "engine/Object.h"
#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class RichTextUI;
}

namespace vurn {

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

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RectTransform> rectTrans;
    engine::Handle<OverlayMenu> parent;
    // None until it is first set up.
    int LevelIndex = -1;

    virtual void ClearButtonState() {}
    virtual void UpdateLevelInfo() = 0;
    // No animator, or its animator rests in "FinishedUnlocking" or "Unlocked".
    virtual bool IsDoneWaitingForUpgrade() const;
    virtual bool CanAutoAdvance() const { return true; }
    virtual void BecomeUnlocked();
    // The colours between locked and unlocked; completed with the strip's colours.
    virtual void UpdateAnimatedValues() {}

    // Marks it used in this frame; a new level clears its buttons, resets its state and shows the level.
    void Setup(int levelIndex);
    // "Locked" above the overlay's display level, else "Unlocked"; only for levels above 0.
    void ResetState();
    bool UsedThisFrame() const;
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

// The level number on the strip, two digits.
class LevelItem : public LevelDisplayItem {
public:
    engine::Handle<engine::RichTextUI> levelText;

    // "01", "12".
    static std::string LevelText(int level);
    void UpdateLevelInfo() override;

    static void DescribeFields(engine::FieldList<LevelItem>& f);
};

namespace detail {
inline const engine::RegisterType<LevelDisplayItem, engine::MonoBehaviour> levelDisplayItemRegistration{
    "vurn::LevelDisplayItem"};
inline const engine::RegisterType<LevelItem, LevelDisplayItem> overlayLevelItemRegistration{"vurn::LevelItem"};
} // namespace detail

} // namespace vurn
