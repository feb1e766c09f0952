// PlayerServiceManager: registering and starting the services, and the value lookups across them.
#include "playerdata/PlayerServiceManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

#include "engine/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "playerdata/ColorValueWrapper.h"
#include "playerdata/DataSourceKeys.h"
#include "playerdata/DataStore.h"
#include "playerdata/PlayerServiceSeams.h"
// Linked with the manager so that its own store is always registered.
#include "playerdata/PlayerServiceManagerData.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/save/Player_Offline.h"
// Likewise the settings store, made with the others at start-up.
#include "playerdata/settings/PlayerSettingsData.h"

namespace vurn {

// Set before the manager is built, so a CreateInstance call made while the services start returns
// at once. A failed creation and the destruction of the installed manager clear it again.
bool PlayerServiceManager::s_hasCreatedInstance = false;
int PlayerServiceManager::s_currentGenerationId = 1;
PlayerServiceManager::PlayerServiceManagerData* PlayerServiceManager::Settings = nullptr;

namespace detail {

// Prefers the name in the engine's type registry. A type without an entry gets its demangled C++
// name, or the raw type name if demangling fails.
std::string ServiceTypeName(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(std::type_index(type))) return info->FullName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it must be released with free, after the
    // copy into name. A null result needs no check.
    std::free(demangled);
    return name;
}

// The new object hangs under the manager's own object, or has no parent when the manager has none.
// Null means that creation failed.
engine::GameObject* CreateServiceObject(PlayerServiceManager& manager, const std::string& name) {
    engine::Transform* parent = manager.gameObject() ? manager.gameObject()->transform() : nullptr;
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    if (!object) return nullptr;
    object->SetHideFlags(engine::HideFlags::DontSave | engine::HideFlags::DontUnloadUnusedAsset);
    return object;
}

} // namespace detail

namespace {

// typeid on the dereferenced pointer gives the concrete class rather than the interface. Null is
// tested first because typeid would throw on it.
std::string NameOf(const IService* service) { return service ? detail::ServiceTypeName(typeid(*service)) : "null"; }

// Runs one start-up step of a service; a throw is reported as the reason.
template <class F>
bool RunStartupStep(F&& step, std::string& reason) {
    // The reason is written only on a throw, so a caller can fill it beforehand with the text for
    // a step that merely answers false, as Init does for providers.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown exception";
    }
    return false;
}

} // namespace

// ---- containers ----

template <class W>
std::shared_ptr<W> PlayerServiceManager::WrapperContainer<W>::Find(const std::string& key) const {
    // A linear search; at most one wrapper can match, because Get looks here before it adds one.
    for (const auto& wrapper : wrappers)
        if (wrapper->Key() == key) return wrapper;
    return nullptr;
}

template <class W>
std::shared_ptr<W> PlayerServiceManager::WrapperContainer<W>::Get(const std::string& key) {
    // An empty key never gets a wrapper; the caller receives null.
    if (key.empty()) return nullptr;
    if (auto found = Find(key)) return found;
    // The constructor may make the manager rebuild its service list and refresh the wrappers held
    // here. The new one joins the container only afterwards, having fetched its references itself.
    auto made = std::make_shared<W>(*manager, key);
    wrappers.push_back(made);
    return made;
}

template <class W>
void PlayerServiceManager::WrapperContainer<W>::Remove(const std::string& key) {
    // The shared pointer keeps the wrapper alive past the erase, so OnRemovedValue runs when the
    // container no longer holds it. The return is needed as well: the erase has invalidated the
    // iterator.
    for (auto it = wrappers.begin(); it != wrappers.end(); ++it) {
        if ((*it)->Key() != key) continue;
        auto removed = *it;
        wrappers.erase(it);
        removed->OnRemovedValue();
        return;
    }
}

// The value operations reach the containers from every file that calls them.
template struct PlayerServiceManager::WrapperContainer<PlayerServiceManager::MultiProviderPlayerValueWrapper>;
template struct PlayerServiceManager::WrapperContainer<PlayerServiceManager::MultiProviderDeviceValueWrapper>;
template struct PlayerServiceManager::WrapperContainer<PlayerServiceManager::MultiProviderPlayerStringValueWrapper>;

// ---- creation ----

std::vector<PlayerServiceManager::ServiceType>& PlayerServiceManager::CommonServiceTypes() {
    // Built on first use, so the list is ready for whichever static initialiser registers a type
    // first.
    static std::vector<ServiceType> types;
    return types;
}

std::vector<PlayerServiceManager::ServiceType>& PlayerServiceManager::PlatformServiceTypes() {
    // Player_Offline is in the list from the start and needs no registration of its own.
    static std::vector<ServiceType> types{ServiceType::Of<Player_Offline>("vurn::Player_Offline")};
    return types;
}

namespace {
// Process-wide, so a manager made where an earlier one lived never repeats its versions.
std::uint64_t NextGameControllersVersion() {
    // The first version handed out is 1, so 0 can serve as a value that matches no manager.
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

PlayerServiceManager::PlayerServiceManager() : gameControllersVersion(NextGameControllersVersion()) {}

PlayerServiceManager::~PlayerServiceManager() {
    // The stores go first, while the manager is still installed and its members exist, so their
    // destructors can still reach it.
    dataStores.clear();
    // A manager that was never installed, or has been replaced, leaves the flag and the installed
    // instance alone.
    if (Instance() == this) {
        // The manager lives for the run; once it is gone a new run may make another.
        engine::ProcessInstance<PlayerServiceManager>::Remove(this);
        s_hasCreatedInstance = false;
    }
}

void PlayerServiceManager::CreateInstance() {
    if (s_hasCreatedInstance) return;
    s_hasCreatedInstance = true;
    DataSourceKeys::GetKeys();
    engine::GameObject* object = engine::GameObject::Create("@Player Service Manager");
    if (!object) {
        engine::Log::Error("PlayerServiceManager: the scene object could not be created");
        // Clearing the flag lets a later call try again.
        s_hasCreatedInstance = false;
        return;
    }
    object->SetHideFlags(engine::HideFlags::DontSave);
    engine::DontDestroyOnLoad(object);
    PlayerServiceManager* manager = object->AddComponent<PlayerServiceManager>();
    if (!manager) {
        s_hasCreatedInstance = false;
        return;
    }
    // Installed before Init, because services and data stores created there may already ask for
    // Instance().
    engine::ProcessInstance<PlayerServiceManager>::Install(manager);
    manager->Init();
}

const std::shared_ptr<BasicChangeCounter>& PlayerServiceManager::CurrentGenerationChangeCounter() {
    static const std::shared_ptr<BasicChangeCounter> counter = std::make_shared<BasicChangeCounter>();
    return counter;
}

// Drops no entry itself. It raises the generation id and then marks the shared counter, in that
// order, so whoever reacts to the mark already sees the new id.
void PlayerServiceManager::ClearCache() {
    ++s_currentGenerationId;
    CurrentGenerationChangeCounter()->MarkChange();
}

engine::Event<ISmallPlayerValue*>& PlayerServiceManager::OnAnySmallPlayerValueChanged() {
    static engine::Event<ISmallPlayerValue*> event;
    return event;
}

// Values that are not player values, and null, fail the cast and raise no event.
void PlayerServiceManager::SmallDataValueChanged(ISmallDataValue* value) {
    auto* playerValue = dynamic_cast<ISmallPlayerValue*>(value);
    if (!playerValue) return;
    auto& event = OnAnySmallPlayerValueChanged();
    if (event.HasSubscribers()) event.Raise(playerValue);
}

// Starts things in a fixed order: registration, providers, data services, data stores, input, then
// the other stateful services, so each stage finds the earlier ones running. A step that throws
// costs only its own service, and the answer is true even if some were removed.
bool PlayerServiceManager::Init() {
    RegisterServices();

    // A provider that cannot start (false or a throw) is dropped before any data service starts.
    std::vector<IProvider*> failed;
    // Runs over a copy, because a provider that registers or deregisters a service in its Init
    // empties the cached list.
    for (IProvider* provider : std::vector<IProvider*>(GetProviders())) {
        bool started = false;
        // The text for a plain false; a throw replaces it.
        std::string reason = "its initialisation answered false";
        if (!RunStartupStep([&] { started = provider->Init(); }, reason))
            reason = "its initialisation threw: " + reason;
        if (!started) {
            engine::Log::Error("PlayerServiceManager: removed provider " + NameOf(provider) + " because " + reason);
            failed.push_back(provider);
        }
    }
    // Deregistered without destroying, so the provider still exists for the cast below. Its whole
    // game object is then destroyed at once rather than at some later point, before the data
    // services start.
    for (IProvider* provider : failed) {
        DeregisterService(provider, false);
        if (auto* component = dynamic_cast<engine::Component*>(provider))
            if (component->gameObject()) engine::DestroyImmediate(component->gameObject());
    }

    // Asked for after the failed providers are gone, so a provider that is also a data service is
    // not started here once it has been dropped.
    for (IBaseDataService* service : GetProviders<IBaseDataService>()) {
        std::string reason;
        if (!RunStartupStep([&] { service->InitDataService(); }, reason)) {
            engine::Log::Error("PlayerServiceManager: removed data service " + NameOf(service) +
                               " because its initialisation threw: " + reason);
            // Taken out of the registry only; the object itself is not destroyed.
            DeregisterService(service, false);
        }
    }
    // Made once the data services have started, so a store can look up saved values while it is
    // being constructed.
    CreateDataStores();

    InitInputService();

    // A service whose Init throws still gets a Shutdown call through DeregisterService, so
    // Shutdown must cope with an Init that stopped halfway.
    for (IServiceWithStates* service : GetProviders<IServiceWithStates>()) {
        std::string reason;
        if (!RunStartupStep([&] { service->Init(); }, reason)) {
            engine::Log::Error("PlayerServiceManager: removed service " + NameOf(service) +
                               " because its initialisation threw: " + reason);
            DeregisterService(service, false);
        }
    }
    return true;
}

void PlayerServiceManager::RegisterServices() {
    // The types are copied out before any is created, so a create function that adds a type cannot
    // disturb these loops, and each availability check runs before the first service exists. A
    // type without a check counts as available.
    std::vector<ServiceType> types;
    for (const auto& type : CommonServiceTypes())
        if (!type.isAvailable || type.isAvailable()) types.push_back(type);
    for (const auto& type : PlatformServiceTypes())
        if (!type.isAvailable || type.isAvailable()) types.push_back(type);
    for (const auto& type : types)
        if (type.create) type.create(*this);
    // Descending priority; among equals the later created comes first.
    std::stable_sort(registeredServices.begin(), registeredServices.end(),
                     [](IService* a, IService* b) { return a->Priority() < b->Priority(); });
    // The sort is ascending and stable, so reversing it also reverses equals. With A 5, B 10 and C
    // 5 created in that order, the sort gives A, C, B and the reversal B, C, A.
    std::reverse(registeredServices.begin(), registeredServices.end());
    // A create call may already have filled the caches in creation order; they have to be rebuilt
    // from the sorted list.
    InvalidateProviderCaches();
}

// Finds the stores through the type registry, so a new DataStore type needs no entry here, only to
// be registered and creatable. The base type itself is skipped, and without type information for
// it no store is made. The manager owns the results until its destructor.
void PlayerServiceManager::CreateDataStores() {
    const engine::TypeInfo* storeBase = engine::TypeRegistry::Of<DataStore>();
    if (!storeBase) return;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        if (type == storeBase || !type->CanCreate() || !type->IsA(*storeBase)) continue;
        auto store = type->Create();
        if (store) dataStores.push_back(std::move(store));
    }
}

// ---- registry ----

void PlayerServiceManager::AddService(IService* service) {
    // Appended without sorting: a service added after RegisterServices has sorted the list stands
    // last, whatever its Priority() says.
    registeredServices.push_back(service);
    InvalidateProviderCaches();
}

// Null and services already in the list are ignored, so a service is never listed twice through
// this method.
void PlayerServiceManager::RegisterService(IService* service) {
    if (!service) return;
    if (std::find(registeredServices.begin(), registeredServices.end(), service) != registeredServices.end()) return;
    AddService(service);
}

// Answers false, without calling Shutdown, for null or a service that is not registered. With
// destroy set, only a service that is an engine component is destroyed; others are merely removed
// from the list.
bool PlayerServiceManager::DeregisterService(IService* service, bool destroy) {
    auto it = std::find(registeredServices.begin(), registeredServices.end(), service);
    if (!service || it == registeredServices.end()) return false;
    registeredServices.erase(it);
    // The cast is done before Shutdown runs the service's own code.
    auto* component = dynamic_cast<engine::Component*>(service);
    // The caches are emptied before Shutdown, so lookups made from inside it no longer find this
    // service.
    InvalidateProviderCaches();
    if (auto* stateful = dynamic_cast<IServiceWithStates*>(service)) stateful->Shutdown();
    if (destroy && component) engine::Destroy(component);
    return true;
}

// Has to follow each change to registeredServices, since these lists and lookups are derived from
// it and hold its pointers. Existing value wrappers keep their old references until
// GetSmallDataServiceProviders next rebuilds its list.
void PlayerServiceManager::InvalidateProviderCaches() {
    ++providerCachesVersion;
    providers.clear();
    dataServiceProviders.clear();
    allServiceProvidersLookup.reset();
    preferredServiceProvider.clear();
    preferredSignedInServiceProvider.clear();
    inputUpdates.services.reset();
    dataServiceUpdates.services.reset();
    statefulServiceUpdates.services.reset();
}

// Filled on demand, in registry order. An empty list means not built yet, so with no provider at
// all each call searches again. The result refers to the cache itself: a loop whose body may
// register or deregister services must run over a copy.
const std::vector<IProvider*>& PlayerServiceManager::GetProviders() {
    if (providers.empty())
        for (IService* service : registeredServices)
            if (auto* provider = dynamic_cast<IProvider*>(service)) providers.push_back(provider);
    return providers;
}

// Results are stored by kind alone, so isKind must test for exactly the type that kind names. A
// kind with no services is remembered too, as an empty list, and is not searched for again until
// the caches are invalidated.
const std::vector<IService*>& PlayerServiceManager::ServicesOfKind(std::type_index kind, bool (*isKind)(IService*)) {
    if (!allServiceProvidersLookup) allServiceProvidersLookup.emplace();
    auto found = allServiceProvidersLookup->find(kind);
    if (found != allServiceProvidersLookup->end()) return found->second;
    std::vector<IService*> services;
    for (IService* service : registeredServices)
        if (service && isKind(service)) services.push_back(service);
    return allServiceProvidersLookup->emplace(kind, std::move(services)).first->second;
}

const std::vector<ISmallDataService*>& PlayerServiceManager::GetSmallDataServiceProviders() {
    // Emptiness stands for not built, so the search and the wrapper refresh below repeat on each
    // call while no data service is registered.
    if (!dataServiceProviders.empty()) return dataServiceProviders;
    for (IService* service : registeredServices)
        if (auto* data = dynamic_cast<ISmallDataService*>(service)) dataServiceProviders.push_back(data);
    // Every existing wrapper now reads and writes through the new list.
    for (auto& wrapper : stringValueWrappersContainer.wrappers) wrapper->FetchValueReferences(dataServiceProviders);
    // The list is passed in, so a wrapper refreshes from it directly and does not call back into
    // this method.
    for (auto& wrapper : playerValueWrappersContainer.wrappers) wrapper->FetchValueReferences(dataServiceProviders);
    for (auto& wrapper : deviceValueWrappersContainer.wrappers) wrapper->FetchValueReferences(dataServiceProviders);
    return dataServiceProviders;
}

// One provider that answers yes is enough; the kind is passed on for each provider to judge.
bool PlayerServiceManager::IsSignedIn(std::type_index serviceKind) {
    for (IProvider* provider : GetProviders())
        if (provider->IsSignedIn(serviceKind)) return true;
    return false;
}

// ---- facades ----

void PlayerServiceManager::Login(LoginCallback callback) {
    // Without a provider the callback is dropped and never called.
    if (auto* provider = GetPreferredServiceProvider<IProvider>()) provider->Login(std::move(callback));
}

void PlayerServiceManager::Logout() {
    if (auto* provider = GetPreferredServiceProvider<IProvider>()) provider->Logout();
}

void PlayerServiceManager::LogoutAll() {
    for (IProvider* provider : std::vector<IProvider*>(GetProviders())) provider->Logout();
}

void PlayerServiceManager::LoginPreferredProviderWithFacebook() {
    auto* facebook = GetPreferredServiceProvider<IFacebook>();
    auto* withFacebook = dynamic_cast<ILoginWithFacebook*>(GetPreferredServiceProvider<IProvider>());
    // Both halves must be present before the Facebook login begins. Its result is passed on
    // whatever the outcome, so LoginWithFacebook has to examine it.
    if (!facebook || !withFacebook) return;
    facebook->Login([withFacebook](PSMLoginResult result) { withFacebook->LoginWithFacebook(std::move(result)); });
}

void PlayerServiceManager::SetDisplayName(const std::string& name) {
    for (IProvider* provider : std::vector<IProvider*>(GetProviders())) provider->SetDisplayName(name);
}

// Asks only a signed-in provider. No such provider and an empty name both end as "Anonymous", so
// the result is never empty.
std::string PlayerServiceManager::GetDisplayName() {
    auto* provider = GetPreferredSignedInServiceProvider<IProvider>();
    std::string name = provider ? provider->GetDisplayName() : std::string();
    return name.empty() ? "Anonymous" : name;
}

// Unlike the display name, this does not require a signed-in provider; the result is empty when
// there is no provider.
std::string PlayerServiceManager::GetUserUID() {
    auto* provider = GetPreferredServiceProvider<IProvider>();
    return provider ? provider->GetUserUID() : std::string();
}

std::uint32_t PlayerServiceManager::CurrentUnixTime() {
    if (auto* provider = GetPreferredServiceProvider<IProvider>()) return provider->CurrentUnixTime();
    // Ticks become whole seconds since year 1, then the seconds up to 1970 are taken off. For
    // 1970-01-02 00:00, 621356832000000000 ticks give 62135683200 seconds, and subtracting
    // 62135596800 leaves 86400.
    const auto seconds = (DateTime::UtcNow().ticks / DateTime::TicksPerSecond) - DateTime::UnixEpochSeconds;
    return static_cast<std::uint32_t>(seconds);
}

// Handed to the provider preferred at this moment and not kept here, so one that becomes preferred
// later does not learn of it. The two registrations below work alike.
void PlayerServiceManager::RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus callback) {
    if (auto* provider = GetPreferredServiceProvider<IProvider>())
        provider->RegisterProviderStoleGameFocusCallback(std::move(callback));
}

void PlayerServiceManager::RegisterRichPresenceJoinCallback(RichPresenceJoinCallback callback) {
    if (auto* provider = GetPreferredServiceProvider<IProvider>())
        provider->RegisterRichPresenceJoinCallback(std::move(callback));
}

void PlayerServiceManager::RegisterForNewCommandArguments(NewArgumentsReceivedCallback callback) {
    if (auto* provider = GetPreferredServiceProvider<IProvider>())
        provider->RegisterForNewCommandArguments(std::move(callback));
}

// Written to each statistics service; TryGetStatValue later takes the highest of their answers.
void PlayerServiceManager::SetStatValue(const std::string& statName, int value) {
    for (IStatisticsService* service : GetProviders<IStatisticsService>()) service->SetStatValue(statName, value);
}

bool PlayerServiceManager::TryGetStatValue(const std::string& statName, int& value) {
    bool found = false;
    for (IStatisticsService* service : GetProviders<IStatisticsService>()) {
        int temporary = 0;
        if (service->TryGetStatValue(statName, temporary)) {
            // The value passed in takes part in the maximum. Starting from 0, answers of 120 and
            // 95 give 120; starting from 200, the result stays 200 and the call still answers
            // true.
            value = std::max(temporary, value);
            found = true;
        }
    }
    return found;
}

// Asks one service only, and hands it the caller's variable directly, with no maximum taken.
bool PlayerServiceManager::TryGetPreferredStatValue(const std::string& statName, int& value) {
    auto* service = GetPreferredServiceProvider<IStatisticsService>();
    return service && service->TryGetStatValue(statName, value);
}

// With no signed-in leaderboard service the result stays as the caller passed it.
void PlayerServiceManager::DownloadLeaderboard(const std::string& leaderboardName, LeaderboardResult& result) {
    if (auto* service = GetPreferredSignedInServiceProvider<ILeaderboardsService>())
        service->DownloadLeaderboard(leaderboardName, result);
}

void PlayerServiceManager::SetLeaderboardValue(const std::string& leaderboardName,
                                               const LeaderboardSubmission& submission) {
    if (auto* service = GetPreferredSignedInServiceProvider<ILeaderboardsService>())
        service->SetLeaderboardValue(leaderboardName, submission);
}

SupportedLanguage PlayerServiceManager::CurrentLanguage() {
    auto* service = GetPreferredServiceProvider<ILocaleService>();
    return service ? service->CurrentLanguage() : SupportedLanguage::Unknown;
}

void PlayerServiceManager::OpenURL(const std::string& url, bool preferExternal) {
    if (auto* service = GetPreferredServiceProvider<IWebService>()) service->OpenURL(url, preferExternal);
}

// Speaks for the RGB services alone, not for the manager: true once one of them is ready, false
// when there are none.
bool PlayerServiceManager::IsInit() {
    for (IRgbService* service : GetProviders<IRgbService>())
        if (service->IsInit()) return true;
    return false;
}

// Goes to each RGB service, like the RGB calls below; with none registered it does nothing.
void PlayerServiceManager::PlayRgbAnimation(const std::string& animation, bool looping) {
    for (IRgbService* service : GetProviders<IRgbService>()) service->PlayRgbAnimation(animation, looping);
}

void PlayerServiceManager::PlayRgb(const std::string& name, engine::Color startColor, engine::Color endColor,
                                   int frames, float frameDuration, bool looping) {
    for (IRgbService* service : GetProviders<IRgbService>())
        service->PlayRgb(name, startColor, endColor, frames, frameDuration, looping);
}

void PlayerServiceManager::PlayBarGraphFrame(engine::Color topColor, engine::Color bottomColor,
                                             const std::vector<float>& normalizedColumnValues) {
    for (IRgbService* service : GetProviders<IRgbService>())
        service->PlayBarGraphFrame(topColor, bottomColor, normalizedColumnValues);
}

void PlayerServiceManager::SetRgbFromColors(const std::vector<engine::Color>& colors, int width) {
    for (IRgbService* service : GetProviders<IRgbService>()) service->SetRgbFromColors(colors, width);
}

void PlayerServiceManager::SetAmbientLighting(engine::Color color) {
    for (IRgbService* service : GetProviders<IRgbService>()) service->SetAmbientLighting(color);
}

void PlayerServiceManager::StopRgbAnimation(const std::string& animation) {
    for (IRgbService* service : GetProviders<IRgbService>()) service->StopRgbAnimation(animation);
}

void PlayerServiceManager::StopAllAnimations() {
    for (IRgbService* service : GetProviders<IRgbService>()) service->StopAllAnimations();
}

// ---- data services ----

void PlayerServiceManager::InitDataService() {
    // Unlike the start-up in Init, a throw is not caught here: it reaches the caller, and the
    // services after it are not initialised.
    for (IBaseDataService* service : GetProviders<IBaseDataService>()) service->InitDataService();
}

void PlayerServiceManager::UpdateDataService() {
    ForEachProviderInUpdate(dataServiceUpdates, [](IBaseDataService* service) { service->UpdateDataService(); });
}

void PlayerServiceManager::ShutDownDataService() {
    for (IBaseDataService* service : GetProviders<IBaseDataService>()) service->ShutDownDataService();
}

std::string PlayerServiceManager::GetSaveDataPath() {
    auto* service = GetPreferredServiceProvider<IBaseDataService>();
    return service ? service->GetSaveDataPath() : std::string();
}

void PlayerServiceManager::ResetData() {
    ClearCache();
    for (IBaseDataService* service : GetProviders<IBaseDataService>()) service->ResetData();
}

// Makes a random identifier on the first call and stores it at once, so later calls return the
// same one for as long as the preference is kept.
std::string PlayerServiceManager::GetCustomPlayerId() {
    static constexpr const char* key = "localPlayerCustomID";
    std::string id = engine::PlayerPrefs::GetString(key, "");
    if (!id.empty()) return id;
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    std::uint64_t high = random(), low = random();
    // Fixes the first digit of the third group to 4 and the top two bits of the fourth group to
    // binary 10. A third group of a7c3 becomes 47c3, and a fourth group of 1f20 becomes 9f20.
    high = (high & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    id = text;
    engine::PlayerPrefs::SetString(key, id);
    return id;
}

// ---- values ----

PlayerDateValuePtr PlayerServiceManager::GetDateValue(const std::string& key) {
    // One wrapper per key, so callers that ask for the same key share one parsed date and see each
    // other's writes.
    auto found = playerDateValueWrappers.find(key);
    if (found != playerDateValueWrappers.end()) return found->second;
    auto made = std::make_shared<TimeDateValueFromStringWrapper>();
    made->manager = this;
    made->Key(key);
    playerDateValueWrappers.emplace(key, made);
    return made;
}

// Null when no big data service is registered. Nothing is cached here; each call asks the service.
LargeStringOrJsonPtr PlayerServiceManager::GetLargeStringOrJson(const std::string& key) {
    auto* service = GetPreferredServiceProvider<IBigDataService>();
    return service ? service->GetLargeStringOrJson(key) : nullptr;
}

// Callers of one key share one wrapper, which the map keeps alive as long as the manager.
std::shared_ptr<ColorValueWrapper> PlayerServiceManager::GetColorValueWrapper(const std::string& key) {
    auto found = AllColorWrappers.find(key);
    if (found != AllColorWrappers.end()) return found->second;
    auto made = std::make_shared<ColorValueWrapper>(GetValue(key));
    AllColorWrappers.emplace(key, made);
    return made;
}

// Goes by the key, so a value and its key lead to the same wrapper. Null gives null.
std::shared_ptr<ColorValueWrapper> PlayerServiceManager::GetColorValueWrapper(const IPlayerValue* value) {
    return value ? GetColorValueWrapper(value->Key()) : nullptr;
}

// ---- input and frames ----

void PlayerServiceManager::InitInputService() {
    // A service that throws is removed from the registry but not destroyed, and the rest still
    // start.
    for (IPlayerInputService* service : GetProviders<IPlayerInputService>()) {
        std::string reason;
        if (!RunStartupStep([&] { service->InitInputService(); }, reason)) {
            engine::Log::Error("PlayerServiceManager: removed input service " + NameOf(service) +
                               " because its initialisation threw: " + reason);
            DeregisterService(service, false);
        }
    }
}

// With no mapping switch installed, input counts as enabled. Switching it off only hides the
// controllers behind an empty list; the gathered list and its version stay as they are.
const std::vector<IPlayerGameController*>& PlayerServiceManager::GetAllGameControllers() const {
    IInputMappingSwitch* mapping = engine::ProcessInstance<IInputMappingSwitch>::Get();
    return !mapping || mapping->InputMappingIsEnabled() ? allGameControllers : emptyGameControllersList;
}

// Appends to the caller's list without clearing it, and reads the gathered controllers directly,
// whatever the mapping switch says.
void PlayerServiceManager::GetAllControllersForPlayerId(std::vector<IPlayerGameController*>& gameControllers,
                                                        int playerId) const {
    for (IPlayerGameController* controller : allGameControllers)
        if (controller && controller->GetPlayerId() == playerId) gameControllers.push_back(controller);
}

void PlayerServiceManager::UpdateInput() {
    // Kept in a second list and swapped, so the version moves only when the controllers changed.
    gatheredGameControllers.clear();
    // Each service updates before it reports, so the list holds this frame's controllers.
    ForEachProviderInUpdate(inputUpdates, [this](IPlayerInputService* service) {
        service->UpdateInput();
        service->GetAllGameControllers(gatheredGameControllers);
    });
    // The comparison includes order, so the same controllers in another order also count as a
    // change. The swap leaves the old list to be cleared and reused on the next update.
    if (gatheredGameControllers != allGameControllers) {
        allGameControllers.swap(gatheredGameControllers);
        gameControllersVersion = NextGameControllersVersion();
    }
}

// Input comes first, so the data services and the stateful services already work with this frame's
// controllers.
void PlayerServiceManager::Update() {
    UpdateInput();
    UpdateDataService();
    ForEachProviderInUpdate(statefulServiceUpdates, [](IServiceWithStates* service) { service->UpdateService(); });
}

void PlayerServiceManager::OnApplicationQuit() { ShutDownServices(); }

void PlayerServiceManager::OnApplicationPause(bool pauseStatus) {
    // Shutting a data service down only writes what it holds; it keeps serving.
    if (pauseStatus) ShutDownDataService();
}

// The data services write before the first stateful service stops, so a throw from Shutdown cannot
// prevent the save. Nothing is deregistered here.
void PlayerServiceManager::ShutDownServices() {
    ShutDownDataService();
    for (IServiceWithStates* service : GetProviders<IServiceWithStates>()) service->Shutdown();
}

// ---- multi-provider wrappers ----

namespace {

// The first service in list order among those of the highest priority.
template <class V, class Get>
void FetchInto(const std::vector<ISmallDataService*>& services, const std::string& key, Get get,
               std::optional<std::vector<V>>& values, V& preferred) {
    std::vector<V> fetched;
    fetched.reserve(services.size());
    // Stays null when there is no service, which makes the wrapper fall back to its default.
    preferred = nullptr;
    int best = INT_MIN;
    for (ISmallDataService* service : services) {
        V value = get(*service, key);
        // Nulls are kept too, so entries line up with the services; hence the null checks wherever
        // the list is used.
        fetched.push_back(value);
        // Strictly greater, so the earlier of two equals wins: with priorities 10, 20 and 20 the
        // second service is preferred. If that service returned null, the preferred value is null
        // and no other takes its place.
        if (service->Priority() > best) {
            best = service->Priority();
            preferred = value;
        }
    }
    values = std::move(fetched);
}

} // namespace

template <class T, auto Get, class... Bases>
PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::MultiProviderValueWrapper(
    PlayerServiceManager& owner, std::string key)
    : manager(&owner), _key(std::move(key)) {
    // Fetched on construction, so a wrapper can be read at once.
    FetchValueReferences();
}

template <class T, auto Get, class... Bases>
void PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::FetchValueReferences() {
    FetchValueReferences(manager->GetSmallDataServiceProviders());
}

template <class T, auto Get, class... Bases>
void PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::FetchValueReferences(
    const std::vector<ISmallDataService*>& services) {
    // Get is a pointer to a member of ISmallDataService fixed as a template argument, so this one
    // body serves each value kind through that kind's own getter.
    FetchInto<Ptr>(
        services, _key, [](ISmallDataService& s, const std::string& k) { return (s.*Get)(k); }, _valueProviders,
        _preferredProvider);
}

template <class T, auto Get, class... Bases>
T PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::Value() const {
    // Reads come from the preferred provider alone, whereas writes go to each provider.
    return _preferredProvider ? _preferredProvider->Value() : this->Default();
}

template <class T, auto Get, class... Bases>
void PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::Value(In value) {
    // A copy: a change handler may make the registry rebuild the list meanwhile.
    // The usual few providers are held on the stack, so a write allocates nothing.
    constexpr std::size_t kHeldOnStack = 4;
    const std::vector<Ptr>& list = valueProviders();
    if (list.size() <= kHeldOnStack) {
        std::array<Ptr, kHeldOnStack> providers;
        // Taken before the first write, since a handler may change the list while the loop runs.
        // Four entries still fit the array; a fifth leads to the vector copy below.
        const std::size_t count = list.size();
        std::copy(list.begin(), list.end(), providers.begin());
        for (std::size_t i = 0; i < count; ++i)
            if (providers[i]) providers[i]->Value(value);
        return;
    }
    const auto providers = list;
    for (const auto& provider : providers)
        if (provider) provider->Value(value);
}

template <class T, auto Get, class... Bases>
void PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::OnRemovedValue() {
    // Does not fetch when nothing has been fetched: such a wrapper has no provider values to
    // notify.
    if (!_valueProviders) return;
    for (const auto& provider : *_valueProviders)
        if (provider) provider->OnRemovedValue();
}

template <class T, auto Get, class... Bases>
auto PlayerServiceManager::MultiProviderValueWrapper<T, Get, Bases...>::valueProviders() -> const std::vector<Ptr>& {
    // An empty optional means never fetched, while a fetched list without entries counts as
    // present. FetchInto sets the optional even when there are no services, so the dereference
    // below holds.
    if (!_valueProviders) FetchValueReferences();
    return *_valueProviders;
}

// ---- dates ----

int PlayerServiceManager::TimeDateValueFromStringWrapper::_nowFrame = 0;
// Shared by all date wrappers, so they agree on the time within a frame.
DateTime PlayerServiceManager::TimeDateValueFromStringWrapper::_now;
// Needed because _nowFrame starts at 0, which could be taken for a reading already made in frame
// 0.
bool PlayerServiceManager::TimeDateValueFromStringWrapper::_hasNow = false;

// Forgets the parsed date, so the next Value() reads the string under the new key.
void PlayerServiceManager::TimeDateValueFromStringWrapper::Key(const std::string& key) {
    _key = key;
    _value.reset();
    _knownStringValue.clear();
}

// Looked up on each call. A wrapper without a manager of its own uses the installed one; with
// neither, the result is null.
PlayerStringValuePtr PlayerServiceManager::TimeDateValueFromStringWrapper::StringValue() const {
    PlayerServiceManager* owner = manager ? manager : PlayerServiceManager::Instance();
    return owner ? owner->GetStringValue(_key) : nullptr;
}

DateTime PlayerServiceManager::TimeDateValueFromStringWrapper::Value() {
    // Parsed once and then kept until Key or a write replaces it.
    if (_value) return *_value;
    _knownStringValue = PlayerValueHelper::GetValue(StringValue().get()).value_or("");
    std::int64_t binary = 0;
    const char* first = _knownStringValue.data();
    const char* last = first + _knownStringValue.size();
    // Never throws, and reports overflow through ec. The whole text must be used up: "123abc"
    // stops at the a and gives the zero date. A minus sign is accepted and needed, since local
    // dates are stored with the top bit set and so are negative.
    const auto parsed = std::from_chars(first, last, binary);
    if (!_knownStringValue.empty() && parsed.ec == std::errc() && parsed.ptr == last) {
        _value = DateTime::FromBinary(binary);
    } else {
        // The zero date is kept as well, so a missing or unreadable string is not parsed again and
        // HasBeenSet answers false.
        _value = DateTime();
        _knownStringValue.clear();
    }
    return *_value;
}

void PlayerServiceManager::TimeDateValueFromStringWrapper::Value(const DateTime& value) {
    // The kept date changes before the string is stored, so a change handler that reads Value()
    // already gets the new one. A UTC date of 10000000 ticks, one second, is stored as
    // "4611686018437387904", which is bit 62 plus the ticks.
    _value = value;
    _knownStringValue = std::to_string(value.ToBinary());
    PlayerValueHelper::SetValue(StringValue().get(), _knownStringValue);
}

// Zero ticks stand for unset, so a stored 0001-01-01 00:00 cannot be told from no date.
bool PlayerServiceManager::TimeDateValueFromStringWrapper::HasBeenSet() { return Value().ticks != 0; }

// Subtracts raw ticks without looking at the clock kind. Now() is local time, so the stored date
// must be local too for the span to be true. A date in the future gives a negative span.
TimeSpan PlayerServiceManager::TimeDateValueFromStringWrapper::TimeSince() { return Now() - Value(); }

// The mirror of TimeSince: for a date 90 seconds ahead this is 900000000 ticks and TimeSince is
// -900000000.
TimeSpan PlayerServiceManager::TimeDateValueFromStringWrapper::TimeUntil() { return Value() - Now(); }

DateTime PlayerServiceManager::TimeDateValueFromStringWrapper::Now() {
    const int frame = engine::Time::frameCount();
    // The clock is read at most once per frame, so dates compared within a frame use the same
    // moment. A long frame therefore sees the time of its first call.
    if (!_hasNow || frame != _nowFrame) {
        ITamperResistantClock* clock = engine::ProcessInstance<ITamperResistantClock>::Get();
        // Without a tamper-resistant clock installed, the device clock is used.
        _now = clock ? clock->TamperResistantLocalNow() : DateTime::LocalNow();
        _nowFrame = frame;
        _hasNow = true;
    }
    return _now;
}

} // namespace vurn
