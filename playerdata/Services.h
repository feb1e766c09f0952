#pragma once
// The kinds of service the player-service registry holds. A service answers one
// or more of these interfaces; the registry picks, per kind, the registered
// service of the highest priority.

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math/Color.h"
#include "playerdata/PlayerValues.h"
#include "playerdata/SupportedLanguage.h"

namespace vurn {

class IProvider;
class LeaderboardResult;
class LeaderboardSubmission;
class IPlayerGameController;

struct PSMLoginResult {
    bool success = false;
    std::string idOrToken;
    std::string displayName;
    // Why it failed (or a note when it succeeded).
    std::string result;
};

using LoginCallback = std::function<void(PSMLoginResult)>;
using ProviderTookGameFocus = std::function<void(IProvider*)>;
using RichPresenceJoinCallback = std::function<bool(IProvider*, const std::string& command, const std::string& etc)>;
using NewArgumentsReceivedCallback =
    std::function<void(IProvider*, const std::string& commandLineBuffer, bool isInitialCommand)>;
using SmallPlayerValueChanged = std::function<void(ISmallPlayerValue*)>;

class IService {
public:
    virtual ~IService() = default;
    virtual int Priority() const = 0;
};

// A service with a life cycle of its own: started once, stepped every frame.
class IServiceWithStates : public virtual IService {
public:
    virtual void Init() = 0;
    virtual void UpdateService() = 0;
    virtual void Shutdown() = 0;
};

class IProvider : public virtual IService {
public:
    // Whether the provider is signed in for the service kind T.
    template <class T>
    bool IsSignedIn() {
        return IsSignedIn(std::type_index(typeid(T)));
    }
    virtual bool IsSignedIn(std::type_index serviceKind) = 0;
    // False when the provider cannot work; the registry then drops it.
    virtual bool Init() = 0;
    virtual void Login(LoginCallback callback) = 0;
    virtual void Logout() = 0;
    virtual void SetDisplayName(const std::string& name) = 0;
    virtual std::string GetDisplayName() = 0;
    virtual std::string GetUserUID() = 0;
    virtual std::uint32_t CurrentUnixTime() = 0;
    virtual void RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus callback) = 0;
    virtual void RegisterRichPresenceJoinCallback(RichPresenceJoinCallback callback) = 0;
    virtual void RegisterForNewCommandArguments(NewArgumentsReceivedCallback callback) = 0;
};

class IBaseDataService : public virtual IService {
public:
    virtual void InitDataService() = 0;
    // Per frame: writes what is dirty.
    virtual void UpdateDataService() = 0;
    // At quit: forces the writes.
    virtual void ShutDownDataService() = 0;
    virtual bool DataServiceInitialized() = 0;
    virtual std::string GetSaveDataPath() = 0;
    virtual void ResetData() = 0;
};

// Serves the per-user and per-device ints and the per-user strings.
class ISmallDataService : public virtual IBaseDataService,
                          public virtual IPlayerValuesProvider,
                          public virtual IDeviceValuesProvider,
                          public virtual IStringValuesProvider {};

// Serves the large texts and the saved engine objects.
class IBigDataService : public virtual IBaseDataService,
                        public virtual IJsonValuesProvider,
                        public virtual IEngineObjectsProvider {};

class IStatisticsService : public virtual IService {
public:
    virtual void SetStatValue(const std::string& statName, int value) = 0;
    virtual bool TryGetStatValue(const std::string& statName, int& value) = 0;
};

class ILeaderboardsService : public virtual IService {
public:
    virtual void DownloadLeaderboard(const std::string& leaderboardName, LeaderboardResult& result) = 0;
    virtual void SetLeaderboardValue(const std::string& leaderboardName, const LeaderboardSubmission& submission) = 0;
};

class ITimelyLeaderboardsService : public virtual ILeaderboardsService {
public:
    virtual std::uint32_t LeaderboardSubmissionReadyAtUnixTime() = 0;
    virtual void SetTimeUntilNextLeaderboardSubmission(int seconds) = 0;
    virtual bool HasSubmittedDailyLeaderboard() = 0;
    virtual bool HasSubmittedWeeklyLeaderboard() = 0;
    virtual void SetDailyLeaderboardValue(const LeaderboardSubmission& submission) = 0;
    virtual void SetWeeklyLeaderboardValue(const LeaderboardSubmission& submission) = 0;
    virtual void ConsumeDailyLeaderboardSubmission() = 0;
    virtual void ConsumeWeeklyLeaderboardSubmission() = 0;
    virtual std::string GetDailyLeaderboardKey(const std::string& variation, int daysOffset) = 0;
    virtual std::string GetWeeklyLeaderboardKey(const std::string& variation, int weeksOffset) = 0;
    virtual int DailySeed() = 0;
    virtual int WeeklySeed() = 0;
    virtual int SecondsUntilDailyReset() = 0;
    virtual int SecondsUntilWeeklyReset() = 0;
};

class ITimeDateService : public virtual IService {};

class ILocaleService : public virtual IService {
public:
    virtual SupportedLanguage CurrentLanguage() = 0;
};

class IWebService : public virtual IService {
public:
    virtual void OpenURL(const std::string& url, bool preferExternal) = 0;
};

// Peripheral lighting.
class IRgbService : public virtual IService {
public:
    virtual bool IsInit() = 0;
    virtual void PlayRgbAnimation(const std::string& animation, bool looping) = 0;
    virtual void PlayRgb(const std::string& name, engine::Color startColor, engine::Color endColor, int frames,
                         float frameDuration, bool looping) = 0;
    virtual void PlayBarGraphFrame(engine::Color topColor, engine::Color bottomColor,
                                   const std::vector<float>& normalizedColumnValues) = 0;
    virtual void SetRgbFromColors(const std::vector<engine::Color>& colors, int width) = 0;
    virtual void SetAmbientLighting(engine::Color color) = 0;
    virtual void StopRgbAnimation(const std::string& animation) = 0;
    virtual void StopAllAnimations() = 0;
};

// A social-network sign-in provider.
class IFacebook : public virtual IProvider {};

class ILoginWithFacebook : public virtual IService {
public:
    virtual void LoginWithFacebook(PSMLoginResult result) = 0;
};

class IDataSourceService : public virtual IService {
public:
    virtual bool TryGetValueForKey(const std::string& key, std::string& result) = 0;
};

// What the registry needs of a game controller; the controller input mapping
// implements it.
class IPlayerGameController {
public:
    virtual ~IPlayerGameController() = default;
    virtual int GetPlayerId() = 0;
};

// What the registry needs of an input service; the controller input mapping
// implements it.
class IPlayerInputService : public virtual IService {
public:
    virtual std::string InputServiceName() = 0;
    virtual void InitInputService() = 0;
    virtual void UpdateInput() = 0;
    // Appends this service's controllers.
    virtual void GetAllGameControllers(std::vector<IPlayerGameController*>& controllers) = 0;
};

} // namespace vurn
