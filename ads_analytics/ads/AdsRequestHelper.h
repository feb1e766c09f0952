#pragma once
// The game's connection to the advertising SDK: the slot and placement
// tables, the adapters built on first demand (placeholders before the SDK is
// ready), the SDK's reports one per frame and the request checks once a second.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/ads/AdsDrivers.h"
#include "ads_analytics/ads/AdsStackServices.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class HttpsClient;
}

namespace vurn {

// A behaviour on the persistent object "AdsHelperObject"; its class-wide parts
// live in AdsStackServices. Main thread only.
class AdsRequestHelper final : public engine::MonoBehaviour {
public:
    enum class AdsMediationType : std::int32_t { OTHER_NETWORK_A = 0, OTHER_NETWORK_B = 1, PELTA = 2, OVK = 3 };
    struct AdsSlot {
        char code = 'H';
        AdsMediationType mediation = AdsMediationType::PELTA;
        std::string slotId;
        RequestStrategy strategy = RequestStrategy::FIXED;
    };
    struct AdsPlacement {
        std::string name;
        std::string slots;
    };
    struct AdsConfiguration {
        std::string firstAppId, secondAppId;
        std::vector<AdsSlot> interstitialSlots, rewardedSlots;
        std::vector<AdsPlacement> interstitial, rewarded;
    };

    static constexpr int MAX_ADAPTER_COUNT = 5;
    // The slots' ad unit ids: settings of the advertising account.
    static inline std::string UnitIdH = "vurn-rv-h-901243";
    static inline std::string UnitIdM = "vurn-rv-m-901244";
    static inline std::string UnitIdN = "vurn-rv-n-901245";

    static void DescribeFields(engine::FieldList<AdsRequestHelper>&) {}
    AdsRequestHelper();
    ~AdsRequestHelper() override;

    static std::vector<AdsSlot> rewardedSlots();
    static std::vector<AdsPlacement> rewardedPlacements();
    static std::vector<AdsPlacement> interstitialPlacements();

    // The helper's shared parts, made on first use (with the build's SDK).
    static AdsStackServices& State();
    static AdsRequestHelper* inst();

    static void Init();
    static void Init(const AdsConfiguration& config);
    static void InitPelta() { State().InitPelta(); }
    static bool isActive() { return State().peltaInited(); }
    static bool isInitialized() { return inst() && isActive(); }
    static AdsDriver* getRewardedAdapter(int adapterId);
    static AdsDriver* getInterstitialAdapter(int) { return nullptr; }
    static void RequestAdsManually();
    static void updateRequestConfig(int expNeed, const std::string& intervals, int interval, int intervalCN);
    static std::shared_ptr<RequestLoop> createRequestLoop(RequestStrategy strategy, std::function<void()> doRequest,
                                                          std::function<bool()> checkLoaded,
                                                          std::function<void(const std::string&)> reportError,
                                                          bool isInterstitial);
    static bool checkRewardedSlotAvailability(char slotCode);
    static bool checkInterstitialSlotAvailability(char) { return false; }
    static std::string getAdSource();
    static void DebugLog(const std::string&) {}

    // ---- the remote advert switches ----
    static constexpr const char* debugPrefsKey = "AD_DEBUG";
    static constexpr const char* rigPrefsKey = "AD_RIG";
    // The publisher's configuration host (a setting); tests point it elsewhere.
    static inline std::string configHost = "https://cfg.vurn-game.com";
    static inline std::string caFileForTests;
    static std::string debugPrefsUrl() { return configHost + "/cfg/adlog.txt"; }
    static std::string rigPrefsUrl() { return configHost + "/cfg/adrig_cn_a.txt"; }
    // The first comma-separated part of a switch file, trimmed; none when it is not a number.
    static std::optional<int> ParseSwitch(const std::string& text);
    static void InitLog();
    static void InitRigConfig();
    void RequestLogConfig();
    void RequestRigConfig();

    std::shared_ptr<WrappedAdapter> getRewardedAdapterInternal(int adapterId);
    void CheckAdsRequest(bool force);
    void UpdateDummyAdapters() { m_dummiesUpdated = false; }

    AdsConfiguration config;
    CombinedDriver::DriverList rewardedDrivers;
    std::array<std::shared_ptr<WrappedAdapter>, MAX_ADAPTER_COUNT> rewardedAdapters;
    float requestInterval = 0.0f;

    // Whether the device reaches the internet; tests put their own in place.
    static inline std::function<bool()> internetReachableForTests;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateDummyAdaptersInternal();
    void FetchSwitch(const std::string& url, const char* prefsKey, std::function<void(int)> apply);
    std::unique_ptr<engine::HttpsClient> m_switchClient;
    bool m_dummiesUpdated = false;
};

inline const engine::RegisterType<AdsRequestHelper, engine::MonoBehaviour> adsRequestHelperType{
    "vurn::AdsRequestHelper"};

} // namespace vurn
