// Tests of the growing list's window: growing, shrinking, sliding and defaults.
#include <gtest/gtest.h>

#include <vector>

#include "core/collections/GrowingList.h"

namespace vurn {
namespace {

using List = GrowingList<int>;

// Window [from, to) holding index * 10 at each index.
List Filled(int from, int to) {
    List list;
    // Each write extends the window by one index, so the result spans exactly [from, to). Spans of
    // up to 28 indices stay in the default 32 slots; longer ones make the list grow.
    for (int i = from; i < to; ++i) list.SetActiveElement(i, i * 10);
    return list;
}

// The -1 would survive only if TryGetActiveElement left its output alone. A miss writes the
// default, so Read gives 0 both for an inactive index and for an active one holding 0. Tests that
// care about the difference must check activeRange too.
int Read(const List& list, int index) {
    int value = -1;
    list.TryGetActiveElement(index, value);
    return value;
}

TEST(GrowingListTest, NewListReadsDefault) {
    List list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 32);
    // Starts non-zero to show that a failed lookup still overwrites the output with the default.
    int value = 5;
    EXPECT_FALSE(list.TryGetActiveElement(0, value));
    EXPECT_EQ(value, 0);
    list[0] = 9;
    EXPECT_EQ(list[0], 0);  // scratch slot, reset on each hand-out
    EXPECT_EQ(list.GetElementIndexInActiveRange(0), -1);
}

TEST(GrowingListTest, SetActiveElementGrowsWindow) {
    List list;
    list.SetActiveElement(5, 50);
    EXPECT_EQ(list.activeRange, IntRange(5, 6));
    EXPECT_EQ(Read(list, 5), 50);
    IntRange::RangePair pair;
    // The window has no holes: joining [3, 4) to [5, 6) also activates index 4. The pair tells
    // what was added on each side, here [3, 5) below and the empty [6, 6) above.
    list.EnsureActiveRange(IntRange(3, 4), pair);
    EXPECT_EQ(list.activeRange, IntRange(3, 6));
    EXPECT_EQ(pair.first, IntRange(3, 5));
    EXPECT_EQ(pair.second, IntRange(6, 6));
    list.SetActiveElement(3, 30);
    EXPECT_EQ(Read(list, 4), 0);
    EXPECT_EQ(Read(list, 5), 50);
    EXPECT_EQ(Read(list, 3), 30);
}

TEST(GrowingListTest, EnsureActiveRangeReportsActivatedIndices) {
    List list;
    IntRange::RangePair pair;
    // With nothing active yet, the whole request is reported in first and second is [0, 0).
    // IntRange::GrowToInclude reports the same situation in second, so callers should walk both
    // halves.
    list.EnsureActiveRange(IntRange(10, 20), pair);
    EXPECT_EQ(pair.first, IntRange(10, 20));
    EXPECT_EQ(pair.second, IntRange(0, 0));
    list.EnsureActiveRange(IntRange(15, 25), pair);
    EXPECT_EQ(list.activeRange, IntRange(10, 25));
    EXPECT_EQ(pair.first, IntRange(10, 10));
    EXPECT_EQ(pair.second, IntRange(20, 25));
    list.EnsureActiveRange(IntRange(12, 14), pair);
    EXPECT_EQ(list.activeRange, IntRange(10, 25));
    EXPECT_EQ(pair.first.length(), 0);
    EXPECT_EQ(pair.second.length(), 0);
    // An empty request is ignored; otherwise the window would stretch to index 40.
    list.EnsureActiveRange(IntRange(40, 40));
    EXPECT_EQ(list.activeRange, IntRange(10, 25));
}

// RemoveBeforeIndex keeps its index, while RemoveAfterIndex drops it: 15 on [10, 20) leaves [15,
// 20) and [10, 15). The edges differ as well: removing before 20 resets the window to [0, 0),
// removing after 10 leaves the empty [10, 10), and only an index below 10 gives [0, 0).
TEST(GrowingListTest, RemovalsTable) {
    struct Case {
        bool before;
        int index;
        IntRange window;
    };
    const Case cases[] = {
        {true, 15, {15, 20}}, {true, 20, {0, 0}},  {true, 10, {10, 20}},  {true, 5, {10, 20}},
        {false, 15, {10, 15}}, {false, 10, {10, 10}}, {false, 9, {0, 0}}, {false, 20, {10, 20}},
    };
    for (const Case& c : cases) {
        List list = Filled(10, 20);
        if (c.before) {
            list.RemoveBeforeIndex(c.index);
        } else {
            list.RemoveAfterIndex(c.index);
        }
        EXPECT_EQ(list.activeRange, c.window) << c.before << " " << c.index;
        for (int i = c.window.min; i < c.window.max; ++i) EXPECT_EQ(Read(list, i), i * 10);
    }
}

TEST(GrowingListTest, RemovedSlotsReadDefaultWhenReactivated) {
    List list = Filled(10, 20);
    list.RemoveBeforeIndex(15);
    // Reactivates 12 to 14 below and 20 to 21 above the surviving [15, 20). The old 120, 130 and
    // 140 must not show through, hence three zeros, five kept values and two zeros.
    list.EnsureActiveRange(IntRange(12, 22));
    std::vector<int> values;
    for (int v : list) values.push_back(v);
    EXPECT_EQ(values, (std::vector<int>{0, 0, 0, 150, 160, 170, 180, 190, 0, 0}));

    List outside = Filled(10, 20);
    outside.RemoveOutsideOfRange(IntRange(12, 18));
    EXPECT_EQ(outside.activeRange, IntRange(12, 18));
    for (int i = 12; i < 18; ++i) EXPECT_EQ(Read(outside, i), i * 10);

    // The range reaches below the window [12, 18), so only 12 and 13 are reset; its end is
    // exclusive, and 14 keeps 140.
    outside.ResetRange(IntRange(0, 14));
    EXPECT_EQ(Read(outside, 13), 0);
    EXPECT_EQ(Read(outside, 14), 140);
    outside.Clear();
    EXPECT_EQ(outside.activeRange, IntRange(0, 0));
    outside.EnsureActiveRange(IntRange(0, 30));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Read(outside, i), 0);
}

TEST(GrowingListTest, SlidingWindowKeepsItsBuffer) {
    List list;
    for (int i = 0; i < 8; ++i) list.SetActiveElement(i, i);
    for (int step = 1; step <= 1000; ++step) {
        const int next = step + 7;
        // For a moment the window holds nine indices, [step - 1, step + 8), before the oldest is
        // dropped. The capacity must follow this width and not the index, which climbs past 1000
        // in a buffer of 32.
        list.EnsureActiveRange(IntRange(next, next + 1));
        list[next] = next;
        list.RemoveBeforeIndex(step);
        ASSERT_EQ(list.Capacity(), 32);
        ASSERT_EQ(list.activeRange, IntRange(step, step + 8));
        for (int i = step; i < step + 8; ++i) ASSERT_EQ(Read(list, i), i);
    }
    // Sliding back down reuses the slots below as well.
    for (int step = 999; step >= -50; --step) {
        // The walk goes on to -50, so negative indices must map to valid slots too.
        list.SetActiveElement(step, -step);
        list.RemoveAfterIndex(step + 8);
        ASSERT_EQ(list.Capacity(), 32);
        ASSERT_EQ(Read(list, step), -step);
    }
}

TEST(GrowingListTest, BufferGrowsToPowersOfTwo) {
    List list = Filled(0, 28);
    EXPECT_EQ(list.Capacity(), 32);
    // 28 indices fit in 32 slots but the 29th doubles the buffer, and below 8 slots hold four
    // indices but not five. The list thus grows while four slots are still free, and a width equal
    // to the capacity is never reached here.
    list.SetActiveElement(28, 280);
    EXPECT_EQ(list.Capacity(), 64);
    for (int i = 0; i <= 28; ++i) EXPECT_EQ(Read(list, i), i * 10);

    List wide;
    wide.EnsureActiveRange(IntRange(-40, 0));
    EXPECT_EQ(wide.Capacity(), 64);

    // A window that wraps round the ring end is copied in index order.
    List wrapped(8);
    // Leaves [6, 9) in eight slots: 6 and 7 sit at the end of the ring and 8 wraps to slot 0.
    // GetElementIndexInActiveRange therefore gives a buffer slot, not an offset into the window,
    // which would be 2.
    for (int i = 0; i <= 8; ++i) {
        wrapped.SetActiveElement(i, i);
        wrapped.RemoveBeforeIndex(i - 2);
    }
    ASSERT_EQ(wrapped.activeRange, IntRange(6, 9));
    ASSERT_EQ(wrapped.Capacity(), 8);
    ASSERT_EQ(wrapped.GetElementIndexInActiveRange(8), 0);
    wrapped.SetActiveElement(9, 9);
    wrapped.SetActiveElement(10, 10);
    EXPECT_EQ(wrapped.Capacity(), 16);
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(Read(wrapped, i), i);
    // After the growth the lowest active index sits in slot 0, so slots obtained earlier are no
    // longer valid.
    EXPECT_EQ(wrapped.GetElementIndexInActiveRange(6), 0);

    // A list without slots must allocate on its first write.
    List zero(0);
    zero.SetActiveElement(3, 3);
    EXPECT_EQ(Read(zero, 3), 3);
}

TEST(GrowingListTest, DirectlyWrittenWindowStaysInsideBuffer) {
    List list(0);
    // activeRange is a public field, so it can claim indices that have no slot. Reads must then
    // give the default, and ResetRange and Clear must stay within the real buffer, even after
    // EnsureCapacity made 16 slots for a window claiming 100.
    list.activeRange = IntRange(0, 100);
    EXPECT_EQ(list[5], 0);
    int value = 1;
    EXPECT_FALSE(list.TryGetActiveElement(5, value));
    list.EnsureCapacity(10);
    EXPECT_EQ(list.Capacity(), 16);
    list.ResetRange(IntRange(0, 100));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(GrowingListTest, EnumeratorKeepsItsWindow) {
    List list = Filled(3, 6);
    auto e = list.GetEnumerator();
    // The enumerator took [3, 6) when it was created and still makes three steps. Index 5 has left
    // the window by then, so the last step yields the default instead of 50.
    list.RemoveAfterIndex(5);
    std::vector<int> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<int>{30, 40, 0}));

    List::Enumerator none(nullptr);
    EXPECT_FALSE(none.MoveNext());
}

TEST(GrowingListTest, FlagsAndMissingLists) {
    GrowingList<bool> flags;
    flags.SetActiveElement(2, true);
    EXPECT_TRUE(flags[2]);
    // The write must reach the stored element through operator[], also for bool, which std::vector
    // would pack into bits and hand out by proxy.
    flags[2] = false;
    EXPECT_FALSE(flags[2]);

    const List* missing = nullptr;
    EXPECT_EQ(GrowingListExtensions::GetLengthOrZero(missing), 0);
    EXPECT_EQ(GrowingListExtensions::GetIndexRange(missing), IntRange(0, 0));
    EXPECT_EQ(GrowingListExtensions::GetElementOrDefault(missing, 0), 0);
    // The cast gives the null a list type, from which the element type can be deduced.
    EXPECT_EQ(GrowingListExtensions::GetElementRef(static_cast<List*>(nullptr), 0), 0);
    List present = Filled(1, 3);
    EXPECT_EQ(GrowingListExtensions::GetElementOrDefault(&present, 2), 20);
    EXPECT_EQ(GrowingListExtensions::GetLengthOrZero(&present), 2);
}

}  // namespace
}  // namespace vurn
