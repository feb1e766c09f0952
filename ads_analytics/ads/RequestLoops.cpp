// The request loops: fixed, fixed from its own key, progressive and configured.
#include "ads_analytics/ads/RequestLoops.h"

#include <algorithm>
#include <charconv>

#include "ads_analytics/analytics/VurnTGA.h"
#include "core/time/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vurn {

// The test clock is checked before the call because calling an empty std::function throws. Both
// the stored times and the comparisons against them come from here, so a replaced clock moves them
// together.
float RequestLoop::Now() { return clockForTests ? clockForTests() : Time::realtimeSinceStartup(); }

RequestLoopFixed::RequestLoopFixed(std::function<void()> doRequest_, std::function<bool()> checkLoaded_,
                                   std::function<void(const std::string&)> reportError_, bool isInterstitial_)
    : isInterstitial(isInterstitial_), doRequest(std::move(doRequest_)), checkLoaded(std::move(checkLoaded_)),
      reportError(std::move(reportError_)) {}

void RequestLoopFixed::Init() {
    // The stored interval is read before the first request, so a failure of that request already
    // waits by the configured value.
    ReloadConfig();
    Request(false);
}

void RequestLoopFixed::ReloadConfig() {
    minRequestInterval = engine::PlayerPrefs::GetInt(KEY_INTERVAL, MIN_REQUEST_INTERVAL);
}

void RequestLoopFixed::Request(bool isRetry) {
    // A fresh request starts a new run of retries. A retry keeps the count, which its caller has
    // already raised if the retry is to count against the limit.
    if (!isRetry) retryCount = 0;
    if (doRequest) doRequest();
    // Taken after doRequest returns, so time spent inside that call does not shorten the wait
    // before a retry or a timeout.
    lastRequestTime = Now();
    // Also when the driver made no request (it holds an advert or has no unit id).
    status = Status::REQUESTING;
}

// Elapsed time is acted on only here: timeouts, retries and expiry happen when this is polled, not
// by a timer. The callbacks onLoad, onFail, onOpen and onClose change the status between polls.
bool RequestLoopFixed::checkRequest(bool ignoreRetryLimit) {
    const float now = Now();
    switch (status) {
    case Status::REQUESTING:
        if (now >= lastRequestTime + MAX_REQUEST_INTERVAL) {
            // The report goes out before the new request, so if it sets FAILED during the call,
            // Request still leaves the status at REQUESTING.
            if (reportError) reportError("ADS Requesting Timeout");
            Request(false);
        }
        return false;
    case Status::FAILED:
        // A forced retry skips both the wait and the limit, and leaves retryCount as it was, so it
        // uses up none of the allowed retries.
        if (ignoreRetryLimit) {
            if (VurnTGA* front = VurnTGA::Instance()) front->isForceRequestAd = true;
            Request(true);
        } else {
            failCheck(now);
        }
        return false;
    case Status::LOADED:
        // Age alone does not discard an advert: after 600 s it is replaced only if checkLoaded is
        // empty or answers false. An advert still held stays LOADED and is asked about again on
        // each later poll.
        if (now >= lastLoadedTime + MAX_LOADED_INTERVAL && !(checkLoaded && checkLoaded())) {
            if (reportError) reportError("ADS Expired");
            Request(false);
        }
        return true;
    case Status::SHOWING:
        // In this state lastLoadedTime holds the moment of opening, which onOpen wrote. The 300 s
        // limit restarts the slot when no close is reported.
        if (now >= lastLoadedTime + MAX_SHOW_INTERVAL) {
            if (reportError) reportError("ADS Showing too long");
            Request(false);
        }
        return false;
    case Status::UNINITIALIZED: break;
    }
    return false;
}

void RequestLoopFixed::failCheck(float time) {
    // The wait runs from the last request, not from the failure. With an interval of 20 and a
    // request at 100 s, a failure at 119 s is retried from 120 s on.
    if (time >= lastRequestTime + static_cast<float>(minRequestInterval) && RetryAllowed()) {
        retryCount += 1;
        Request(true);
    }
}

void RequestLoopFixed::onLoad() {
    lastLoadedTime = Now();
    status = Status::LOADED;
}
void RequestLoopFixed::onFail() { status = Status::FAILED; }
void RequestLoopFixed::onOpen() {
    lastLoadedTime = Now();
    status = Status::SHOWING;
}
// A closed advert is used up, so the next one is requested at once, with the retry count back at
// zero.
void RequestLoopFixed::onClose() { Request(false); }

// The body matches the base one, but KEY_INTERVAL here names this class's own constant. The
// inherited method would read the base class's key.
void RequestLoopFixedCN::ReloadConfig() {
    minRequestInterval = engine::PlayerPrefs::GetInt(KEY_INTERVAL, MIN_REQUEST_INTERVAL);
}

int RequestLoopProgressive::WaitForRetry(int count) {
    // 6, 7, 9, 13, 21, 37, then 60 for every later retry.
    const int power = std::clamp(count, 0, 55);
    // Returning here keeps the shift below at 5 or less, so the largest sum is 5 + 32 = 37.
    if (power >= 6) return MAX_WAIT;
    return std::min(5 + (1 << power), MAX_WAIT);
}

void RequestLoopProgressive::failCheck(float time) {
    // The count is read before it is raised, so the first retry waits WaitForRetry(0) = 6 s and
    // the second 7 s.
    if (time >= lastRequestTime + static_cast<float>(WaitForRetry(retryCount)) && RetryAllowed()) {
        retryCount += 1;
        Request(true);
    }
}

// ---- configured ----

void RequestLoopConfigured::Init() {
    // The score must be loaded before ReloadConfig, which can end in a save. In the other order
    // the zeros of a new object would overwrite the stored level and experience.
    loadScore();
    ReloadConfig();
    Request(false);
}

void RequestLoopConfigured::loadScore() {
    currLevel = engine::PlayerPrefs::GetInt(KEY_CURRENT_LEVEL, 0);
    currExp = engine::PlayerPrefs::GetInt(KEY_CURRENT_EXP, 0);
}

void RequestLoopConfigured::saveScore() {
    engine::PlayerPrefs::SetInt(KEY_CURRENT_LEVEL, currLevel);
    engine::PlayerPrefs::SetInt(KEY_CURRENT_EXP, currExp);
}

void RequestLoopConfigured::resetScore() {
    currLevel = 0;
    currExp = 0;
    saveScore();
}

void RequestLoopConfigured::ReloadConfig() {
    // A missing, zero or negative setting keeps the current expNeed, so checkLevelUp never
    // compares against a threshold below 1 taken from the store.
    if (const int need = engine::PlayerPrefs::GetInt(KEY_EXP_NEED, 0); need > 0) expNeed = need;
    const std::string text = engine::PlayerPrefs::GetString(KEY_INTERVALS, "");
    if (!text.empty()) {
        std::vector<int> intervals;
        std::size_t start = 0;
        // The bound includes text.size() so that the part after a final comma is examined too:
        // "30,60," ends in an empty part and is rejected.
        while (start <= text.size()) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view part(text.data() + start, comma - start);
            int value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            // One bad entry rejects the whole list: an empty part, a space, trailing characters,
            // an overflow or a value below 10. The previous intervals stay, and the return also
            // skips checkLevelUp, though a new expNeed has already been taken over.
            if (error != std::errc() || end != part.data() + part.size() || part.empty() || value < 10) return;
            intervals.push_back(value);
            start = comma + 1;
        }
        // Replaced only once the whole text has parsed, and then with at least one entry, which
        // the clamps to size() - 1 rely on.
        minRequestIntervals = std::move(intervals);
    }
    checkLevelUp(false);
}

void RequestLoopConfigured::checkLevelUp(bool noSave) {
    // One call raises the level by one at most and drops any surplus experience. With expNeed
    // 1000, the 1000th counted retry moves level 0 to 1, and the default wait from 30 s to 60 s.
    if (currExp >= expNeed) {
        currLevel += 1;
        currExp = 0;
    }
    // A stored level beyond a shorter list keeps the last interval.
    currLevel = std::clamp(currLevel, 0, static_cast<int>(minRequestIntervals.size()) - 1);
    if (!noSave) saveScore();
}

void RequestLoopConfigured::onLoad() {
    lastLoadedTime = Now();
    status = Status::LOADED;
    // A load ends the slow-down: the next failure waits by the first interval again. The reset is
    // saved at once, so a restart does not bring the old level back.
    currLevel = 0;
    currExp = 0;
    saveScore();
}

void RequestLoopConfigured::failCheck(float time) {
    // The level is clamped again before it is used as an index, since currLevel is a public field.
    const int level = std::clamp(currLevel, 0, static_cast<int>(minRequestIntervals.size()) - 1);
    if (time >= lastRequestTime + static_cast<float>(minRequestIntervals[static_cast<std::size_t>(level)]) &&
        RetryAllowed()) {
        retryCount += 1;
        Request(true);
        currExp += 1;
        // Passing true leaves the save to the next line, so a retry writes the score once.
        checkLevelUp(true);
        saveScore();
    }
}

std::shared_ptr<RequestLoop> CreateRequestLoop(RequestStrategy strategy, std::function<void()> doRequest,
                                               std::function<bool()> checkLoaded,
                                               std::function<void(const std::string&)> reportError,
                                               bool isInterstitial) {
    switch (strategy) {
    case RequestStrategy::FIXEDCN:
        return std::make_shared<RequestLoopFixedCN>(std::move(doRequest), std::move(checkLoaded),
                                                    std::move(reportError), isInterstitial);
    case RequestStrategy::CONFIGURED:
        return std::make_shared<RequestLoopConfigured>(std::move(doRequest), std::move(checkLoaded),
                                                       std::move(reportError), isInterstitial);
    case RequestStrategy::PROGRESSIVE:
        return std::make_shared<RequestLoopProgressive>(std::move(doRequest), std::move(checkLoaded),
                                                        std::move(reportError), isInterstitial);
    // FIXED shares the return below with any value outside the enumeration, so the result is never
    // null.
    case RequestStrategy::FIXED: break;
    }
    return std::make_shared<RequestLoopFixed>(std::move(doRequest), std::move(checkLoaded), std::move(reportError),
                                              isInterstitial);
}

} // namespace vurn
