// UpgradeItem and its kinds: a level's rewards on the level-up overlay's strip.
#include "tour/menu/levelup/UpgradeItem.h"

#include <functional>

#include "chart/TranslationReference.h"
#include "chart/lists/TrackListManager.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/states/LoadRequestServices.h"
#include "progression/LevelUnlockSettings.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/QelmoGMVurn.h"
#include "progression/cards/UpgradeItemValues.h"
#include "progression/topbar/ItemAmountDisplayManager.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/levelup/OverlayMenu.h"
#include "tour/menu/songcollection/SongInteractButtons.h"
#include "engine/render/ShaderProperties.h"
#include "ui/disc/CDObject.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

namespace {

// The level-up track of a level, shared with the track lists; none out of range.
std::shared_ptr<MetadataHandle> LevelTrackHandle(int level) {
    // The manager gives only a bare pointer, while the item has to share ownership of its track,
    // so the same object is looked up again in the level-up list. Null comes back when the level
    // has no track, when the list is missing, or when the list does not hold that object.
    const MetadataHandle* wanted = LevelUpUnlockManager::GetMetadataHandleByLevel(level);
    TrackList::FilteredTrackList* tracks = TrackListManager::GetPrimaryFilteredTrackList(TrackUnlockType::LevelUp);
    if (!wanted || !tracks) return nullptr;
    // Handles are compared by address, not by id or title, so another handle describing the same
    // song does not count as a match.
    for (const std::shared_ptr<MetadataHandle>& handle : tracks->FilteredHandles())
        if (handle.get() == wanted) return handle;
    return nullptr;
}

} // namespace

// rewardItemSource and buttonsState are left out because they belong to the running item: Awake
// fills the first and UpdateButtons drives the second.
void UpgradeItem::DescribeFields(engine::FieldList<UpgradeItem>& f) {
    f.Base<LevelDisplayItem>();
    f.Add("imageSetter", &UpgradeItem::imageSetter);
    f.Add("typeTitle", &UpgradeItem::typeTitle);
    f.Add("canvasGroup", &UpgradeItem::canvasGroup);
    f.Add("buttonsContainer", &UpgradeItem::buttonsContainer);
    f.Add("buttonsCanvasGroup", &UpgradeItem::buttonsCanvasGroup);
}

int UpgradeItem::GetUpgradeValueForLevel(vurn::UnlockType unlockType, int level) {
    return UpgradeItemValues::GetUpgradeValueForLevel(unlockType, level);
}

int UpgradeItem::GetInventoryValueForLevel(vurn::UnlockType unlockType, int level) {
    return UpgradeItemValues::GetInventoryValueForLevel(unlockType, level);
}

// Subclasses that override this call it first. It reads the virtual UnlockType(), so a subclass's
// unlockType field must already hold its final value when this runs.
void UpgradeItem::Awake() {
    LevelDisplayItem::Awake();
    // A canvas group that was already assigned is kept; the lookup on the item's own object is
    // only a fallback.
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (SetRawImageFromRenderTexture* image = imageSetter.Get()) {
        // An existing source on the image's object is reused, so the object does not collect a
        // second one. Its settings are written in both cases, so a reused source ends up with the
        // same values as a new one.
        RewardItemSource* source = image->GetComponent<RewardItemSource>();
        if (!source) source = image->gameObject()->AddComponent<RewardItemSource>();
        source->holdOntoReward = false;
        source->unlockType = UnlockType();
        source->priority = -1;
        rewardItemSource = source;
    }
    TranslatedRichTextUIExtensions::SetTranslation(typeTitle.Get(), UnlockTypeUtils::GetTranslationForUnlockType(UnlockType()));
}

void UpgradeItem::Update() {
    UpdateAnimatedValues();
    UpdateButtons();
}

// The target is worked out afresh every frame and the amount only moves towards it, so a change of
// mind halfway turns the fade around from where it stands. At 3 per second a full fade takes a
// third of a second; a frame of 0.05 s moves it by 0.15. Unscaled time keeps it running while the
// game's time is slowed or stopped.
void UpgradeItem::UpdateButtons() {
    const OverlayMenu* overlay = parent.Get();
    // The overlay is asked first, so ButtonsAreAllowed, which for inventory items goes to the
    // facade, runs only for a level whose buttons may show.
    const bool wanted = overlay && overlay->CanDisplayButtonsForLevel(LevelIndex) && ButtonsAreAllowed();
    buttonsState.amount = MathUtils::MoveTowards(buttonsState.amount, wanted ? 1.0f : 0.0f, Time::unscaledDeltaTime() * 3.0f);
    if (engine::CanvasGroup* group = buttonsCanvasGroup.Get()) group->SetAlpha(buttonsState.amount);
    // The container stays active while any of the fade is left, so fading out remains visible, and
    // it is switched off only once the amount is 0.
    if (engine::GameObject* buttons = buttonsContainer.Get()) buttons->SetActive(buttonsState.amount > 0.0f);
}

// Skips the fade: the amount drops to 0 and the container goes off at once. If the buttons are
// still wanted, the next UpdateButtons fades them in again from 0.
void UpgradeItem::ClearButtonState() {
    buttonsState.amount = buttonsState.delayTimer = 0.0f;
    if (engine::GameObject* buttons = buttonsContainer.Get()) buttons->SetActive(false);
}

void UpgradeItem::SetTriggerOnRenderedObject(std::string_view trigger) const {
    if (const SetRawImageFromRenderTexture* image = imageSetter.Get()) image->SetTriggerOnRenderObjectAnimation(trigger);
}

// ---- Raised values ----

void UpgradeItem_IncreasingValue::DescribeFields(engine::FieldList<UpgradeItem_IncreasingValue>& f) {
    f.Base<UpgradeItem>();
    f.Add("unlockType", &UpgradeItem_IncreasingValue::unlockType);
    f.Add("baseValue", &UpgradeItem_IncreasingValue::baseValue);
    f.Add("newValue", &UpgradeItem_IncreasingValue::newValue);
}

// The old value is simply the value of the level before: on level 5 the item shows the value for 4
// beside the value for 5.
void UpgradeItem_IncreasingValue::UpdateLevelInfo() {
    TranslatedRichTextUIExtensions::SetIntParam(baseValue.Get(), GetUpgradeValueForLevel(unlockType, LevelIndex - 1));
    TranslatedRichTextUIExtensions::SetIntParam(newValue.Get(), GetUpgradeValueForLevel(unlockType, LevelIndex));
}

// ---- Inventory items ----

void UpgradeItem_InventoryItem::DescribeFields(engine::FieldList<UpgradeItem_InventoryItem>& f) {
    f.Base<UpgradeItem>();
    f.Add("unlockType", &UpgradeItem_InventoryItem::unlockType);
    f.Add("doubleRewardButton", &UpgradeItem_InventoryItem::doubleRewardButton);
    f.Add("value", &UpgradeItem_InventoryItem::value);
}

void UpgradeItem_InventoryItem::Awake() {
    UpgradeItem::Awake();
    if (engine::Button* button = doubleRewardButton.Get()) {
        // The listener holds a handle instead of this and resolves it at each click, so a click
        // that finds no item any more does nothing.
        engine::Handle<UpgradeItem_InventoryItem> self(this);
        (void)button->onClick.Subscribe([self] {
            if (UpgradeItem_InventoryItem* item = self.Get()) item->DoubleRewardsButtonPressed();
        });
    }
}

// UpdateButtons asks this every frame on the landed level, so the button fades out by itself once
// the facade refuses the level, for instance after its reward has been doubled.
bool UpgradeItem_InventoryItem::ButtonsAreAllowed() const {
    return engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().CanReceiveDoubleRewardForLevel(LevelIndex);
}

void UpgradeItem_InventoryItem::UpdateLevelInfo() {
    TranslatedRichTextUIExtensions::SetIntParam(value.Get(), GetInventoryValueForLevel(unlockType, LevelIndex));
}

void UpgradeItem_InventoryItem::DoubleRewardsButtonPressed() {
    // Asked again at the press, because the container stays active during the fade-out and a press
    // can still arrive after the answer has changed.
    if (!ButtonsAreAllowed()) return;
    using Front = IAnalyticsFront;
    // The placement is a static of the analytics front and not an argument of the advert call, so
    // it is set before the advert is requested.
    Front::CurrentWatchAdPlacement = Front::WatchAdPlacement::upgrade_extra_reward;
    const int type = static_cast<int>(unlockType);
    // Logged before the adverts manager is looked up, so the click is recorded even when there is
    // none and nothing further happens.
    if (Front* front = Front::Instance())
        front->logPopupShow(Front::PopupName::upgrade_extra_reward, Front::PopupAction::click_button,
                            Front::RevivalType::none, type, nullptr);
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    if (!ads) return;
    // The callbacks may run after the strip has moved on, so level and type are copied here and no
    // callback touches the item. The reward then goes to the level that was pressed, not to the
    // one the item shows by then.
    const int level = LevelIndex;
    ads->TryPlayRewardedAd(
        [level] {
            // The counters are told to await this level's changes before the claim below makes
            // them; the other way round, the amounts could change before anyone waits for them.
            if (ItemAmountDisplayManager* counters = ItemAmountDisplayManager::Instance())
                counters->AwaitItemAmountChangesForLevel(level);
            engine::ProcessInstance<IQelmoGMVurn>::GetOrBase().ReceiveLevelReward(
                level, IQelmoGMVurn::ReceiveReason::WatchAdDoubleReward);
        },
        [] {}, [] {},
        [type] {
            if (Front* front = Front::Instance())
                front->logPopupShow(Front::PopupName::upgrade_extra_reward, Front::PopupAction::show,
                                    Front::RevivalType::none, type, nullptr);
        });
}

// ---- The level's track ----

void UpgradeItem_Track::DescribeFields(engine::FieldList<UpgradeItem_Track>& f) {
    f.Base<UpgradeItem>();
    f.Add("trackTitle", &UpgradeItem_Track::trackTitle);
    f.Add("songInteractButtons", &UpgradeItem_Track::songInteractButtons);
}

void UpgradeItem_Track::Awake() {
    UpgradeItem::Awake();
    if (engine::GameObject* buttons = buttonsContainer.Get()) buttons->SetActive(false);
}

void UpgradeItem_Track::OnDisable() {
    // Hides the buttons directly, so they are not left standing halfway through a fade.
    if (engine::GameObject* buttons = buttonsContainer.Get()) buttons->SetActive(false);
}

void UpgradeItem_Track::UpdateLevelInfo() {
    // Must be cleared on every level change; if it stayed true, FillTitleOnceLoaded would return
    // at once and the title blanked below would stay empty.
    state.hasLoadedInfo = false;
    // Null for a level without a track. The null is passed on to the song buttons and the artwork,
    // so they do not keep the previous level's track.
    state.metadataHandle = LevelTrackHandle(LevelIndex);
    if (state.metadataHandle) state.metadataHandle->LoadIfNeeded();
    if (SongInteractButtons* buttons = songInteractButtons.Get()) buttons->SetMetadataHandle(state.metadataHandle);
    // Blanked first, so the previous level's title does not show while the new track's info is
    // still loading.
    if (engine::RichTextUI* title = trackTitle.Get()) title->SetText("");
    UpdateArtwork();
    FillTitleOnceLoaded();
}

void UpgradeItem_Track::UpdateArtwork() { CDObjectExtenstions::SetupTrack(imageSetter.Get(), state.metadataHandle.get()); }

// Polled from Update until the handle has its info, then filled once per level. The flag is set
// even when there is no title to write to, which ends the polling in that case too.
void UpgradeItem_Track::FillTitleOnceLoaded() {
    if (state.hasLoadedInfo) return;
    const TrackInfoMetadata* info = state.metadataHandle ? state.metadataHandle->TrackInfoMetadata() : nullptr;
    if (!info) return;
    state.hasLoadedInfo = true;
    if (engine::RichTextUI* title = trackTitle.Get()) title->SetText(info->translatedTitle());
}

void UpgradeItem_Track::Update() {
    UpgradeItem::Update();
    UpdateArtwork();
    FillTitleOnceLoaded();
}

} // namespace vurn
