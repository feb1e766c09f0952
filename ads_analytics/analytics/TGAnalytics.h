#pragma once
// The analytics facade over the engine's analytics SDK: the install time, the
// four common properties of every event, forwarding, A/B test versions.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Status.h"
#include "engine/analytics/AnalyticsSdk.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "playerdata/DateTime.h"

namespace vurn {

// A behaviour on the analytics object; it starts the SDK when the engine wakes
// it. Every operation but the two clock calls fails with "TGA SDK not
// initialized!" before Init. Main thread only.
class TGAnalytics final : public engine::MonoBehaviour {
public:
    using Properties = engine::analytics::Properties;
    using NetworkType = engine::analytics::NetworkType;
    using Mode = engine::analytics::Mode;
    using Date = engine::analytics::Date;

    struct AbTest {
        std::string name;
        int amount = 0;  // the number of versions
    };

    static constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss.fff";
    static constexpr const char* FirstActiveKey = "first_active";
    static constexpr const char* FirstActiveTimeKey = "first_active_time";
    static constexpr const char* AbVersionsKey = "ab_versions";
    static constexpr const char* NotInitializedMessage = "TGA SDK not initialized!";

    static void DescribeFields(engine::FieldList<TGAnalytics>& f);

    // The facade the engine last woke, or null.
    static TGAnalytics* Instance();
    static const std::string& AppId() { return s_appId; }

    // Settings of the build (app ids are 32 lower-case hex digits).
    std::string iOSAppId = "5f0c2a7e9b1d4c8aa3e6f1b0d9c7e2a4";
    std::string androidAppId = "8d3b6e1f0a9c4d7b9e2f5a8c1d0b3e6f";
    std::string debugAppId;
    std::string serverUrl = "https://analytics.vurn.invalid";
    NetworkType networkType = NetworkType::ALL;
    Mode mode = Mode::NORMAL;
    bool autoInit = true;
    bool enableLog = false;
    std::vector<AbTest> abTests;

    void Init(const std::string& appId);
    bool Initialized() const { return m_taWrapper != nullptr; }

    engine::Status Track(const std::string& eventName, Properties properties);
    engine::Status Track(const std::string& eventName, Properties properties, Date date);
    engine::Status TimeEvent(const std::string& eventName);

    engine::Status SetSuperProperties(const Properties& properties);
    engine::Status UnsetSuperProperty(const std::string& property);
    engine::Result<Properties> GetSuperProperties();
    engine::Status ClearSuperProperties();
    engine::Status SetDynamicSuperProperties(std::function<Properties()> provider);

    engine::Status UserSet(const std::string& property, const Properties& value);
    engine::Status UserSet(const Properties& properties, std::optional<Date> date = std::nullopt);
    engine::Status UserUnset(const std::string& property);
    engine::Status UserUnset(const std::vector<std::string>& properties, std::optional<Date> date = std::nullopt);
    engine::Status UserSetOnce(const Properties& properties, std::optional<Date> date = std::nullopt);
    engine::Status UserAdd(const std::string& property, const Properties& value);
    engine::Status UserAdd(const Properties& properties, std::optional<Date> date = std::nullopt);
    engine::Status UserAppend(const std::string& property, const Properties& value);
    engine::Status UserAppend(const Properties& properties, std::optional<Date> date = std::nullopt);
    engine::Status UserDelete(std::optional<Date> date = std::nullopt);

    engine::Status Identify(const std::string& uniqueId);
    engine::Result<std::string> GetDistinctId();
    engine::Result<std::string> GetDeviceId();
    engine::Status Login(const std::string& account);
    engine::Status Logout();
    engine::Status Flush();

    engine::Status SetNetworkType(NetworkType type);
    engine::Status OptOutTracking();
    engine::Status OptOutTrackingAndDeleteUser();
    engine::Status OptInTracking();
    engine::Status EnableTracking(bool enabled);

    // These two work before Init too (they do nothing then).
    void CalibrateTime(std::int64_t timestamp);
    void CalibrateTimeWithNtp(const std::string& server);

    // reset: every listed test draws a new version.
    void InitAbTests(bool reset);
    engine::Status ResetAbTests();
    engine::Result<int> GetAbVersion(const std::string& name);

    // Lower snake case: abTest -> ab_test, HP2 -> hp2, "my test" -> my_test.
    static std::string FormatField(const std::string& name);
    // Adds "installed_days", "event_time_utc", "event_time_beijing" and "guid".
    void WrapProperties(Properties& properties) const;
    engine::Status CheckInitialization() const;

    // "yyyy-MM-dd HH:mm:ss.fff" of a date.
    static std::string FormatTime(const DateTime& time);
    // The UTC clock; tests put a fixed one in place (null: the device clock).
    static void SetClockForTests(std::function<DateTime()> clock);
    static DateTime UtcNow();
    // A version draw in [0, amount); tests put their own in place.
    static void SetRandomForTests(std::function<int(int amount)> random);

    const DateTime& installTime() const { return m_installTime; }

protected:
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static inline std::string s_appId;
    static inline std::function<DateTime()> s_clock;
    static inline std::function<int(int)> s_random;

    std::unique_ptr<engine::analytics::IAnalyticsSdk> m_taWrapper;
    DateTime m_installTime;
    std::map<std::string, int> m_abVersions;
};

inline const engine::RegisterType<TGAnalytics, engine::MonoBehaviour> tgAnalyticsType{"vurn::TGAnalytics"};

} // namespace vurn
