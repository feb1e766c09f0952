// Tests of save data containers: finding a key's first record through removals and key changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Json.h"
#include "playerdata/save/SaveDataContainers.h"

namespace vurn {
namespace {

// A file may hold two records of one key: the first is the one found, and the
// index follows removals and key changes.
TEST(SaveDataContainerTest, TheFirstRecordOfAKeyIsFoundThroughRemovalsAndKeyChanges) {
    LargeStringValuesInFileContainer container;
    const engine::Status read = container.FromJson(engine::Json::parse(R"({"values":[
        {"key":"a","val":"first"},{"key":"b","val":"other"},{"key":"a","val":"second"}]})"));
    ASSERT_TRUE(read.Ok()) << read.message;
    ASSERT_NE(container.GetValue("a"), nullptr);
    EXPECT_EQ(container.GetValue("a")->Value(), "first");
    EXPECT_FALSE(container.HasKey("c"));

    EXPECT_TRUE(container.RemoveValue("a"));
    ASSERT_TRUE(container.HasKey("a"));
    EXPECT_EQ(container.GetValue("a")->Value(), "second");

    container.ChangeValueKey("a", "c");
    EXPECT_FALSE(container.HasKey("a"));
    ASSERT_TRUE(container.HasKey("c"));
    EXPECT_EQ(container.GetValue("c")->Value(), "second");

    auto made = container.GetValue("d", nullptr);
    EXPECT_EQ(container.GetValue("d"), made);
    EXPECT_EQ(container.GetValue("", nullptr), nullptr);
    EXPECT_EQ(container.Records().size(), 3u);
}

} // namespace
} // namespace vurn
