// UnlockItemObject: one reward card of a level.
#include "progression/cards/UnlockItemObject.h"

#include "chart/TrackInfo.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/scene/SceneObjectUtils.h"
#include "engine/animation/Animation.h"
#include "engine/render/ShaderProperties.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUnlockSettings.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "progression/cards/UnlockCardSeams.h"
#include "progression/cards/UpgradeItemValues.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "progression/settings/BuildSettingsTourExtension.h"
#include "render/gradients/GradientMeshEffect.h"
#include "text/components/TranslatedRichTextUI.h"
#include "ui/disc/CDObject.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"
#include "ui/tutorials/UITutorialManager.h"

namespace vurn {

namespace {

// Fills one reward card from a level's grant. LoadSetting records the level, kind and unlocked
// state, then takes one of two paths: a new track, or an amount with old and new values, each
// showing its own object and hiding the other. The track path picks a metadata handle and shows it
// at once if loaded; otherwise Update waits for it. Both paths take their gradient from the kind's
// colour group, and both ask IUnlockCardMenus whether a gold-track unlock is being animated.
int TourValueForCards(const PlayerValuePtr TourData::*value) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*value).get(), 0) : 0;
}

// Looks for the gradient on the same object as the given component, so a text's handle is enough
// to recolour it. An empty handle or an object without the effect gives null, which
// ApplyCardGradient skips.
template <class C>
GradientMeshEffect* CardGradientOf(const engine::Handle<C>& owner) {
    C* component = owner.Get();
    return component ? component->gameObject()->template GetComponent<GradientMeshEffect>() : nullptr;
}

template <class C>
void ApplyCardGradient(const engine::Handle<C>& owner, const GradientEffectColors& colors) {
    if (GradientMeshEffect* effect = CardGradientOf(owner)) effect->ApplyColors(colors);
}

void ShowCardPart(TranslatedRichTextUI* text, bool shown) {
    if (text) SceneObjectUtils::SetActiveIfNeeded(text->gameObject(), shown);
}

void ShowCardAmount(TranslatedRichTextUI* text, const TranslationReference& format, int value) {
    if (!text) return;
    ShowCardPart(text, true);
    TranslatedRichTextUIExtensions::SetTranslation(text, format);
    TranslatedRichTextUIExtensions::SetIntParam(text, value);
}

// The manager existing is not enough: one that is inactive, itself or through a parent, counts as
// no overlay.
bool TutorialOverlayIsUp() {
    UITutorialManager* overlay = UITutorialManager::Instance();
    return overlay && overlay->gameObject()->activeInHierarchy();
}

} // namespace

UnlockItemObject::~UnlockItemObject() = default;

void UnlockItemObject::Start() {
    // A player assigned beforehand is kept. LoadSetting makes the same lookup, so the card does
    // not depend on Start having run first.
    if (!trackUnlockAnimation) trackUnlockAnimation = gameObject()->GetComponent<engine::Animation>();
}

// The kind is tested first because a card that has switched to another reward still holds its old
// track handle, which must not be shown then.
void UnlockItemObject::Update() {
    // A track whose handle loads after LoadSetting fills the cover here, once.
    if (unlockItemType != UnlockType::NEW_TRACK || !_chosenListItem || m_shownTrack == _chosenListItem.get()) return;
    if (_chosenListItem->State() == HandleState::Loaded) ShowChosenTrack();
}

void UnlockItemObject::OnDestroy() { SetChosenListItem(nullptr); }

void UnlockItemObject::SetChosenListItem(const std::shared_ptr<MetadataHandle>& value) {
    // m_shownTrack is a plain pointer used for comparison. Clearing it when the held handle
    // changes makes Update treat the new handle as not yet shown.
    if (MetadataHandleHelpers::ChangeRefToThis(value, _chosenListItem)) m_shownTrack = nullptr;
}

// With 5 handles, indices 0 to 4 are valid. The -1 that LoadNewTrack uses when there is no table
// ends here as null.
std::shared_ptr<MetadataHandle> UnlockItemObject::GetMetadataForIndex(int trackIndex) {
    TrackList::FilteredTrackList* tracks = TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp);
    if (!tracks || trackIndex < 0) return nullptr;
    const MetadataHandleArray& handles = tracks->FilteredHandles();
    if (trackIndex >= static_cast<int>(handles.size())) return nullptr;
    return handles[static_cast<std::size_t>(trackIndex)];
}

GradientEffectColors UnlockItemObject::GetRewardColorByUnlockType(UnlockType type) {
    const int kind = static_cast<int>(type);
    // Maps the kind's number to an entry of the colour list: 1 to 3 give 2, 4 to 8 give 1, and the
    // rest give 0. So 3 gives 2, 4 gives 1 and 9 gives 0. Renumbering the enum would shift these
    // groups.
    const std::size_t group = kind >= 1 && kind <= 3 ? 2 : (kind >= 4 && kind <= 8 ? 1 : 0);
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    const std::vector<GradientEffectColors>* colors =
        settings ? &BuildSettingsTourRendering::Gradients(settings->unlockTypeColors) : nullptr;
    // The list comes from the settings and may be shorter than the groups need: with two entries,
    // group 2 falls back to fully transparent colours.
    if (!colors || group >= colors->size()) {
        const engine::Color none{0.0f, 0.0f, 0.0f, 0.0f};
        return {none, none, none, none};
    }
    return (*colors)[group];
}

void UnlockItemObject::LoadSetting(int level, const UnlockSetting& setting, int /*index*/, float /*delay*/) {
    // Set before the reward is loaded, because SetAmountTextByUnlockType reads the level from this
    // field and not from an argument.
    currentDisplayedLevel = level;
    gameObject()->SetActive(true);
    unlockItemType = setting.unlockType;
    if (!trackUnlockAnimation) trackUnlockAnimation = gameObject()->GetComponent<engine::Animation>();
    // Compares with the displayed level, not the reached one: with 5 reached and 4 displayed, a
    // level 5 card is still locked. It must be set before LoadNewTrack, which may pick the clip
    // and button from it straight away. Update does not work it out again, so a change of level
    // needs another LoadSetting.
    isUnlocked = TourValueForCards(&TourData::DisplayLevel) >= level || alwaysUnlocked;

    const int kind = static_cast<int>(unlockItemType);
    if (unlockItemType == UnlockType::NEW_TRACK)
        LoadNewTrack(level);
    else if (kind >= 1 && kind <= 6)
        LoadOtherReward(setting);
}

void UnlockItemObject::LoadNewTrack(int level) {
    const GradientEffectColors colors = GetRewardColorByUnlockType(UnlockType::NEW_TRACK);
    // A template without its shadow shows its card uncoloured rather than failing.
    if (GradientMeshEffect* shadow = trackShadow.Get()) shadow->ApplyColors(colors);
    ApplyCardGradient(trackTitle, colors);
    ApplyCardGradient(trackRewardDescription, colors);
    SceneObjectUtils::SetActiveIfNeeded(newTrackItemObject, true);
    SceneObjectUtils::SetActiveIfNeeded(otherRewardObject, false);

    const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
    currentTrackIndex = table ? table->GetTrackIndexByLevel(level) : -1;
    SetChosenListItem(GetMetadataForIndex(currentTrackIndex));
    // A card shown again for another level shows its track's look anew.
    m_shownTrack = nullptr;
    // A handle that is still loading is left to Update, which polls its state.
    if (_chosenListItem && _chosenListItem->State() == HandleState::Loaded) ShowChosenTrack();
}

void UnlockItemObject::ShowChosenTrack() {
    MetadataHandle* handle = _chosenListItem.get();
    if (!handle || handle->State() != HandleState::Loaded) return;
    // Marking the handle as shown ends the polling in Update; without it the cover, clip and
    // button would be set up again every frame.
    m_shownTrack = handle;
    CDObjectExtenstions::SetupTrack(trackCover.Get(), handle);
    // A loaded handle may still have no track info; the title then keeps its earlier text.
    if (trackTitle && handle->TrackInfoMetadata()) trackTitle->SetText(handle->TrackInfoMetadata()->translatedTitle());
    if (engine::Animation* animation = trackUnlockAnimation.Get())
        animation->Play(isUnlocked ? UnlockedStateClip : LockedStateClip);
    if (engine::Button* button = playButton.Get()) {
        // A card marked alwaysUnlocked plays the unlocked clip but gets no play button. Visibility
        // is settled when the track is shown and is not followed frame by frame.
        const bool shown = isUnlocked && !IUnlockCardMenus::Get().IsPerformingCoinTrackUnlock() &&
                           !TutorialOverlayIsUp() && !alwaysUnlocked;
        SceneObjectUtils::SetActiveIfNeeded(button->gameObject(), shown);
        // The click holds a handle and not a bare pointer, so a click after the card is gone finds
        // nothing and does nothing. Showing a track again replaces the subscription kept in
        // m_playClick.
        m_playClick = button->onClick.SubscribeScoped([self = engine::Handle<UnlockItemObject>(this)] {
            if (UnlockItemObject* card = self.Get()) card->PlayChosenTrack();
        });
    }
}

void UnlockItemObject::PlayChosenTrack() {
    IUnlockCardMenus& menus = IUnlockCardMenus::Get();
    // Asked again at the click, because an unlock animation may have begun after the button was
    // made visible.
    if (menus.IsPerformingCoinTrackUnlock()) return;
    menus.CloseLevelUpUnlockMenuAndPlayTrack(_chosenListItem.get(), currentTrackIndex, false);
}

void UnlockItemObject::LoadOtherReward(const UnlockSetting& setting) {
    const GradientEffectColors colors = GetRewardColorByUnlockType(setting.unlockType);
    if (GradientMeshEffect* shadow = itemShadow.Get()) shadow->ApplyColors(colors);
    ApplyCardGradient(amountText, colors);
    ApplyCardGradient(otherRewardName, colors);
    // The old and change amounts use a copy at half saturation, so that the new amount and the
    // name stand out in the full colours.
    GradientEffectColors muted = colors;
    muted.MultiplySaturation(0.5f);
    ApplyCardGradient(oldAmountText, muted);
    ApplyCardGradient(changeAmountText, muted);

    SetAmountTextByUnlockType(setting);
    SetSpriteByUnlockType(setting);
    SetNameByUnlockType(setting);
    SceneObjectUtils::SetActiveIfNeeded(newTrackItemObject, false);
    SceneObjectUtils::SetActiveIfNeeded(otherRewardObject, true);

    engine::GameObject* container = amountTextContainer.Get();
    // The pulse below plays only while a gold-track unlock is being animated; an ordinary load
    // ends here with the card fully filled.
    if (!container || !IUnlockCardMenus::Get().IsPerformingCoinTrackUnlock()) return;
    engine::Transform& scaled = *container->transform();
    // Back to full size first, so that a pulse started while an earlier one is under way does not
    // build on a half-stretched scale.
    scaled.SetLocalScale({1.0f, 1.0f, 1.0f});
    auto pulse = engine::Tween::NewSequence();
    pulse->AppendCallback([] {
        if (const SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->getMaxHpSound.Play();
    });
    pulse->Append(engine::Tween::DOPunchScale(scaled, {1.0f, 1.0f, 1.0f}, 0.25f, 1, 0.2f));
    pulse->SetUpdate(true).SetTarget(&scaled);
}

void UnlockItemObject::SetAmountTextByUnlockType(const UnlockSetting& setting) {
    const TranslationReference format = UnlockTypeUtils::GetTranslationForUnlockType(setting.unlockType);
    // -1 means the kind is not an item. An item grant of 3 shows just 3 in the change text, and a
    // grant of 0 still counts as an item; other kinds keep -1 and show two values instead.
    int itemAmount = -1;
    switch (setting.unlockType) {
        case UnlockType::GET_ENERGY: itemAmount = setting.energyAmount; break;
        case UnlockType::GET_REVIALITEM: itemAmount = setting.revialItemAmount; break;
        case UnlockType::GET_SHIELD_ITEM: itemAmount = setting.shieldItemAmount; break;
        default: break;
    }
    const bool itemForm = itemAmount != -1;
    if (itemForm) {
        ShowCardAmount(changeAmountText.Get(), format, itemAmount);
    } else {
        // The old value is for the level reached and the new one for the card's level: at level 4,
        // a card for level 6 shows the upgrade's value at 4 beside its value at 6.
        const int now = UpgradeItemValues::GetUpgradeValueForLevel(setting.unlockType, TourValueForCards(&TourData::Level));
        const int then = UpgradeItemValues::GetUpgradeValueForLevel(setting.unlockType, currentDisplayedLevel);
        ShowCardAmount(oldAmountText.Get(), format, now);
        ShowCardAmount(amountText.Get(), format, then);
    }
    // Sets both forms each time, since a reused card may still show the parts of the other form
    // from its last load.
    ShowCardPart(changeAmountText.Get(), itemForm);
    ShowCardPart(oldAmountText.Get(), !itemForm);
    ShowCardPart(amountText.Get(), !itemForm);
    SceneObjectUtils::SetActiveIfNeeded(changeIcon, !itemForm);
}

void UnlockItemObject::SetSpriteByUnlockType(const UnlockSetting& setting) {
    BuildSettingsTourExtension::SetupUnlockIcon(rewardIcon3d.Get(), setting.unlockType);
}

void UnlockItemObject::SetNameByUnlockType(const UnlockSetting& setting) {
    // Kinds without a case leave the name null, and the text already on the card stays.
    const char* name = nullptr;
    switch (setting.unlockType) {
        case UnlockType::INCREASE_MAXHP: name = "HP"; break;
        case UnlockType::INCREASE_REVIAL_HP: name = "Increase\nRevival HP"; break;
        case UnlockType::INCREASE_CRYSTAL_BONUS: name = "Increase\n Gold Bonus"; break;
        case UnlockType::GET_ENERGY: name = "Energy"; break;
        case UnlockType::GET_REVIALITEM: name = "Revival"; break;
        case UnlockType::GET_SHIELD_ITEM: name = "Shield"; break;
        default: break;
    }
    if (name && otherRewardName) otherRewardName->SetText(name);
}

// Changes the look only: isUnlocked keeps its value, so an unlocked card looks locked until its
// track is shown again.
void UnlockItemObject::ResetContainers() {
    engine::Animation* animation = trackUnlockAnimation.Get();
    if (!animation) return;
    animation->SetEnabled(true);
    animation->Play(LockedStateClip);
}

// Plain state such as the track index and displayed level is listed beside the handles. The held
// metadata handle, the shown-track marker and the click subscription are not, so they start empty
// and are filled by loading a reward.
void UnlockItemObject::DescribeFields(engine::FieldList<UnlockItemObject>& f) {
    f.Add("unlockItemType", &UnlockItemObject::unlockItemType);
    f.Add("canvasGroup", &UnlockItemObject::canvasGroup);
    f.Add("trackUnlockAnimation", &UnlockItemObject::trackUnlockAnimation);
    f.Add("isUnlocked", &UnlockItemObject::isUnlocked);
    f.Add("newTrackItemObject", &UnlockItemObject::newTrackItemObject);
    f.Add("trackRewardDescription", &UnlockItemObject::trackRewardDescription);
    f.Add("trackTitle", &UnlockItemObject::trackTitle);
    f.Add("trackShadow", &UnlockItemObject::trackShadow);
    f.Add("trackCover", &UnlockItemObject::trackCover);
    f.Add("playButton", &UnlockItemObject::playButton);
    f.Add("currentTrackIndex", &UnlockItemObject::currentTrackIndex);
    f.Add("currentDisplayedLevel", &UnlockItemObject::currentDisplayedLevel);
    f.Add("otherRewardObject", &UnlockItemObject::otherRewardObject);
    f.Add("itemShadow", &UnlockItemObject::itemShadow);
    f.Add("amountText", &UnlockItemObject::amountText);
    f.Add("oldAmountText", &UnlockItemObject::oldAmountText);
    f.Add("changeAmountText", &UnlockItemObject::changeAmountText);
    f.Add("changeIcon", &UnlockItemObject::changeIcon);
    f.Add("rewardIcon3d", &UnlockItemObject::rewardIcon3d);
    f.Add("otherRewardName", &UnlockItemObject::otherRewardName);
    f.Add("amountTextContainer", &UnlockItemObject::amountTextContainer);
    f.Add("alwaysUnlocked", &UnlockItemObject::alwaysUnlocked);
}

} // namespace vurn
