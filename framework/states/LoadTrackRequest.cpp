// LoadTrackRequest: the steps from checking the charts to the play, and its failures.
#include "framework/states/LoadTrackRequest.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/bundles/AnalyticsFront.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/game/TutorialList.h"
#include "framework/states/GameStates.h"
#include "framework/states/LoadRequestServices.h"
#include "framework/states/MenuFrameworkServices.h"
#include "framework/states/WorldAndInputSeams.h"
#include "input/InputMapping.h"

namespace vurn {

namespace {

using Step = LoadTrackRequest::PrepareState;

// The translation keys of the two toasts; their texts until translations exist.
constexpr const char* DownloadingErrorText = "DownloadingError";
// Shown when a download is too slow; the text above is for one that failed, and the other failure
// reasons show no toast.
constexpr const char* NewTrackLoadingText = "NewTrackLoading";

// Whether the tutorial list can be read: loaded, or known never to come (no
// tour settings, no list named, a list that failed), so requests go on without tutorials.
bool TutorialListSettled(TutorialList*& list) {
    // The result and the list are separate answers: true with a null list means to go on without
    // tutorials, false means to ask again later.
    list = nullptr;
    BuildSettingsTour* tour = BuildSettingsTour::Instance();
    if (!tour) return true;
    list = tour->TutorialList();
    if (list) return true;
    return AssetReferenceHelpers::HasErrorOrNoAsset(&tour->tutorialListAssetReference);
}

void PlayRequestSound(SoundEffect SoundEffectAssets::*effect) {
    if (SoundEffectAssets* assets = SoundEffectAssets::Instance()) (assets->*effect).Play(1.0f);
}

} // namespace

LoadTrackRequest::LoadTrackRequest(Options options) : options_(std::move(options)) {
    // Start of the download time limit. It is unscaled time, so a changed time scale does not
    // stretch the wait, and time spent in the steps before the handle counts too.
    startedAtTime_ = Time::unscaledTime();
    if (options_.preMadeHandle) {
        handle_ = options_.preMadeHandle;
        // The request owns a borrow of its own from here on, whatever the giver does with the
        // handle; ReturnHandle gives it back.
        PlayableTrackHandles::Borrow(handle_);
    }
}

LoadTrackRequest::~LoadTrackRequest() { ReturnHandle(); }

void LoadTrackRequest::Update() {
    // An ended request (playing or failed) has no step left and keeps input enabled.
    if (!BlockOtherRequests()) return;
    // A step may call out to menus and states; the request stays alive meanwhile.
    std::shared_ptr<LoadTrackRequest> keep = weak_from_this().lock();
    // Steps that finish at once follow each other within one update, and the first step that has
    // to wait ends the loop. The limit bounds the work done in one frame.
    for (int i = 0; i < MaxStepsPerUpdate; ++i)
        if (!UpdateInternal()) break;
    // Compares positions in the enum, so moving an enumerator across WaitingForGame changes when
    // input is blocked. The state is read after the steps, so a request that has just failed no
    // longer blocks input.
    if (static_cast<std::int32_t>(prepareState_) <= static_cast<std::int32_t>(Step::WaitingForGame))
        InputMapping::DisableInputThisFrame(1);
}

void LoadTrackRequest::SetFailure(FailureReason reason) {
    // The first outcome stands: a failure reported after the request has failed or reached the
    // game neither changes the reason nor shows a toast.
    if (!BlockOtherRequests()) return;
    failureReason_ = reason;
    prepareState_ = Step::Failed;
    engine::Log::Info(std::string("Track-load request failed: ") + std::string(engine::EnumToName(reason)));
    const char* toast = reason == FailureReason::DownloadFailed    ? DownloadingErrorText
                        : reason == FailureReason::DownloadTooSlow ? NewTrackLoadingText
                                                                   : nullptr;
    if (toast)
        if (IMenuFrameworkServices* menus = engine::ProcessInstance<IMenuFrameworkServices>::Get())
            menus->ShowToast(toast, ToastSeconds);
}

void LoadTrackRequest::ReturnHandle() {
    if (!handle_) return;
    // The member is cleared before the return call, so a second call, such as the one from the
    // destructor, finds nothing to give back.
    PlayableTrackHandles::Return(std::exchange(handle_, nullptr));
}

void LoadTrackRequest::LoadedIntoGame(const std::shared_ptr<IPlayableTrackDataHandle>&) {
    // Called by the load state during the handover; in any other step it changes nothing.
    if (prepareState_ == Step::WaitingForGame) prepareState_ = Step::PlayingGame;
}

void LoadTrackRequest::FailedLoad(const std::shared_ptr<IPlayableTrackDataHandle>&) {
    SetFailure(FailureReason::InvalidTrackData);
}

void LoadTrackRequest::OnTrialAdSuccess() {
    // The advert's answers count only during the advert step. After a success the request has
    // moved on, so the close that may follow is not taken for a failure.
    if (prepareState_ == Step::WatchingTrialAd) prepareState_ = Step::AllowTrackToBePlayed;
}

void LoadTrackRequest::OnTrialAdClose() {
    if (prepareState_ == Step::WatchingTrialAd) SetFailure(FailureReason::TrialAdFailed);
}

void LoadTrackRequest::OnTrialAdNotReady() {
    if (prepareState_ == Step::WatchingTrialAd) SetFailure(FailureReason::DownloadFailed);
}

// Does one step and tells whether the state changed, which is what lets Update go straight on. The
// usual path loads the charts, inserts tutorials, creates and loads the handle, checks energy,
// shows an optional advert, highlights the track, takes the energy and enters the game. Steps that
// wait leave the state alone and are repeated on the next update.
bool LoadTrackRequest::UpdateInternal() {
    const Step before = prepareState_;
    switch (prepareState_) {
    case Step::None:
        // The later steps dereference the setup without a check, so a request without one must end
        // here.
        if (options_.setup)
            prepareState_ = Step::LoadingTrackData;
        else
            SetFailure(FailureReason::InvalidSetup);
        break;
    case Step::LoadingTrackData:
        UpdateLoadingTrackData();
        break;
    case Step::InsertTutorial:
        InsertTutorial();
        // The handle is made from the setup as it stands, so the tutorials have to be in it before
        // the next step.
        prepareState_ = Step::CreateHandle;
        break;
    case Step::CreateHandle: {
        IPlayableTrackServices* services = engine::ProcessInstance<IPlayableTrackServices>::Get();
        std::shared_ptr<IPlayableTrackDataHandle> borrowed = services ? services->BorrowHandle(*options_.setup) : nullptr;
        if (!borrowed) {
            engine::Log::Warning("Track-load request: no chart handle could be made for the setup");
            SetFailure(FailureReason::InvalidSetup);
            break;
        }
        // A pre-made handle is given back only after this borrow, so a shared one never drops to nothing.
        ReturnHandle();
        handle_ = std::move(borrowed);
        LoadingHandle& loading = handle_->AsLoadingHandle();
        // A handle shared with another borrower may be loading or loaded already; only an unloaded
        // one is started.
        if (loading.State() == HandleState::Unloaded) loading.LoadIfNeeded();
        prepareState_ = Step::LoadingHandle;
        break;
    }
    case Step::LoadingHandle:
        UpdateLoadingHandle();
        break;
    case Step::CheckEnergy: {
        // Energy is only checked here and taken in TakeEnergy, so a failed advert or a refused
        // offer uses none. A cost of 0 skips progression entirely.
        const int cost = options_.energyCost();
        ILoadRequestProgression* progression = engine::ProcessInstance<ILoadRequestProgression>::Get();
        if (cost > 0 && progression && progression->TryToDisplayExtraEnergyMenu()) {
            PlayRequestSound(&SoundEffectAssets::notEnoughEnergy);
            SetFailure(FailureReason::InsufficientEnergy);
        } else if (options_.showTrialAdFirst) {
            StartTrialAd();
        } else {
            prepareState_ = Step::AllowTrackToBePlayed;
        }
        break;
    }
    case Step::WatchingTrialAd:
        // Nothing to poll: the advert callbacks move the request on.
        break;
    case Step::AllowTrackToBePlayed:
        // The highlight needs a metadata handle to select by; a setup without one goes straight to
        // taking the energy.
        prepareState_ = options_.showTrackInLevelSelectFirst && options_.setup->StandardPlayMetadataHandle()
                            ? Step::TransitioningToLevelSelect
                            : Step::TakeEnergy;
        break;
    case Step::TransitioningToLevelSelect:
        UpdateTransitioningToLevelSelect();
        break;
    case Step::HighlightingTrack:
        UpdateHighlightingTrack();
        break;
    case Step::TakeEnergy: {
        const int cost = options_.energyCost();
        if (cost > 0)
            if (ILoadRequestProgression* progression = engine::ProcessInstance<ILoadRequestProgression>::Get())
                progression->UseBatteryAnimation(cost);
        prepareState_ = Step::LoadIntoGame;
        break;
    }
    case Step::LoadIntoGame: {
        ::vurn::LoadIntoPlayingGameState* loadState = GameStates::LoadIntoPlayingGameState.Get();
        if (!loadState) {
            SetFailure(FailureReason::LoadingStateInterrupted);
            break;
        }
        // Set before the call, because LoadHandle can run the whole handover at once.
        // LoadedIntoGame accepts only this state, and setting it afterwards would overwrite
        // PlayingGame.
        prepareState_ = Step::WaitingForGame;
        // Calls LoadHandle and not LoadHandleUserRequest, which would check and take the energy a
        // second time.
        loadState->LoadHandle(handle_);
        break;
    }
    case Step::WaitingForGame:
        // Reached in the same update as LoadIntoGame if steps remain, so the load state must
        // already be wanted by then. Later, losing that state before the handover means that
        // something else took over.
        if (!GameStates::ShouldBeActive(GameStates::LoadIntoPlayingGameState.Get()))
            SetFailure(FailureReason::LoadingStateInterrupted);
        break;
    case Step::PlayingGame:
    case Step::Failed:
        break;
    }
    // A step that sets the state it already had counts as waiting.
    return prepareState_ != before;
}

void LoadTrackRequest::UpdateLoadingTrackData() {
    IPlayableTrackSetup& setup = *options_.setup;
    // One chart that has failed ends the request at once, while one still loading only clears this
    // flag, so the loop goes on to look at every chart in the same frame. A setup without segments
    // counts as loaded.
    bool allLoaded = true;
    for (int i = 0; i < setup.SegmentCount(); ++i) {
        AssetReference<>* chart = setup.SegmentTrackDataRef(i);
        if (AssetReferenceHelpers::HasErrorOrNoAsset(chart)) {
            SetFailure(FailureReason::InvalidTrackData);
            return;
        }
        if (!AssetReferenceHelpers::IsLoaded(chart, true)) allLoaded = false;
    }
    TutorialList* list = nullptr;
    if (!allLoaded || !TutorialListSettled(list)) return;
    // Only a standard play gets tutorials; other setups are played exactly as given.
    prepareState_ = setup.IsStandardPlay() ? Step::InsertTutorial : Step::CreateHandle;
}

void LoadTrackRequest::InsertTutorial() {
    TutorialList* list = nullptr;
    (void)TutorialListSettled(list);
    // The list has settled by now, so null means that there will be no tutorials, not that they
    // are still to come.
    if (!list) return;
    IPlayableTrackSetup& setup = *options_.setup;
    // Each tutorial once, just before the first segment that needs it.
    std::vector<const TutorialList::TutorialReference*> added;
    // Pairs of segment index and tutorial, collected first so that the setup does not change while
    // it is being scanned. With A and B for segment 0 and C for segment 2, the inserts run C, B, A
    // and give A, B, 0, 1, C, 2.
    std::vector<std::pair<int, const TutorialList::TutorialReference*>> inserts;
    for (int i = 0; i < setup.SegmentCount(); ++i) {
        if (!AssetReferenceHelpers::IsLoaded(setup.SegmentTrackDataRef(i), true)) continue;
        const std::int32_t mechanics = setup.TutorialMechanicsOfSegment(i);
        for (const TutorialList::TutorialReference& tutorial : list->tutorials) {
            // Both values are bit masks: mechanics 6 and a tutorial for 2 share a bit, so it is
            // needed, while a tutorial for 1 is not.
            if ((tutorial.tutorialMechanic & mechanics) == 0 || tutorial.HasCompletedTutorial()) continue;
            // Compared by address, so a tutorial needed by several segments is inserted once,
            // before the first of them.
            if (std::find(added.begin(), added.end(), &tutorial) != added.end()) continue;
            added.push_back(&tutorial);
            inserts.emplace_back(i, &tutorial);
        }
    }
    // From the back, so earlier indices still name their segments; tutorials
    // before one segment keep the list's order.
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        setup.InsertSegment(it->first, setup.SegmentTrackInfoRef(it->first),
                            const_cast<AssetReference<>*>(&it->second->trackData));
}

void LoadTrackRequest::UpdateLoadingHandle() {
    LoadingHandle& loading = handle_->AsLoadingHandle();
    const float progress = handle_->RequiredReferencesDownloadProgress();
    // Download errors are tested first because they have their own reason and toast; any other
    // critical issue is reported as an invalid setup.
    if (handle_->HasAnyDownloadErrors()) {
        SetFailure(FailureReason::DownloadFailed);
    } else if (handle_->HasAnyCriticalIssue()) {
        SetFailure(FailureReason::InvalidSetup);
    } else if (loading.State() == HandleState::Loaded) {
        // A loaded handle can still have required references downloading. At a progress of 0.8 the
        // request waits until the time limit has passed, then fails as too slow.
        if (progress >= 1.0f)
            prepareState_ = Step::CheckEnergy;
        else if (Time::unscaledTime() - startedAtTime_ > MaxDownloadWaitSeconds)
            SetFailure(FailureReason::DownloadTooSlow);
    }
}

void LoadTrackRequest::StartTrialAd() {
    // Must come before the advert call: the callbacks act only in this state, and one that arrived
    // during the call would otherwise be ignored.
    prepareState_ = Step::WatchingTrialAd;
    IAnalyticsFront::CurrentWatchAdPlacement = GameStates::IsActive(GameStates::DailyMenu.Get())
                                           ? IAnalyticsFront::WatchAdPlacement::trial_activity_song
                                           : IAnalyticsFront::WatchAdPlacement::trial_main_song;
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance()) analytics->SetSource("trial");
    IAdsManager* ads = engine::ProcessInstance<IAdsManager>::Get();
    if (!ads) {
        // No advert front: no advert can be shown.
        OnTrialAdNotReady();
        return;
    }
    // The callbacks hold the request weakly, so a pending advert does not keep it alive, and an
    // answer after its end does nothing.
    std::weak_ptr<LoadTrackRequest> weak = weak_from_this();
    auto call = [weak](void (LoadTrackRequest::*callback)()) {
        return [weak, callback] {
            if (auto request = weak.lock()) ((*request).*callback)();
        };
    };
    ads->TryPlayRewardedAd(call(&LoadTrackRequest::OnTrialAdSuccess), call(&LoadTrackRequest::OnTrialAdClose),
                           call(&LoadTrackRequest::OnTrialAdNotReady), call(&LoadTrackRequest::OnTrialAdShow));
}

void LoadTrackRequest::UpdateTransitioningToLevelSelect() {
    if (ILoadRequestProgression* progression = engine::ProcessInstance<ILoadRequestProgression>::Get();
        progression && progression->IsDisplayingLevelUp()) {
        // Called again on each update until the overlay has gone; the level select is not
        // requested before that.
        progression->AnimateOutLevelUpOverlay();
        return;
    }
    GameState* levelSelect = GameStates::LevelSelect.Get();
    // Nothing to show the track in: go on without the highlight.
    if (!levelSelect) {
        prepareState_ = Step::TakeEnergy;
        return;
    }
    if (GameStates::IsAndShouldBeActive(levelSelect)) {
        // The menu is usable only when the state is active and still wanted, so one that is on its
        // way out does not count.
        prepareState_ = Step::HighlightingTrack;
        return;
    }
    // The state stays the same, so the request is repeated on each update until the level select
    // is open.
    levelSelect->BecomeActive();
}

void LoadTrackRequest::UpdateHighlightingTrack() {
    const LoadingHandle* track = options_.setup->StandardPlayMetadataHandle();
    ILoadRequestTourMenus* tourMenus = engine::ProcessInstance<ILoadRequestTourMenus>::Get();
    ILevelSelectMenu* menu = tourMenus ? tourMenus->LevelSelectMenu() : nullptr;
    // Without the menu there is nothing to highlight.
    if (!menu) {
        prepareState_ = Step::TakeEnergy;
        return;
    }
    // The track is selected only while the menu is still fully out, within a small tolerance for
    // float error. Once it starts moving in, the selection is left alone.
    if (std::fabs(menu->InAmount()) <= 0.001f) menu->SelectTrack(track);
    if (track && menu->GetCurrentFullySelectedTrack() == track) {
        const float now = Time::unscaledTime();
        // A negative time means that the pause has not begun. It starts on the first update that
        // finds the track fully selected, and later updates keep the same end time.
        if (waitWhileSelectedUntilTime_ < 0.0f) waitWhileSelectedUntilTime_ = now + HighlightSeconds;
        if (now > waitWhileSelectedUntilTime_) {
            prepareState_ = Step::TakeEnergy;
            return;
        }
    } else {
        // Losing the selection cancels the pause, so the track must stay selected for the full
        // HighlightSeconds without a break.
        waitWhileSelectedUntilTime_ = -1.0f;
    }
}

} // namespace vurn
