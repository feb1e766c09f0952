// The unique ids of event subscriptions.
#include "engine/scene/Event.h"

namespace engine::detail {

std::uint64_t NextEventTokenId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine::detail
