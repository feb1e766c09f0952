// LoadIntoPlayingGameState: starting track-load requests, loading handles and moving into play.
#include "framework/states/LoadIntoPlayingGameState.h"

#include <utility>

#include "framework/assets/AssetReference.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/SoundEffect.h"
#include "framework/game/SoundEffectAssets.h"
#include "framework/game/TutorialList.h"
#include "framework/states/GameStateManager.h"
#include "framework/states/GameStates.h"
#include "framework/states/ITrack.h"
#include "framework/states/LoadRequestServices.h"

namespace vurn {

namespace {

// Carries a play from a chart handle to the state that shows it. A request, or a user's direct
// choice of a handle, ends in LoadHandle, which stores the handle and asks for this state to
// become active. Once it is active, each update asks DetermineGameState for a successor and waits
// while that is null. The handover then gives the handle to the track, releases this state's
// borrow and the request's, and activates the successor. Borrows and returns must stay paired
// along the whole path, and calls into other states may destroy this one, hence the repeated
// checks of a handle to itself.
void PlaySound(SoundEffect SoundEffectAssets::*effect) {
    if (SoundEffectAssets* assets = SoundEffectAssets::Instance()) (assets->*effect).Play(1.0f);
}

bool IsLoaded(const std::shared_ptr<IPlayableTrackDataHandle>& handle) {
    return handle && handle->AsLoadingHandle().State() == HandleState::Loaded;
}

} // namespace

void LoadIntoPlayingGameState::Handle(std::shared_ptr<IPlayableTrackDataHandle> value) {
    PlayableTrackHandles::Return(_handle);
    _handle = std::move(value);
    PlayableTrackHandles::Borrow(_handle);
    // A held handle is work of its own for this state, so the update has to be told when one
    // arrives; clearing the handle adds no work.
    if (_handle) NoteUpdateWorkAdded();
}

void LoadIntoPlayingGameState::BeginLoadTrackRequest(std::shared_ptr<IPlayableTrackSetup> trackSetup,
                                                     std::string analyticSource, bool showInLevelSelect) {
    LoadTrackRequest::Options options;
    options.showTrackInLevelSelectFirst = showInLevelSelect;
    options.analyticSource = std::move(analyticSource);
    options.showTrialAdFirst = false;
    options.setup = std::move(trackSetup);
    BeginLoadTrackRequest(options);
}

void LoadIntoPlayingGameState::BeginLoadTrackRequest(const LoadTrackRequest::Options& options) {
    // A held handle means a play is already on its way in, even if no request started it.
    if (_handle) return;
    if (m_activeRequest && m_activeRequest->BlockOtherRequests()) return;
    // The new request becomes the active one before its first step, because that step can run as
    // far as LoadHandle and the handover, which reads m_activeRequest.
    std::shared_ptr<LoadTrackRequest> previous = std::exchange(m_activeRequest, std::make_shared<LoadTrackRequest>(options));
    NoteUpdateWorkAdded();
    // The local copy keeps the request alive should the member be replaced or reset while it
    // steps.
    std::shared_ptr<LoadTrackRequest> request = m_activeRequest;
    request->Update();
    // The replaced request gives its handle back last, so a handle that the new request has
    // borrowed as well stays borrowed throughout.
    if (previous) previous->ReturnHandle();
}

bool LoadIntoPlayingGameState::LoadHandleUserRequest(std::shared_ptr<IPlayableTrackDataHandle> handle, bool playSfx) {
    if (GameStates::ShouldBeActive(GameStates::LoadIntoPlayingGameState.Get())) return false;
    IPlayableTrackSetup* setup = handle ? handle->Setup() : nullptr;
    // A null handle or a missing setup costs nothing, so progression is not asked at all. With a
    // cost of 2 and too few batteries, the offer is shown and the call returns false before any
    // handle is stored.
    const int cost = setup ? setup->GetEnergyCost() : 0;
    ILoadRequestProgression* progression = engine::ProcessInstance<ILoadRequestProgression>::Get();
    if (cost > 0 && progression && progression->TryToDisplayExtraEnergyMenu()) {
        if (playSfx) PlaySound(&SoundEffectAssets::notEnoughEnergy);
        return false;
    }
    if (cost > 0 && progression) progression->UseBatteryAnimation(cost);
    if (playSfx) PlaySound(&SoundEffectAssets::playSongSound);
    LoadHandle(std::move(handle));
    return true;
}

void LoadIntoPlayingGameState::LoadHandle(std::shared_ptr<IPlayableTrackDataHandle> handle) {
    BuildSettingsTour* tour = BuildSettingsTour::Instance();
    TutorialList* list = tour ? tour->TutorialList() : nullptr;
    IPlayableTrackSetup* setup = handle ? handle->Setup() : nullptr;
    std::shared_ptr<IPlayableTrackSetup> copy;
    if (list && setup) {
        // Runs from the last segment to the first, so a removal does not shift the indices still
        // to be visited. With completed tutorials at 0 and 2 of three segments, 2 goes first, then
        // 0, and the old segment 1 remains.
        for (int i = setup->SegmentCount() - 1; i >= 0; --i) {
            for (const TutorialList::TutorialReference& tutorial : list->tutorials) {
                if (!tutorial.HasCompletedTutorial() ||
                    !AssetReference<>::Equals(setup->SegmentTrackDataRef(i),
                                              const_cast<AssetReference<>*>(&tutorial.trackData)))
                    continue;
                // Cloned on the first match only, so the caller's setup stays unchanged and an
                // untouched setup costs no copy.
                if (!copy) copy = setup->Clone();
                copy->RemoveSegment(i);
                // One removal per index: a second matching tutorial would otherwise remove
                // whichever segment had moved into place i.
                break;
            }
        }
    }
    IPlayableTrackServices* services = engine::ProcessInstance<IPlayableTrackServices>::Get();
    // Without a match or without the services this is null, and the handle passed in is used with
    // all its segments.
    std::shared_ptr<IPlayableTrackDataHandle> trimmed = copy && services ? services->BorrowHandle(*copy) : nullptr;
    engine::Handle<GameState> self(this);
    if (trimmed) {
        Handle(trimmed);
        // BorrowHandle already gave one borrow and the setter took a second; returning the first
        // leaves exactly the one this state owns.
        PlayableTrackHandles::Return(trimmed);
    } else {
        Handle(std::move(handle));
    }
    if (self) BecomeActive();
}

bool LoadIntoPlayingGameState::IsAttemptingLoadIntoLevel() const {
    return IsActive() || ShouldBeActive() || _handle != nullptr;
}

// Unlike IsAttemptingLoadIntoLevel, this counts a request that is still preparing, but not the
// state merely being open.
bool LoadIntoPlayingGameState::IsAttemptingLoadTrackRequest() const {
    return _handle != nullptr || (m_activeRequest && m_activeRequest->BlockOtherRequests());
}

LoadTrackRequest::Options LoadIntoPlayingGameState::ActiveRequestOptions() {
    const ::vurn::LoadIntoPlayingGameState* state = GameStates::LoadIntoPlayingGameState.Get();
    if (!state || !state->m_activeRequest) return {};
    return state->m_activeRequest->options();
}

GameState::GameStateActivationAbility LoadIntoPlayingGameState::CanBecomeActive() {
    if (!_handle || _handle->HasAnyCriticalIssue()) return GameStateActivationAbility::Unable;
    LoadingHandle& loading = _handle->AsLoadingHandle();
    // Asking has a side effect: the first question about an unloaded handle starts its loading, so
    // later calls can find it loaded.
    if (loading.State() == HandleState::Unloaded) loading.SetState(HandleState::Loading);
    // Until all scenes are up the state may open with a handle that is still loading;
    // DetermineGameState then returns null and the wait goes on inside this state.
    if (!GameStateManager::AllScenesLoadedAndActivated()) return GameStateActivationAbility::Ready;
    return IsLoaded(_handle) ? GameStateActivationAbility::Ready : GameStateActivationAbility::NotReady;
}

bool LoadIntoPlayingGameState::CanBecomeActiveInstantly() {
    IPlayableTrackSetup* setup = _handle ? _handle->Setup() : nullptr;
    return setup && setup->EditorLoadInstantly();
}

void LoadIntoPlayingGameState::UpdateGameState(bool shouldBeOpen, bool closeMenusImmediately) {
    engine::Handle<GameState> self(this);
    GameState::UpdateGameState(shouldBeOpen, closeMenusImmediately);
    // The base update can run callbacks that destroy this object, so no member may be touched
    // before this check. The request's step below needs the same check.
    if (!self) return;
    // The request keeps itself alive while it steps.
    if (m_activeRequest) m_activeRequest->Update();
    if (!self) return;
    if (GameStates::IsAndShouldBeActive(this))
        GoToNextStateIfPossible();
    else if (_handle && !ShouldBeActive())
        Handle(nullptr);
}

void LoadIntoPlayingGameState::OnBecameActive() {
    GameState::OnBecameActive();
    GoToNextStateIfPossible();
}

void LoadIntoPlayingGameState::OnBecameInactive() {
    GameState::OnBecameInactive();
    // Covers a state closed before the handover; after a handover the handle has already been
    // cleared.
    Handle(nullptr);
}

void LoadIntoPlayingGameState::OnDestroy() {
    Handle(nullptr);
    m_activeRequest.reset();
}

GameState* LoadIntoPlayingGameState::DetermineGameState() {
    // A missing or broken handle leads back to the world menu, whereas one still loading gives
    // null, which means try again on a later update.
    if (!_handle || _handle->HasAnyCriticalIssue()) return GameStates::WorldMenu.Get();
    if (!IsLoaded(_handle)) return nullptr;
    IPlayableTrackSetup* setup = _handle->Setup();
    const int checkpoint = setup ? setup->StartingCheckpoint() : 0;
    // Later choices override earlier ones: the item menu applies only to a checkpoint whose first
    // section is a song, a tweak-settings play replaces it, and instant editor loading or edit
    // mode replaces both. With no candidate, PlayingTrack follows.
    GameState* candidate = _handle->FirstSectionForCheckpointIsSong(checkpoint) ? GameStates::ItemSelectMenu.Get() : nullptr;
    if (setup && setup->IsTweakSettingsPlay())
        candidate = GameStates::PlayingTweakSettingsTrack.Get();
    else if (PlayingTrackGameState* playing = GameStates::PlayingTrack.Get())
        playing->ChangeDesiredActiveChild(0);
    if (setup && (setup->EditorLoadInstantly() || setup->EditMode())) candidate = GameStates::EditingTrack.Get();
    return candidate ? candidate : GameStates::PlayingTrack.Get();
}

void LoadIntoPlayingGameState::GoToNextStateIfPossible() {
    engine::Handle<GameState> self(this);
    GameState* next = DetermineGameState();
    if (!next) return;
    // The steps below may destroy the next state, so it is checked again through this handle
    // before it is activated.
    engine::Handle<GameState> nextHandle(next);
    std::shared_ptr<LoadTrackRequest> request = m_activeRequest;
    if (GameStates::IsChildOfOrThis(next, GameStates::PlayingGameRoot.Get())) {
        // An older request that has ended can still be stored here when a handle was loaded
        // directly; only one that is waiting for the game is marked as playing.
        if (request && request->prepareState() == LoadTrackRequest::PrepareState::WaitingForGame)
            request->LoadedIntoGame(_handle);
        // The track takes its borrow before the request and this state give theirs back, so the
        // chart is never left without a borrower during the handover.
        if (ITrack* track = ITrack::Instance()) track->SetPlayHandle(_handle);
    } else if (request) {
        request->SetFailure(LoadTrackRequest::FailureReason::InvalidTrackData);
    }
    if (!self) return;
    if (request) request->ReturnHandle();
    Handle(nullptr);
    if (nextHandle) nextHandle->BecomeActive();
}

} // namespace vurn
