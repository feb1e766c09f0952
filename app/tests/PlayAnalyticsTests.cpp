// The analytics events a whole play leaves in the analytics SDK stand-in's log.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vurn {
namespace {

// The tracked events the stand-in wrote to the engine's log (standard error).
std::vector<nlohmann::ordered_json> TrackedEvents(const std::string& log) {
    std::vector<nlohmann::ordered_json> events;
    std::istringstream lines(log);
    const std::string prefix = "[Info] Analytics: ";
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the very start, so a line that
        // holds the prefix further in is skipped.
        if (line.rfind(prefix, 0) != 0) continue;
        // With exceptions off, a payload that is not valid JSON comes back as a discarded value,
        // which fails the object test below and is skipped.
        nlohmann::ordered_json json = nlohmann::ordered_json::parse(line.substr(prefix.size()), nullptr, false);
        if (json.is_object() && json.value("call", "") == "track") events.push_back(std::move(json));
    }
    return events;
}

TEST(PlayAnalyticsTest, TheComputerPlayersHeadlessPlayReportsItsStartAndItsSuccess) {
    // The order of the redirections matters: standard error is joined to the pipe first, then
    // standard output alone is dropped. Reversed, both would go to /dev/null and the log would be
    // empty.
    const std::string command = std::string(VURN_APP_BINARY) + " --headless --play --computer-player 2>&1 >/dev/null";
    std::string log;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Reads until the pipe closes, so the play cannot stall on a full pipe before pclose waits for
    // it.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) log.append(buffer, n);
    ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0);

    const std::vector<nlohmann::ordered_json> events = TrackedEvents(log);
    std::vector<std::string> names;
    for (const auto& event : events) {
        const std::string name = event["event"];
        // Other events may fall between these six without upsetting the comparison below, but a
        // repeated or misplaced one of the six fails it.
        if (name == "app_launch" || name == "app_start" || name == "game_start" || name == "difficulty_start" ||
            name == "difficulty_end" || name == "game_end")
            names.push_back(name);
        // Checked on each tracked event, including those whose names are not collected.
        for (const char* common : {"installed_days", "event_time_utc", "event_time_beijing", "guid"})
            EXPECT_TRUE(event["properties"].contains(common)) << name << " lacks " << common;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"app_launch", "app_start", "game_start", "difficulty_start",
                                               "difficulty_end", "game_end"}));
    for (const auto& event : events) {
        if (event["event"] == "game_start") {
            EXPECT_EQ(event["properties"]["source"], "main");
        }
        if (event["event"] == "game_end") {
            EXPECT_EQ(event["properties"]["end_type"], "success");
        }
    }
}

} // namespace
} // namespace vurn
