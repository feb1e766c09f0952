// VurnTGA: the handlers of the advertising SDK's reports on the helper's callback sets.
#include "ads_analytics/ads/AdsRequestHelper.h"
#include "ads_analytics/analytics/VurnTGA.h"

namespace vurn {

namespace {

// This OnFail text marks an advert that failed while playing. It is logged as play_failed, and any
// other text on the same event goes to logAdFail as the error message.
constexpr const char* PlayError = "Play Error";

std::string UnitOf(AdsDriver* sender) { return sender ? sender->getUnitId() : std::string(); }

} // namespace

// Runs once per subscription: a second call finds tokens and returns, so no report is logged
// twice. UnsubscribeAdvertHandlers empties the list and so allows a new subscription.
void VurnTGA::SubscribeAdvertHandlers() {
    if (!m_adHandlerTokens.empty()) return;
    AdsStackServices& state = AdsRequestHelper::State();
    m_adHandlerState = &state;
    // The handlers hold a handle instead of this, so a report that comes after the front is gone
    // finds null and is dropped.
    const engine::Handle<VurnTGA> self(this);
    using Event = CustomAdsCallback::CustomAdsCallbackEvent;
    auto add = [&](Event& event, std::function<void(VurnTGA&, AdsDriver*, const std::string&)> handler) {
        const std::uint64_t token = event.Add([self, handler](AdsDriver* sender, const std::string& msg) {
            if (VurnTGA* front = self.Get()) handler(*front, sender, msg);
        });
        // The event's address is kept untyped beside its token, and removal casts it back. It must
        // not be used once the helper state that owns the event has been replaced.
        m_adHandlerTokens.emplace_back(&event, token);
    };
    using A = WatchAdAction;
    const WatchAdPlacement none = WatchAdPlacement::unknown;
    CustomAdsCallback& interstitial = state.interstitialCallBacks;
    add(interstitial.OnLoad, [](VurnTGA& f, AdsDriver*, const std::string&) { f.logAdFail(true, true, ""); });
    add(interstitial.OnFail, [none](VurnTGA& f, AdsDriver* s, const std::string& msg) {
        if (msg == PlayError) f.logWatchAd(UnitOf(s), A::play_failed, true, none);
        else f.logAdFail(true, false, msg);
    });
    add(interstitial.OnOpen,
        [none](VurnTGA& f, AdsDriver* s, const std::string&) { f.logWatchAd(UnitOf(s), A::impression, true, none); });
    add(interstitial.OnClick,
        [none](VurnTGA& f, AdsDriver* s, const std::string&) { f.logWatchAd(UnitOf(s), A::click, true, none); });

    CustomAdsCallback& rewarded = state.rewardedCallBacks;
    add(rewarded.OnLoad, [](VurnTGA& f, AdsDriver*, const std::string&) { f.logAdFail(false, true, ""); });
    add(rewarded.OnFail, [none](VurnTGA& f, AdsDriver* s, const std::string& msg) {
        if (msg == PlayError) f.logWatchAd(UnitOf(s), A::play_failed, false, none);
        else f.logAdFail(false, false, msg);
    });
    // Each opening clears the flag, so a reward from an earlier advert cannot hide this one's
    // close.
    add(rewarded.OnOpen, [none](VurnTGA& f, AdsDriver* s, const std::string&) {
        f.receivedRewardSuccess = false;
        f.logWatchAd(UnitOf(s), A::impression, false, none);
    });
    add(rewarded.OnClick,
        [none](VurnTGA& f, AdsDriver* s, const std::string&) { f.logWatchAd(UnitOf(s), A::click, false, none); });
    add(rewarded.OnReward, [none](VurnTGA& f, AdsDriver* s, const std::string&) {
        f.receivedRewardSuccess = true;
        f.logWatchAd(UnitOf(s), A::success, false, none);
    });
    // Only an advert closed without a reward logs close. Open, reward, close gives impression then
    // success; open, close gives impression then close. This relies on the reward being reported
    // before the close.
    add(rewarded.OnClose, [none](VurnTGA& f, AdsDriver* s, const std::string&) {
        if (!f.receivedRewardSuccess) f.logWatchAd(UnitOf(s), A::close, false, none);
        f.receivedRewardSuccess = false;
    });
}

void VurnTGA::UnsubscribeAdvertHandlers() {
    // Only while the state they were added to is the installed one (tests replace it).
    const bool same = AdsStackServices::Instance() && AdsStackServices::Instance() == m_adHandlerState;
    // With another state installed, or none, the stored addresses are not touched and the tokens
    // are simply forgotten.
    for (const auto& [event, token] : m_adHandlerTokens)
        if (same) static_cast<CustomAdsCallback::CustomAdsCallbackEvent*>(event)->Remove(token);
    m_adHandlerTokens.clear();
}

} // namespace vurn
