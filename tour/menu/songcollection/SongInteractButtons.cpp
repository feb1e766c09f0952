// SongInteractButtons: a song's button group, its song state rule and the shared coin-purchase state.
#include "tour/menu/songcollection/SongInteractButtons.h"

#include <cmath>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/math/MathUtils.h"
#include "core/scene/SceneObjectUtils.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/game/UnlockType.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadIntoPlayingGameState.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/QelmoGMVurn.h"
#include "progression/TourData.h"
#include "progression/game/DoraRevi.h"
#include "progression/topbar/PlayerLevelBar.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/songcollection/SongDownloads.h"
#include "ui/disc/CDObject.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {
namespace {

using SongGroup = SongInteractButtons::ButtonsState;

// Drives a song's play, trial, purchase, retry and download controls from one state computed
// afresh on each update. GetSongState decides which button group is wanted; UpdateUI then starts
// downloads if needed, advances the progress bar, fades between groups and applies the result to
// the controls and condition badges. The wanted group and the shown group are separate: the shown
// one changes only when the fade reaches zero or a snap is requested. Purchase state is shared by
// all groups, so an open attempt in one blocks purchases in the others.
ISongDownloads& SongButtonDownloads() { return engine::ProcessInstance<ISongDownloads>::GetOrBase(); }

// The shared ease-in-out curve; linear while no global references are installed.
float SongButtonsEase(float t) {
    const GlobalReferences* references = GlobalReferences::Instance();
    return references ? references->easeInOutCurve.Evaluate(t) : t;
}

void SetSongButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get())
        SceneObjectUtils::SetActiveIfNeeded(engine::Handle<engine::GameObject>(b->gameObject()), shown);
}

void SetSongButtonInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

} // namespace

// ---- shared purchase state ----

SongInteractButtons::PurchasingStateValues& SongInteractButtons::s_purchasingState() {
    // Created on first use and shared by every group, so the attempt outlives the group that began
    // it.
    static PurchasingStateValues state;
    return state;
}

// Both ids are set, but only currentPurchasingId is cleared at the end; lastAttemptedId stays so
// that GetSongState can tell which song the wait after the attempt belongs to.
void SongInteractButtons::PurchasingStateValues::NewAttempt(int trackId) {
    currentPurchasingId = trackId;
    lastAttemptedId = trackId;
}

// The outcome is not used: success and failure both free the slot and start the same wait.
void SongInteractButtons::PurchasingStateValues::AttemptFinished(bool) {
    currentPurchasingId = 0;
    lastAttemptFinishTime = Time::unscaledTime();
}

// An id of 0 means none. An open attempt gives false, and no attempt so far gives true. Otherwise
// more than 0.4 seconds must have passed: after a finish at 10.0, a call at 10.3 gives false and
// one at 10.5 gives true.
bool SongInteractButtons::PurchasingStateValues::hasBeenLongEnoughSinceLastAttempt() const {
    if (currentPurchasingId != 0) return false;
    if (lastAttemptedId == 0) return true;
    return Time::unscaledTime() - lastAttemptFinishTime > 0.4f;
}

// ---- song state ----

SongInteractButtons::SongState SongInteractButtons::StateValues::GetSongState() const {
    SongState s;
    MetadataHandle* song = handle().get();
    if (!LoadingHandleHelpers::IsLoaded(song)) {
        // Before the song is loaded only a level can be shown. With level 5 and a display level of
        // 5 the condition is met; with 4, or without tour data, it is not. isValid is not set on
        // this path.
        if (values.first) {
            s.hasLevelCondition = true;
            s.unlockAtLevel = *values.first;
            const TourData* tour = TourData::Instance;
            s.isUnlocked = tour && PlayerValueHelper::GetValue(tour->DisplayLevel.get(), 0) >= *values.first;
        }
        return s;
    }
    s.isValid = true;
    s.trackId = MetadataHandleHelpers::GetTrackId(song);
    const LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    s.loadingAnySong = loading && loading->IsAttemptingLoadTrackRequest();
    // loadingAnySong disables the buttons of every group, while loadingThisSong also needs the
    // active request to be for this same handle.
    if (s.loadingAnySong) {
        const LoadTrackRequest::Options options = LoadIntoPlayingGameState::ActiveRequestOptions();
        s.loadingThisSong = options.setup && options.setup->StandardPlayMetadataHandle() == song;
    }
    s.isUnlocked = MetadataHandleHelpers::IsUnlocked(song);
    s.owned = MetadataHandleHelpers::IsUnlockedAndPurchased(song);
    if (const auto level = MetadataHandleHelpers::GetTourLevelData(song)) {
        s.coinCost = level->coinCost;
        s.unlockAtLevel = level->unlockAtLevel;
    }
    // A price of 0, which includes a song without tour level data unless the state's default price
    // differs, allows neither trial nor purchase.
    s.canBeTrialed = s.canBePurchased = s.coinCost > 0;
    s.hasLevelCondition = song->TrackInfoMetadata()->unlockType == TrackUnlockType::LevelUp;
    // Keeps the purchasing group up for the song last attempted, both while the attempt is open
    // and for the 0.4 seconds after it. Other songs have a different id and are not held.
    const PurchasingStateValues& purchasing = s_purchasingState();
    const bool purchaseHeld =
        purchasing.lastAttemptedId == s.trackId && !purchasing.hasBeenLongEnoughSinceLastAttempt();
    s.isIsPlayingPurchaseAnim = CDObject::IsPerformingShowingUnlockForTrack(s.trackId) || purchaseHeld;
    ISongDownloads& downloads = SongButtonDownloads();
    s.downloadProgress = downloads.Progress(*song);
    // The order is the priority. Errors come before progress, because a failed download can still
    // be below 1 and would otherwise show as downloading. The purchase animation comes before
    // ownership, so the play button waits until the animation is over.
    if (downloads.HasErrors(*song)) s.desiredButtonsState = SongGroup::ShowRetry;
    else if (s.downloadProgress < 1.0f) s.desiredButtonsState = SongGroup::ShowDownloading;
    else if (s.isIsPlayingPurchaseAnim) s.desiredButtonsState = SongGroup::ShowPurchasing;
    else if (!s.isUnlocked) s.desiredButtonsState = SongGroup::ShowNothing;
    else if (s.owned) s.desiredButtonsState = SongGroup::ShowPlay;
    else s.desiredButtonsState = SongGroup::ShowTrialOrPurchase;
    return s;
}

// ---- the group ----

void SongInteractButtons::UIHookups::DescribeFields(engine::FieldList<UIHookups>& f) {
    f.Add("buttonsGroup", &UIHookups::buttonsGroup);
    f.Add("purchaseAmountText", &UIHookups::purchaseAmountText);
    f.Add("retryDownloadButton", &UIHookups::retryDownloadButton);
    f.Add("playButton", &UIHookups::playButton);
    f.Add("purchaseButton", &UIHookups::purchaseButton);
    f.Add("trialButton", &UIHookups::trialButton);
    f.Add("downloadProgress", &UIHookups::downloadProgress);
    f.Add("downloadContainer", &UIHookups::downloadContainer);
    f.Add("coinConditionDisplay", &UIHookups::coinConditionDisplay);
    f.Add("levelConditionDisplay", &UIHookups::levelConditionDisplay);
}

void SongInteractButtons::DescribeFields(engine::FieldList<SongInteractButtons>& f) {
    f.Add("buttonRects", &SongInteractButtons::buttonRects);
    f.Add("uiHookups", &SongInteractButtons::uiHookups);
}

void SongInteractButtons::Awake() {
    const engine::Handle<SongInteractButtons> self(this);
    // Turns a member function into a callback that looks the group up again at press time and does
    // nothing once it is gone.
    const auto call = [self](void (SongInteractButtons::*pressed)()) {
        return [self, pressed] {
            if (SongInteractButtons* buttons = self.Get()) (buttons->*pressed)();
        };
    };
    AddButtonWithCallback(uiHookups.playButton.Get(), call(&SongInteractButtons::PlayButtonPressed));
    AddButtonWithCallback(uiHookups.purchaseButton.Get(), call(&SongInteractButtons::PurchaseButtonPressed));
    AddButtonWithCallback(uiHookups.trialButton.Get(), call(&SongInteractButtons::TrialButtonPressed));
    AddButtonWithCallback(uiHookups.retryDownloadButton.Get(), call(&SongInteractButtons::RetryDownload));
    // The download container is not a button, so AddButtonWithCallback does not cover it; it is
    // added here to scale with the rest.
    if (engine::GameObject* container = uiHookups.downloadContainer.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(container->transform())) buttonRects.emplace_back(rect);
}

void SongInteractButtons::OnEnable() {
    // Each enable requests the bundles again and snaps to the current state, so a group that was
    // hidden does not fade from an outdated one.
    visualState.hasStartedDownloading = false;
    visualState.snapNextUpdate = true;
    UpdateUI(0.0f);
}

void SongInteractButtons::Update() { UpdateUI(Time::unscaledDeltaTime()); }

void SongInteractButtons::SetMetadataHandle(std::shared_ptr<MetadataHandle> handle) {
    // Starts from fresh values, so any level set earlier is dropped; SetLevelToShow drops the song
    // in the same way.
    StateValues state;
    state.values.second = std::move(handle);
    SetState(std::move(state));
}

void SongInteractButtons::SetLevelToShow(int level) {
    StateValues state;
    state.values.first = level;
    SetState(std::move(state));
}

void SongInteractButtons::SetState(StateValues newState) {
    // Setting the same song and level again must not snap, or a fade in progress would be cut
    // short.
    if (newState.values.first == stateValues.values.first && newState.handle() == stateValues.handle()) return;
    // A group reused for another song asks for that song's bundles too.
    if (newState.handle() != stateValues.handle()) visualState.hasStartedDownloading = false;
    stateValues = std::move(newState);
    visualState.snapNextUpdate = true;
    UpdateUI(0.0f);
}

// The steps depend on their order: the download request precedes the state read, the progress step
// tells the fade whether to hold, and the fade settles the shown group and the badge step used
// afterwards. A dt of 0 is used by OnEnable and SetState to apply a snap at once.
void SongInteractButtons::UpdateUI(float dt) {
    VisualState& visual = visualState;
    // Requests the download once per enable or song. An inactive group leaves the flag unset, so
    // the request is made when it is enabled.
    if (isActiveAndEnabled() && !visual.hasStartedDownloading && stateValues.handle()) {
        visual.hasStartedDownloading = true;
        SongButtonDownloads().Start(*stateValues.handle());
    }
    const SongState song = stateValues.GetSongState();
    const bool hold = UpdateDownloadProgress(song, dt);
    float badgeStep = 0.0f;
    UpdateGroupTransition(song, dt, hold, badgeStep);

    // Scale runs from 0.8 to 1.0 as the group fades in; an eased value of 0.5 gives 0.9.
    const float scale = 0.8f + 0.2f * SongButtonsEase(visual.buttonsInAmount);
    if (engine::CanvasGroup* group = uiHookups.buttonsGroup.Get()) {
        group->SetAlpha(visual.buttonsInAmount);
        group->SetInteractable(!song.loadingAnySong);
    }
    for (const engine::Handle<engine::RectTransform>& rect : buttonRects)
        if (engine::RectTransform* r = rect.Get()) r->SetLocalScale({scale, scale, scale});
    ApplyControls(song);

    const bool purchaseAnim = song.isIsPlayingPurchaseAnim;
    // The level badge is shown for songs not yet owned, whether or not the level has been reached;
    // the state passed on tells the two apart.
    UpdateCondition(visual.showLevelConditionAmount, !song.owned && !purchaseAnim && song.hasLevelCondition, badgeStep,
                    uiHookups.levelConditionDisplay.Get(), {{song.isUnlocked, false, song.unlockAtLevel}});
    // The coin badge is for songs that are still locked. It looks at the shown group for
    // downloading, so it stays out until the download bar has actually faded away.
    const bool showCoin = song.desiredButtonsState != SongGroup::ShowRetry &&
                          visual.currentButtonState != SongGroup::ShowDownloading && !song.isUnlocked &&
                          !purchaseAnim && song.hasLevelCondition && song.canBePurchased;
    TourData* tour = TourData::Instance;
    // Without tour data the gold counts as not covering the price.
    const bool goldCovers = tour && tour->GetCurrentItemAmount(UnlockType::GET_GOLD) >= song.coinCost;
    UpdateCondition(visual.showCoinConditionAmount, showCoin, badgeStep, uiHookups.coinConditionDisplay.Get(),
                    {{song.owned, goldCovers, song.coinCost}});
}

// Moves the displayed progress towards the real one and returns true while the group must stay on
// the download bar. Only the download group is concerned.
bool SongInteractButtons::UpdateDownloadProgress(const SongState& song, float dt) {
    VisualState& visual = visualState;
    if (visual.currentButtonState != SongGroup::ShowDownloading) return false;
    // Progress that drops or stays equal is taken over directly; only a rise is smoothed.
    if (!(song.downloadProgress > visual.currentDownloadProgress)) {
        visual.currentDownloadProgress = song.downloadProgress;
    } else if (visual.buttonsInAmount > 0.8f) {
        // The exponent makes the smoothing independent of frame rate: at 60 frames a second it is
        // 1, and at 30 it is 2, so one long frame applies the friction of two short ones. The bar
        // waits until the group is more than 0.8 faded in, so its movement can be seen.
        visual.currentDownloadProgress = MathUtils::LerpUntilClose(
            visual.currentDownloadProgress, song.downloadProgress, std::pow(ProgressFriction, dt * 60.0f), 0.001f);
    }
    const bool buttonsNext =
        song.desiredButtonsState == SongGroup::ShowPlay || song.desiredButtonsState == SongGroup::ShowTrialOrPurchase;
    // Holds the fade until the bar has visibly filled. With real progress 1.0 and displayed 0.9
    // the bar stays up; once both are 1.0 the play or trial group may follow. Other groups, such
    // as retry, are not delayed.
    return song.downloadProgress >= 1.0f && buttonsNext && visual.currentDownloadProgress < song.downloadProgress;
}

void SongInteractButtons::UpdateGroupTransition(const SongState& song, float dt, bool hold, float& badgeStep) {
    VisualState& visual = visualState;
    // Takes over the wanted group and progress with no fade. The badge step of 2 is larger than
    // the badges' whole range of 0 to 1, so they reach their end in this same update.
    if (visual.snapNextUpdate) {
        visual.buttonsInAmount = 1.0f;
        visual.snapNextUpdate = false;
        visual.currentButtonState = song.desiredButtonsState;
        visual.currentDownloadProgress = song.downloadProgress;
        badgeStep = 2.0f;
        return;
    }
    const float step = dt * FadeSpeed;
    badgeStep = step;
    // Also reached when the wanted group returns to the shown one in the middle of a fade-out; the
    // group then fades back in from its current amount.
    if (hold || song.desiredButtonsState == visual.currentButtonState) {
        visual.buttonsInAmount += step;
        if (visual.buttonsInAmount >= 1.0f) {
            visual.buttonsInAmount = 1.0f;
            // Reached on every update while the retry group is fully in, not just on the first.
            // RetryDownload clears the track's shown mark so that a later failure can be reported
            // again.
            if (visual.currentButtonState == SongGroup::ShowRetry)
                ToastMessageManager::ShowDownloadErrorForTrack(song.trackId);
        }
        return;
    }
    visual.buttonsInAmount -= step;
    // Groups are swapped only when nothing is visible. The displayed progress restarts at 0, so a
    // download bar that comes in next fills from empty.
    if (visual.buttonsInAmount <= 0.0f) {
        visual.buttonsInAmount = 0.0f;
        visual.currentButtonState = song.desiredButtonsState;
        visual.currentDownloadProgress = 0.0f;
    }
}

void SongInteractButtons::ApplyControls(const SongState& song) {
    // The shown group is used, not the wanted one, so the old buttons stay in place while they
    // fade out.
    const SongGroup shown = visualState.currentButtonState;
    if (engine::Image* fill = uiHookups.downloadProgress.Get())
        fill->SetFillAmount(visualState.currentDownloadProgress);
    SceneObjectUtils::SetActiveIfNeeded(uiHookups.downloadContainer, shown == SongGroup::ShowDownloading);
    SetSongButtonShown(uiHookups.retryDownloadButton, shown == SongGroup::ShowRetry);
    SetSongButtonShown(uiHookups.purchaseButton, shown == SongGroup::ShowTrialOrPurchase && song.canBeTrialed);
    SetSongButtonShown(uiHookups.trialButton, shown == SongGroup::ShowTrialOrPurchase && song.canBePurchased);
    SetSongButtonShown(uiHookups.playButton, shown == SongGroup::ShowPlay);
    TranslatedRichTextUIExtensions::SetIntParam(uiHookups.purchaseAmountText.Get(), song.coinCost);
    // While any song is loading these buttons are disabled, so a second load or a purchase cannot
    // be started from them.
    for (const auto* button : {&uiHookups.purchaseButton, &uiHookups.playButton, &uiHookups.trialButton})
        SetSongButtonInteractable(*button, !song.loadingAnySong);
}

void SongInteractButtons::UpdateCondition(float& inAmount, bool shouldBeIn, float changeAmount,
                                          UnlockConditionDisplay* condition,
                                          const UnlockConditionDisplay::UnlockState& state) {
    // The amount serves as both visibility and scale: the badge is active above 0 and grows to
    // full size. It is updated even without a display, so the stored value stays current.
    inAmount = MathUtils::MoveUnilateralTowards(inAmount, shouldBeIn, changeAmount, changeAmount);
    if (!condition) return;
    const bool shown = inAmount > 0.0f;
    SceneObjectUtils::SetActiveIfNeeded(engine::Handle<engine::GameObject>(condition->gameObject()), shown);
    if (engine::RectTransform* rect = condition->rectTrans()) rect->SetLocalScale({inAmount, inAmount, inAmount});
    // A hidden badge is not given new state; it gets it on the update in which it reappears.
    if (shown) condition->SetState(state);
}

// ---- presses ----

void SongInteractButtons::PlayButtonPressSound() {
    if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->playSongSound.Play();
}

// Play and trial share these options and differ only in showTrialAdFirst. Without a song the setup
// stays empty, so both callers check the handle first.
LoadTrackRequest::Options SongInteractButtons::CreateLoadTrackRequestOptions(bool showTrial) const {
    LoadTrackRequest::Options options;
    const DoraRevi* tour = DoraRevi::Instance();
    options.showTrackInLevelSelectFirst = tour && tour->IsDisplayingLevelUp();
    options.showTrialAdFirst = showTrial;
    if (MetadataHandle* song = stateValues.handle().get()) {
        BuildSettingsTour* settings = BuildSettingsTour::Instance();
        options.setup = std::make_shared<PlayableTrackDataSetup>(
            song->CreateSetupForMetadata(settings ? settings->TutorialList() : nullptr, -1, false));
    }
    return options;
}

void SongInteractButtons::PlayButtonPressed() {
    PlayButtonPressSound();
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (loading && stateValues.handle()) loading->BeginLoadTrackRequest(CreateLoadTrackRequestOptions(false));
}

void SongInteractButtons::TrialButtonPressed() {
    PlayButtonPressSound();
    LoadIntoPlayingGameState* loading = GameStates::LoadIntoPlayingGameState.Get();
    if (loading && stateValues.handle()) loading->BeginLoadTrackRequest(CreateLoadTrackRequestOptions(true));
}

void SongInteractButtons::PurchaseButtonPressed() {
    PurchasingStateValues& purchasing = s_purchasingState();
    // Drops presses while any group's attempt is open or ended within the last 0.4 seconds, so a
    // quick double press cannot buy twice.
    if (!purchasing.hasBeenLongEnoughSinceLastAttempt()) return;
    // An unloaded song has no price yet: the facade would send nothing and
    // never answer, leaving the shared attempt open for good.
    const std::shared_ptr<MetadataHandle> song = stateValues.handle();
    if (!LoadingHandleHelpers::IsLoaded(song.get())) return;
    IQelmoGMVurn& facade = engine::ProcessInstance<IQelmoGMVurn>::GetOrBase();
    // Too little gold ends the press here, before an attempt is opened that would need closing.
    if (!facade.CheckHasCoinsToUnlockTrack(*song, true)) return;
    PlayButtonPressSound();
    // Must come before the unlock call: if the facade answered at once, opening the attempt
    // afterwards would leave it open with no answer still to come.
    purchasing.NewAttempt(MetadataHandleHelpers::GetTrackId(song.get()));
    // The attempt closes even when the group has gone meanwhile.
    const engine::Handle<SongInteractButtons> self(this);
    // One of the two callbacks has to run to close the attempt. Until then currentPurchasingId
    // stays set and every group refuses purchases.
    facade.UnlockCoinTrack(
        *song,
        [self](int coinsSpent) {
            if (SongInteractButtons* buttons = self.Get()) buttons->OnPurchaseCoinSuccess(coinsSpent);
            else s_purchasingState().AttemptFinished(true);
        },
        [self] {
            if (SongInteractButtons* buttons = self.Get()) buttons->OnPurchaseCoinFailed();
            else s_purchasingState().AttemptFinished(false);
        });
}

void SongInteractButtons::OnPurchaseCoinSuccess(int coinsSpent) {
    // The shared attempt is closed first, so this does not depend on a level bar being present for
    // the coin animation.
    s_purchasingState().AttemptFinished(true);
    if (PlayerLevelBar* bar = PlayerLevelBar::Instance()) bar->UseCoinsAnimation(coinsSpent);
}

void SongInteractButtons::OnPurchaseCoinFailed() { s_purchasingState().AttemptFinished(false); }

void SongInteractButtons::RetryDownload() {
    PlayButtonPressSound();
    MetadataHandle* song = stateValues.handle().get();
    // An unloaded song has nothing to retry, though the press has already played its sound.
    if (!LoadingHandleHelpers::IsLoaded(song)) return;
    // Started directly, because hasStartedDownloading is already set and UpdateUI would not
    // request the download again.
    SongButtonDownloads().Start(*song);
    ToastMessageManager::ClearHasShownDownloadErrorForTrack(MetadataHandleHelpers::GetTrackId(song));
}

void SongInteractButtons::AddButtonWithCallback(engine::Button* button, std::function<void()> call) {
    if (!button) return;
    // The rect is registered even when there is no callback, so the button still scales with its
    // group.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(button->transform())) buttonRects.emplace_back(rect);
    if (call) (void)button->onClick.Subscribe(std::move(call));
}

} // namespace vurn
