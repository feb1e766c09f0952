/*
 * Checks the regular expression wrapper through its public calls: group lookup by name, match
 * positions, and what empty matches, a broken pattern or a badly encoded subject give. Each test
 * builds its own expressions, so they can run in any order.
 */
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
    // "run" matched through the \S+ branch, so the quote group took no part and has no value,
    // rather than an empty one.
    EXPECT_FALSE(matches[0].Group("quote").has_value());
    EXPECT_EQ(matches[1].Group("token"), "'a b'");
    EXPECT_EQ(matches[1].Group("quote"), "'");
    // Offsets count from the start of the subject: "run " takes 0 to 3, "'a b'" 4 to 8 and a space
    // 9.
    EXPECT_EQ(matches[2].Index(), 10u);
    EXPECT_EQ(regex.GroupNumber("quote"), 2);
    EXPECT_EQ(regex.GroupNumber("missing"), -1);
}

TEST(Regex, ReplaceWithNamedGroup) {
    engine::Regex regex(R"((?<word>(([A-Z]([a-z])+)|\d+)))");
    std::string result;
    ASSERT_TRUE(regex.Replace("LeftArrow", "${word} ", result));
    EXPECT_EQ(result, "Left Arrow ");
    ASSERT_TRUE(regex.Replace("", "${word} ", result));
    EXPECT_EQ(result, "");
}

TEST(Regex, EmptyMatchesAdvanceAndInvalidInputIsAValue) {
    engine::Regex empty("x*");
    // One empty match before "a", one before "b" and one at the end.
    EXPECT_EQ(empty.Matches("ab").size(), 3u);

    engine::Regex broken("(unclosed");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_FALSE(broken.Error().empty());
    EXPECT_TRUE(broken.Matches("unclosed").empty());
    std::string result = "kept";
    EXPECT_FALSE(broken.Replace("a", "b", result));
    EXPECT_EQ(result, "kept");

    // Invalid UTF-8 in a subject is not an error, it just does not match there.
    engine::Regex word("\\w+");
    // The literal is split so that the hex escape does not take in the "c" and "d" after it.
    EXPECT_EQ(word.Matches(std::string("ab\xff" "cd")).size(), 2u);
}

} // namespace
