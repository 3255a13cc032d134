/*
 * Looks for one network interface that is up, running and not loopback, and whose address
 * IsRoutable accepts. It reads only local interface state and sends nothing, so a true result does
 * not prove that a server answers.
 */
#include "engine/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine {

namespace {
// An interface may come without an address, hence the null check. Families other than IPv4 and
// IPv6 count as not routable.
bool IsRoutable(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        // The address is in network byte order; ntohl puts its first byte on top, where the shifts
        // expect it.
        const unsigned first = ntohl(v4->sin_addr.s_addr) >> 24;
        const unsigned second = (ntohl(v4->sin_addr.s_addr) >> 16) & 0xFF;
        return first != 127 && !(first == 169 && second == 254) && v4->sin_addr.s_addr != 0;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return !IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr) && !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr) &&
               !IN6_IS_ADDR_UNSPECIFIED(&v6->sin6_addr);
    }
    return false;
}
} // namespace

bool HasNetworkRoute() {
    ifaddrs* list = nullptr;
    // A failed read counts as no route, and there is then no list to free.
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        found = IsRoutable(it->ifa_addr);
    }
    freeifaddrs(list);
    return found;
}

} // namespace engine
