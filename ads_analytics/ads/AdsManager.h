#pragma once
// The game's single entry to rewarded adverts: whether one can play now, its
// show, and the caller's success or close action when it ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/Object.h"
#include "engine/SeamRegistry.h"
#include "engine/content/TypeRegistry.h"

namespace engine {
class Selectable;
}

namespace vurn {

// The server client's login, as the advert front asks it; installed by the
// server facade. Base: not logged in.
class IAdsLogin {
public:
    virtual ~IAdsLogin() = default;
    virtual bool LogedIn() { return false; }
};

// Main thread only; the SDK's reports reach its handlers through the helper's
// queue, one per frame, never inside TryPlayRewardedAd.
class AdsManager final : public SingletonScript<AdsManager> {
public:
    static constexpr float InterstitialCDAfterRewardAD = 10.0f;
    static constexpr int numPreviousInterstitialesToRemember = 5;
    // A held ad button is released this long after it was taken.
    static constexpr float AdButtonHoldSeconds = 3.0f;

    struct PreviousInterstitial {
        std::string indexName;
    };

    static void DescribeFields(engine::FieldList<AdsManager>&) {}

    void Init();
    void TryPlayRewardedAd(engine::Selectable* pressedAdButton, std::function<void()> onSuccess,
                           std::function<void()> onClose = nullptr, std::function<void()> onNotReady = nullptr,
                           std::function<void()> onAdShow = nullptr);
    void ResetPressedAdButton();
    void TryPlayInterstitialAd() {}
    void OnConsentDialogLoaded() {}

    std::vector<PreviousInterstitial> previousAdWatches;
    static inline std::function<void()> OnCloseCallback = [] {};
    static inline bool isWatchingAd = false;
    bool _receiveRewardOnClose = false;
    engine::Handle<engine::Selectable> _pressedAdButton;
    float _adButtonPressedTime = -1000.0f;
    float _interstitialCDAfterRewardADTimer = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<void*, std::uint64_t>> m_handlerTokens;
    const void* m_handlerState = nullptr;
};

inline const engine::RegisterType<AdsManager, engine::MonoBehaviour> adsManagerType{"vurn::AdsManager"};

inline const bool kAdsLoginSeam = engine::RegisterSeam<IAdsLogin>(
    "IAdsLogin", "ads_analytics/ads/AdsManager.h", "the server client's login, for the advert front",
    "offline counts as logged out: an advert attempt without internet is refused at once");

} // namespace vurn
