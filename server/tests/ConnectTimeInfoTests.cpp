// Tests of the timing report: cleaned names, the result map and the item JSON.
#include <gtest/gtest.h>

#include <vector>

#include "server/net/ConnectTimeInfo.h"

namespace vurn {
namespace {

// Both outputs share the cleaned name: "Setup (B)" loses its brackets, goes to lower case and
// becomes setup_b. The map prefixes it with Req_ and writes 3 as "3"; the JSON has no prefix and
// writes 3.0.
TEST(ConnectTimeInfoTest, NamesAreCleanedAndDurationsWrittenShortest) {
    const std::vector<ConnectTimeInfo::TimingEvent> events = {{"Name Lookup", 12.5}, {"Setup (B)", 3}};
    auto map = ConnectTimeInfo::GetResultDictionary("12:00:00", events);
    ASSERT_TRUE(map);
    EXPECT_EQ(map.value.at("Req_name_lookup"), "12.5");
    EXPECT_EQ(map.value.at("Req_setup_b"), "3");
    EXPECT_EQ(map.value.size(), 2u);
    EXPECT_EQ(ConnectTimeInfo::GetJson("12:00:00", events),
              R"([{"duration":12.5,"name":"name_lookup"},{"duration":3.0,"name":"setup_b"}])");

    // Both names clean to waiting_ttfb and would share one map key, so the result must be an
    // error.
    const std::vector<ConnectTimeInfo::TimingEvent> twice = {{"Waiting (TTFB)", 1}, {"waiting TTFB", 2}};
    EXPECT_FALSE(ConnectTimeInfo::GetResultDictionary("", twice));
    EXPECT_EQ(ConnectTimeInfo::GetJson("", {}), "[]");
}

} // namespace
} // namespace vurn
