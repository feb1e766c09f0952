// Tests of the unordered array: adding, removing and cleared slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/collections/UnorderedArray.h"

namespace vurn {
namespace {

using Bag = UnorderedArray<std::string>;

Bag Make(std::initializer_list<const char*> values, int capacity = 32) {
    Bag bag(capacity);
    for (const char* v : values) bag.Add(v);
    return bag;
}

// Values spans the full capacity, free slots included, so only its first Length entries are
// elements.
std::vector<std::string> Used(const Bag& bag) {
    return std::vector<std::string>(bag.Values.begin(), bag.Values.begin() + bag.Length);
}

using S = std::vector<std::string>;

TEST(UnorderedArrayTest, GrowthDoublesAndKeepsElements) {
    UnorderedArray<int> bag;
    ASSERT_EQ(bag.Capacity(), 32);
    for (int i = 0; i < 32; ++i) bag.Add(i);
    EXPECT_EQ(bag.Capacity(), 32);
    bag.Add(32);
    EXPECT_EQ(bag.Capacity(), 64);
    for (int i = 0; i <= 32; ++i) EXPECT_EQ(bag.Values[i], i);

    // Zero and negative requests are raised to one slot, since doubling from 0 would never grow.
    // Three adds then give capacities 1, 2 and 4; the leading 1 is the state before them.
    for (int requested : {0, -5}) {
        UnorderedArray<int> small(requested);
        std::vector<int> capacities{small.Capacity()};
        for (int i = 0; i < 3; ++i) {
            small.Add(i);
            capacities.push_back(small.Capacity());
        }
        EXPECT_EQ(capacities, (std::vector<int>{1, 1, 2, 4})) << requested;
    }
}

TEST(UnorderedArrayTest, RemovalMovesLastIntoHole) {
    Bag bag = Make({"a", "b", "c"});
    // The last element moves into the hole, so removal shifts nothing else but changes the order:
    // a, b, c becomes c, b. The slot it left is reset.
    bag.RemoveAt(0);
    EXPECT_EQ(Used(bag), (S{"c", "b"}));
    EXPECT_EQ(bag.Values[2], "");

    Bag tail = Make({"a", "b", "c"});
    tail.RemoveAt(2);
    EXPECT_EQ(Used(tail), (S{"a", "b"}));

    Bag dup = Make({"x", "y", "x"});
    // One of the two equal elements goes and the other stays; removing a value that is not there
    // changes nothing.
    dup.Remove("x");
    EXPECT_EQ(Used(dup), (S{"x", "y"}));
    dup.Remove("z");
    EXPECT_EQ(Used(dup), (S{"x", "y"}));
    EXPECT_TRUE(dup.Contains("y"));
    EXPECT_FALSE(dup.Contains(""));  // a free slot is not an element

    // An index outside the used slots leaves the bag as it was.
    dup.RemoveAt(2);
    dup.RemoveAt(-1);
    EXPECT_EQ(Used(dup), (S{"x", "y"}));
}

TEST(UnorderedArrayTest, PopEndAndClear) {
    Bag empty;
    // On an empty bag Pop and End give a default value, and Length must not drop to -1.
    EXPECT_EQ(empty.Pop(), "");
    EXPECT_EQ(empty.End(), "");
    EXPECT_EQ(empty.Length, 0);

    Bag bag = Make({"a", "b", "c"}, 4);
    EXPECT_EQ(bag.End(), "c");
    EXPECT_EQ(bag.Pop(), "c");
    EXPECT_EQ(Used(bag), (S{"a", "b"}));
    bag.Clear();
    EXPECT_EQ(bag.Length, 0);
    EXPECT_EQ(bag.Capacity(), 4);
    EXPECT_EQ(bag.Values, (S{"", "", "", ""}));
}

TEST(UnorderedArrayTest, OutOfRangeAccessGivesResetScratchSlot) {
    UnorderedArray<int> bag(4);
    bag.Add(3);
    EXPECT_EQ(bag[0], 3);
    // Any index outside the used slots gives the same scratch slot, reset on each access. A write
    // there is lost: the 7 is gone by the next access and never reaches the free slot Values[1]. A
    // reference such as outside must not be kept, as later misses reuse it.
    int& outside = bag.GetElementRefOrDefault(-1);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(&outside, &bag[bag.Length]);
    bag[bag.Length] = 7;
    EXPECT_EQ(bag[bag.Length + 1], 0);
    EXPECT_EQ(bag.Values[1], 0);
    EXPECT_EQ(bag.IndexRange(), IntRange(0, 1));
}

TEST(UnorderedArrayTest, ReversedWalkMayRemoveCurrent) {
    Bag bag = Make({"a", "b", "c", "d"});
    S visited;
    // Backward is the direction in which the current element may be removed: the one moved into
    // its place comes from the end and was already visited. A forward walk would step past it.
    for (auto e = bag.GetEnumerator().Reversed(); e.MoveNext();) {
        visited.push_back(e.Current());
        bag.RemoveAt(e.CurrentIndex());
    }
    EXPECT_EQ(visited, (S{"d", "c", "b", "a"}));
    EXPECT_EQ(bag.Length, 0);

    Bag five = Make({"a", "b", "c", "d", "e"});
    int steps = 0;
    for (auto e = five.GetEnumerator().Reversed(); e.MoveNext();) {
        ++steps;
        // Removes more than the current element, so Length falls to 2 while the walk stands at 4.
        // The next position, 3, is out of range, and the walk ends there without visiting a and b.
        five.RemoveAt(4);
        five.RemoveAt(3);
        five.RemoveAt(2);
    }
    EXPECT_EQ(steps, 1);
}

TEST(UnorderedArrayTest, ForwardWalkFollowsLiveLength) {
    Bag bag = Make({"a", "b"});
    S visited;
    for (auto e = bag.GetEnumerator(); e.MoveNext();) {
        visited.push_back(e.Current());
        // The walk reads Length at each step, so an element added on the way is visited too.
        if (e.Current() == "a") bag.Add("c");
    }
    EXPECT_EQ(visited, (S{"a", "b", "c"}));

    Bag two = Make({"a", "b"});
    auto e = two.GetEnumerator();
    e.MoveNext();
    e.MoveNext();
    // Removes the element under the enumerator; Current then gives the default and not the old
    // "b".
    two.RemoveAt(1);
    EXPECT_EQ(e.Current(), "");

    S viaFor;
    // The temporary bag lives until the loop ends, because range-for binds it to a reference.
    for (const std::string& s : Make({"p", "q"})) viaFor.push_back(s);
    EXPECT_EQ(viaFor, (S{"p", "q"}));
}

TEST(UnorderedArrayTest, RemovedReferencesAreReleased) {
    auto tracked = std::make_shared<int>(1);
    UnorderedArray<std::shared_ptr<int>> bag;
    bag.Add(tracked);
    bag.Add(nullptr);
    // The free slots hold null as well, so the search must stop at Length; exactly one element
    // goes.
    bag.Remove(nullptr);
    EXPECT_EQ(bag.Length, 1);
    bag.RemoveAt(0);
    // Only the local pointer is left, so the freed slot gave up its reference. A slot that was
    // merely left beyond Length would keep the object alive.
    EXPECT_EQ(tracked.use_count(), 1);
}

}  // namespace
}  // namespace vurn
