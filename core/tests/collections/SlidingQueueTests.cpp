// Tests of the sliding queue: order, dropping and reuse of its block.
#include <gtest/gtest.h>

#include <vector>

#include "core/collections/SlidingQueue.h"

namespace vurn {
namespace {

// Index 0 is the oldest element still held, so positions shift down with each PopFront.
std::vector<int> Contents(const SlidingQueue<int>& queue) {
    std::vector<int> out;
    for (std::size_t i = 0; i < queue.Count(); ++i) out.push_back(queue[i]);
    return out;
}

TEST(SlidingQueueTest, AWindowSlidingFarPastTheBlockKeepsOrderAndNeverGrows) {
    SlidingQueue<int> queue(16);
    for (int i = 0; i < 1000; ++i) {
        queue.PushBack(i);
        // The check keeps Count() - 5 from running below zero. At most six elements are live at
        // once, so the 16 slots suffice for 1000 pushes only if dropped slots are used again.
        if (queue.Count() > 5) queue.PopFront(queue.Count() - 5);
        ASSERT_EQ(queue.Back(), i);
    }
    EXPECT_EQ(Contents(queue), (std::vector<int>{995, 996, 997, 998, 999}));
    EXPECT_EQ(queue.Capacity(), 16u);
}

TEST(SlidingQueueTest, GrowingAfterDropsKeepsOrder) {
    SlidingQueue<int> queue;
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Capacity(), 0u);
    for (int i = 0; i < 6; ++i) queue.PushBack(i);
    queue.PopFront(2);
    // More than half the block is still in use when its end is reached: it grows.
    for (int i = 6; i < 20; ++i) queue.PushBack(i);
    // Eighteen elements, 2 to 19, are live at the end, more than 16 slots can hold. Order must
    // survive both this growth and the Reserve below, although the front was no longer at the
    // start of the block.
    EXPECT_EQ(queue.Capacity(), 32u);
    std::vector<int> expected;
    for (int i = 2; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(queue), expected);
    queue.Reserve(64);
    EXPECT_EQ(Contents(queue), expected);
}

TEST(SlidingQueueTest, PopFrontBeyondTheCountAndClearEmpty) {
    SlidingQueue<int> queue(8);
    queue.PushBack(1);
    queue.PushBack(2);
    queue.PopFront(0);
    EXPECT_EQ(Contents(queue), (std::vector<int>{1, 2}));
    // Asking for more than the two elements held empties the queue instead of failing, and it
    // stays usable for the next push.
    queue.PopFront(5);
    EXPECT_TRUE(queue.Empty());
    queue.PushBack(3);
    EXPECT_EQ(Contents(queue), (std::vector<int>{3}));
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    queue.PushBack(4);
    EXPECT_EQ(queue.Back(), 4);
}

}  // namespace
}  // namespace vurn
