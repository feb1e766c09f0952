#pragma once
// The build's analytics SDK: a logging stand-in that writes each call as one
// JSON line to a file in the persistent-data folder and to the engine's log.

#include <map>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsSdk.h"

namespace engine::analytics {

// Each call is one line {"call": ..., ...}; a tracked event is
// {"call":"track","event":name,"properties":{...}} with "duration" (seconds
// since its TimeEvent) for a timed event and "date" for a dated one. Nothing is
// uploaded. Main thread only.
class LoggingAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr const char* FileName = "analytics_sdk.log";
    // The file in the persistent-data folder.
    static std::string LogFilePath();

    explicit LoggingAnalyticsSdk(const Token& token);

    void SetNetworkType(NetworkType type) override;
    void Track(const std::string& eventName, const Properties& properties) override;
    void Track(const std::string& eventName, const Properties& properties, Date date) override;
    void TimeEvent(const std::string& eventName) override;

    void SetSuperProperties(const Properties& properties) override;
    void UnsetSuperProperty(const std::string& property) override;
    Properties GetSuperProperties() override;
    void ClearSuperProperties() override;
    void SetDynamicSuperProperties(std::function<Properties()> provider) override;

    void UserSet(const Properties& properties, std::optional<Date> date) override;
    void UserUnset(const std::vector<std::string>& properties, std::optional<Date> date) override;
    void UserSetOnce(const Properties& properties, std::optional<Date> date) override;
    void UserAdd(const Properties& properties, std::optional<Date> date) override;
    void UserAppend(const Properties& properties, std::optional<Date> date) override;
    void UserDelete(std::optional<Date> date) override;

    void Identify(const std::string& uniqueId) override;
    std::string GetDistinctId() override;
    std::string GetDeviceId() override;
    void Login(const std::string& account) override;
    void Logout() override;
    void Flush() override;

    void OptOutTracking() override;
    void OptOutTrackingAndDeleteUser() override;
    void OptInTracking() override;
    void EnableTracking(bool enabled) override;

    void CalibrateTime(std::int64_t timestamp) override;
    void CalibrateTimeWithNtp(const std::string& server) override;

private:
    void Write(const Properties& line);
    void WriteCall(const char* call);
    void WriteUserCall(const char* call, const Properties& properties, std::optional<Date> date);
    void TrackLine(const std::string& eventName, const Properties& properties, std::optional<Date> date);

    Token m_token;
    std::string m_distinctId;
    std::string m_account;
    std::unique_ptr<Properties> m_superProperties;  // a pointer: the header sees only JSON's declarations
    std::function<Properties()> m_dynamicSuperProperties;
    std::map<std::string, double> m_timedEvents;  // event name -> real time of its TimeEvent
    bool m_trackingEnabled = true;

public:
    ~LoggingAnalyticsSdk() override;
    LoggingAnalyticsSdk(const LoggingAnalyticsSdk&) = delete;
    LoggingAnalyticsSdk& operator=(const LoggingAnalyticsSdk&) = delete;
};

} // namespace engine::analytics
