#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

namespace {

std::optional<NetworkReachability::Kind>& Override() {
    static std::optional<NetworkReachability::Kind> kind;
    return kind;
}

} // namespace

NetworkReachability::Kind NetworkReachability::Current() {
    if (Override()) return *Override();
    return FromInterfaces();
}

NetworkReachability::Kind NetworkReachability::FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Kind::NotReachable;
    Kind kind = Kind::NotReachable;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            kind = Kind::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return kind;
}

void NetworkReachability::SetOverride(std::optional<Kind> kind) { Override() = kind; }

} // namespace engine
