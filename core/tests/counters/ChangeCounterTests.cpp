// Tests of change counters and their checkers.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "core/counters/ChangeCounters.h"

namespace vurn {
namespace {

TEST(ChangeCounterTest, ImplicitCheckerSeesEachChangeOnce) {
    auto counter = std::make_shared<BasicChangeCounter>();
    ImplicitChangeCountChecker checker(counter);
    // A checker that has seen nothing reports a change at once, and Check then stores the count,
    // so each change is reported once. Reset forgets the stored count. A checker without a counter
    // behaves the same way.
    EXPECT_TRUE(checker.Check());
    EXPECT_FALSE(checker.Check());
    counter->MarkChange();
    EXPECT_TRUE(checker.Check());
    EXPECT_FALSE(checker.Check());
    checker.Reset();
    EXPECT_TRUE(checker.Check());

    ImplicitChangeCountChecker none;
    EXPECT_TRUE(none.Check());
    EXPECT_FALSE(none.Check());
}

TEST(ChangeCounterTest, ReplacingTheCounter) {
    auto counter = std::make_shared<BasicChangeCounter>();
    auto twin = std::make_shared<BasicChangeCounter>();
    ImplicitChangeCountChecker checker(counter);
    checker.Check();
    // Setting the same counter again keeps what was seen. The twin has the same count as the
    // first, so comparing counts alone would miss the swap; replacing the counter must itself make
    // the next Check true.
    checker.Counter(counter);
    EXPECT_FALSE(checker.Check());
    checker.Counter(twin);
    EXPECT_EQ(checker.Counter(), twin);
    EXPECT_TRUE(checker.Check());
    checker.Counter(nullptr);
    EXPECT_TRUE(checker.Check());
}

TEST(ChangeCounterTest, PlainCheckerAndWrittenCounts) {
    BasicChangeCounter counter;
    ChangeCountChecker checker;
    EXPECT_TRUE(checker.Check(&counter));
    // GetChangeCount adds one to a counter's own count and gives 1 for a missing counter. The
    // fresh counter stands at 1, hence 2 here, and writing 1 back below gives 2 again, so the
    // change in between goes unnoticed.
    EXPECT_EQ(checker.changeCount, 2);
    counter.MarkChange();
    counter.ChangeCount(1);  // back to the seen effective count minus one
    EXPECT_FALSE(checker.Check(&counter));
    checker.Reset();
    EXPECT_TRUE(checker.Check(&counter));
    EXPECT_EQ(ChangeCounterExtensions::GetChangeCount(nullptr), 1);

    counter.ChangeCount(INT_MAX);
    counter.MarkChange();  // wraps instead of overflowing
    EXPECT_EQ(counter.ChangeCount(), INT_MIN);
}

TEST(ChangeCounterTest, FromDelegate) {
    ChangeCounterFromDelegate seven([] { return 7; });
    // One is added at each layer: the delegate's 7 becomes 8 here and 9 through GetChangeCount. An
    // empty delegate counts as 0 and gives 1.
    EXPECT_EQ(seven.ChangeCount(), 8);
    EXPECT_EQ(ChangeCounterExtensions::GetChangeCount(&seven), 9);
    EXPECT_EQ(ChangeCounterFromDelegate().ChangeCount(), 1);
}

TEST(ChangeCounterTest, CombinedAdvancesOncePerMovedSource) {
    std::vector<std::shared_ptr<BasicChangeCounter>> sources;
    std::vector<std::shared_ptr<IChangeCounter>> counters;
    for (int i = 0; i < 3; ++i) {
        sources.push_back(std::make_shared<BasicChangeCounter>());
        counters.push_back(sources.back());
    }
    ChangeCountersCombined combined(counters);
    EXPECT_EQ(combined.changeCount, 2);
    EXPECT_EQ(combined.ChangeCount(), 5);  // one per fresh checker
    EXPECT_EQ(combined.ChangeCount(), 5);
    for (int i = 0; i < 2; ++i) {
        // Both sources move twice before the next read, yet each adds only one: 5 + 2 = 7. Sources
        // are compared when the count is read, not when they change.
        sources[0]->MarkChange();
        sources[2]->MarkChange();
    }
    EXPECT_EQ(combined.ChangeCount(), 7);
    // Setting the counters adds one and starts with fresh checkers, even for the same sources: 7 +
    // 1 + 3 = 11.
    combined.SetCounters(counters);
    EXPECT_EQ(combined.ChangeCount(), 11);

    ChangeCountersCombined none({});
    EXPECT_EQ(none.ChangeCount(), 2);
    EXPECT_EQ(none.ChangeCount(), 2);

    // A missing source still has a fresh checker, which reports once: 2 + 1 = 3, then no more.
    ChangeCountersCombined withGap({nullptr});
    EXPECT_EQ(withGap.ChangeCount(), 3);
    EXPECT_EQ(withGap.ChangeCount(), 3);
}

}  // namespace
}  // namespace vurn
