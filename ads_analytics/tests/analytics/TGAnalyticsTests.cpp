// The analytics facade: the first start, the common properties, names, A/B tests and the start check.
#include <regex>

#include "ads_analytics/tests/analytics/AnalyticsTestSupport.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace vurn::testing {
namespace {

using Facade = AnalyticsTest;

TEST_F(Facade, TheFirstStartSendsFirstActiveBeforeLaunchAndALaterStartOnlyTheLaunch) {
    // A tick is 100 ns, so 9 * 10000 ticks add 9 ms, the .009 of the stored time below.
    TGAnalytics::SetClockForTests([] { return DateTime::FromParts(2024, 3, 5, 6, 7, 8, DateTimeKind::Utc) +
                                              TimeSpan(9 * 10000); });
    TGAnalytics* first = MakeFacade();
    ASSERT_TRUE(first->Initialized());
    EXPECT_EQ(Names(ReadTracked()), (std::vector<std::string>{"first_active", "app_launch"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TGAnalytics::FirstActiveKey), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(TGAnalytics::FirstActiveTimeKey), "2024-03-05 06:07:08.009");

    // Only the object and the log go. The preferences stay, which makes the next facade a later
    // start of the same installation.
    engine::DestroyImmediate(first->gameObject());
    std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    TGAnalytics::SetClockForTests([] { return DateTime::FromParts(2024, 3, 8, 12, 0, 0, DateTimeKind::Utc); });
    MakeFacade();
    const std::vector<TrackedEvent> later = ReadTracked();
    EXPECT_EQ(Names(later), (std::vector<std::string>{"app_launch"}));
    ASSERT_EQ(later.size(), 1u);
    // From 5 March 06:07:08.009 to 8 March 12:00 is three days and almost six hours, reported as
    // 3.
    EXPECT_EQ(later[0].properties["installed_days"], 3);
}

TEST_F(Facade, EveryEventCarriesTheFourCommonPropertiesWithBeijingTimeEightHoursOn) {
    struct Case {
        DateTime now;
        const char* utc;
        const char* beijing;
    };
    const Case cases[] = {
        {DateTime::FromParts(2024, 1, 31, 20, 0, 0, DateTimeKind::Utc), "2024-01-31 20:00:00.000",
         "2024-02-01 04:00:00.000"},
        {DateTime::FromParts(2024, 2, 29, 17, 30, 0, DateTimeKind::Utc), "2024-02-29 17:30:00.000",
         "2024-03-01 01:30:00.000"},
        {DateTime::FromParts(2023, 12, 31, 16, 0, 0, DateTimeKind::Utc), "2023-12-31 16:00:00.000",
         "2024-01-01 00:00:00.000"},
    };
    // The facade starts on the real clock, before any case sets its own. Its start events do not
    // disturb the cases, since each one removes the log first.
    TGAnalytics* facade = MakeFacade();
    std::string lastGuid;
    for (const Case& c : cases) {
        TGAnalytics::SetClockForTests([now = c.now] { return now; });
        std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
        ASSERT_TRUE(facade->Track("plain", nullptr).Ok());
        const std::vector<TrackedEvent> events = ReadTracked();
        ASSERT_EQ(events.size(), 1u);
        const nlohmann::ordered_json& p = events[0].properties;
        std::vector<std::string> keys;
        for (const auto& [key, value] : p.items()) keys.push_back(key);
        // Null properties add no keys, so the event holds just the common four. The ordered JSON
        // type keeps them as they were written, which lets the order be compared too.
        EXPECT_EQ(keys, (std::vector<std::string>{"installed_days", "event_time_utc", "event_time_beijing", "guid"}));
        EXPECT_EQ(p["event_time_utc"], c.utc);
        EXPECT_EQ(p["event_time_beijing"], c.beijing);
        const std::string guid = p["guid"];
        EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
            << guid;
        // The guid belongs to the event, not to the run or the installation: two events of one
        // facade must differ.
        EXPECT_NE(guid, lastGuid);
        lastGuid = guid;
    }
}

TEST_F(Facade, TheQuitStepSendsAppQuitTimedFromTheStart) {
    MakeFacade();
    // Thirty frames of 0.1 s put 3.0 s between the start and the quit; the tolerance leaves room
    // for about half a frame.
    Step(30, 0.1);
    engine::Engine::Quit();
    const std::vector<TrackedEvent> quits = Named("app_quit");
    ASSERT_EQ(quits.size(), 1u);
    ASSERT_TRUE(quits[0].duration.has_value());
    EXPECT_NEAR(*quits[0].duration, 3.0, 0.05);
}

TEST_F(Facade, FormatFieldGivesLowerSnakeCase) {
    // A run of capitals stays one word (HP2 gives hp2), leading underscores are dropped, and a run
    // of spaces or underscores shrinks to one underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"abTest", "ab_test"}, {"LevelUp", "level_up"}, {"HP2", "hp2"}, {"my test", "my_test"},
        {"already_snake", "already_snake"}, {"__Lead", "lead"}, {"a  b__c", "a_b_c"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(TGAnalytics::FormatField(name), expected) << name;
}

TEST_F(Facade, AbTestsKeepAStoredVersionInRangeAndRedrawTheRest) {
    TGAnalytics* facade = MakeFacade();
    // The number is how many versions a test has, so valid versions run from 0 to that number less
    // one. A stored 2 of 3 is kept, while a stored 5 of 2 is drawn again.
    facade->abTests = {{"keep", 3}, {"outOfRange", 2}, {"fresh", 4}, {"none", 0}};
    engine::PlayerPrefs::SetString(TGAnalytics::AbVersionsKey, R"({"keep":2,"outOfRange":5,"gone":1})");
    // The stub always draws the highest version: 1 for outOfRange with its two versions and 3 for
    // fresh with its four.
    TGAnalytics::SetRandomForTests([](int amount) { return amount - 1; });

    facade->InitAbTests(false);
    EXPECT_EQ(facade->GetAbVersion("keep").value, 2);
    EXPECT_EQ(facade->GetAbVersion("outOfRange").value, 1);
    EXPECT_EQ(facade->GetAbVersion("fresh").value, 3);
    // A test of zero versions has nothing to draw, so looking it up fails just as for a name that
    // was never configured.
    const engine::Result<int> none = facade->GetAbVersion("none");
    EXPECT_FALSE(none.Ok());
    EXPECT_EQ(none.status.message, "AB test `none` does not exists.");
    EXPECT_EQ(facade->GetAbVersion("x").status.message, "AB test `x` does not exists.");
    const nlohmann::json stored = nlohmann::json::parse(engine::PlayerPrefs::GetString(TGAnalytics::AbVersionsKey));
    // The entry "gone" has no configured test but survives the rewrite, while "none" is not added.
    // Plain JSON objects compare by key, so the order of the entries does not matter.
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"keep":2,"outOfRange":1,"gone":1,"fresh":3})"));

    TGAnalytics::SetRandomForTests([](int) { return 0; });
    // A reset draws again even where the stored version is in range: "keep" goes from 2 to 0.
    ASSERT_TRUE(facade->ResetAbTests().Ok());
    EXPECT_EQ(facade->GetAbVersion("keep").value, 0);
    EXPECT_EQ(facade->GetAbVersion("outOfRange").value, 0);
    EXPECT_EQ(facade->GetAbVersion("fresh").value, 0);
}

TEST_F(Facade, EveryCallButTheClockOnesFailsBeforeInit) {
    // With autoInit off the facade wakes without starting, so the calls below meet an object that
    // exists but is not initialized.
    TGAnalytics* facade = MakeFacade(false);
    ASSERT_FALSE(facade->Initialized());
    const std::string message = "TGA SDK not initialized!";
    EXPECT_EQ(facade->Track("x", nullptr).message, message);
    EXPECT_EQ(facade->TimeEvent("x").message, message);
    EXPECT_EQ(facade->UserSet("p", 1).message, message);
    EXPECT_EQ(facade->Identify("id").message, message);
    EXPECT_EQ(facade->GetDistinctId().status.message, message);
    EXPECT_EQ(facade->OptOutTracking().message, message);
    EXPECT_EQ(facade->ResetAbTests().message, message);
    EXPECT_EQ(facade->GetAbVersion("a").status.message, message);
    // The clock calls are made here without a failure to check. Neither they nor the refused calls
    // may leave a track line.
    facade->CalibrateTime(1700000000);
    facade->CalibrateTimeWithNtp("ntp.example.org");
    EXPECT_TRUE(ReadTracked().empty());

    // An explicit Init is enough to make the same Track call succeed on the same object.
    facade->Init("app");
    EXPECT_TRUE(facade->Track("x", nullptr).Ok());
}

} // namespace
} // namespace vurn::testing
