#pragma once
// Whether the host can reach a network, from its interfaces: a running,
// non-loopback interface with an address counts as a local area network.

#include <optional>
#include <string_view>

#include "engine/EnumNames.h"

namespace engine {

class NetworkReachability {
public:
    enum class Kind { NotReachable = 0, ReachableViaLocalAreaNetwork = 1 };

    // The override when one is set, else the host's interfaces as they are now.
    static Kind Current();
    static Kind FromInterfaces();
    // Tests pin the answer; nullopt returns to the host's.
    static void SetOverride(std::optional<Kind> kind);
};

} // namespace engine

template <>
struct engine::EnumNames<engine::NetworkReachability::Kind> {
    using K = engine::NetworkReachability::Kind;
    static constexpr EnumEntry<K> table[] = {
        {K::NotReachable, "NotReachable"},
        {K::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
    };
};
