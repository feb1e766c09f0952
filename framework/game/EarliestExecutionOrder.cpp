// EarliestExecutionOrder: its subscriber list and the update that runs first each frame.
#include "framework/game/EarliestExecutionOrder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace vurn {
namespace {

struct Subscriber {
    EarliestExecutionOrder::Token token;
    EarliestExecutionOrder::Action handler;
};
using SubscriberList = std::vector<Subscriber>;

// Writers replace the whole list, so a raise walks a snapshot that no
// subscription made meanwhile can change under it.
std::mutex subscribersMutex;
std::shared_ptr<const SubscriberList> subscribers = std::make_shared<SubscriberList>();
EarliestExecutionOrder::Token lastToken = 0;
// Bumped under the mutex by each change, so the frame sees a change without it.
std::atomic<std::uint64_t> listVersion = 0;

std::shared_ptr<const SubscriberList> Snapshot() {
    std::lock_guard lock(subscribersMutex);
    return subscribers;
}

} // namespace

EarliestExecutionOrder::Token EarliestExecutionOrder::AddOnUpdate(Action handler) {
    std::lock_guard lock(subscribersMutex);
    auto next = std::make_shared<SubscriberList>(*subscribers);
    next->push_back({++lastToken, std::move(handler)});
    subscribers = std::move(next);
    listVersion.fetch_add(1, std::memory_order_release);
    return lastToken;
}

void EarliestExecutionOrder::RemoveOnUpdate(Token token) {
    std::lock_guard lock(subscribersMutex);
    auto next = std::make_shared<SubscriberList>(*subscribers);
    std::erase_if(*next, [token](const Subscriber& s) { return s.token == token; });
    subscribers = std::move(next);
    listVersion.fetch_add(1, std::memory_order_release);
}

bool EarliestExecutionOrder::HasOnUpdateSubscribers() { return !Snapshot()->empty(); }

void EarliestExecutionOrder::InitializeBeforeSceneLoad() {
    engine::GameObject* object = engine::GameObject::Create("EarliestExecutionOrder");
    if (!object) return;
    object->AddComponent<EarliestExecutionOrder>();
    object->SetHideFlags(engine::HideFlags::DontSave);
    engine::DontDestroyOnLoad(object);
}

void EarliestExecutionOrder::Update() {
    // Main thread only. The list is taken again only once it has changed.
    static std::shared_ptr<const SubscriberList> list;
    static std::uint64_t listedVersion = 0;
    if (const std::uint64_t version = listVersion.load(std::memory_order_acquire); !list || version != listedVersion) {
        list = Snapshot();
        listedVersion = version;
    }
    for (const Subscriber& subscriber : *list)
        if (subscriber.handler) subscriber.handler();
}

} // namespace vurn
