#pragma once
// The rewards of a level on the level-up overlay's strip, one item per kind of
// grant: a raised value (old and new), an inventory item (its amount, with a
// button that doubles the level's reward after an advert) or the track the
// level unlocks (title and disc art). Each fades its buttons in only on the
// level the strip has landed on.

#include <memory>
#include <string_view>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "framework/game/UnlockType.h"
#include "tour/menu/levelup/LevelDisplayItem.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RichTextUI;
}

namespace vurn {

class MetadataHandle;
class RewardItemSource;
class SetRawImageFromRenderTexture;
class SongInteractButtons;
class TranslatedRichTextUI;

class UpgradeItem : public LevelDisplayItem {
public:
    struct ButtonsState {
        float amount = 0.0f;
        float delayTimer = 0.0f;
    };

    engine::Handle<SetRawImageFromRenderTexture> imageSetter;
    engine::Handle<TranslatedRichTextUI> typeTitle;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> buttonsContainer;
    engine::Handle<engine::CanvasGroup> buttonsCanvasGroup;
    engine::Handle<RewardItemSource> rewardItemSource;
    ButtonsState buttonsState;

    virtual bool ButtonsAreAllowed() const { return true; }
    virtual vurn::UnlockType UnlockType() const = 0;
    void ClearButtonState() override;

    // Old value at level − 1 or new value at the level, for kinds 1 to 3.
    static int GetUpgradeValueForLevel(vurn::UnlockType unlockType, int level);
    // The level's first grant's amount, for kinds 4 to 6.
    static int GetInventoryValueForLevel(vurn::UnlockType unlockType, int level);
    // For the items' animations and controls.
    void SetTriggerOnRenderedObject(std::string_view trigger) const;

    static void DescribeFields(engine::FieldList<UpgradeItem>& f);

protected:
    void Awake() override;
    void Update() override;
    // Towards 1 on the landed level when allowed, else 0, by 3 per second of unscaled time.
    void UpdateButtons();
};

class UpgradeItem_IncreasingValue : public UpgradeItem {
public:
    vurn::UnlockType unlockType = vurn::UnlockType::INCREASE_MAXHP;
    engine::Handle<TranslatedRichTextUI> baseValue;
    engine::Handle<TranslatedRichTextUI> newValue;

    vurn::UnlockType UnlockType() const override { return unlockType; }
    void UpdateLevelInfo() override;

    static void DescribeFields(engine::FieldList<UpgradeItem_IncreasingValue>& f);
};

class UpgradeItem_InventoryItem : public UpgradeItem {
public:
    vurn::UnlockType unlockType = vurn::UnlockType::GET_ENERGY;
    engine::Handle<engine::Button> doubleRewardButton;
    engine::Handle<TranslatedRichTextUI> value;

    vurn::UnlockType UnlockType() const override { return unlockType; }
    // While the facade may still double this level's reward.
    bool ButtonsAreAllowed() const override;
    void UpdateLevelInfo() override;
    // An advert, then the doubled claim of the level's reward.
    void DoubleRewardsButtonPressed();

    static void DescribeFields(engine::FieldList<UpgradeItem_InventoryItem>& f);

protected:
    void Awake() override;
};

class UpgradeItem_Track : public UpgradeItem {
public:
    struct State {
        std::shared_ptr<MetadataHandle> metadataHandle;
        bool hasLoadedInfo = false;
        bool isPurchasable = false;
    };

    engine::Handle<engine::RichTextUI> trackTitle;
    engine::Handle<SongInteractButtons> songInteractButtons;
    State state;

    vurn::UnlockType UnlockType() const override { return vurn::UnlockType::NEW_TRACK; }
    void UpdateLevelInfo() override;
    void UpdateArtwork();

    static void DescribeFields(engine::FieldList<UpgradeItem_Track>& f);

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void FillTitleOnceLoaded();
};

namespace detail {
inline const engine::RegisterType<UpgradeItem, LevelDisplayItem> upgradeItemRegistration{"vurn::UpgradeItem"};
inline const engine::RegisterType<UpgradeItem_IncreasingValue, UpgradeItem> upgradeItemIncreasingRegistration{
    "vurn::UpgradeItem_IncreasingValue"};
inline const engine::RegisterType<UpgradeItem_InventoryItem, UpgradeItem> upgradeItemInventoryRegistration{
    "vurn::UpgradeItem_InventoryItem"};
inline const engine::RegisterType<UpgradeItem_Track, UpgradeItem> upgradeItemTrackRegistration{
    "vurn::UpgradeItem_Track"};
} // namespace detail

} // namespace vurn
