#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
}

// A multicast notification. Subscribing and unsubscribing are thread-safe and
// may happen from inside a handler: the subscriber list is replaced, never
// edited in place, so a raise walks the list it started with. A handler removed
// during a raise is not called after its removal; one added during a raise is
// first called by the next raise. Raising allocates nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        if (!handler) return {};
        auto entry = std::make_shared<Entry>();
        entry->id = detail::NextEventTokenId();
        entry->handler = std::move(handler);
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>();
        if (list) *next = *list;
        next->push_back(entry);
        list = std::move(next);
        return EventToken{entry->id};
    }

    // Returns whether the token was subscribed here; the token is cleared either way.
    bool Unsubscribe(EventToken& token) {
        bool removed = Remove(token.id);
        token = {};
        return removed;
    }
    bool Unsubscribe(const EventToken& token) { return Remove(token.id); }

    void Clear() {
        std::shared_ptr<const List> old;
        {
            std::lock_guard lock(mutex);
            old = std::move(list);
            list.reset();
        }
        if (old)
            for (auto& entry : *old) entry->live.store(false, std::memory_order_release);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex);
            snapshot = list;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot)
            if (entry->live.load(std::memory_order_acquire)) entry->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasSubscribers() const { return SubscriberCount() > 0; }
    int SubscriberCount() const {
        std::lock_guard lock(mutex);
        return list ? static_cast<int>(list->size()) : 0;
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        std::atomic<bool> live{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    bool Remove(std::uint64_t id) {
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
        }
        removed->live.store(false, std::memory_order_release);
        return true;
    }

    mutable std::mutex mutex;
    std::shared_ptr<const List> list;
};

} // namespace engine
