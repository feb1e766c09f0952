// Tests of the list pool and of scoped values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/collections/ListPool.h"
#include "core/collections/ScopedValue.h"
#include "engine/testing/LogCapture.h"

namespace vurn {
namespace {

// Each test uses its own element type so the global pools start empty.
template <int N>
struct Item {
    // The default makes slots that a list fills in by itself compare equal to {0}, which the
    // on-demand test relies on.
    int v = 0;
    bool operator==(const Item&) const = default;
};

TEST(ListPoolTest, ReturnsComeBackLastInFirstOut) {
    using Pool = ListPool<Item<1>>;
    auto* a = Pool::Borrow();
    auto* b = Pool::Borrow();
    ASSERT_NE(a, b);
    Pool::Return(a);
    Pool::Return(b);
    EXPECT_EQ(Pool::Borrow(), b);
    EXPECT_EQ(Pool::Borrow(), a);
    // Both pooled lists are out again, so a third Borrow has to supply a list that nobody else
    // holds.
    auto* fresh = Pool::Borrow();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    for (auto* list : {a, b, fresh}) Pool::Return(list);
}

// Were the same list stored twice, two later borrowers would share it. The second Return must
// therefore do nothing at all, not even clear, which is why the element pushed in between is still
// there.
TEST(ListPoolTest, DoubleReturnIsIgnored) {
    using Pool = ListPool<Item<2>>;
    auto* a = Pool::Borrow();
    a->push_back({5});
    Pool::Return(a);
    EXPECT_TRUE(a->empty());
    a->push_back({6});  // misuse: the pool owns it now
    Pool::Return(a);
    EXPECT_EQ(a->size(), 1u);  // not cleared again
    EXPECT_EQ(Pool::Borrow(), a);
    EXPECT_NE(Pool::Borrow(), a);  // held once only
}

TEST(ListPoolTest, ForeignListsStayOutOfThePool) {
    using Pool = ListPool<Item<3>>;
    engine::testing::LogCapture log;
    std::vector<Item<3>> own{{1}};
    // The pool takes back only lists it handed out. A foreign one is neither cleared nor stored,
    // since its owner, here the stack, will destroy it. The two calls together must log exactly
    // one error.
    Pool::Return(&own);
    Pool::Return(nullptr);
    EXPECT_EQ(own.size(), 1u);
    EXPECT_NE(Pool::Borrow(), &own);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST(ListPoolTest, BorrowBlockReturnsItsListOnce) {
    using Pool = ListPool<Item<4>>;
    std::vector<Item<4>>* held = nullptr;
    {
        auto block = Pool::GetBorrowBlock();
        held = block.list;
        block.Add({1});
        block.Add({2});
        int sum = 0;
        for (const auto& item : block) sum += item.v;
        EXPECT_EQ(sum, 3);
        // Dispose returns the list and sets the block's pointer to null, so the second call and
        // the scope end find nothing to return. The list may already belong to another borrower by
        // then.
        block.Dispose();
        block.Dispose();
        EXPECT_EQ(block.list, nullptr);
    }
    EXPECT_EQ(Pool::Borrow(), held);
    EXPECT_NE(Pool::Borrow(), held);  // returned once only
    Pool::Return(held);

    {
        auto scoped = Pool::GetBorrowBlock();
        EXPECT_EQ(scoped.list, held);
    }  // scope end returns it
    EXPECT_EQ(Pool::Borrow(), held);
    Pool::Return(held);

    // A block without a list enumerates as empty and can be disposed; the first Add borrows. It
    // gets held, which was returned last, and the size of 1 shows that nothing from earlier use is
    // left in it.
    Pool::BorrowBlock lazy(nullptr);
    EXPECT_FALSE(lazy.GetEnumerator().MoveNext());
    lazy.Dispose();
    lazy.Add({9});
    EXPECT_EQ(lazy.list, held);
    EXPECT_EQ(lazy.list->size(), 1u);
}

TEST(ListPoolTest, OnDemandBlockBorrowsOnlyWhenNeeded) {
    using Pool = ListPool<Item<5>>;
    auto* pooled = Pool::Borrow();
    Pool::Return(pooled);

    auto block = Pool::OnDemand();
    EXPECT_EQ(block.Count(), 0);
    EXPECT_FALSE(block.GetEnumerator().MoveNext());
    EXPECT_FALSE(block.GetEnumeratorWithIndex().MoveNext());
    block.SetElement(-1, {4});
    // Probes from outside: had the block already borrowed, the pool would hand out a different
    // list. The list goes straight back so that the block can take it below.
    EXPECT_EQ(Pool::Borrow(), pooled);  // untouched so far
    Pool::Return(pooled);

    EXPECT_EQ(Item<5>(block[0]), Item<5>{});
    EXPECT_EQ(&block.list(), pooled);
    // Writing past the end fills the gap with defaults, so index 2 makes three elements.
    block.SetElement(2, {7});
    EXPECT_EQ(block.list(), (std::vector<Item<5>>{{0}, {0}, {7}}));
    block[0] = Item<5>{3};
    EXPECT_EQ(block.GetElementOfDefault(0).v, 3);
    // A value read from the block's own list survives the growth that reaching the index needs.
    block.SetElement(5, block.list()[0]);
    EXPECT_EQ(block.GetElementOfDefault(5).v, 3);
    // The write at 5 left six elements; cutting back to three keeps the pairs below short.
    CollectionUtils::Resize(block.list(), 3);

    std::vector<std::pair<int, int>> pairs;
    for (auto [item, index] : block.GetEnumeratorWithIndex()) pairs.emplace_back(item.v, index);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{3, 0}, {0, 1}, {7, 2}}));

    // Clear also gives the list back, unlike a vector's clear, so references obtained through
    // list() must not be used afterwards.
    block.Clear();
    EXPECT_EQ(block.Count(), 0);
    EXPECT_TRUE(pooled->empty());
    EXPECT_EQ(Pool::Borrow(), pooled);
    Pool::Return(pooled);
}

TEST(ListPoolTest, OnDemandCopy) {
    using Pool = ListPool<Item<6>>;
    auto* pooled = Pool::Borrow();
    Pool::Return(pooled);
    {
        const std::vector<Item<6>> none;
        auto empty = ListPool<>::OnDemandCopy(none);
        // A bare nullptr has no element type to deduce; the cast supplies it. ListPool<> finds the
        // pool by that type, so it shares lists with ListPool<Item<6>>.
        auto missing = ListPool<>::OnDemandCopy(static_cast<const std::vector<Item<6>>*>(nullptr));
        EXPECT_EQ(empty.Count() + missing.Count(), 0);
        // Neither an empty nor a null source borrows, so the pooled list is still there while both
        // blocks live.
        EXPECT_EQ(Pool::Borrow(), pooled);
        Pool::Return(pooled);
    }
    const std::vector<Item<6>> two{{1}, {2}};
    auto copy = ListPool<>::OnDemandCopy(two);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_EQ(&copy.list(), pooled);
    copy.Dispose();
    ListPool<>::Return(pooled);  // already back: ignored
    EXPECT_EQ(Pool::Borrow(), pooled);
    EXPECT_NE(Pool::Borrow(), pooled);
}

// Each scope remembers the value it replaced: outer holds true, inner false. Disposing inner first
// gives false and then true. In the opposite order inner would write its false last and the value
// would stay false.
TEST(ScopedValueTest, NestedScopesRestoreInReverse) {
    ScopedValue<bool> allow = true;
    auto outer = allow.SetValue(false);
    {
        auto inner = allow.SetValue(false);
        EXPECT_FALSE(allow.Value());
        inner.Dispose();
    }
    EXPECT_FALSE(allow);
    outer.Dispose();
    EXPECT_TRUE(allow);
    allow.currentValue = false;
    // Dispose is not a one-time action: a late repeat overwrites whatever was set since.
    outer.Dispose();
    EXPECT_TRUE(allow.Value());  // a repeat writes the old value again

    {
        auto scope = allow.SetValue(false);
    }  // never disposed: the scope end restores
    EXPECT_TRUE(allow.Value());
}

TEST(ScopedValueTest, MissingValue) {
    // Without a target there is nothing to set or restore; oldValue falls back to the type's
    // default and Dispose does nothing visible.
    ScopedValue<bool>::Scope scope(nullptr, true);
    EXPECT_EQ(scope.oldValue, false);
    scope.Dispose();
    EXPECT_FALSE(ScopedValue<bool>::ValueOrDefault(nullptr));
    ScopedValue<int> number;
    EXPECT_EQ(number.Value(), 0);
}

}  // namespace
}  // namespace vurn
