#pragma once
// What the advert drivers need of the ad request helper: the SDK and its ad
// loader, the message queue, the list of request loops, the remote debug
// level, the source of the last show and the player's user id.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads_analytics/ads/AdsCallbacks.h"
#include "ads_analytics/ads/MsgQueue.h"
#include "engine/ProcessInstance.h"

namespace engine::ads {
class IAdsSdk;
class IAdLoader;
} // namespace engine::ads

namespace vurn {

class DummyAdapter;
class RequestLoop;

// Installed by the ad request helper (tests install their own) through
// engine::ProcessInstance. The queue and the flags are shared with the SDK's thread.
class AdsStackServices {
public:
    AdsStackServices();
    virtual ~AdsStackServices();

    static AdsStackServices* Instance() { return engine::ProcessInstance<AdsStackServices>::Get(); }

    // Starts the SDK once; its completion (on the SDK's thread) keeps the ad loader.
    void InitPelta();
    bool peltaInited() const { return m_peltaInited.load(); }
    std::shared_ptr<engine::ads::IAdLoader> sdkAdLoader() const;

    MsgQueue queue;
    // The drivers' debug events, posted from the SDK's thread; the helper's
    // step sends them all each frame (the analytics front is main-thread only).
    MsgQueue debugEvents;
    void RunDebugEvents();
    std::vector<std::shared_ptr<RequestLoop>> loops;
    std::shared_ptr<engine::ads::IAdsSdk> sdk;
    // The remote debug level of the drivers' debug events (0 none, 1, 2).
    std::atomic<int> logEnabled{0};
    // The second remote switch; nothing reads it.
    int requestInGame = 0;
    std::string adSource;
    // The helper's class-wide parts: the game's two event sets, the
    // placeholder adapters by id and the time of the last forced request.
    CustomAdsCallback rewardedCallBacks;
    CustomAdsCallback interstitialCallBacks;
    std::vector<std::shared_ptr<DummyAdapter>> rewardedAdaptersDummy = std::vector<std::shared_ptr<DummyAdapter>>(5);
    float manuallyRequestInterval = 0.0f;
    // The game-server client's user id.
    std::function<std::string()> userId;

private:
    std::atomic<bool> m_peltaInited{false};
    bool m_startAsked = false;
    mutable std::mutex m_loaderLock;
    std::shared_ptr<engine::ads::IAdLoader> m_adLoader;
};

} // namespace vurn
