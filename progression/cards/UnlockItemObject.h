#pragma once
// One reward card of a level: a new track with its disc, title and play
// button, or an increase or item with its amount (old, change and new
// values). A new-track card holds its track's metadata handle borrowed until
// another track is chosen or the card goes, and fills its cover and title on
// a later frame when the handle was not loaded yet.

#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "framework/game/UnlockType.h"
#include "render/colors/GradientEffectColors.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class RichTextUI;
}

namespace vurn {

class GradientMeshEffect;
class MetadataHandle;
class SetRawImageFromRenderTexture;
class TranslatedRichTextUI;
struct UnlockSetting;

class UnlockItemObject final : public engine::MonoBehaviour {
public:
    static constexpr const char* LockedStateClip = "NewTrackUnlockLockedState";
    static constexpr const char* UnlockedStateClip = "NewTrackUnlockUnlockedState";

    UnlockType unlockItemType = UnlockType::NEW_TRACK;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Animation> trackUnlockAnimation;
    bool isUnlocked = false;
    engine::Handle<engine::GameObject> newTrackItemObject;
    engine::Handle<engine::RichTextUI> trackRewardDescription;
    engine::Handle<engine::RichTextUI> trackTitle;
    engine::Handle<GradientMeshEffect> trackShadow;
    engine::Handle<SetRawImageFromRenderTexture> trackCover;
    engine::Handle<engine::Button> playButton;
    int currentTrackIndex = -1;
    int currentDisplayedLevel = -1;
    engine::Handle<engine::GameObject> otherRewardObject;
    engine::Handle<GradientMeshEffect> itemShadow;
    engine::Handle<TranslatedRichTextUI> amountText;
    engine::Handle<TranslatedRichTextUI> oldAmountText;
    engine::Handle<TranslatedRichTextUI> changeAmountText;
    engine::Handle<engine::GameObject> changeIcon;
    engine::Handle<SetRawImageFromRenderTexture> rewardIcon3d;
    engine::Handle<engine::RichTextUI> otherRewardName;
    engine::Handle<engine::GameObject> amountTextContainer;
    bool alwaysUnlocked = false;

    ~UnlockItemObject() override;

    // Shows one grant of `level`; `index` and `delay` are not used.
    void LoadSetting(int level, const UnlockSetting& setting, int index, float delay);

    const std::shared_ptr<MetadataHandle>& chosenListItem() const { return _chosenListItem; }
    // A different handle gives the held one back and borrows the new one.
    void SetChosenListItem(const std::shared_ptr<MetadataHandle>& value);
    // The handle at that index of the level-up track list; none out of range or without the list.
    static std::shared_ptr<MetadataHandle> GetMetadataForIndex(int trackIndex);

    // The tour's reward colours of the kind's group (0 new track and unknown
    // kinds, 1 items and currencies, 2 increases); all zero without that entry.
    static GradientEffectColors GetRewardColorByUnlockType(UnlockType type);
    void SetAmountTextByUnlockType(const UnlockSetting& setting);
    void SetSpriteByUnlockType(const UnlockSetting& setting);
    void SetNameByUnlockType(const UnlockSetting& setting);
    // Enables the animation player and plays the locked look.
    void ResetContainers();

    static void DescribeFields(engine::FieldList<UnlockItemObject>& f);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadNewTrack(int level);
    void LoadOtherReward(const UnlockSetting& setting);
    // The chosen track's disc, title, look and play button; nothing while its handle is not loaded.
    void ShowChosenTrack();
    void PlayChosenTrack();

    std::shared_ptr<MetadataHandle> _chosenListItem;
    // The handle whose track the cover and title show; null until one is shown.
    const MetadataHandle* m_shownTrack = nullptr;
    engine::EventSubscription m_playClick;
};

namespace detail {
inline const engine::RegisterType<UnlockItemObject, engine::MonoBehaviour> unlockItemObjectType{
    "vurn::UnlockItemObject"};
} // namespace detail

} // namespace vurn
