// TGAnalytics: the analytics facade's start, common properties, forwarding and A/B tests.
#include "ads_analytics/analytics/TGAnalytics.h"

#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "ads_analytics/analytics/AnalysisManager.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/platform/Regex.h"
#include "engine/prefs/PlayerPrefs.h"
#include "playerdata/TimeHelper.h"
#include "server/account/DeviceIDManager.h"

namespace vurn {

namespace {

constexpr std::int64_t TicksPerDay = DateTime::TicksPerSecond * 86400;

// Gives the device's offset from UTC as sign, hours and minutes. An offset of -210 minutes becomes
// "-03:30" and one of 345 becomes "+05:45". The offset is taken at this moment, so a later change
// of zone or daylight saving does not reach the token built in Init.
std::string LocalTimeZoneText() {
    const DateTime utc = DateTime::UtcNow();
    const std::int64_t minutes = (utc.ToLocalTime().ticks - utc.ticks) / (DateTime::TicksPerSecond * 60);
    // The sign is printed separately, so the division and remainder must work on a non-negative
    // number; -210 % 60 would otherwise give -30 for the minutes.
    const std::int64_t whole = minutes < 0 ? -minutes : minutes;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(whole / 60),
                  static_cast<int>(whole % 60));
    return text;
}

} // namespace

void TGAnalytics::DescribeFields(engine::FieldList<TGAnalytics>& f) {
    f.Add("iOSAppId", &TGAnalytics::iOSAppId);
    f.Add("androidAppId", &TGAnalytics::androidAppId);
    f.Add("debugAppId", &TGAnalytics::debugAppId);
    f.Add("serverUrl", &TGAnalytics::serverUrl);
    f.Add("autoInit", &TGAnalytics::autoInit);
    f.Add("enableLog", &TGAnalytics::enableLog);
}

TGAnalytics* TGAnalytics::Instance() { return engine::ProcessInstance<TGAnalytics>::Get(); }

void TGAnalytics::SetClockForTests(std::function<DateTime()> clock) { s_clock = std::move(clock); }
void TGAnalytics::SetRandomForTests(std::function<int(int)> random) { s_random = std::move(random); }

// Init and WrapProperties both read this clock, so a test clock moves the install time and the
// event times together. LocalTimeZoneText does not use it and reads the device clock.
DateTime TGAnalytics::UtcNow() { return s_clock ? s_clock() : DateTime::UtcNow(); }

std::string TGAnalytics::FormatTime(const DateTime& time) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    time.ToParts(year, month, day, hour, minute, second);
    // The remainder holds the ticks within the current second and 10000 ticks make one
    // millisecond. A remainder of 1,234,567 gives 123; the rest is cut off, not rounded.
    const int millis = static_cast<int>((time.ticks % DateTime::TicksPerSecond) / 10000);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  millis);
    return text;
}

void TGAnalytics::Awake() {
    // Registering comes before Init because Init already sends events, and code reached from there
    // can then find the facade through Instance.
    engine::ProcessInstance<TGAnalytics>::Install(this);
    if (autoInit) Init(androidAppId);  // the Android id on every platform
}

void TGAnalytics::OnDestroy() { engine::ProcessInstance<TGAnalytics>::Remove(this); }

void TGAnalytics::Init(const std::string& appId) {
    // A second call does nothing, so the first app id and its SDK stay in use, and the launch
    // events are not sent twice.
    if (m_taWrapper) return;
    // The token takes serverUrl and mode as they stand now. Changing those fields after Init does
    // not alter the token already handed over.
    engine::analytics::Token token{appId, serverUrl, mode, LocalTimeZoneText()};
    m_taWrapper = engine::analytics::CreateSdk(token);
    m_taWrapper->SetNetworkType(networkType);
    s_appId = appId;

    // FirstActiveKey marks that this install has run before, and the time itself sits under
    // FirstActiveTimeKey. Both branches must set m_installTime before the first Track, since
    // WrapProperties subtracts it to get installed_days.
    if (engine::PlayerPrefs::HasKey(FirstActiveKey)) {
        m_installTime = TimeHelper::ParseToDateTime(engine::PlayerPrefs::GetString(FirstActiveTimeKey));
    } else {
        m_installTime = UtcNow();
        engine::PlayerPrefs::SetInt(FirstActiveKey, 1);
        // Stored as text in the FormatTime layout, which the branch above must be able to parse on
        // the next start. Changing that layout would affect installs that already hold a saved
        // time.
        engine::PlayerPrefs::SetString(FirstActiveTimeKey, FormatTime(m_installTime));
        engine::PlayerPrefs::Save();
        (void)Track("first_active", Properties::object());
    }
    (void)Track("app_launch", Properties::object());
    AnalysisManager::Instance().TrackEvent_launch(m_installTime);
    (void)TimeEvent("app_quit");
}

engine::Status TGAnalytics::CheckInitialization() const {
    if (!m_taWrapper) return engine::Status::Failure(engine::ErrorCode::Failed, NotInitializedMessage);
    return {};
}

void TGAnalytics::WrapProperties(Properties& properties) const {
    // A null, array or plain value cannot take named entries, so it is replaced by an empty object
    // and its content is dropped.
    if (!properties.is_object()) properties = Properties::object();
    const DateTime now = UtcNow();
    // Counts full 24-hour spans since the install, not calendar dates. An install at 23:00
    // followed by an event at 01:00 gives 0, and the value becomes 1 at 23:00 the next day.
    properties["installed_days"] = static_cast<std::int64_t>((now.ticks - m_installTime.ticks) / TicksPerDay);
    properties["event_time_utc"] = FormatTime(now);
    // A fixed shift of 8 hours, or 28800 seconds, independent of the device's zone: 20:30 UTC is
    // written as 04:30 of the next day.
    properties["event_time_beijing"] = FormatTime(now + TimeSpan(8 * 3600 * DateTime::TicksPerSecond));
    properties["guid"] = DeviceIDManager::NewGuid();
}

// The properties arrive by value, so the common entries go into this call's own copy. A caller's
// entry with the same name as a common one, such as "guid", is overwritten.
engine::Status TGAnalytics::Track(const std::string& eventName, Properties properties) {
    if (engine::Status status = CheckInitialization(); !status) return status;
    WrapProperties(properties);
    m_taWrapper->Track(eventName, properties);
    return {};
}

// The given date goes to the SDK as a separate argument. The common time properties still come
// from UtcNow, so they tell when the call was made and can differ from that date.
engine::Status TGAnalytics::Track(const std::string& eventName, Properties properties, Date date) {
    if (engine::Status status = CheckInitialization(); !status) return status;
    WrapProperties(properties);
    m_taWrapper->Track(eventName, properties, date);
    return {};
}

void TGAnalytics::OnApplicationQuit() {
    // The event name must stay equal to the one Init passes to TimeEvent. Quitting before Init
    // sends nothing.
    if (m_taWrapper) (void)Track("app_quit", Properties::object());
}

// ---- forwarding: every call checks the start first ----

#define VURN_TGA_FORWARD(call)                                                     \
    if (engine::Status status = CheckInitialization(); !status) return status;    \
    m_taWrapper->call;                                                             \
    return {}

// The macro expands to several statements that end in a return, so it has to be the whole body of
// a method that returns a Status. These calls skip WrapProperties; the four common properties are
// added by Track.
engine::Status TGAnalytics::TimeEvent(const std::string& eventName) { VURN_TGA_FORWARD(TimeEvent(eventName)); }
engine::Status TGAnalytics::SetSuperProperties(const Properties& p) { VURN_TGA_FORWARD(SetSuperProperties(p)); }
engine::Status TGAnalytics::UnsetSuperProperty(const std::string& p) { VURN_TGA_FORWARD(UnsetSuperProperty(p)); }
engine::Status TGAnalytics::ClearSuperProperties() { VURN_TGA_FORWARD(ClearSuperProperties()); }
engine::Status TGAnalytics::SetDynamicSuperProperties(std::function<Properties()> provider) {
    VURN_TGA_FORWARD(SetDynamicSuperProperties(std::move(provider)));
}
// Written out in full because the macro returns a plain Status and would discard the value the SDK
// hands back. The getters for the ids follow the same pattern.
engine::Result<TGAnalytics::Properties> TGAnalytics::GetSuperProperties() {
    if (engine::Status status = CheckInitialization(); !status) return engine::Result<Properties>::Failure(status);
    return engine::Result<Properties>::Success(m_taWrapper->GetSuperProperties());
}

// The name and value become an object with one entry, {property: value}, and go on to the overload
// that takes a whole object. That overload makes the initialization check.
engine::Status TGAnalytics::UserSet(const std::string& property, const Properties& value) {
    return UserSet(Properties{{property, value}});
}
engine::Status TGAnalytics::UserSet(const Properties& p, std::optional<Date> d) { VURN_TGA_FORWARD(UserSet(p, d)); }
engine::Status TGAnalytics::UserUnset(const std::string& property) {
    return UserUnset(std::vector<std::string>{property});
}
engine::Status TGAnalytics::UserUnset(const std::vector<std::string>& p, std::optional<Date> d) {
    VURN_TGA_FORWARD(UserUnset(p, d));
}
engine::Status TGAnalytics::UserSetOnce(const Properties& p, std::optional<Date> d) {
    VURN_TGA_FORWARD(UserSetOnce(p, d));
}
engine::Status TGAnalytics::UserAdd(const std::string& property, const Properties& value) {
    return UserAdd(Properties{{property, value}});
}
engine::Status TGAnalytics::UserAdd(const Properties& p, std::optional<Date> d) { VURN_TGA_FORWARD(UserAdd(p, d)); }
engine::Status TGAnalytics::UserAppend(const std::string& property, const Properties& value) {
    return UserAppend(Properties{{property, value}});
}
engine::Status TGAnalytics::UserAppend(const Properties& p, std::optional<Date> d) {
    VURN_TGA_FORWARD(UserAppend(p, d));
}
engine::Status TGAnalytics::UserDelete(std::optional<Date> d) { VURN_TGA_FORWARD(UserDelete(d)); }

engine::Status TGAnalytics::Identify(const std::string& id) { VURN_TGA_FORWARD(Identify(id)); }
engine::Result<std::string> TGAnalytics::GetDistinctId() {
    if (engine::Status status = CheckInitialization(); !status) return engine::Result<std::string>::Failure(status);
    return engine::Result<std::string>::Success(m_taWrapper->GetDistinctId());
}
engine::Result<std::string> TGAnalytics::GetDeviceId() {
    if (engine::Status status = CheckInitialization(); !status) return engine::Result<std::string>::Failure(status);
    return engine::Result<std::string>::Success(m_taWrapper->GetDeviceId());
}
engine::Status TGAnalytics::Login(const std::string& account) { VURN_TGA_FORWARD(Login(account)); }
engine::Status TGAnalytics::Logout() { VURN_TGA_FORWARD(Logout()); }
engine::Status TGAnalytics::Flush() { VURN_TGA_FORWARD(Flush()); }
engine::Status TGAnalytics::SetNetworkType(NetworkType type) { VURN_TGA_FORWARD(SetNetworkType(type)); }
engine::Status TGAnalytics::OptOutTracking() { VURN_TGA_FORWARD(OptOutTracking()); }
engine::Status TGAnalytics::OptOutTrackingAndDeleteUser() { VURN_TGA_FORWARD(OptOutTrackingAndDeleteUser()); }
engine::Status TGAnalytics::OptInTracking() { VURN_TGA_FORWARD(OptInTracking()); }
engine::Status TGAnalytics::EnableTracking(bool enabled) { VURN_TGA_FORWARD(EnableTracking(enabled)); }

#undef VURN_TGA_FORWARD

void TGAnalytics::CalibrateTime(std::int64_t timestamp) {
    // With no Status to return, a call before Init is dropped silently and is not replayed once
    // the SDK starts.
    if (m_taWrapper) m_taWrapper->CalibrateTime(timestamp);
}
void TGAnalytics::CalibrateTimeWithNtp(const std::string& server) {
    if (m_taWrapper) m_taWrapper->CalibrateTimeWithNtp(server);
}

// ---- names and A/B tests ----

std::string TGAnalytics::FormatField(const std::string& name) {
    static const engine::Regex capitals("[0-9A-Z]+");
    static const engine::Regex blanks("[ _]+");
    static const engine::Regex leading("^_+");
    std::string snake;
    std::size_t at = 0;
    // Each run of capitals and digits is copied in lower case behind one underscore, with the text
    // between runs left as it is. "abTest" becomes "ab" + "_t" + "est". A run counts as one word,
    // so "ABTest" ends as "abtest", not "ab_test".
    for (const engine::RegexMatch& match : capitals.Matches(name)) {
        snake.append(name, at, match.Index() - at);
        snake += '_';
        for (char c : match.Value()) snake += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        at = match.Index() + match.Value().size();
    }
    snake.append(name, at, std::string::npos);
    // Blanks and repeated underscores shrink to one here, then the leading one goes. "HP2" is
    // "_hp2" at this point and leaves as "hp2"; "newShop_1" passes through "new_shop__1" and
    // leaves as "new_shop_1".
    const std::string single = blanks.Replace(snake, "_").value;
    return leading.Replace(single, "").value;
}

void TGAnalytics::InitAbTests(bool reset) {
    m_abVersions.clear();
    nlohmann::json stored = nlohmann::json::object();
    if (engine::PlayerPrefs::HasKey(AbVersionsKey)) {
        // Parsing with exceptions turned off yields a discarded value for broken text. That is not
        // an object, so the next check falls back to an empty store and the tests are drawn again.
        stored = nlohmann::json::parse(engine::PlayerPrefs::GetString(AbVersionsKey), nullptr, false);
        if (!stored.is_object()) stored = nlohmann::json::object();
    }
    for (const AbTest& test : abTests) {
        // A test without versions gets no entry in m_abVersions, and the draw below needs at least
        // one version. A choice stored for it earlier is left in place and still reported.
        if (test.amount <= 0) continue;
        if (stored.contains(test.name)) {
            if (reset) {
                stored.erase(test.name);
            } else if (const nlohmann::json& value = stored[test.name]; value.is_number_integer()) {
                const std::int64_t version = value.get<std::int64_t>();
                // A stored version holds only while it is in range. If a test shrinks from 4
                // versions to 3, a stored 3 is drawn anew, while 0 to 2 are kept. Values that are
                // not integers also fall through to a new draw.
                if (version >= 0 && version < test.amount) {
                    m_abVersions[test.name] = static_cast<int>(version);
                    continue;
                }
            }
        }
        int version = 0;
        if (s_random) {
            version = s_random(test.amount);
        } else {
            // One generator is seeded on first use and shared by later draws. The upper bound is
            // inclusive, hence amount - 1. A reset draws without regard to the old version, so the
            // same number can come up again.
            static std::mt19937 generator{std::random_device{}()};
            version = std::uniform_int_distribution<int>(0, test.amount - 1)(generator);
        }
        stored[test.name] = version;
        m_abVersions[test.name] = version;
    }
    // The report is built from the whole store, so it includes tests no longer listed in abTests.
    // Test "newShop" with version 1 is sent as "new_shop_1". Before Init, UserSet fails and its
    // result is ignored, yet the drawn versions are still stored below.
    if (!stored.empty()) {
        std::vector<std::string> names;
        for (const auto& [name, value] : stored.items())
            names.push_back(FormatField(name + "_" + (value.is_number() ? std::to_string(value.get<std::int64_t>())
                                                                       : value.dump())));
        (void)UserSet("ab_versions", Properties(names));
    }
    engine::PlayerPrefs::SetString(AbVersionsKey, stored.dump());
}

engine::Status TGAnalytics::ResetAbTests() {
    // The check comes first so that a call before Init leaves the stored versions untouched.
    if (engine::Status status = CheckInitialization(); !status) return status;
    InitAbTests(true);
    return {};
}

engine::Result<int> TGAnalytics::GetAbVersion(const std::string& name) {
    if (engine::Status status = CheckInitialization(); !status) return engine::Result<int>::Failure(status);
    // NotFound covers an unknown name, a test without versions, and a lookup made before
    // InitAbTests has filled the map.
    const auto found = m_abVersions.find(name);
    if (found == m_abVersions.end())
        return engine::Result<int>::Failure(engine::ErrorCode::NotFound, "AB test `" + name + "` does not exists.");
    return engine::Result<int>::Success(found->second);
}

} // namespace vurn
