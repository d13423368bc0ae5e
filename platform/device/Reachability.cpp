#include "platform/device/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace gc {

NetworkState Reachability::state() {
    return pretending_ ? pretended_ : systemState();
}

void Reachability::pretend(NetworkState state) {
    pretending_ = true;
    pretended_ = state;
}

// A desktop's networks are local area networks: any interface that is up, running, not the
// loopback and holds an IPv4 or IPv6 address.
NetworkState Reachability::systemState() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkState::NotReachable;
    NetworkState found = NetworkState::NotReachable;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6)
            found = NetworkState::ViaLocalAreaNetwork;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace gc
