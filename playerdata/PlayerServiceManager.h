#pragma once
// The single registry of the player services: it owns the registered services,
// answers every request for a kind of service with the registered service of
// that kind of the highest priority, and holds the per-key value wrappers
// through which every player, device, string and date value is read (from the
// preferred small-data service) and written (to all of them).

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/counters/ChangeCounters.h"
#include "engine/ProcessInstance.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "playerdata/PlayerValues.h"
#include "playerdata/Services.h"
#include "playerdata/ValueProviders.h"

namespace vurn {

class ColorValueWrapper;

// Marks a data-store class: one instance of each is made at start-up.
class IData {
public:
    virtual ~IData() = default;
};

class PlayerServiceManager final : public engine::MonoBehaviour,
                                   public IProvider,
                                   public IStatisticsService,
                                   public ILeaderboardsService,
                                   public ITimeDateService,
                                   public ILocaleService,
                                   public IWebService,
                                   public IRgbService,
                                   public ISmallDataService,
                                   public SmallValuesProvider<PlayerServiceManager> {
public:
    class PlayerServiceManagerData;
    template <class T, auto Get, class... Bases>
    class MultiProviderValueWrapper;
    class MultiProviderPlayerValueWrapper;
    class MultiProviderDeviceValueWrapper;
    class MultiProviderPlayerStringValueWrapper;
    class TimeDateValueFromStringWrapper;

    // One kind of service the registry creates at start-up.
    struct ServiceType {
        std::string fullName;
        // Null: always available.
        std::function<bool()> isAvailable;
        std::function<bool(PlayerServiceManager&)> create;

        template <class T>
        static ServiceType Of(std::string fullName, std::function<bool()> isAvailable = {}) {
            return ServiceType{std::move(fullName), std::move(isAvailable),
                               [](PlayerServiceManager& manager) { return manager.CreateService<T>(); }};
        }
    };
    // Services of every platform, registered first (the MIDI input service adds
    // itself here with its driver test).
    static std::vector<ServiceType>& CommonServiceTypes();
    // The services of this platform, registered after the common ones.
    static std::vector<ServiceType>& PlatformServiceTypes();

    PlayerServiceManager();
    ~PlayerServiceManager() override;

    // Creation and access.
    static void CreateInstance();
    static PlayerServiceManager* Instance() { return engine::ProcessInstance<PlayerServiceManager>::Get(); }
    static int CurrentGenerationId() { return s_currentGenerationId; }
    static void CurrentGenerationId(int value) { s_currentGenerationId = value; }
    static const std::shared_ptr<BasicChangeCounter>& CurrentGenerationChangeCounter();
    // Every cached value reloads: raises the generation by one.
    static void ClearCache();
    static engine::Event<ISmallPlayerValue*>& OnAnySmallPlayerValueChanged();
    // Raises the change event for per-user values (device values never raise it).
    static void SmallDataValueChanged(ISmallDataValue* value);
    // The registry's own data store, set by its constructor.
    static PlayerServiceManagerData* Settings;

    // Registry.
    // The manager owns services it creates. A service type that is an engine
    // component lives on a scene object of its own under the manager's.
    template <class T>
    bool CreateService();
    // Adds a service owned by the caller, who keeps it alive while it is registered.
    void RegisterService(IService* service);
    bool DeregisterService(IService* service, bool destroy);
    template <class T>
    static constexpr bool HasDefaultConstructor() {
        return std::is_default_constructible_v<T> && !std::is_abstract_v<T>;
    }
    const std::vector<IService*>& RegisteredServices() const { return registeredServices; }

    const std::vector<IProvider*>& GetProviders();
    template <class T>
    std::vector<T*> GetProviders();
    const std::vector<ISmallDataService*>& GetSmallDataServiceProviders();
    template <class T>
    T* GetPreferredServiceProvider();
    template <class T>
    T* GetPreferredSignedInServiceProvider();
    using IProvider::IsSignedIn;
    bool IsSignedIn(std::type_index serviceKind) override;
    void InvalidateProviderCaches();
    // Changes whenever the registry changes, so a caller's own copy of a provider list knows to refetch.
    std::uint64_t ProviderCachesVersion() const { return providerCachesVersion; }

    // IProvider facade.
    bool Init() override;
    void Login(LoginCallback callback) override;
    void Logout() override;
    void LogoutAll();
    void LoginPreferredProviderWithFacebook();
    void SetDisplayName(const std::string& name) override;
    std::string GetDisplayName() override;
    std::string GetUserUID() override;
    std::uint32_t CurrentUnixTime() override;
    void RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus callback) override;
    void RegisterRichPresenceJoinCallback(RichPresenceJoinCallback callback) override;
    void RegisterForNewCommandArguments(NewArgumentsReceivedCallback callback) override;
    int Priority() const override { return INT_MAX; }

    // Statistics, leaderboards, language, web.
    void SetStatValue(const std::string& statName, int value) override;
    // The largest value any statistics service has, the value passed in included.
    bool TryGetStatValue(const std::string& statName, int& value) override;
    bool TryGetPreferredStatValue(const std::string& statName, int& value);
    void DownloadLeaderboard(const std::string& leaderboardName, LeaderboardResult& result) override;
    void SetLeaderboardValue(const std::string& leaderboardName, const LeaderboardSubmission& submission) override;
    SupportedLanguage CurrentLanguage() override;
    void OpenURL(const std::string& url, bool preferExternal) override;

    // Peripheral lighting, forwarded to every lighting service.
    bool IsInit() override;
    void PlayRgbAnimation(const std::string& animation, bool looping) override;
    void PlayRgb(const std::string& name, engine::Color startColor, engine::Color endColor, int frames,
                 float frameDuration, bool looping) override;
    void PlayBarGraphFrame(engine::Color topColor, engine::Color bottomColor,
                           const std::vector<float>& normalizedColumnValues) override;
    void SetRgbFromColors(const std::vector<engine::Color>& colors, int width) override;
    void SetAmbientLighting(engine::Color color) override;
    void StopRgbAnimation(const std::string& animation) override;
    void StopAllAnimations() override;

    // Data service facade.
    void InitDataService() override;
    void UpdateDataService() override;
    void ShutDownDataService() override;
    bool DataServiceInitialized() override { return false; }
    std::string GetSaveDataPath() override;
    void ResetData() override;
    // The device's own player id, made once and kept in the preferences.
    std::string GetCustomPlayerId();

    // Values. A null or empty key gives no value. The per-user and per-device
    // ints and the per-user strings are served by SmallValuesProvider from the
    // wrapper containers.
    PlayerDateValuePtr GetDateValue(const std::string& key);
    // The preferred big-data service's value itself; null without one.
    LargeStringOrJsonPtr GetLargeStringOrJson(const std::string& key);
    std::shared_ptr<ColorValueWrapper> GetColorValueWrapper(const std::string& key);
    // Built over the registry's own wrapper of the value's key.
    std::shared_ptr<ColorValueWrapper> GetColorValueWrapper(const IPlayerValue* value);

    // Pre-loads the declared values of a data store class once per small-data service.
    template <class T>
    void InitDataStore();

    // Input.
    void InitInputService();
    const std::vector<IPlayerGameController*>& GetAllGameControllers() const;
    void GetAllControllersForPlayerId(std::vector<IPlayerGameController*>& gameControllers, int playerId) const;
    // Moves whenever the input update finds another set of controllers.
    std::uint64_t GameControllersVersion() const { return gameControllersVersion; }

protected:
    void Update() override;
    void OnApplicationQuit() override;
    // A paused application may never resume: what the data services hold is
    // written at once, as at quit.
    void OnApplicationPause(bool pauseStatus) override;

private:
    // Wrappers searched by key; asking for a missing key creates its wrapper.
    template <class W>
    struct WrapperContainer {
        explicit WrapperContainer(PlayerServiceManager& manager) : manager(&manager) {}
        std::shared_ptr<W> Find(const std::string& key) const;
        bool Has(const std::string& key) const { return Find(key) != nullptr; }
        std::shared_ptr<W> Get(const std::string& key);
        // Drops the key's wrapper and tells it.
        void Remove(const std::string& key);
        // In creation order.
        auto All() const { return std::vector<typename W::Ptr>(wrappers.begin(), wrappers.end()); }

        PlayerServiceManager* manager;
        std::vector<std::shared_ptr<W>> wrappers;
    };
    friend class SmallValuesProvider<PlayerServiceManager>;
    auto& Store(valuekind::Player) { return playerValueWrappersContainer; }
    auto& Store(valuekind::Device) { return deviceValueWrappersContainer; }
    auto& Store(valuekind::String) { return stringValueWrappersContainer; }

    void RegisterServices();
    void AddService(IService* service);
    template <class T>
    T* ChoosePreferred(const std::vector<IService*>& services);
    const std::vector<IService*>& ServicesOfKind(std::type_index kind, bool (*isKind)(IService*));
    // The services of one kind that the frame's update calls, found and cast
    // once per change of the registry, and the copy a walk goes over (a
    // service may change the registry from its call), kept between frames so
    // the frame allocates nothing.
    template <class T>
    struct UpdateCalls {
        std::optional<std::vector<T*>> services;
        std::vector<T*> walk;
    };
    // Calls `call` on each of the kind's services; not for nested use of one list.
    template <class T, class F>
    void ForEachProviderInUpdate(UpdateCalls<T>& calls, F call);
    void CreateDataStores();
    void UpdateInput();
    void ShutDownServices();

    static bool s_hasCreatedInstance;
    static int s_currentGenerationId;

    std::vector<IService*> registeredServices;
    std::uint64_t providerCachesVersion = 0;
    std::vector<IProvider*> providers;
    std::vector<ISmallDataService*> dataServiceProviders;
    std::optional<std::unordered_map<std::type_index, std::vector<IService*>>> allServiceProvidersLookup;
    std::unordered_map<std::type_index, IService*> preferredServiceProvider;
    std::unordered_map<std::type_index, IService*> preferredSignedInServiceProvider;
    std::map<std::string, PlayerDateValuePtr> playerDateValueWrappers;
    WrapperContainer<MultiProviderPlayerStringValueWrapper> stringValueWrappersContainer{*this};
    std::map<std::string, std::shared_ptr<ColorValueWrapper>> AllColorWrappers;
    WrapperContainer<MultiProviderPlayerValueWrapper> playerValueWrappersContainer{*this};
    WrapperContainer<MultiProviderDeviceValueWrapper> deviceValueWrappersContainer{*this};
    std::vector<IPlayerGameController*> emptyGameControllersList;
    std::vector<IPlayerGameController*> allGameControllers;
    std::vector<IPlayerGameController*> gatheredGameControllers;
    std::uint64_t gameControllersVersion = 0;
    UpdateCalls<IPlayerInputService> inputUpdates;
    UpdateCalls<IBaseDataService> dataServiceUpdates;
    UpdateCalls<IServiceWithStates> statefulServiceUpdates;

    // Services the manager created (plain objects; component services belong to
    // their scene objects). Kept for the run, also once deregistered.
    std::vector<std::unique_ptr<IService>> ownedServices;
    std::vector<std::unique_ptr<void, void (*)(void*)>> dataStores;
};

// A value of one kind and key on every small-data service (Get fetches it from
// one), read from the preferred service's and written to all of them.
template <class T, auto Get, class... Bases>
class PlayerServiceManager::MultiProviderValueWrapper : public Bases... {
public:
    using Ptr = decltype((std::declval<ISmallDataService&>().*Get)(std::string()));
    using In = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

    MultiProviderValueWrapper(PlayerServiceManager& manager, std::string key);
    void FetchValueReferences();
    // From a list the registry has just rebuilt.
    void FetchValueReferences(const std::vector<ISmallDataService*>& services);
    T Value() const override;
    void Value(In value) override;
    std::string Key() const override { return _key; }
    void OnRemovedValue() override;
    const std::vector<Ptr>& valueProviders();

private:
    PlayerServiceManager* manager;
    Ptr _preferredProvider;
    std::optional<std::vector<Ptr>> _valueProviders;
    std::string _key;
};

// Per-user int.
class PlayerServiceManager::MultiProviderPlayerValueWrapper final
    : public MultiProviderValueWrapper<int, &ISmallDataService::GetValue, IntValueDefaults, IPlayerValue> {
public:
    using MultiProviderValueWrapper::MultiProviderValueWrapper;
};

// Per-device int.
class PlayerServiceManager::MultiProviderDeviceValueWrapper final
    : public MultiProviderValueWrapper<int, &ISmallDataService::GetDeviceSpecificValue, IntValueDefaults,
                                       IDeviceValue> {
public:
    using MultiProviderValueWrapper::MultiProviderValueWrapper;
};

// Per-user string.
class PlayerServiceManager::MultiProviderPlayerStringValueWrapper final
    : public MultiProviderValueWrapper<std::string, &ISmallDataService::GetStringValue, PlayerStringValueDefaults> {
public:
    using MultiProviderValueWrapper::MultiProviderValueWrapper;
};

// A date kept as the decimal text of its binary form in the string value of
// the same key. The parsed date is cached until the key changes or a date is
// written through this wrapper.
class PlayerServiceManager::TimeDateValueFromStringWrapper final : public IPlayerDateValue {
public:
    TimeDateValueFromStringWrapper() = default;
    std::string Key() const override { return _key; }
    void Key(const std::string& key);
    PlayerStringValuePtr StringValue() const;
    DateTime Value() override;
    void Value(const DateTime& value) override;
    bool HasBeenSet() override;
    TimeSpan TimeSince() override;
    TimeSpan TimeUntil() override;
    // The tamper-resistant clock, read at most once per frame.
    static DateTime Now();

private:
    friend class PlayerServiceManager;
    PlayerServiceManager* manager = nullptr;
    std::string _key;
    std::string _knownStringValue;
    std::optional<DateTime> _value;
    static int _nowFrame;
    static DateTime _now;
    static bool _hasNow;
};

// ---- templates ----

namespace detail {
std::string ServiceTypeName(const std::type_info& type);
void AttachServiceObject(PlayerServiceManager& manager, engine::Component* service, const std::string& name);
engine::GameObject* CreateServiceObject(PlayerServiceManager& manager, const std::string& name);
} // namespace detail

template <class T>
bool PlayerServiceManager::CreateService() {
    for (IService* service : registeredServices)
        if (service && typeid(*service) == typeid(T)) return false;
    if constexpr (!std::is_base_of_v<IService, T>) {
        return false;
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        engine::GameObject* object = detail::CreateServiceObject(*this, "@" + detail::ServiceTypeName(typeid(T)));
        if (!object) return false;
        T* component = object->AddComponent<T>();
        if (!component) return false;
        AddService(component);
        return true;
    } else if constexpr (HasDefaultConstructor<T>()) {
        auto made = std::make_unique<T>();
        IService* service = made.get();
        ownedServices.push_back(std::move(made));
        AddService(service);
        return true;
    } else {
        return false;
    }
}

template <class T>
std::vector<T*> PlayerServiceManager::GetProviders() {
    const auto& services =
        ServicesOfKind(typeid(T), [](IService* service) { return dynamic_cast<T*>(service) != nullptr; });
    std::vector<T*> result;
    result.reserve(services.size());
    for (IService* service : services) result.push_back(dynamic_cast<T*>(service));
    return result;
}

template <class T, class F>
void PlayerServiceManager::ForEachProviderInUpdate(UpdateCalls<T>& calls, F call) {
    if (!calls.services) {
        calls.services.emplace();
        for (IService* service :
             ServicesOfKind(typeid(T), [](IService* service) { return dynamic_cast<T*>(service) != nullptr; }))
            calls.services->push_back(dynamic_cast<T*>(service));
    }
    calls.walk.assign(calls.services->begin(), calls.services->end());
    for (T* provider : calls.walk) call(provider);
}

template <class T>
T* PlayerServiceManager::ChoosePreferred(const std::vector<IService*>& services) {
    int best = INT_MIN;
    T* choice = nullptr;
    for (IService* service : services) {
        if (!service) continue;
        if (service->Priority() > best) {
            best = service->Priority();
            choice = dynamic_cast<T*>(service);
        }
    }
    return choice;
}

template <class T>
T* PlayerServiceManager::GetPreferredServiceProvider() {
    auto found = preferredServiceProvider.find(typeid(T));
    if (found != preferredServiceProvider.end()) return dynamic_cast<T*>(found->second);
    const auto& services =
        ServicesOfKind(typeid(T), [](IService* service) { return dynamic_cast<T*>(service) != nullptr; });
    T* choice = ChoosePreferred<T>(services);
    preferredServiceProvider[typeid(T)] = dynamic_cast<IService*>(choice);
    return choice;
}

template <class T>
T* PlayerServiceManager::GetPreferredSignedInServiceProvider() {
    auto found = preferredSignedInServiceProvider.find(typeid(T));
    if (found != preferredSignedInServiceProvider.end()) return dynamic_cast<T*>(found->second);
    int best = INT_MIN;
    T* choice = nullptr;
    for (IProvider* provider : GetProviders()) {
        T* typed = dynamic_cast<T*>(provider);
        if (!typed) continue;
        if (provider->Priority() > best && provider->IsSignedIn(typeid(T))) {
            best = provider->Priority();
            choice = typed;
        }
    }
    preferredSignedInServiceProvider[typeid(T)] = dynamic_cast<IService*>(choice);
    return choice;
}

template <class T>
void PlayerServiceManager::InitDataStore() {
    if constexpr (requires { engine::FieldsOf<T>(); }) {
        if constexpr (std::is_base_of_v<IData, T>) {
            const auto services = GetSmallDataServiceProviders().size();
            for (std::size_t i = 0; i < services; ++i) {
                for (const auto& field : engine::FieldsOf<T>().All()) {
                    const std::string& name = field->Name();
                    if (field->template Is<int>()) {
                        GetValue(name);
                    } else if (field->template Is<PlayerValuePtr>()) {
                        if (auto value = GetValue(name)) value->Value();
                    } else if (field->template Is<PlayerStringValuePtr>()) {
                        if (auto value = GetStringValue(name)) value->Value();
                    } else if (field->template Is<PlayerDateValuePtr>()) {
                        if (auto value = GetDateValue(name)) value->Value();
                    }
                }
            }
        }
    }
}

} // namespace vurn
