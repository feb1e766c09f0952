// LoggingAnalyticsSdk: the analytics SDK stand-in, one JSON line per call.
#include "engine/analytics/LoggingAnalyticsSdk.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/scene/Time.h"

namespace engine::analytics {

namespace {

// Turns analytics calls into JSON lines, appended to a local file and copied to the log. The
// public methods build a line and pass it to Write, directly or through WriteCall, WriteUserCall
// and TrackLine, which add the parts that calls have in common. A little state is kept between
// calls: super properties and their provider, running event timers, the identity and the tracking
// flag. That state has no lock, so calls must stay on one thread.
std::string DateText(Date date) {
    // Split into whole seconds and a remainder: 1500 ms after the epoch gives 1 and 500, written
    // as "1970-01-01 00:00:01.500".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm parts{};
    // The text is in UTC; the token's time zone is not applied to it.
    gmtime_r(&seconds, &parts);
    char text[96];
    // tm counts years from 1900 and months from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis % 1000));
    return text;
}

} // namespace

std::unique_ptr<IAnalyticsSdk> CreateSdk(const Token& token) { return std::make_unique<LoggingAnalyticsSdk>(token); }

std::string LoggingAnalyticsSdk::LogFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / FileName).string();
}

// The super properties start as an empty object rather than null, because erasing by key, as
// UnsetSuperProperty does, throws on a null JSON value.
LoggingAnalyticsSdk::LoggingAnalyticsSdk(const Token& token)
    : m_token(token), m_superProperties(std::make_unique<Properties>(Properties::object())) {
    Properties line{{"call", "start"}, {"app_id", token.appId}, {"server_url", token.serverUrl},
                    {"mode", std::string(EnumToName(token.mode))}, {"time_zone", token.timeZone}};
    Write(line);
    Log::Info("Analytics SDK: a logging stand-in (nothing is uploaded), writing " + LogFilePath());
}

// Defined here, where the full JSON type is known: the header has only its declaration, and
// deleting the unique_ptr's object needs the whole type.
LoggingAnalyticsSdk::~LoggingAnalyticsSdk() = default;

void LoggingAnalyticsSdk::Write(const Properties& line) {
    // Without an indent dump() gives a single line, with line breaks inside strings escaped, so
    // one call stays one line. It throws on strings that are not valid UTF-8.
    const std::string text = line.dump();
    // Opened and closed on each call, so no line waits in a buffer between calls. If the file
    // cannot be opened, the line still reaches the log.
    std::ofstream file(LogFilePath(), std::ios::app | std::ios::binary);
    if (file) file << text << '\n';
    else Log::Warning("Analytics SDK stand-in: cannot write " + LogFilePath());
    Log::Info("Analytics: " + text);
}

void LoggingAnalyticsSdk::WriteCall(const char* call) { Write(Properties{{"call", call}}); }

void LoggingAnalyticsSdk::WriteUserCall(const char* call, const Properties& properties, std::optional<Date> date) {
    // The properties are written as passed, whatever their JSON type; the date is added only when
    // there is one.
    Properties line{{"call", call}, {"properties", properties}};
    if (date) line["date"] = DateText(*date);
    Write(line);
}

void LoggingAnalyticsSdk::SetNetworkType(NetworkType type) {
    Write(Properties{{"call", "set_network_type"}, {"type", std::string(EnumToName(type))}});
}

void LoggingAnalyticsSdk::TrackLine(const std::string& eventName, const Properties& properties,
                                    std::optional<Date> date) {
    Properties line{{"call", "track"}, {"event", eventName}, {"properties", properties}};
    // A timer serves one event. After TimeEvent at 12.0 s, a Track at 14.5 s gets a duration of
    // 2.5 and the next Track gets none. The timer is used up even while tracking is off.
    if (const auto timed = m_timedEvents.find(eventName); timed != m_timedEvents.end()) {
        line["duration"] = Time::realtimeSinceStartupAsDouble() - timed->second;
        m_timedEvents.erase(timed);
    }
    if (date) line["date"] = DateText(*date);
    // With tracking off the event is still written, marked as dropped.
    if (!m_trackingEnabled) line["dropped"] = true;
    Write(line);
}

void LoggingAnalyticsSdk::Track(const std::string& eventName, const Properties& properties) {
    TrackLine(eventName, properties, std::nullopt);
}
void LoggingAnalyticsSdk::Track(const std::string& eventName, const Properties& properties, Date date) {
    TrackLine(eventName, properties, date);
}
void LoggingAnalyticsSdk::TimeEvent(const std::string& eventName) {
    // Timing an event that is already being timed restarts its timer.
    m_timedEvents[eventName] = Time::realtimeSinceStartupAsDouble();
    Write(Properties{{"call", "time_event"}, {"event", eventName}});
}

void LoggingAnalyticsSdk::SetSuperProperties(const Properties& properties) {
    // Merges by top-level key: {"a":1,"b":2} updated with {"b":3} becomes {"a":1,"b":3}. A value
    // that is not an object would make update throw, so it is only written to the log.
    if (properties.is_object()) m_superProperties->update(properties);
    WriteUserCall("set_super_properties", properties, std::nullopt);
}
void LoggingAnalyticsSdk::UnsetSuperProperty(const std::string& property) {
    // Erasing a property that was not set changes nothing, and the call is still written.
    m_superProperties->erase(property);
    Write(Properties{{"call", "unset_super_property"}, {"property", property}});
}
Properties LoggingAnalyticsSdk::GetSuperProperties() {
    // Works on a copy, so the provider's values do not end up among the stored ones.
    Properties all = *m_superProperties;
    if (m_dynamicSuperProperties) {
        // The provider is asked anew on each call, and its values win over stored ones of the same
        // name.
        const Properties dynamic = m_dynamicSuperProperties();
        if (dynamic.is_object()) all.update(dynamic);
    }
    return all;
}
void LoggingAnalyticsSdk::ClearSuperProperties() {
    *m_superProperties = Properties::object();
    // The dynamic provider stays in place; only the stored properties are emptied.
    WriteCall("clear_super_properties");
}
void LoggingAnalyticsSdk::SetDynamicSuperProperties(std::function<Properties()> provider) {
    // An empty function takes the provider away, since GetSuperProperties tests for one before
    // calling.
    m_dynamicSuperProperties = std::move(provider);
    WriteCall("set_dynamic_super_properties");
}

void LoggingAnalyticsSdk::UserSet(const Properties& p, std::optional<Date> d) { WriteUserCall("user_set", p, d); }
void LoggingAnalyticsSdk::UserUnset(const std::vector<std::string>& p, std::optional<Date> d) {
    // Parentheses turn the names into a JSON array; braces could wrap that array in another one.
    WriteUserCall("user_unset", Properties(p), d);
}
void LoggingAnalyticsSdk::UserSetOnce(const Properties& p, std::optional<Date> d) {
    WriteUserCall("user_set_once", p, d);
}
void LoggingAnalyticsSdk::UserAdd(const Properties& p, std::optional<Date> d) { WriteUserCall("user_add", p, d); }
void LoggingAnalyticsSdk::UserAppend(const Properties& p, std::optional<Date> d) {
    WriteUserCall("user_append", p, d);
}
void LoggingAnalyticsSdk::UserDelete(std::optional<Date> d) { WriteUserCall("user_delete", Properties::object(), d); }

void LoggingAnalyticsSdk::Identify(const std::string& uniqueId) {
    m_distinctId = uniqueId;
    Write(Properties{{"call", "identify"}, {"distinct_id", uniqueId}});
}
std::string LoggingAnalyticsSdk::GetDistinctId() { return m_distinctId; }
std::string LoggingAnalyticsSdk::GetDeviceId() { return {}; }
void LoggingAnalyticsSdk::Login(const std::string& account) {
    m_account = account;
    Write(Properties{{"call", "login"}, {"account", account}});
}
void LoggingAnalyticsSdk::Logout() {
    // Only the account is forgotten; the distinct id set by Identify stays.
    m_account.clear();
    WriteCall("logout");
}
// Write has already closed the file after each line, so there is nothing to push out.
void LoggingAnalyticsSdk::Flush() { WriteCall("flush"); }

void LoggingAnalyticsSdk::OptOutTracking() {
    m_trackingEnabled = false;
    WriteCall("opt_out_tracking");
}
void LoggingAnalyticsSdk::OptOutTrackingAndDeleteUser() {
    // Has the same effect on later events as OptOutTracking; the two differ in the line they
    // write.
    m_trackingEnabled = false;
    WriteCall("opt_out_tracking_and_delete_user");
}
void LoggingAnalyticsSdk::OptInTracking() {
    m_trackingEnabled = true;
    WriteCall("opt_in_tracking");
}
void LoggingAnalyticsSdk::EnableTracking(bool enabled) {
    m_trackingEnabled = enabled;
    Write(Properties{{"call", "enable_tracking"}, {"enabled", enabled}});
}

void LoggingAnalyticsSdk::CalibrateTime(std::int64_t timestamp) {
    // Only written down: the dates in other lines are not shifted by a calibration.
    Write(Properties{{"call", "calibrate_time"}, {"timestamp", timestamp}});
}
void LoggingAnalyticsSdk::CalibrateTimeWithNtp(const std::string& server) {
    Write(Properties{{"call", "calibrate_time_with_ntp"}, {"server", server}});
}

} // namespace engine::analytics
