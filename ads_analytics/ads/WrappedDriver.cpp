// WrappedDriver: a slot driver with its request loop, reporting through the helper's queue.
#include "ads_analytics/ads/AdsDrivers.h"
#include "ads_analytics/ads/AdsStackServices.h"

namespace vurn {

WrappedDriver::WrappedDriver(std::shared_ptr<BaseDriver> driver_, RequestStrategy strategy_, bool isInterstitial_)
    : driver(std::move(driver_)), strategy(strategy_), isInterstitial(isInterstitial_) {}

void WrappedDriver::Init(AdsCallback* value) {
    callback = value;
    m_services = AdsStackServices::Instance();
    // The wrapper must already be owned by a shared_ptr, or this pointer is empty and reports are
    // dropped. The loop's functions hold weak pointers because the wrapper owns the loop: a strong
    // one to the wrapper would form a cycle and neither would be freed.
    std::weak_ptr<WrappedDriver> weak = weak_from_this();
    std::weak_ptr<BaseDriver> slot = driver;
    loop = CreateRequestLoop(
        strategy, [slot] { if (auto held = slot.lock()) held->doRequest(); },
        [slot] {
            auto held = slot.lock();
            // A driver that is gone counts as not loaded.
            return held && held->isLoaded();
        },
        [weak](const std::string& error) { if (auto self = weak.lock()) self->reportError(error); }, isInterstitial);
    // The callback, the services and the loop are set before this, so a report made during the
    // driver's Init finds them. The loop starts afterwards because its Init requests an advert
    // from the driver straight away.
    driver->Init(this);
    loop->Init();
    if (m_services) m_services->loops.push_back(loop);
}

// Timeouts found by the loop take the same path as a driver's failure, so the callback hears of
// them too. The null driver does no harm, as onFail ignores that argument.
void WrappedDriver::reportError(const std::string& error) { onFail(nullptr, error); }

bool WrappedDriver::Show() {
    // The loop enters SHOWING before the driver shows, so a close reported during Show is not
    // overwritten. With nothing loaded its status is left alone.
    if (driver->isLoaded() && loop) loop->onOpen();
    return driver->Show();
}

void WrappedDriver::Post(Report report, const std::string& text) {
    // Without services there is no queue, so the report is dropped.
    if (!m_services) return;
    std::weak_ptr<WrappedDriver> weak = weak_from_this();
    m_services->queue.Run([weak, report, text] {
        const std::shared_ptr<WrappedDriver> self = weak.lock();
        if (!self) return;
        // Read when the queued work runs, so it is the callback set at that time.
        AdsCallback* target = self->callback;
        switch (report) {
        case Report::Request:
            if (target) target->onRequest(self.get(), text);
            break;
        case Report::Load:
            // The callback is told before the loop, so while it runs the loop still has its
            // earlier status.
            if (target) target->onLoad(self.get(), text);
            if (self->loop) self->loop->onLoad();
            break;
        case Report::Fail:
            if (target) target->onFail(self.get(), text);
            if (self->loop) self->loop->onFail();
            break;
        // The loop is not told here, because Show has already called its onOpen.
        case Report::Open:
            if (target) target->onOpen(self.get(), text);
            break;
        case Report::Close:
            if (target) target->onClose(self.get(), text);
            // Requests the next advert, after the callback has handled the close.
            if (self->loop) self->loop->onClose();
            break;
        case Report::Click:
            if (target) target->onClick(self.get(), text);
            break;
        case Report::Reward:
            if (target) target->onReward(self.get(), text);
            break;
        }
    });
}

// The driver argument is dropped in these forwards; Post hands the callback this wrapper instead,
// so the inner driver is not exposed.
void WrappedDriver::onRequest(AdsDriver*, const std::string& t) { Post(Report::Request, t); }
void WrappedDriver::onLoad(AdsDriver*, const std::string& t) { Post(Report::Load, t); }
void WrappedDriver::onFail(AdsDriver*, const std::string& t) { Post(Report::Fail, t); }
void WrappedDriver::onOpen(AdsDriver*, const std::string& t) { Post(Report::Open, t); }
void WrappedDriver::onClose(AdsDriver*, const std::string& t) { Post(Report::Close, t); }
void WrappedDriver::onClick(AdsDriver*, const std::string& t) { Post(Report::Click, t); }
void WrappedDriver::onReward(AdsDriver*, const std::string& t) { Post(Report::Reward, t); }

} // namespace vurn
