// Tests of the index-walking and enumeration enumerators.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/collections/BasicEnumerators.h"
#include "core/collections/CollectionUtils.h"

namespace vurn {
namespace {

using Steps = std::vector<std::pair<std::string, int>>;

// Checks the index-based enumerators by collecting each step as a pair of value and index. The
// walk takes its enumerator by value, so the caller's own position is untouched and one enumerator
// can be walked repeatedly. Later tests step by hand where the position before, between or after
// the elements matters.
template <typename E>
Steps Walk(E e) {
    Steps steps;
    while (e.MoveNext()) steps.emplace_back(e.Current(), e.Index());
    return steps;
}

// Checked at compile time, so a break in the interface stops the build.
static_assert(IBasicEnumerator<BasicListEnumerator<int>, int>);

TEST(BasicEnumeratorTest, WalksByIndexWithBoundsTestedReads) {
    const std::vector<std::string> three{"a", "b", "c"};
    const std::vector<std::string>* missing = nullptr;
    EXPECT_TRUE(Walk(CollectionUtils::GetBasicEnumerator(missing)).empty());
    EXPECT_EQ(Walk(CollectionUtils::GetBasicEnumerator(three).Reversed()), (Steps{{"c", 2}, {"b", 1}, {"a", 0}}));
    // The range ends before 5 and is not cut to the list, so indices 3 and 4 are visited and read
    // as the default.
    EXPECT_EQ(Walk(CollectionUtils::GetBasicEnumerator(three, IntRange(2, 5))), (Steps{{"c", 2}, {"", 3}, {"", 4}}));
    auto empty = CollectionUtils::GetBasicEnumerator(three, IntRange(4, 4));
    EXPECT_TRUE(Walk(empty).empty());
    EXPECT_TRUE(Walk(empty.Reversed()).empty());
}

TEST(BasicEnumeratorTest, ResetReversedAndCopies) {
    const std::vector<std::string> three{"a", "b", "c"};
    auto e = CollectionUtils::GetBasicEnumerator(three);
    EXPECT_EQ(e.Index(), -1);
    e.MoveNext();
    e.MoveNext();
    // The copy keeps the position, index 1, and goes on to "c" whatever happens to the original.
    auto copy = e.GetEnumerator();
    EXPECT_EQ(Walk(e.Reversed()), (Steps{{"c", 2}, {"b", 1}, {"a", 0}}));
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Index(), 0);
    ASSERT_TRUE(copy.MoveNext());
    EXPECT_EQ(copy.Current(), "c");
    EXPECT_FALSE(copy.MoveNext());
    // Each failed step still moves the index on, from 2 to 3 and then 4, so it means nothing after
    // the end.
    EXPECT_FALSE(copy.MoveNext());
    EXPECT_EQ(copy.Index(), 4);
}

TEST(BasicEnumeratorTest, ShrinkingListYieldsDefaults) {
    std::vector<int> list{1, 2, 3};
    std::vector<int> seen;
    for (auto e = CollectionUtils::GetBasicEnumerator(list); e.MoveNext();) {
        seen.push_back(e.Current());
        // The walk's end was fixed at three steps. After this removal the third step finds no
        // element and yields 0.
        if (e.Index() == 0) list.pop_back();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST(BasicEnumeratorTest, WithIndexPairs) {
    const std::vector<std::string> two{"a", "b"};
    Steps steps;
    for (auto [item, index] : CollectionUtils::GetBasicEnumeratorWithIndex(two)) steps.emplace_back(item, index);
    EXPECT_EQ(steps, (Steps{{"a", 0}, {"b", 1}}));
    steps.clear();
    // Pairs from a reversed walk carry the position in the list, not a count of steps.
    for (auto e = CollectionUtils::GetBasicEnumerator(two).Reversed().WithIndex(); e.MoveNext();) {
        steps.push_back(e.Current());
    }
    EXPECT_EQ(steps, (Steps{{"b", 1}, {"a", 0}}));
}

enum class Tier { Low = 0, Mid = 1, High = 2 };

TEST(EnumEnumeratorTest, AscendingOrRevered) {
    std::vector<Tier> seen;
    // The values are given out of order: they are sorted first, and the flag then turns the order
    // round. Reversing once more gives ascending order.
    for (Tier t : EnumEnumerator<Tier>({Tier::High, Tier::Low, Tier::Mid}, true)) seen.push_back(t);
    EXPECT_EQ(seen, (std::vector<Tier>{Tier::High, Tier::Mid, Tier::Low}));
    seen.clear();
    for (Tier t : EnumEnumerator<Tier>({Tier::High, Tier::Low, Tier::Mid}, true).Reversed()) seen.push_back(t);
    EXPECT_EQ(seen, (std::vector<Tier>{Tier::Low, Tier::Mid, Tier::High}));
}

}  // namespace
}  // namespace vurn
