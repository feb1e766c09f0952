#pragma once
// Events that handlers subscribe to and unsubscribe from by token.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription. Ids are unique across all events, so a token
// given to the wrong event unsubscribes nothing.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken a, EventToken b) { return a.id == b.id; }
};

namespace detail {
std::uint64_t NextEventTokenId();

class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual bool Remove(std::uint64_t id) = 0;
};
} // namespace detail

// A subscription that ends when this value is destroyed or reset, so a handler
// that captures its owner cannot outlive it. Safe when the event is gone first.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(EventSubscription&& other) noexcept
        : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state = std::move(other.state);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    explicit operator bool() const { return id != 0; }
    void Reset() {
        if (id != 0)
            if (auto s = state.lock()) s->Remove(id);
        state.reset();
        id = 0;
    }

private:
    template <class...>
    friend class Event;
    EventSubscription(std::weak_ptr<detail::EventStateBase> state_, std::uint64_t id_)
        : state(std::move(state_)), id(id_) {}
    std::weak_ptr<detail::EventStateBase> state;
    std::uint64_t id = 0;
};

// A multicast notification. Subscribing and unsubscribing are thread-safe and
// may happen from inside a handler: the subscriber list is replaced, never
// edited in place, so a raise walks the list it started with. A handler removed
// during a raise is not called after its removal; one added during a raise is
// first called by the next raise. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        if (!handler) return {};
        auto entry = std::make_shared<Entry>();
        entry->id = detail::NextEventTokenId();
        entry->handler = std::move(handler);
        std::lock_guard lock(state->mutex);
        auto next = std::make_shared<List>();
        if (state->list) *next = *state->list;
        next->push_back(entry);
        state->list = std::move(next);
        state->listed.store(true, std::memory_order_release);
        return EventToken{entry->id};
    }

    // The same, ended by the returned value's destruction.
    [[nodiscard]] EventSubscription SubscribeScoped(Handler handler) {
        EventToken token = Subscribe(std::move(handler));
        if (!token) return {};
        return EventSubscription(std::weak_ptr<detail::EventStateBase>(state), token.id);
    }

    // Returns whether the token was subscribed here; the token is cleared either way.
    bool Unsubscribe(EventToken& token) {
        bool removed = state->Remove(token.id);
        token = {};
        return removed;
    }
    bool Unsubscribe(const EventToken& token) { return state->Remove(token.id); }

    void Clear() {
        std::shared_ptr<const List> old;
        {
            std::lock_guard lock(state->mutex);
            old = std::move(state->list);
            state->list.reset();
            state->listed.store(false, std::memory_order_relaxed);
        }
        if (old)
            for (auto& entry : *old) entry->live.store(false, std::memory_order_release);
    }

    void Raise(Args... args) const {
        // Most events have no subscriber most of the time: no lock for those.
        if (!state->listed.load(std::memory_order_acquire)) return;
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(state->mutex);
            snapshot = state->list;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            if (entry->live.load(std::memory_order_acquire)) entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    int SubscriberCount() const {
        std::lock_guard lock(state->mutex);
        return state->list ? static_cast<int>(state->list->size()) : 0;
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    struct State : detail::EventStateBase {
        mutable std::mutex mutex;
        std::shared_ptr<const List> list;
        // Whether `list` is set; written under `mutex`.
        std::atomic<bool> listed = false;

        bool Remove(std::uint64_t id) override {
            if (id == 0) return false;
            std::shared_ptr<Entry> removed;
            {
                std::lock_guard lock(mutex);
                if (!list) return false;
                auto next = std::make_shared<List>();
                next->reserve(list->size());
                for (auto& entry : *list) {
                    if (entry->id == id && !removed)
                        removed = entry;
                    else
                        next->push_back(entry);
                }
                if (!removed) return false;
                if (next->empty())
                    list.reset();
                else
                    list = std::move(next);
                listed.store(list != nullptr, std::memory_order_relaxed);
            }
            removed->live.store(false, std::memory_order_release);
            return true;
        }
    };

    std::shared_ptr<State> state;
};

} // namespace engine
