/*
 * Keeps an advert slot filled by a small state machine that is driven by polling and by the
 * driver's callbacks. Init reads the settings and makes the first request; checkRequest then
 * compares the clock with the stored times and asks again after a failure, a timeout or an expiry.
 * RequestLoopFixed holds the states and the shared fields, and the derived loops mainly change
 * where the wait comes from by overriding failCheck or ReloadConfig. The loop knows no driver: it
 * reaches one through the three functions handed to CreateRequestLoop.
 */
#pragma once
// Request loops: each keeps one ad slot supplied with a loaded advert and
// retries failed requests on the schedule of its strategy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.h"

namespace vurn {

enum class RequestStrategy : std::int32_t { FIXED = 0, FIXEDCN = 1, CONFIGURED = 2, PROGRESSIVE = 3 };

// Times are seconds of real time since start-up. Main thread only.
class RequestLoop {
public:
    virtual ~RequestLoop() = default;
    virtual void Init() = 0;
    virtual void ReloadConfig() = 0;
    // Returns whether the slot counted as loaded when polled. It also does the timed work, so it
    // must be called regularly even if the answer is not needed.
    virtual bool checkRequest(bool ignoreRetryLimit) = 0;
    virtual void onLoad() = 0;
    virtual void onFail() = 0;
    virtual void onOpen() = 0;
    virtual void onClose() = 0;
    virtual bool GetAdType() = 0;
    virtual bool GetAdValue() = 0;
    virtual bool isLoaded() = 0;
    virtual void SetRetryLimit(int limit) = 0;

    // The clock; tests put their own in place (null: real time since start-up).
    static inline std::function<float()> clockForTests;
    static float Now();
};

class RequestLoopFixed : public RequestLoop {
public:
    // The usual round is REQUESTING, LOADED, SHOWING and back to REQUESTING on close; FAILED leads
    // back to REQUESTING through a retry.
    enum class Status : std::int32_t { UNINITIALIZED = 0, REQUESTING = 1, FAILED = 2, LOADED = 3, SHOWING = 4 };

    static constexpr const char* KEY_INTERVAL = "ad_rlf_interval";
    // Seconds, used when the preference is absent. It is a default, not a lower bound: a smaller
    // stored value is taken as it is.
    static constexpr int MIN_REQUEST_INTERVAL = 20;
    static constexpr int MAX_REQUEST_INTERVAL = 600;
    static constexpr int MAX_LOADED_INTERVAL = 600;
    static constexpr int MAX_SHOW_INTERVAL = 300;

    RequestLoopFixed(std::function<void()> doRequest, std::function<bool()> checkLoaded,
                     std::function<void(const std::string&)> reportError, bool isInterstitial);

    void Init() override;
    void ReloadConfig() override;
    bool checkRequest(bool ignoreRetryLimit) override;
    void onLoad() override;
    void onFail() override;
    void onOpen() override;
    void onClose() override;
    // True means interstitial.
    bool GetAdType() override { return isInterstitial; }
    bool GetAdValue() override { return false; }
    bool isLoaded() override { return status == Status::LOADED; }
    void SetRetryLimit(int limit) override { retryLimit = limit; }

    // Called on a poll in the FAILED state when the retry limit applies. An override decides the
    // wait, and must check RetryAllowed and raise retryCount itself.
    virtual void failCheck(float time);
    void Request(bool isRetry);

    Status status = Status::UNINITIALIZED;
    float lastRequestTime = 0.0f;
    // Start of the current LOADED or SHOWING period; onOpen overwrites the time of loading.
    float lastLoadedTime = 0.0f;
    int minRequestInterval = MIN_REQUEST_INTERVAL;
    // -1 means no limit, and 0 allows no counted retry.
    int retryLimit = -1;
    // Counted retries since the last fresh request.
    int retryCount = 0;
    bool isInterstitial = false;

protected:
    // With a limit of 3, counts 0, 1 and 2 pass and 3 is refused. The slot then stays FAILED until
    // a forced retry or a fresh request.
    bool RetryAllowed() const { return retryLimit == -1 || retryCount < retryLimit; }

    std::function<void()> doRequest;
    std::function<bool()> checkLoaded;
    std::function<void(const std::string&)> reportError;
};

class RequestLoopFixedCN final : public RequestLoopFixed {
public:
    // Hides the base constant rather than replacing it: base class code still sees its own key,
    // which is why ReloadConfig is overridden too.
    static constexpr const char* KEY_INTERVAL = "ad_rlfcn_interval";
    using RequestLoopFixed::RequestLoopFixed;
    void ReloadConfig() override;
};

// Waits 5 s plus 2 to the retry count, at most 60 s.
class RequestLoopProgressive final : public RequestLoopFixed {
public:
    static constexpr int MAX_WAIT = 60;
    using RequestLoopFixed::RequestLoopFixed;
    void failCheck(float time) override;
    static int WaitForRetry(int retryCount);
};

// A stored level of retry intervals that rises with failed retries.
class RequestLoopConfigured final : public RequestLoopFixed {
public:
    // Comma-separated whole seconds, such as "30,60,150", each at least 10.
    static constexpr const char* KEY_INTERVALS = "ad_rlc_intervals";
    static constexpr const char* KEY_EXP_NEED = "ad_rlc_expNeed";
    static constexpr const char* KEY_CURRENT_LEVEL = "ad_rlc_level";
    static constexpr const char* KEY_CURRENT_EXP = "ad_rlc_exp";

    using RequestLoopFixed::RequestLoopFixed;
    void Init() override;
    void ReloadConfig() override;
    void onLoad() override;
    void failCheck(float time) override;
    bool GetAdValue() override { return true; }

    void loadScore();
    void saveScore();
    void resetScore();
    // Also brings currLevel into the range of the list. With noSave true the caller has to save.
    void checkLevelUp(bool noSave);

    // Seconds to wait, indexed by currLevel. It must not be empty, because the index is clamped to
    // size() - 1.
    std::vector<int> minRequestIntervals{30, 60, 150, 300};
    // Counted retries needed to move up one level.
    int expNeed = 1000;
    int currLevel = 0;
    int currExp = 0;
};

std::shared_ptr<RequestLoop> CreateRequestLoop(RequestStrategy strategy, std::function<void()> doRequest,
                                               std::function<bool()> checkLoaded,
                                               std::function<void(const std::string&)> reportError,
                                               bool isInterstitial);

} // namespace vurn

template <>
struct engine::EnumNames<vurn::RequestStrategy> {
    using E = vurn::RequestStrategy;
    // A new strategy needs an entry here and a case in CreateRequestLoop, which otherwise builds
    // the fixed loop for it.
    static constexpr EnumEntry<E> table[] = {
        {E::FIXED, "FIXED"}, {E::FIXEDCN, "FIXEDCN"}, {E::CONFIGURED, "CONFIGURED"}, {E::PROGRESSIVE, "PROGRESSIVE"}};
};
