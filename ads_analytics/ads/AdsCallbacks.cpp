// CallbackRouter and CustomAdsCallback: the fan-out of the advert reports.
#include "ads_analytics/ads/AdsCallbacks.h"

#include <algorithm>
#include <memory>

#include "ads_analytics/analytics/VurnTGA.h"

namespace vurn {

void CallbackRouter::AddCallback(AdsCallback* callback) { callbacks.push_back(callback); }

void CallbackRouter::RemoveCallback(AdsCallback* callback) {
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

template <class Report>
void CallbackRouter::ToAll(Report report) {
    // A copy: a callback may register or remove callbacks while it is told.
    const std::vector<AdsCallback*> listeners = callbacks;
    for (AdsCallback* callback : listeners)
        if (callback) report(*callback);
}

template <class Report>
void CallbackRouter::ToExclusive(Report report) {
    if (!exclusiveCallback) {
        ToAll(report);
        return;
    }
    if (std::find(callbacks.begin(), callbacks.end(), exclusiveCallback) != callbacks.end()) report(*exclusiveCallback);
}

void CallbackRouter::onRequest(AdsDriver* s, const std::string& t) { ToAll([&](AdsCallback& c) { c.onRequest(s, t); }); }
void CallbackRouter::onLoad(AdsDriver* s, const std::string& t) { ToAll([&](AdsCallback& c) { c.onLoad(s, t); }); }
void CallbackRouter::onFail(AdsDriver* s, const std::string& t) { ToAll([&](AdsCallback& c) { c.onFail(s, t); }); }
void CallbackRouter::onOpen(AdsDriver* s, const std::string& t) {
    ToExclusive([&](AdsCallback& c) { c.onOpen(s, t); });
}
void CallbackRouter::onClose(AdsDriver* s, const std::string& t) {
    ToExclusive([&](AdsCallback& c) { c.onClose(s, t); });
}
void CallbackRouter::onClick(AdsDriver* s, const std::string& t) {
    ToExclusive([&](AdsCallback& c) { c.onClick(s, t); });
}
void CallbackRouter::onReward(AdsDriver* s, const std::string& t) {
    ToExclusive([&](AdsCallback& c) { c.onReward(s, t); });
}

// ---- CustomAdsCallback ----

CustomAdsCallback::CustomAdsCallbackEvent::CustomAdsCallbackEvent() : m_handlers(new List()) {}

CustomAdsCallback::CustomAdsCallbackEvent::~CustomAdsCallbackEvent() {
    delete m_handlers.load();
    for (List* list = m_retired.load(); list;) {
        List* next = list->retiredNext;
        delete list;
        list = next;
    }
}

template <class Change>
void CustomAdsCallback::CustomAdsCallbackEvent::Swap(Change change) {
    List* current = m_handlers.load(std::memory_order_acquire);
    auto next = std::make_unique<List>();
    for (;;) {
        next->entries = current->entries;
        change(next->entries);
        if (m_handlers.compare_exchange_weak(current, next.get(), std::memory_order_acq_rel,
                                             std::memory_order_acquire))
            break;
    }
    next.release();
    // A report may still be reading the old list: it is kept until the event goes.
    List* retired = m_retired.load(std::memory_order_relaxed);
    do {
        current->retiredNext = retired;
    } while (!m_retired.compare_exchange_weak(retired, current, std::memory_order_release, std::memory_order_relaxed));
}

std::uint64_t CustomAdsCallback::CustomAdsCallbackEvent::Add(Handler handler) {
    const std::uint64_t token = s_nextToken.fetch_add(1);
    Swap([&](std::vector<Entry>& entries) { entries.push_back({token, handler}); });
    return token;
}

void CustomAdsCallback::CustomAdsCallbackEvent::Remove(std::uint64_t token) {
    Swap([&](std::vector<Entry>& entries) {
        std::erase_if(entries, [&](const Entry& entry) { return entry.token == token; });
    });
}

void CustomAdsCallback::CustomAdsCallbackEvent::Invoke(AdsDriver* sender, const std::string& msg) const {
    const List* handlers = m_handlers.load(std::memory_order_acquire);
    for (const Entry& entry : handlers->entries)
        if (entry.handler) entry.handler(sender, msg);
}

bool CustomAdsCallback::CustomAdsCallbackEvent::Empty() const {
    return m_handlers.load(std::memory_order_acquire)->entries.empty();
}

void CustomAdsCallback::onRequest(AdsDriver* s, const std::string& t) { OnRequest.Invoke(s, t); }
void CustomAdsCallback::onLoad(AdsDriver* s, const std::string& t) {
    VurnTGA::CurrentAdNetWork = t;
    OnLoad.Invoke(s, t);
}
void CustomAdsCallback::onFail(AdsDriver* s, const std::string& t) { OnFail.Invoke(s, t); }
void CustomAdsCallback::onOpen(AdsDriver* s, const std::string& t) {
    VurnTGA::CurrentAdNetWork = t;
    OnOpen.Invoke(s, t);
}
void CustomAdsCallback::onClose(AdsDriver* s, const std::string& t) { OnClose.Invoke(s, t); }
void CustomAdsCallback::onClick(AdsDriver* s, const std::string& t) {
    VurnTGA::CurrentAdNetWork = t;
    OnClick.Invoke(s, t);
}
void CustomAdsCallback::onReward(AdsDriver* s, const std::string& t) {
    VurnTGA::CurrentAdNetWork = t;
    OnReward.Invoke(s, t);
}

} // namespace vurn
