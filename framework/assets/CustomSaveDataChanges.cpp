// CustomSaveDataChanges: subscribing to every custom record type's changes and the listed files.
#include "framework/assets/CustomSaveDataChanges.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace vurn {
namespace {

// Pairs every subscriber with every listed source, whichever arrives first: SubscribeToAll walks
// the sources, Add walks the subscribers. Each pair holds one token, so two sources and three
// subscribers make six, and a third source makes nine. The one mutex guards both lists and the id
// counter.
struct Registry {
    struct Subscriber {
        std::uint64_t id = 0;
        CustomSaveDataChanges::Handler handler;
        std::vector<std::pair<CustomSaveDataChanges::Source*, engine::EventToken>> tokens;
    };
    std::mutex mutex;
    std::vector<CustomSaveDataChanges::Source*> sources;
    std::vector<Subscriber> subscribers;
    // Starts at 1, so 0 can mean no subscription, as SubscribeToAll returns for an empty handler.
    std::uint64_t nextId = 1;
};

// Never destroyed: listed events of other libraries leave during static destruction.
Registry& TheRegistry() {
    static auto* registry = new Registry();
    return *registry;
}

} // namespace

std::uint64_t CustomSaveDataChanges::SubscribeToAll(Handler handler) {
    if (!handler) return 0;
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    Registry::Subscriber subscriber{registry.nextId++, std::move(handler), {}};
    // The handler also stays in the subscriber, because Add needs it for sources listed later.
    for (Source* source : registry.sources) subscriber.tokens.emplace_back(source, source->Subscribe(subscriber.handler));
    registry.subscribers.push_back(std::move(subscriber));
    return registry.subscribers.back().id;
}

void CustomSaveDataChanges::Unsubscribe(std::uint64_t& id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = std::find_if(registry.subscribers.begin(), registry.subscribers.end(),
                              [&](const Registry::Subscriber& s) { return s.id == id; });
    // Cleared only after the search, whose lambda reads id by reference. It becomes 0 even when
    // nothing matched, so a second call with the same variable finds no subscriber.
    id = 0;
    if (found == registry.subscribers.end()) return;
    // These source pointers are still listed, since Remove drops a source's tokens from each
    // subscriber.
    for (auto& [source, token] : found->tokens) source->Unsubscribe(token);
    registry.subscribers.erase(found);
}

int CustomSaveDataChanges::ListedCount() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return static_cast<int>(registry.sources.size());
}

void CustomSaveDataChanges::Add(Source& source) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sources.push_back(&source);
    for (auto& subscriber : registry.subscribers)
        subscriber.tokens.emplace_back(&source, source.Subscribe(subscriber.handler));
}

void CustomSaveDataChanges::Remove(Source& source) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sources.erase(std::remove(registry.sources.begin(), registry.sources.end(), &source),
                           registry.sources.end());
    // The event outlives its listing (it is defined first), so it can still be left.
    for (auto& subscriber : registry.subscribers)
        std::erase_if(subscriber.tokens, [&](const auto& entry) {
            if (entry.first != &source) return false;
            // The predicate leaves the event before its token is erased; afterwards nothing could
            // end that subscription.
            source.Unsubscribe(entry.second);
            return true;
        });
}

} // namespace vurn
