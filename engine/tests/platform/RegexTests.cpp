// Tests of regular expressions: named groups, back references, replacing and invalid patterns.
#include "engine/platform/Regex.h"

#include <gtest/gtest.h>

namespace {

TEST(Regex, NamedGroupsAndBackReferences) {
    engine::Regex regex(R"((?<token>(?<quote>["']).*?\k<quote>|\S+))");
    ASSERT_TRUE(regex.IsValid()) << regex.Error();
    const std::string subject = "run 'a b' \"c\"";
    auto matches = regex.Matches(subject);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].Group("token"), "run");
    EXPECT_FALSE(matches[0].Group("quote").has_value());
    EXPECT_EQ(matches[1].Group("token"), "'a b'");
    EXPECT_EQ(matches[1].Group("quote"), "'");
    EXPECT_EQ(matches[2].Index(), 10u);
    EXPECT_EQ(regex.GroupNumber("quote"), 2);
    EXPECT_EQ(regex.GroupNumber("missing"), -1);
}

TEST(Regex, ReplaceWithNamedGroup) {
    engine::Regex regex(R"((?<word>(([A-Z]([a-z])+)|\d+)))");
    auto replaced = regex.Replace("LeftArrow", "${word} ");
    ASSERT_TRUE(replaced) << replaced.status.message;
    EXPECT_EQ(replaced.value, "Left Arrow ");
    replaced = regex.Replace("", "${word} ");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced.value, "");
    // A replacement naming a group the pattern lacks fails with a reason.
    auto unknownGroup = regex.Replace("Left", "${nope}");
    EXPECT_EQ(unknownGroup.status.error, engine::ErrorCode::InvalidArgument);
    EXPECT_FALSE(unknownGroup.status.message.empty());
}

TEST(Regex, EmptyMatchesAdvanceAndInvalidInputIsAValue) {
    engine::Regex empty("x*");
    EXPECT_EQ(empty.Matches("ab").size(), 3u);

    engine::Regex broken("(unclosed");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_FALSE(broken.Error().empty());
    EXPECT_TRUE(broken.Matches("unclosed").empty());
    EXPECT_EQ(broken.Replace("a", "b").status.error, engine::ErrorCode::InvalidArgument);

    // Invalid UTF-8 in a subject is not an error, it just does not match there.
    engine::Regex word("\\w+");
    EXPECT_EQ(word.Matches(std::string("ab\xff" "cd")).size(), 2u);
}

} // namespace
