#include "platform/app/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>
#include <vector>

namespace laga {

NetworkReachability reachabilityOf(std::span<const NetworkInterface> interfaces) {
    static constexpr std::string_view kModems[] = {"wwan", "rmnet", "ppp", "ccmni"};
    bool local = false, carrier = false;
    for (const NetworkInterface& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        const std::string_view name = i.name ? i.name : "";
        bool modem = false;
        for (std::string_view m : kModems) modem = modem || name.starts_with(m);
        (modem ? carrier : local) = true;
    }
    if (local) return NetworkReachability::ReachableViaLocalArea;
    if (carrier) return NetworkReachability::ReachableViaCarrier;
    return NetworkReachability::NotReachable;
}

NetworkReachability systemReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    std::vector<NetworkInterface> interfaces;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        interfaces.push_back({.name = a->ifa_name,
                              .up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING),
                              .loopback = (a->ifa_flags & IFF_LOOPBACK) != 0,
                              .hasAddress = family == AF_INET || family == AF_INET6});
    }
    const NetworkReachability r = reachabilityOf(interfaces);
    freeifaddrs(list);
    return r;
}

}  // namespace laga
