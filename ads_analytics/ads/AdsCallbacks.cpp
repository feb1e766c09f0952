// CallbackRouter and CustomAdsCallback: the fan-out of the advert reports.
#include "ads_analytics/ads/AdsCallbacks.h"

#include <algorithm>

#include "ads_analytics/analytics/VurnTGA.h"

namespace vurn {

// Duplicates are kept and hear a shared report once per registration. A null pointer is stored
// too, but ToAll skips it.
void CallbackRouter::AddCallback(AdsCallback* callback) { callbacks.push_back(callback); }

void CallbackRouter::RemoveCallback(AdsCallback* callback) {
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

template <class Report>
void CallbackRouter::ToAll(Report report) {
    // A copy: a callback may register or remove callbacks while it is told.
    const std::vector<AdsCallback*> listeners = callbacks;
    // Since the loop runs over the copy, a callback removed by an earlier one still gets this
    // report and must stay alive until the pass ends. One added during the pass hears the next
    // report first.
    for (AdsCallback* callback : listeners)
        if (callback) report(*callback);
}

template <class Report>
void CallbackRouter::ToExclusive(Report report) {
    if (!exclusiveCallback) {
        ToAll(report);
        return;
    }
    // The pointer is looked up by address before it is used, so an exclusive callback that was
    // removed, and perhaps destroyed, since the show began is never called.
    if (std::find(callbacks.begin(), callbacks.end(), exclusiveCallback) != callbacks.end()) report(*exclusiveCallback);
}

// With A and B registered and A exclusive, onRequest, onLoad and onFail reach both, while the four
// reports below reach A alone.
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

CustomAdsCallback::CustomAdsCallbackEvent::CustomAdsCallbackEvent() : m_handlers(std::make_shared<const List>()) {}

// The lock covers just the copy of the pointer. A published list is const and never edited
// afterwards, so the caller can read it unlocked, and its reference keeps the list alive after a
// swap.
std::shared_ptr<const CustomAdsCallback::CustomAdsCallbackEvent::List>
CustomAdsCallback::CustomAdsCallbackEvent::Handlers() const {
    std::lock_guard lock(m_mutex);
    return m_handlers;
}

std::uint64_t CustomAdsCallback::CustomAdsCallbackEvent::Add(Handler handler) {
    // The counter is shared by all events, so no two handlers get the same token, even on
    // different events.
    const std::uint64_t token = s_nextToken.fetch_add(1);
    std::lock_guard lock(m_mutex);
    // Changes go into a copy that replaces the list at the end; editing in place would disturb an
    // Invoke that is iterating it on another thread.
    auto next = std::make_shared<List>(*m_handlers);
    next->push_back({token, std::move(handler)});
    m_handlers = std::move(next);
    return token;
}

// An unknown token changes nothing. A report already under way still runs the removed handler, so
// whatever that handler captured must remain valid until then.
void CustomAdsCallback::CustomAdsCallbackEvent::Remove(std::uint64_t token) {
    std::lock_guard lock(m_mutex);
    auto next = std::make_shared<List>(*m_handlers);
    std::erase_if(*next, [&](const Entry& entry) { return entry.token == token; });
    m_handlers = std::move(next);
}

void CustomAdsCallback::CustomAdsCallbackEvent::Invoke(AdsDriver* sender, const std::string& msg) const {
    // Handlers run outside the lock, so one may add or remove handlers.
    const std::shared_ptr<const List> handlers = Handlers();
    // Entries with an empty function are skipped, because calling an empty std::function throws.
    for (const Entry& entry : *handlers)
        if (entry.handler) entry.handler(sender, msg);
}

bool CustomAdsCallback::CustomAdsCallbackEvent::Empty() const { return Handlers()->empty(); }

void CustomAdsCallback::onRequest(AdsDriver* s, const std::string& t) { OnRequest.Invoke(s, t); }
void CustomAdsCallback::onLoad(AdsDriver* s, const std::string& t) {
    // The network is stored before the handlers run, so a handler that logs an event already reads
    // the new one. A failure report does not store its text, which is a message and not a network
    // name.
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
