// AdsRequestHelper: the adapters, the per-frame reports and the request checks.
#include "ads_analytics/ads/AdsRequestHelper.h"

#include <exception>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ads/AdsSdk.h"
#include "engine/net/HttpsClient.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

namespace {

// Starts the advert stack, hands out a rewarded adapter per id and decides each second whether new
// adverts should be requested. Init starts the SDK and puts the helper on a persistent object;
// Awake publishes it, and the static functions then reach it through inst(). State() holds what
// must exist even before the helper, such as placeholders, queues and request loops. Until the SDK
// has started, callers get a placeholder adapter; afterwards the real one is built from the
// configuration and linked into that placeholder. Update drains the queues and runs
// CheckAdsRequest over the loops.
bool MenuStateActive() {
    return GameStates::IsActive(GameStates::WorldMenu.Get()) || GameStates::IsActive(GameStates::LevelComplete.Get());
}

// A test hook, when set, decides alone; otherwise every kind of connection but NotReachable counts
// as online.
bool InternetReachable() {
    if (AdsRequestHelper::internetReachableForTests) return AdsRequestHelper::internetReachableForTests();
    return engine::NetworkReachability::Current() != engine::NetworkReachability::Kind::NotReachable;
}

// Turns an exception into a warning so that it does not leave the engine's callback. What remained
// of the step is skipped: a queued action that throws in Update also costs that frame its request
// timing.
template <class Step>
void Guarded(const char* what, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("Ads: ") + what + " failed: " + error.what());
    } catch (...) {
        engine::Log::Warning(std::string("Ads: ") + what + " failed");
    }
}

} // namespace

// The one-letter codes are the keys by which a placement's slot text finds its driver, so the two
// tables must agree.
std::vector<AdsRequestHelper::AdsSlot> AdsRequestHelper::rewardedSlots() {
    return {{'H', AdsMediationType::PELTA, UnitIdH, RequestStrategy::FIXED},
            {'M', AdsMediationType::PELTA, UnitIdM, RequestStrategy::FIXED},
            {'N', AdsMediationType::PELTA, UnitIdN, RequestStrategy::FIXED}};
}
// Letters without a weight make CombinedDriver go in order: H is shown if loaded, then M, then N.
std::vector<AdsRequestHelper::AdsPlacement> AdsRequestHelper::rewardedPlacements() { return {{"OVK_Rewarded", "H,M,N"}}; }
std::vector<AdsRequestHelper::AdsPlacement> AdsRequestHelper::interstitialPlacements() {
    return {{"OVK_Interstitial", "H,M,N"}};
}

// Services installed by someone else, such as a test, are used as they are. Otherwise the static
// owner keeps the new set alive after this call, since callers only receive a reference.
AdsStackServices& AdsRequestHelper::State() {
    if (AdsStackServices* held = AdsStackServices::Instance()) return *held;
    static std::shared_ptr<AdsStackServices> owner;
    owner = std::make_shared<AdsStackServices>();
    engine::ProcessInstance<AdsStackServices>::Install(owner);
    return *owner;
}

AdsRequestHelper* AdsRequestHelper::inst() { return engine::ProcessInstance<AdsRequestHelper>::Get(); }

void AdsRequestHelper::Init() {
    AdsConfiguration configuration;
    configuration.firstAppId = "vurn-ads-app";
    configuration.rewardedSlots = rewardedSlots();
    configuration.rewarded = rewardedPlacements();
    configuration.interstitial = interstitialPlacements();
    Init(configuration);
    // Id 0 is OVK_Rewarded, the only rewarded placement. The SDK may still be starting here, in
    // which case the game's event set goes onto the placeholder.
    if (AdsDriver* adapter = getRewardedAdapter(0))
        if (auto* manager = dynamic_cast<CallbackManager*>(adapter)) manager->AddCallback(&State().rewardedCallBacks);
}

// With a helper already installed the call does nothing, so the first configuration stays in
// force.
void AdsRequestHelper::Init(const AdsConfiguration& configuration) {
    if (inst()) return;
    Guarded("start", [&] {
        InitPelta();
        engine::GameObject* object = engine::GameObject::Create("AdsHelperObject");
        if (!object) return;
        // Keeps the helper, and with it the adapters and their drivers, across scene changes.
        engine::DontDestroyOnLoad(object);
        AdsRequestHelper* helper = object->AddComponent<AdsRequestHelper>();
        if (!helper) return;
        // The configuration arrives after the component is made, so code that runs inside
        // AddComponent still sees an empty one.
        helper->config = configuration;
        InitLog();
    });
}

AdsRequestHelper::AdsRequestHelper() = default;
AdsRequestHelper::~AdsRequestHelper() = default;

// From here isInitialized() depends only on the SDK's start having succeeded.
void AdsRequestHelper::Awake() { engine::ProcessInstance<AdsRequestHelper>::Install(this); }
void AdsRequestHelper::OnDestroy() { engine::ProcessInstance<AdsRequestHelper>::Remove(this); }

// Ids 0 to 4 are valid and give a non-null adapter; others give null. The pointer stays owned by
// the helper or by State(), so callers must not delete it. With one placement configured, id 0
// moves from placeholder to real adapter, while ids 1 to 4 keep their placeholders.
AdsDriver* AdsRequestHelper::getRewardedAdapter(int adapterId) {
    if (adapterId < 0 || adapterId >= MAX_ADAPTER_COUNT) return nullptr;
    AdsStackServices& state = State();
    // The placeholder list is created with five entries, which must stay in step with
    // MAX_ADAPTER_COUNT. The reference lets the assignment below fill the entry itself.
    std::shared_ptr<DummyAdapter>& dummy = state.rewardedAdaptersDummy[static_cast<std::size_t>(adapterId)];
    if (isInitialized()) {
        if (std::shared_ptr<WrappedAdapter> real = inst()->getRewardedAdapterInternal(adapterId)) {
            // Code that took the placeholder earlier still holds its pointer, so the placeholder
            // is told of the real adapter.
            if (dummy) dummy->SetAdapter(real);
            return real.get();
        }
    }
    if (!dummy) dummy = std::make_shared<DummyAdapter>();
    return dummy.get();
}

std::shared_ptr<WrappedAdapter> AdsRequestHelper::getRewardedAdapterInternal(int adapterId) {
    if (adapterId < 0 || adapterId >= MAX_ADAPTER_COUNT) return nullptr;
    std::shared_ptr<WrappedAdapter>& adapter = rewardedAdapters[static_cast<std::size_t>(adapterId)];
    if (adapter) return adapter;
    // An id without a placement stays with its placeholder.
    if (adapterId >= static_cast<int>(config.rewarded.size())) return nullptr;
    // The drivers are built once, with the first adapter, and shared by all placements, so two
    // placements naming H use the same slot.
    if (rewardedDrivers.empty()) {
        for (const AdsSlot& slot : config.rewardedSlots) {
            if (slot.mediation != AdsMediationType::PELTA) continue;
            rewardedDrivers[slot.code] = std::make_shared<WrappedDriver>(
                std::make_shared<PeltaRewardedDriver>(slot.slotId), slot.strategy, false);
        }
    }
    AdsPlacement& placement = config.rewarded[static_cast<std::size_t>(adapterId)];
    // A placement without slots takes every driver. The reference writes the text back into the
    // configuration; a comma is added only once there is text before it.
    if (placement.slots.empty()) {
        for (const auto& [letter, driver] : rewardedDrivers) {
            if (!placement.slots.empty()) placement.slots += ',';
            placement.slots += letter;
        }
    }
    adapter = std::make_shared<WrappedAdapter>(std::make_shared<CombinedDriver>(rewardedDrivers, placement.slots));
    return adapter;
}

// Builds the real adapters as soon as the SDK is up, so placeholders get linked even if nobody
// asks for an adapter again. UpdateDummyAdapters() clears the flag to have the pass repeated.
void AdsRequestHelper::UpdateDummyAdaptersInternal() {
    if (m_dummiesUpdated || !isActive()) return;
    m_dummiesUpdated = true;
    for (std::size_t index = 0; index < config.rewarded.size(); ++index) getRewardedAdapter(static_cast<int>(index));
}

void AdsRequestHelper::Update() {
    UpdateDummyAdaptersInternal();
    if (!isActive()) return;
    Guarded("frame step", [&] {
        AdsStackServices& state = State();
        state.RunDebugEvents();
        state.queue.Update();
        // Without tour data the switch reads as off, and requests are then timed in the menu
        // states only.
        const bool inPlayRequests = TourData::Instance && PlayerValueHelper::GetBoolValue(
                                                               TourData::Instance->EnableAdsRequestWhenPlayingGame.get(), false);
        if (inPlayRequests || MenuStateActive()) {
            // Unscaled time keeps the checks coming while the game clock is slowed or stopped.
            requestInterval += Time::unscaledDeltaTime();
            if (requestInterval >= 1.0f) {
                // The surplus is dropped, not carried over: frames of 0.4 s reach 1.2, trigger a
                // check and start again from 0.
                requestInterval = 0.0f;
                CheckAdsRequest(false);
            }
        }
    });
}

// In a menu state every loop is checked. During play the device must be online, and a kind of
// advert that already has one loaded is left alone. A forced check covers rewarded loops only, in
// both cases.
void AdsRequestHelper::CheckAdsRequest(bool force) {
    Guarded("request check", [&] {
        // Works on a copy, so the walk stays valid and the loops stay alive if a request's
        // callbacks change the shared list.
        const std::vector<std::shared_ptr<RequestLoop>> loops = State().loops;
        if (MenuStateActive()) {
            for (const auto& loop : loops) {
                if (force) {
                    if (loop->GetAdType()) continue;
                    loop->SetRetryLimit(0);
                    loop->checkRequest(true);
                } else {
                    loop->SetRetryLimit(-1);
                    loop->checkRequest(false);
                }
            }
            return;
        }
        if (!InternetReachable()) return;
        // One loaded advert per kind is enough during play: with H loaded, the loops for M and N
        // are passed over, while interstitial loops are judged separately.
        bool interstitialLoaded = false, rewardedLoaded = false;
        for (const auto& loop : loops)
            if (loop->isLoaded()) (loop->GetAdType() ? interstitialLoaded : rewardedLoaded) = true;
        for (const auto& loop : loops) {
            if (loop->GetAdValue()) continue;
            if (loop->GetAdType() ? interstitialLoaded : rewardedLoaded) continue;
            if (force) {
                if (loop->GetAdType()) continue;
                loop->SetRetryLimit(0);
                loop->checkRequest(true);
            } else {
                loop->SetRetryLimit(3);
                loop->checkRequest(false);
            }
        }
    });
}

void AdsRequestHelper::RequestAdsManually() {
    AdsStackServices& state = State();
    const float now = RequestLoop::Now();
    // The field holds the time of the last accepted call, not a length. After a call at 10.0, one
    // at 11.0 is refused and one at 11.1 passes.
    if (now - state.manuallyRequestInterval <= 1.0f) return;
    state.manuallyRequestInterval = now;
    if (AdsRequestHelper* helper = inst()) helper->CheckAdsRequest(true);
}

// Zero, negative or empty arguments mean "leave the stored value". Values are written only when
// they differ, so repeating the same configuration does not reload the loops.
void AdsRequestHelper::updateRequestConfig(int expNeed, const std::string& intervals, int interval, int intervalCN) {
    bool changed = false;
    if (expNeed >= 1 && expNeed != engine::PlayerPrefs::GetInt(RequestLoopConfigured::KEY_EXP_NEED, 0)) {
        engine::PlayerPrefs::SetInt(RequestLoopConfigured::KEY_EXP_NEED, expNeed);
        changed = true;
    }
    if (!intervals.empty() && intervals != engine::PlayerPrefs::GetString(RequestLoopConfigured::KEY_INTERVALS, "")) {
        engine::PlayerPrefs::SetString(RequestLoopConfigured::KEY_INTERVALS, intervals);
        changed = true;
    }
    if (interval > 0 && interval != engine::PlayerPrefs::GetInt(RequestLoopFixed::KEY_INTERVAL, 0)) {
        engine::PlayerPrefs::SetInt(RequestLoopFixed::KEY_INTERVAL, interval);
        changed = true;
    }
    if (intervalCN > 0 && intervalCN != engine::PlayerPrefs::GetInt(RequestLoopFixedCN::KEY_INTERVAL, 0)) {
        engine::PlayerPrefs::SetInt(RequestLoopFixedCN::KEY_INTERVAL, intervalCN);
        changed = true;
    }
    // New values are stored even without a helper; only the reload of running loops is left out.
    if (!changed || !inst()) return;
    for (const auto& loop : State().loops) loop->ReloadConfig();
}

std::shared_ptr<RequestLoop> AdsRequestHelper::createRequestLoop(RequestStrategy strategy,
                                                                 std::function<void()> doRequest,
                                                                 std::function<bool()> checkLoaded,
                                                                 std::function<void(const std::string&)> reportError,
                                                                 bool isInterstitial) {
    return CreateRequestLoop(strategy, std::move(doRequest), std::move(checkLoaded), std::move(reportError),
                             isInterstitial);
}

// The drivers are made along with the first real adapter, so until then even a configured slot
// answers false.
bool AdsRequestHelper::checkRewardedSlotAvailability(char slotCode) {
    if (!isInitialized()) return false;
    const auto& drivers = inst()->rewardedDrivers;
    const auto found = drivers.find(slotCode);
    return found != drivers.end() && found->second && found->second->isLoaded();
}

// Asking without a helper gives an empty text and does not create the shared services.
std::string AdsRequestHelper::getAdSource() { return inst() ? State().adSource : std::string(); }

} // namespace vurn
