#pragma once
// Change counters that sources bump and holders poll to rebuild derived data only when it moved.

#include <functional>
#include <memory>
#include <vector>

namespace vurn {

// A source bumps its counter whenever its data changes; holders keep a checker
// and poll it once per frame, rebuilding derived data only when it moved.
// Counters are shared (shared_ptr) between the source and its watchers.
// Main thread only.
class IChangeCounter {
public:
    virtual ~IChangeCounter() = default;
    virtual int ChangeCount() const = 0;
};

class BasicChangeCounter final : public IChangeCounter {
public:
    int ChangeCount() const override { return changeCount; }
    void ChangeCount(int value) { changeCount = value; }
    void MarkChange();

private:
    int changeCount = 1;
};

// A count computed on every read.
class ChangeCounterFromDelegate final : public IChangeCounter {
public:
    using CounterDelegate = std::function<int()>;

    ChangeCounterFromDelegate() = default;
    explicit ChangeCounterFromDelegate(CounterDelegate counterDelegate_) : counterDelegate(std::move(counterDelegate_)) {}

    int ChangeCount() const override;

    CounterDelegate counterDelegate;
};

struct ChangeCounterExtensions {
    // Never 0 (the count of a fresh checker), so a first check always reports a change.
    static int GetChangeCount(const IChangeCounter* counter);
    template <typename C>
    static int GetChangeCount(const std::shared_ptr<C>& counter) {
        return GetChangeCount(static_cast<const IChangeCounter*>(counter.get()));
    }
};

// The effective count seen at the last check; 0 when fresh or reset.
struct ChangeCountChecker {
    int changeCount = 0;

    bool Check(const IChangeCounter* counter);
    template <typename C>
    bool Check(const std::shared_ptr<C>& counter) {
        return Check(static_cast<const IChangeCounter*>(counter.get()));
    }
    void Reset() { changeCount = 0; }
};

// A checker that keeps the counter it watches.
class ImplicitChangeCountChecker {
public:
    ImplicitChangeCountChecker() = default;
    explicit ImplicitChangeCountChecker(std::shared_ptr<IChangeCounter> counter_) : counter(std::move(counter_)) {}

    const std::shared_ptr<IChangeCounter>& Counter() const { return counter; }
    // Another counter object starts over; the same object keeps what was seen.
    void Counter(std::shared_ptr<IChangeCounter> newCounter);

    bool Check() { return checker.Check(counter.get()); }
    void Reset() { checker.Reset(); }

    ChangeCountChecker checker;

private:
    std::shared_ptr<IChangeCounter> counter;
};

// Advances by one for every source that moved since the previous read, so a
// watcher of the combination sees one change however many sources changed.
class ChangeCountersCombined final : public IChangeCounter {
public:
    explicit ChangeCountersCombined(const std::vector<std::shared_ptr<IChangeCounter>>& counters);

    // Replacing the sources always counts as a change.
    void SetCounters(const std::vector<std::shared_ptr<IChangeCounter>>& counters);

    // Polls every source; reading is what advances the count.
    int ChangeCount() const override;

    // The combined count as of the last read (or SetCounters), without polling.
    mutable int changeCount = 1;

private:
    mutable std::vector<ImplicitChangeCountChecker> checkers;
};

}  // namespace vurn
