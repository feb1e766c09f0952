// Change counters: marking changes, wrapping counts and the checkers that poll them.
#include "core/counters/ChangeCounters.h"

#include <cstdint>

#include "core/values/Utils.h"

namespace vurn {

namespace {
// Counters only grow; past the top they wrap instead of overflowing.
int PlusOne(int value) {
    // Adding as unsigned makes the top wrap, where a signed overflow would be undefined:
    // 2147483647 turns into -2147483648.
    return static_cast<int>(static_cast<std::uint32_t>(value) + 1u);
}
}  // namespace

void BasicChangeCounter::MarkChange() { changeCount = PlusOne(changeCount); }

int ChangeCounterFromDelegate::ChangeCount() const {
    // With no delegate the count is 1, the same as for a delegate that returns 0.
    return counterDelegate ? PlusOne(counterDelegate()) : 1;
}

int ChangeCounterExtensions::GetChangeCount(const IChangeCounter* counter) {
    return counter != nullptr ? PlusOne(counter->ChangeCount()) : 1;
}

bool ChangeCountChecker::Check(const IChangeCounter* counter) {
    const int count = ChangeCounterExtensions::GetChangeCount(counter);
    // Tests for a different count, not a larger one, so a count that wrapped or was set back still
    // reads as a change.
    if (count == changeCount) return false;
    changeCount = count;
    return true;
}

void ImplicitChangeCountChecker::Counter(std::shared_ptr<IChangeCounter> newCounter) {
    // Without the reset, a new counter standing at the number last seen would report no change.
    if (Utils::SetIfDifferentClass(counter, newCounter)) checker.Reset();
}

ChangeCountersCombined::ChangeCountersCombined(const std::vector<std::shared_ptr<IChangeCounter>>& counters) {
    SetCounters(counters);
}

void ChangeCountersCombined::SetCounters(const std::vector<std::shared_ptr<IChangeCounter>>& counters) {
    // Moves on from the current count instead of restarting, so a watcher holding the old number
    // notices the swap. The new checkers start at 0, so the next read adds their first reports
    // too: with two sources at count 1, a count of 1 becomes 2 here and 4 on that read.
    changeCount = PlusOne(changeCount);
    checkers.clear();
    checkers.reserve(counters.size());
    for (const auto& counter : counters) checkers.emplace_back(counter);
}

int ChangeCountersCombined::ChangeCount() const {
    for (auto& checker : checkers) {
        if (checker.Check()) changeCount = PlusOne(changeCount);
    }
    return changeCount;
}

}  // namespace vurn
