// AdsManager: the rewarded advert attempt, its show and its close.
#include "ads_analytics/ads/AdsManager.h"

#include <algorithm>

#include "ads_analytics/ads/AdsRequestHelper.h"
#include "ads_analytics/analytics/AnalysisManager.h"
#include "ads_analytics/analytics/VurnTGA.h"
#include "core/time/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "text/Strings.h"
#include "ui/messages/ToastMessageManager.h"

namespace vurn {

void AdsManager::Awake() {
    SingletonScript<AdsManager>::Awake();
    // Clearing first keeps the list at five entries, named "0" to "4", even if Awake runs again on
    // the same object.
    previousAdWatches.clear();
    for (int index = 0; index < numPreviousInterstitialesToRemember; ++index)
        previousAdWatches.push_back({std::to_string(index)});
}

void AdsManager::Start() {
    AdsStackServices& state = AdsRequestHelper::State();
    m_handlerState = &state;
    // The handlers live in the services object and may run after this manager is gone, so they
    // capture a handle and test it instead of keeping a raw pointer.
    const engine::Handle<AdsManager> self(this);
    m_handlerTokens.emplace_back(&state.rewardedCallBacks.OnReward,
                                 state.rewardedCallBacks.OnReward.Add([self](AdsDriver*, const std::string&) {
                                     // The reward is only noted here; the caller is paid when the
                                     // advert closes. The reward report therefore has to come
                                     // before the close report to count.
                                     if (AdsManager* manager = self.Get()) manager->_receiveRewardOnClose = true;
                                     isWatchingAd = false;
                                 }));
    m_handlerTokens.emplace_back(&state.rewardedCallBacks.OnClose,
                                 state.rewardedCallBacks.OnClose.Add([](AdsDriver*, const std::string&) {
                                     if (OnCloseCallback) OnCloseCallback();
                                     isWatchingAd = false;
                                 }));
}

void AdsManager::OnDestroy() {
    // The tokens are stored with raw addresses of events inside the services object. If that
    // object has gone or been replaced, the addresses are no longer valid, so they are dropped
    // without being used.
    const bool same = AdsStackServices::Instance() && AdsStackServices::Instance() == m_handlerState;
    for (const auto& [event, token] : m_handlerTokens)
        if (same) static_cast<CustomAdsCallback::CustomAdsCallbackEvent*>(event)->Remove(token);
    m_handlerTokens.clear();
    SingletonScript<AdsManager>::OnDestroy();
}

void AdsManager::Init() {
    if (!AdsRequestHelper::isInitialized()) AdsRequestHelper::Init();
    // Consent is given on this platform, so the consent check does not start.
    if (gameObject()) engine::DontDestroyOnLoad(gameObject());
}

// Exactly one attempt can hold a button at a time. A null button is accepted but holds nothing, so
// it does not block a following attempt.
void AdsManager::TryPlayRewardedAd(engine::Selectable* pressedAdButton, std::function<void()> onSuccess,
                                   std::function<void()> onClose, std::function<void()> onNotReady,
                                   std::function<void()> onAdShow) {
    using A = VurnTGA::WatchAdAction;
    const auto placement = VurnTGA::WatchAdPlacement::unknown;
    VurnTGA* front = VurnTGA::Instance();
    // 1. Another attempt still holds its button.
    if (_pressedAdButton.Get()) {
        if (onNotReady) onNotReady();
        return;
    }
    if (front) front->logWatchAd("", A::need_show, false, placement);
    // 3. Without internet an advert may still be loaded, but only a logged-in player may watch it.
    const bool offline = engine::NetworkReachability::Current() == engine::NetworkReachability::Kind::NotReachable;
    // This refusal comes before the button is taken, so there is nothing to release on the way
    // out.
    if (offline && !engine::ProcessInstance<IAdsLogin>::GetOrBase().LogedIn()) {
        ToastMessageManager::ShowToast(Strings::NetworkError.Translation(), 1.0f);
        if (onNotReady) onNotReady();
        return;
    }
    _pressedAdButton = engine::Handle<engine::Selectable>(pressedAdButton);
    // Starts the hold that LateUpdate ends: a button taken at 100.0 s is enabled again in the
    // first LateUpdate at 103.0 s or later, even if the advert is still open.
    _adButtonPressedTime = Time::realtimeSinceStartup();
    if (pressedAdButton) pressedAdButton->SetInteractable(false);
    if (GameStates::IsActive(GameStates::PlayingGameRoot.Get()))
        if (Track* track = Track::Instance())
            if (PlayState* first = track->playStateFirst()) first->triedToPlayRewardedAd = true;
    if (front) front->logWatchAd("", A::need_show_net, false, placement);

    AdsDriver* adapter = AdsRequestHelper::getRewardedAdapter(0);
    if (adapter && adapter->isLoaded()) {
        const engine::Handle<AdsManager> self(this);
        // Installed before Show, and it captures copies because it runs in a later frame. A reward
        // followed by a close finds the flag set and calls onSuccess; a close alone calls onClose.
        // If the manager no longer exists, onSuccess is not called.
        OnCloseCallback = [self, onSuccess, onClose] {
            AdsManager* manager = self.Get();
            if (manager && manager->_receiveRewardOnClose) {
                if (onSuccess) onSuccess();
            } else if (onClose) {
                onClose();
            }
            if (manager) manager->ResetPressedAdButton();
        };
        AnalysisManager::Instance().TrackEvent_rewarded();
        if (front) front->logWatchAd(adapter->getUnitId(), A::need_show_success, false, placement);
        adapter->Show();
        isWatchingAd = true;
        if (onAdShow) onAdShow();
        // The 10 seconds count from the start of the show, not from its close.
        _interstitialCDAfterRewardADTimer = InterstitialCDAfterRewardAD;
    } else {
        // Asks for a load now, so that a later press may find an advert ready.
        AdsRequestHelper::RequestAdsManually();
        ToastMessageManager::ShowToast(Strings::ADNotReady.Translation(), 1.0f);
        if (onNotReady) onNotReady();
        // The button is released after onNotReady has returned, so a new attempt made inside that
        // callback is still turned away by the first check.
        ResetPressedAdButton();
    }
    // Clears what an earlier attempt left behind. This is correct only because reports arrive
    // through the queue in later frames: a reward delivered inside Show would be erased here.
    _receiveRewardOnClose = false;
}

void AdsManager::LateUpdate() {
    // Counts down in unscaled time, so slowing or pausing the game's time scale does not stretch
    // it, and it stops at exactly zero.
    if (_interstitialCDAfterRewardADTimer > 0.0f)
        _interstitialCDAfterRewardADTimer = std::max(0.0f, _interstitialCDAfterRewardADTimer - Time::unscaledDeltaTime());
    // The start value of -1000 makes the hold count as expired from the beginning. The call then
    // repeats every frame, which is harmless because an empty handle leaves nothing to enable.
    if (Time::realtimeSinceStartup() - _adButtonPressedTime >= AdButtonHoldSeconds) ResetPressedAdButton();
}

void AdsManager::ResetPressedAdButton() {
    if (engine::Selectable* button = _pressedAdButton.Get()) button->SetInteractable(true);
    _pressedAdButton = engine::Handle<engine::Selectable>();
}

} // namespace vurn
