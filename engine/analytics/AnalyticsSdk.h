#pragma once
// The analytics SDK the game reports its events through. There is none on this
// platform, so the build's driver is a logging stand-in (LoggingAnalyticsSdk).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/EnumNames.h"

namespace engine::analytics {

// Properties keep the order they were added in.
using Properties = nlohmann::ordered_json;
using Date = std::chrono::system_clock::time_point;

// The networks over which the SDK may upload.
enum class NetworkType : std::int32_t { DEFAULT = 1, WIFI = 2, ALL = 3 };
enum class Mode : std::int32_t { NORMAL = 0, DEBUG = 1, DEBUG_ONLY = 2 };

// What an SDK instance is started from.
struct Token {
    std::string appId;
    std::string serverUrl;
    Mode mode = Mode::NORMAL;
    std::string timeZone;  // the device's local time zone, e.g. "+08:00"
};

// One started SDK instance. Main thread only.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;

    virtual void SetNetworkType(NetworkType type) = 0;
    virtual void Track(const std::string& eventName, const Properties& properties) = 0;
    virtual void Track(const std::string& eventName, const Properties& properties, Date date) = 0;
    // Times the event until it is next tracked.
    virtual void TimeEvent(const std::string& eventName) = 0;

    virtual void SetSuperProperties(const Properties& properties) = 0;
    virtual void UnsetSuperProperty(const std::string& property) = 0;
    virtual Properties GetSuperProperties() = 0;
    virtual void ClearSuperProperties() = 0;
    virtual void SetDynamicSuperProperties(std::function<Properties()> provider) = 0;

    virtual void UserSet(const Properties& properties, std::optional<Date> date) = 0;
    virtual void UserUnset(const std::vector<std::string>& properties, std::optional<Date> date) = 0;
    virtual void UserSetOnce(const Properties& properties, std::optional<Date> date) = 0;
    virtual void UserAdd(const Properties& properties, std::optional<Date> date) = 0;
    virtual void UserAppend(const Properties& properties, std::optional<Date> date) = 0;
    virtual void UserDelete(std::optional<Date> date) = 0;

    virtual void Identify(const std::string& uniqueId) = 0;
    virtual std::string GetDistinctId() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual void Login(const std::string& account) = 0;
    virtual void Logout() = 0;
    virtual void Flush() = 0;

    virtual void OptOutTracking() = 0;
    virtual void OptOutTrackingAndDeleteUser() = 0;
    virtual void OptInTracking() = 0;
    virtual void EnableTracking(bool enabled) = 0;

    virtual void CalibrateTime(std::int64_t timestamp) = 0;
    virtual void CalibrateTimeWithNtp(const std::string& server) = 0;
};

// Starts the build's SDK instance: the logging stand-in.
std::unique_ptr<IAnalyticsSdk> CreateSdk(const Token& token);

} // namespace engine::analytics

template <>
struct engine::EnumNames<engine::analytics::NetworkType> {
    using E = engine::analytics::NetworkType;
    static constexpr EnumEntry<E> table[] = {{E::DEFAULT, "DEFAULT"}, {E::WIFI, "WIFI"}, {E::ALL, "ALL"}};
};
template <>
struct engine::EnumNames<engine::analytics::Mode> {
    using E = engine::analytics::Mode;
    static constexpr EnumEntry<E> table[] = {{E::NORMAL, "NORMAL"}, {E::DEBUG, "DEBUG"}, {E::DEBUG_ONLY, "DEBUG_ONLY"}};
};
