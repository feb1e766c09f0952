// PeltaRewardedDriver and PeltaInterstitialDriver: one SDK slot each, reporting on the SDK's thread.
#include "ads_analytics/ads/AdsDrivers.h"
#include "ads_analytics/ads/AdsStackServices.h"
#include "ads_analytics/analytics/VurnTGA.h"

namespace vurn {

namespace {

// Debug events leave the SDK's thread through the helper's queue of them.
void PostDebugEvent(AdsStackServices* services, const char* action, bool isInterstitial, const std::string& unit,
                    const std::string& message, int tries, float firstTryTime, int level) {
    // An event passes when the remote level is at least its own: level 1 lets "show" through but
    // not "request". The test comes before any text is copied. A driver that was never initialised
    // has no services and posts nothing.
    if (!services || services->logEnabled.load() < level) return;
    // The clock is read on the main thread, when the event is sent.
    services->debugEvents.Run([action = std::string(action), isInterstitial, unit, message, tries, firstTryTime] {
        // If no analytics front exists when the event is sent, the event is dropped.
        if (VurnTGA* front = VurnTGA::Instance())
            front->logAdDebug(action, isInterstitial, unit, message, tries, RequestLoop::Now() - firstTryTime);
    });
}

// An advert holds its interaction listener, and the driver holds its advert:
// the advert gets a forwarder holding the driver weakly, so a loaded advert
// never keeps its driver alive.
class PeltaRewardedInteractionForwarder final : public engine::ads::IRewardAdInteractionListener {
public:
    explicit PeltaRewardedInteractionForwarder(std::weak_ptr<PeltaRewardedDriver> driver) : m_driver(std::move(driver)) {}
    // Locking keeps the driver alive for the length of the report; if it is already gone, the
    // report is ignored.
    void OnAdShow() override { if (auto d = m_driver.lock()) d->OnAdShow(); }
    void OnAdVideoBarClick() override { if (auto d = m_driver.lock()) d->OnAdVideoBarClick(); }
    void OnAdClose() override { if (auto d = m_driver.lock()) d->OnAdClose(); }
    void OnVideoComplete() override { if (auto d = m_driver.lock()) d->OnVideoComplete(); }
    void OnVideoError() override { if (auto d = m_driver.lock()) d->OnVideoError(); }
    void OnRewardVerify(bool verified, int amount, const std::string& name) override {
        if (auto d = m_driver.lock()) d->OnRewardVerify(verified, amount, name);
    }

private:
    std::weak_ptr<PeltaRewardedDriver> m_driver;
};

// Works like the rewarded forwarder, with a report for a skipped video in place of the reward.
class PeltaInterstitialInteractionForwarder final : public engine::ads::IFullScreenVideoAdInteractionListener {
public:
    explicit PeltaInterstitialInteractionForwarder(std::weak_ptr<PeltaInterstitialDriver> driver)
        : m_driver(std::move(driver)) {}
    void OnAdShow() override { if (auto d = m_driver.lock()) d->OnAdShow(); }
    void OnAdVideoBarClick() override { if (auto d = m_driver.lock()) d->OnAdVideoBarClick(); }
    void OnAdClose() override { if (auto d = m_driver.lock()) d->OnAdClose(); }
    void OnVideoComplete() override { if (auto d = m_driver.lock()) d->OnVideoComplete(); }
    void OnSkippedVideo() override { if (auto d = m_driver.lock()) d->OnSkippedVideo(); }
    void OnVideoError() override { if (auto d = m_driver.lock()) d->OnVideoError(); }

private:
    std::weak_ptr<PeltaInterstitialDriver> m_driver;
};

} // namespace

// ---- rewarded ----

void PeltaRewardedDriver::DebugEvent(const char* action, int level, int tries, const std::string& message) {
    PostDebugEvent(m_services, action, false, adUnitId, message, tries, firstTryTime.load(), level);
}

// Without a unit id the driver stays inert: it gets no services, so doRequest returns at once. The
// callback is kept as a plain pointer and must outlive its use here.
void PeltaRewardedDriver::Init(AdsCallback* value) {
    if (adUnitId.empty()) return;
    m_services = AdsStackServices::Instance();
    if (m_services) m_services->InitPelta();
    callback = value;
}

void PeltaRewardedDriver::doRequest() {
    // A held advert blocks a further request until it is shown or dropped.
    if (adUnitId.empty() || isLoaded() || !m_services) return;
    const std::shared_ptr<engine::ads::IAdLoader> loader = m_services->sdkAdLoader();
    // The loader appears only once the SDK's start has succeeded. Until then the call ends without
    // counting a try or reporting a request.
    if (!loader) return;
    engine::ads::AdSlot slot{adUnitId, m_services->userId ? m_services->userId() : std::string(), true};
    // Passing shared_from_this() requires the driver to be owned by a shared_ptr; one on the stack
    // would throw here.
    loader->LoadRewardVideoAd(slot, shared_from_this());
    // The clock starts with the first try of a series, so debug events tell how long the series
    // has lasted.
    if (tryCount.load() == 0) firstTryTime = RequestLoop::Now();
    tryCount += 1;
    DebugEvent("request", 2, tryCount.load());
    if (callback) callback->onRequest(this, NetworkName);
}

// Goes by the advert held, not by the loaded flag, so an advert can be shown from its load report
// on, before it is reported as cached.
bool PeltaRewardedDriver::isLoaded() {
    std::lock_guard lock(m_lock);
    return rewardAd != nullptr;
}

// The advert is copied under the lock and shown outside it. Its reports may take the same lock
// through DropAdvert, and the copy keeps the advert alive if they release the driver's own
// reference.
bool PeltaRewardedDriver::Show() {
    std::shared_ptr<engine::ads::IRewardVideoAd> ad;
    {
        std::lock_guard lock(m_lock);
        ad = rewardAd;
    }
    if (!ad) return false;
    // Set before the SDK is called, so a close report arriving at once is not overwritten by a
    // late true.
    busy = true;
    DebugEvent("show", 1, tryCount.load());
    ad->ShowRewardVideoAd();
    return true;
}

void PeltaRewardedDriver::DropAdvert() {
    std::lock_guard lock(m_lock);
    rewardAd.reset();
    loaded = false;
}

void PeltaRewardedDriver::doDestroy() { DropAdvert(); }

// The advert is dropped before the callback runs, so a listener asking isLoaded() from onFail gets
// false.
void PeltaRewardedDriver::OnError(int, const std::string& message) {
    DebugEvent("loadfail", 2, tryCount.load(), message);
    DropAdvert();
    if (callback) callback->onFail(this, message);
}

void PeltaRewardedDriver::OnRewardVideoAdLoad(std::shared_ptr<engine::ads::IRewardVideoAd> ad) {
    DebugEvent("load", 1, tryCount.load());
    // Ends the series of tries when debug events are on. If the third try loads, "load" carries 3,
    // later events such as "open" take 3 from tryCount2, and the next request counts from 1 with a
    // fresh start time.
    if (m_services && m_services->logEnabled.load() >= 1) {
        tryCount2 = tryCount.load();
        tryCount = 0;
    }
    // The listener is attached before the advert is stored, because Show on the main thread could
    // otherwise start an advert that reports to nobody.
    if (ad) ad->SetRewardAdInteractionListener(std::make_shared<PeltaRewardedInteractionForwarder>(weak_from_this()));
    {
        std::lock_guard lock(m_lock);
        rewardAd = std::move(ad);
    }
    if (callback) callback->onLoad(this, NetworkName);
}

void PeltaRewardedDriver::OnRewardVideoCached() {
    DebugEvent("cache", 1, tryCount2.load());
    loaded = true;
}

// Only logged: the advert passed here is not kept, so it does not affect isLoaded().
void PeltaRewardedDriver::OnExpressRewardVideoAdLoad(std::shared_ptr<engine::ads::IRewardVideoAd>) {
    DebugEvent("exload", 1, tryCount2.load());
}

void PeltaRewardedDriver::OnAdShow() {
    DebugEvent("open", 1, tryCount2.load());
    // The busy flag covers the time from Show on, the playing flag only from the moment the advert
    // has opened.
    playing = true;
    if (callback) callback->onOpen(this, NetworkName);
}

void PeltaRewardedDriver::OnAdVideoBarClick() {
    DebugEvent("click", 1, tryCount2.load());
    if (callback) callback->onClick(this, NetworkName);
}

// The flags and the advert are cleared before onClose, so a listener can ask for the next advert
// from inside it; doRequest would refuse while the old one was held.
void PeltaRewardedDriver::OnAdClose() {
    DebugEvent("close", 1, tryCount2.load());
    playing = false;
    busy = false;
    DropAdvert();
    if (callback) callback->onClose(this, NetworkName);
}

// Watching to the end gives no reward by itself; onReward comes from OnRewardVerify.
void PeltaRewardedDriver::OnVideoComplete() { DebugEvent("end", 1, tryCount2.load()); }

// A playback error is reported as a close and then a failure, so a listener waiting for the advert
// to end is released as well.
void PeltaRewardedDriver::OnVideoError() {
    DebugEvent("playfail", 1, tryCount2.load());
    playing = false;
    busy = false;
    DropAdvert();
    if (callback) {
        callback->onClose(this, NetworkName);
        callback->onFail(this, "Play Error");
    }
}

void PeltaRewardedDriver::OnRewardVerify(bool, int, const std::string&) {
    DebugEvent("reward", 1, tryCount2.load());
    // A reward counts whatever the verified flag, amount and name.
    if (callback) callback->onReward(this, NetworkName);
}

// ---- interstitial ----

void PeltaInterstitialDriver::DebugEvent(const char* action, int level, int tries, const std::string& message) {
    // The true marks the event as an interstitial's; the rewarded driver passes false.
    PostDebugEvent(m_services, action, true, adUnitId, message, tries, firstTryTime.load(), level);
}

// As for the rewarded driver, asking for the SDK's start again is harmless: InitPelta returns if a
// start was already asked for.
void PeltaInterstitialDriver::Init(AdsCallback* value) {
    if (adUnitId.empty()) return;
    m_services = AdsStackServices::Instance();
    if (m_services) m_services->InitPelta();
    callback = value;
}

void PeltaInterstitialDriver::doRequest() {
    if (adUnitId.empty() || isLoaded() || !m_services) return;
    const std::shared_ptr<engine::ads::IAdLoader> loader = m_services->sdkAdLoader();
    if (!loader) return;
    // The user id is read for each request, so a player who signs in later is named in the next
    // one; without a source it is empty.
    engine::ads::AdSlot slot{adUnitId, m_services->userId ? m_services->userId() : std::string(), true};
    loader->LoadFullScreenVideoAd(slot, shared_from_this());
    if (tryCount.load() == 0) firstTryTime = RequestLoop::Now();
    tryCount += 1;
    DebugEvent("request", 2, tryCount.load());
    if (callback) callback->onRequest(this, NetworkName);
}

bool PeltaInterstitialDriver::isLoaded() {
    std::lock_guard lock(m_lock);
    return fullScreenVideoAd != nullptr;
}

// Copies the advert under the lock and shows it outside, as the rewarded driver does, because
// closing it takes the lock again.
bool PeltaInterstitialDriver::Show() {
    std::shared_ptr<engine::ads::IFullScreenVideoAd> ad;
    {
        std::lock_guard lock(m_lock);
        ad = fullScreenVideoAd;
    }
    if (!ad) return false;
    busy = true;
    DebugEvent("show", 1, tryCount.load());
    ad->ShowFullScreenVideoAd();
    return true;
}

void PeltaInterstitialDriver::DropAdvert() {
    std::lock_guard lock(m_lock);
    fullScreenVideoAd.reset();
    loaded = false;
}

// The error code is not passed on; listeners and the debug event get only the message.
void PeltaInterstitialDriver::OnError(int, const std::string& message) {
    DebugEvent("loadfail", 2, tryCount.load(), message);
    DropAdvert();
    if (callback) callback->onFail(this, message);
}

void PeltaInterstitialDriver::OnFullScreenVideoAdLoad(std::shared_ptr<engine::ads::IFullScreenVideoAd> ad) {
    DebugEvent("load", 1, tryCount.load());
    // With debug events off the count is not reset, so tryCount keeps growing over several loads
    // and firstTryTime stays at the first try.
    if (m_services && m_services->logEnabled.load() >= 1) {
        tryCount2 = tryCount.load();
        tryCount = 0;
    }
    // A null advert gets no listener and leaves isLoaded() false, though onLoad is still reported.
    if (ad)
        ad->SetFullScreenVideoAdInteractionListener(
            std::make_shared<PeltaInterstitialInteractionForwarder>(weak_from_this()));
    {
        std::lock_guard lock(m_lock);
        fullScreenVideoAd = std::move(ad);
    }
    if (callback) callback->onLoad(this, NetworkName);
}

// Marks the flag only; listeners were already told at the load report.
void PeltaInterstitialDriver::OnFullScreenVideoCached() {
    DebugEvent("cache", 1, tryCount2.load());
    loaded = true;
}

void PeltaInterstitialDriver::OnExpressFullScreenVideoAdLoad(std::shared_ptr<engine::ads::IFullScreenVideoAd>) {
    DebugEvent("exload", 1, tryCount2.load());
}

void PeltaInterstitialDriver::OnAdShow() {
    DebugEvent("open", 1, tryCount2.load());
    playing = true;
    if (callback) callback->onOpen(this, NetworkName);
}

void PeltaInterstitialDriver::OnAdVideoBarClick() {
    DebugEvent("click", 1, tryCount2.load());
    if (callback) callback->onClick(this, NetworkName);
}

// Also ends a skipped show: OnSkippedVideo only logs, so the state is cleared here.
void PeltaInterstitialDriver::OnAdClose() {
    DebugEvent("close", 1, tryCount2.load());
    playing = false;
    busy = false;
    DropAdvert();
    if (callback) callback->onClose(this, NetworkName);
}

void PeltaInterstitialDriver::OnVideoComplete() { DebugEvent("end", 1, tryCount2.load()); }
void PeltaInterstitialDriver::OnSkippedVideo() { DebugEvent("skip", 1, tryCount2.load()); }

// The advert is dropped before both reports, so neither listener call sees it as still loaded.
void PeltaInterstitialDriver::OnVideoError() {
    DebugEvent("playfail", 1, tryCount2.load());
    playing = false;
    busy = false;
    DropAdvert();
    if (callback) {
        callback->onClose(this, NetworkName);
        callback->onFail(this, "Play Error");
    }
}

} // namespace vurn
