/*
 * Layers advert playback so that show calls travel down and reports travel back up. An adapter
 * passes Show to its BaseDriver, and a driver reports to the AdsCallback it was given through
 * Init, which therefore has to come first. WrappedDriver and CombinedDriver are drivers and
 * callbacks at once, which lets them sit between an adapter and the slot drivers. Callback links
 * are plain pointers without ownership, while drivers are held through shared pointers.
 * DummyAdapter offers the same interface as WrappedAdapter, so callers can hold either one.
 */
#pragma once
// Advert drivers and adapters: a slot of the SDK, its request loop and queue,
// the placement over several slots, and the adapters the game holds.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads_analytics/ads/AdsCallbacks.h"
#include "ads_analytics/ads/RequestLoops.h"
#include "engine/EnumNames.h"
#include "engine/ads/AdsSdk.h"

namespace vurn {

class AdsStackServices;

// Besides being the query interface, this type is the sender argument of the reports, so a
// listener can ask the reporting driver for its state or unit id.
class AdsDriver {
public:
    virtual ~AdsDriver() = default;
    virtual bool isLoaded() = 0;
    virtual bool isBusy() = 0;
    virtual bool isPlaying() = 0;
    virtual bool Show() = 0;
    virtual std::string getUnitId() = 0;
};

// Kept apart from AdsDriver, whose Show takes no arguments. A class that inherits both must
// override all three Show forms, because declaring one of them hides the inherited others.
class AdsAdapter {
public:
    virtual ~AdsAdapter() = default;
    virtual bool Show(AdsCallback* enabledCallback) = 0;
    virtual bool Show(AdsCallback* enabledCallback, const std::string& source) = 0;
    virtual void UpdateConfig(const std::string& config) = 0;
};

class BaseDriver : public AdsDriver {
public:
    std::string getUnitId() override { return adUnitId; }
    virtual void Init(AdsCallback* callback) = 0;
    virtual void doRequest() = 0;
    virtual std::string getName() = 0;
    // Does nothing by default, so a config text has an effect only on a driver that overrides
    // this. CombinedDriver does; the slot drivers and WrappedDriver do not.
    virtual void updateConfig(const std::string& /*config*/) {}
    virtual AdsCallback* getCallback() { return callback; }
    virtual void setCallback(AdsCallback* value) { callback = value; }
    void LogFunc(const std::string& /*log*/) {}

    std::string adUnitId;
    // Whoever sets this must keep the callback alive for as long as the driver may report to it.
    AdsCallback* callback = nullptr;  // not owned
};

// One rewarded slot of the SDK. The SDK calls its listener operations on its
// own thread; the driver's fields are guarded by its lock there and on the
// main thread.
class PeltaRewardedDriver final : public BaseDriver,
                                  public engine::ads::IRewardVideoAdListener,
                                  public engine::ads::IRewardAdInteractionListener,
                                  public std::enable_shared_from_this<PeltaRewardedDriver> {
public:
    static constexpr const char* NetworkName = "Pelta";
    // Only stores the id; a callback is attached later through Init. The object must be owned by a
    // std::shared_ptr before shared_from_this is used on it, since that call throws otherwise.
    explicit PeltaRewardedDriver(std::string unitId) { adUnitId = std::move(unitId); }

    bool isLoaded() override;
    // Reads an atomic without taking m_lock, so the main thread can poll it while the SDK's thread
    // is inside a listener operation.
    bool isBusy() override { return busy.load(); }
    bool isPlaying() override { return playing.load(); }
    bool Show() override;
    void Init(AdsCallback* callback) override;
    void doRequest() override;
    std::string getName() override { return "PeltaRewardedDriver[" + adUnitId + "]"; }
    bool isDisabled() const { return adUnitId.empty(); }
    void doDestroy();

    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<engine::ads::IRewardVideoAd> ad) override;
    void OnRewardVideoCached() override;
    void OnExpressRewardVideoAdLoad(std::shared_ptr<engine::ads::IRewardVideoAd> ad) override;
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) override;

    // Each flag is atomic by itself, but reading two of them gives no common snapshot: playing may
    // change between a look at busy and a look at playing. Decisions that need several values to
    // agree belong under m_lock.
    std::atomic<bool> playing{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> loaded{false};
    std::atomic<int> tryCount{0};
    std::atomic<int> tryCount2{0};
    std::atomic<float> firstTryTime{0.0f};

private:
    void DebugEvent(const char* action, int level, int tries, const std::string& message = {});
    void DropAdvert();

    std::mutex m_lock;
    // Shared ownership lets code copy the pointer under the lock and go on using the advert after
    // unlocking, even if the field is cleared meanwhile.
    std::shared_ptr<engine::ads::IRewardVideoAd> rewardAd;
    AdsStackServices* m_services = nullptr;  // the helper's, which outlives its drivers
};

// The full-screen twin of the rewarded driver; no reward.
class PeltaInterstitialDriver final : public BaseDriver,
                                      public engine::ads::IFullScreenVideoAdListener,
                                      public engine::ads::IFullScreenVideoAdInteractionListener,
                                      public std::enable_shared_from_this<PeltaInterstitialDriver> {
public:
    static constexpr const char* NetworkName = "Pelta";
    // The same ownership rule holds as for the rewarded driver: a std::shared_ptr must own the
    // object before shared_from_this is called.
    explicit PeltaInterstitialDriver(std::string unitId) { adUnitId = std::move(unitId); }

    bool isLoaded() override;
    bool isBusy() override { return busy.load(); }
    bool isPlaying() override { return playing.load(); }
    bool Show() override;
    void Init(AdsCallback* callback) override;
    void doRequest() override;
    std::string getName() override { return "PeltaInterstitialDriver[" + adUnitId + "]"; }

    void OnError(int code, const std::string& message) override;
    void OnFullScreenVideoAdLoad(std::shared_ptr<engine::ads::IFullScreenVideoAd> ad) override;
    void OnFullScreenVideoCached() override;
    void OnExpressFullScreenVideoAdLoad(std::shared_ptr<engine::ads::IFullScreenVideoAd> ad) override;
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    // Takes the place of the rewarded listener's OnRewardVerify: this format can be skipped and
    // has no reward check.
    void OnSkippedVideo() override;
    void OnVideoError() override;

    std::atomic<bool> playing{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> loaded{false};
    std::atomic<int> tryCount{0};
    std::atomic<int> tryCount2{0};
    std::atomic<float> firstTryTime{0.0f};

private:
    void DebugEvent(const char* action, int level, int tries, const std::string& message = {});
    void DropAdvert();

    // Guards the advert pointer and the fields that have to change together; the atomics above can
    // be read without it.
    std::mutex m_lock;
    std::shared_ptr<engine::ads::IFullScreenVideoAd> fullScreenVideoAd;
    AdsStackServices* m_services = nullptr;
};

// A slot driver with its request loop; every report reaches its callback on
// the main thread through the helper's queue.
class WrappedDriver final : public BaseDriver, public AdsCallback, public std::enable_shared_from_this<WrappedDriver> {
public:
    WrappedDriver(std::shared_ptr<BaseDriver> driver, RequestStrategy strategy, bool isInterstitial);

    // State questions go straight to the inner driver and nothing is cached here, so the answer
    // can be ahead of the reports still waiting in the helper's queue.
    bool isLoaded() override { return driver->isLoaded(); }
    bool isBusy() override { return driver->isBusy(); }
    bool isPlaying() override { return driver->isPlaying(); }
    bool Show() override;
    std::string getUnitId() override { return driver->getUnitId(); }
    void Init(AdsCallback* callback) override;
    // Deliberately empty: requests are the loop's business, so calling this on the wrapper starts
    // none. The inner driver's doRequest is the one that asks the SDK.
    void doRequest() override {}
    std::string getName() override { return driver->getName() + "+WrappedDriver"; }
    void reportError(const std::string& error);

    // These seven make the wrapper usable as the inner driver's callback, so a slot's report comes
    // in here before anything is passed to the wrapper's own callback.
    void onRequest(AdsDriver* sender, const std::string& text) override;
    void onLoad(AdsDriver* sender, const std::string& text) override;
    void onFail(AdsDriver* sender, const std::string& text) override;
    void onOpen(AdsDriver* sender, const std::string& text) override;
    void onClose(AdsDriver* sender, const std::string& text) override;
    void onClick(AdsDriver* sender, const std::string& text) override;
    void onReward(AdsDriver* sender, const std::string& text) override;

    std::shared_ptr<BaseDriver> driver;
    std::shared_ptr<RequestLoop> loop;
    RequestStrategy strategy;
    bool isInterstitial;

private:
    // One value per AdsCallback method, so that a report can cross threads as a kind and a text. A
    // new callback method needs a value here and its handling in Post. Post takes no sender, so
    // the inner driver's pointer does not travel with the report.
    enum class Report { Request, Load, Fail, Open, Close, Click, Reward };
    void Post(Report report, const std::string& text);
    AdsStackServices* m_services = nullptr;
};

// One placement over several slots, chosen in order or by weight.
class CombinedDriver final : public BaseDriver, public AdsCallback {
public:
    enum class Strategy : std::int32_t { PRIORITIZED = 0, RANDOM = 1 };
    using DriverList = std::map<char, std::shared_ptr<BaseDriver>>;

    // The list is a std::map, so slots are unique by key and iterate in key order, not insertion
    // order: adding 'b' and then 'a' still yields 'a' first.
    CombinedDriver(DriverList driverList, const std::string& defaultConfig);

    bool isLoaded() override;
    bool isBusy() override;
    bool isPlaying() override;
    bool Show() override;
    void Init(AdsCallback* callback) override;
    void doRequest() override;
    std::string getName() override { return "CombinedDriver"; }
    // The one driver here that reacts to a config text, which reaches it from the adapter's
    // UpdateConfig.
    void updateConfig(const std::string& config) override;

    void onRequest(AdsDriver* sender, const std::string& text) override;
    void onLoad(AdsDriver* sender, const std::string& text) override;
    void onFail(AdsDriver* sender, const std::string& text) override;
    void onOpen(AdsDriver* sender, const std::string& text) override;
    void onClose(AdsDriver* sender, const std::string& text) override;
    void onClick(AdsDriver* sender, const std::string& text) override;
    void onReward(AdsDriver* sender, const std::string& text) override;

    std::vector<std::shared_ptr<BaseDriver>> drivers;
    std::vector<int> rates;
    DriverList driverList;
    Strategy strategy = Strategy::PRIORITIZED;

    // The weighted draw in [0, sum]; tests put their own in place.
    static inline std::function<float(float sum)> randomForTests;

private:
    bool IsOneOfDrivers(AdsDriver* sender) const;
    bool ShowDriver(BaseDriver& driver);
    std::vector<std::shared_ptr<CallbackRouter>> m_routers;  // made by Init for drivers without one
};

// The adapter handed out: its own router; errors of the stack become false.
class WrappedAdapter final : public AdsDriver, public AdsAdapter, public CallbackManager {
public:
    explicit WrappedAdapter(std::shared_ptr<BaseDriver> driver);

    bool isLoaded() override;
    bool isBusy() override;
    bool isPlaying() override;
    // Passes null as the exclusive callback, which also drops the one left by an earlier show, so
    // every registered callback hears this show.
    bool Show() override { return Show(nullptr, ""); }
    // Reads the field and not the virtual getUnitId, so a driver has to fill in adUnitId itself
    // for its id to appear here.
    std::string getUnitId() override { return driver ? driver->adUnitId : std::string(); }
    bool Show(AdsCallback* enabledCallback) override { return Show(enabledCallback, ""); }
    bool Show(AdsCallback* enabledCallback, const std::string& source) override;
    void UpdateConfig(const std::string& config) override;
    void AddCallback(AdsCallback* callback) override { callbacks.AddCallback(callback); }
    void RemoveCallback(AdsCallback* callback) override { callbacks.RemoveCallback(callback); }

    // Declared before the driver on purpose of lifetime: members are destroyed in reverse order,
    // so this adapter's hold on the driver ends while the router still exists. Another owner of
    // the driver must not let it report after that.
    CallbackRouter callbacks;
    std::shared_ptr<BaseDriver> driver;
};

// Handed out before the SDK is ready: keeps callbacks and the last config
// until SetAdapter connects the real adapter.
class DummyAdapter final : public AdsDriver, public AdsAdapter, public CallbackManager {
public:
    bool isLoaded() override { return adapter && adapter->isLoaded(); }
    bool isBusy() override { return adapter && adapter->isBusy(); }
    bool isPlaying() override { return adapter && adapter->isPlaying(); }
    // Before the real adapter is connected this returns false and nothing is queued: the show is
    // not made up for later, unlike callbacks and config.
    bool Show() override { return adapter && adapter->Show(); }
    std::string getUnitId() override { return adapter ? adapter->getUnitId() : std::string(); }
    bool Show(AdsCallback* enabledCallback) override { return adapter && adapter->Show(enabledCallback); }
    bool Show(AdsCallback* enabledCallback, const std::string& source) override {
        return adapter && adapter->Show(enabledCallback, source);
    }
    void UpdateConfig(const std::string& config) override;
    void AddCallback(AdsCallback* callback) override;
    void RemoveCallback(AdsCallback* callback) override;
    // Must be given a non-null adapter to have an effect. From then on calls are forwarded, and
    // the two stores below are no longer filled.
    void SetAdapter(std::shared_ptr<WrappedAdapter> real);
    bool Connected() const { return adapter != nullptr; }

    std::vector<AdsCallback*> callbacks;
    std::shared_ptr<WrappedAdapter> adapter;
    // Optional, so that no config at all differs from an empty text: only a config that was really
    // set is passed on.
    std::optional<std::string> config;
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::CombinedDriver::Strategy> {
    using E = vurn::CombinedDriver::Strategy;
    // Pairs each strategy with its text form. A new enumerator needs a row here, or the table has
    // no name for it.
    static constexpr EnumEntry<E> table[] = {{E::PRIORITIZED, "PRIORITIZED"}, {E::RANDOM, "RANDOM"}};
};
