/*
 * Turns the system's list of network interfaces into one reachability value. Each platform's
 * systemReachability copies the native list into NetworkInterface entries, and reachabilityOf
 * applies the shared rule to them. A failed system query counts as not reachable.
 */
#include "platform/app/Reachability.h"

#ifdef _WIN32
// clang-format off
#include <winsock2.h>
#include <iphlpapi.h>
// clang-format on
#ifndef IF_TYPE_WWANPP
#define IF_TYPE_WWANPP 243   // mobile broadband (GSM)
#define IF_TYPE_WWANPP2 244  // mobile broadband (CDMA)
#endif
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <string_view>
#include <vector>

namespace laga {

NetworkReachability reachabilityOf(std::span<const NetworkInterface> interfaces) {
    static constexpr std::string_view kModems[] = {"wwan", "rmnet", "ppp", "ccmni"};
    bool local = false, carrier = false;
    for (const NetworkInterface& i : interfaces) {
        // An interface counts only if it passes all three tests, so a cable link that is up but
        // has no address yet is ignored.
        if (!i.up || i.loopback || !i.hasAddress) continue;
        const std::string_view name = i.name ? i.name : "";
        bool modem = false;
        // Prefix match, because systems number their interfaces: "rmnet0" and "ppp1" are modems,
        // "eth0" is not.
        for (std::string_view m : kModems) modem = modem || name.starts_with(m);
        (modem ? carrier : local) = true;
    }
    // A local network wins over a modem whatever the list order: "wwan0" and "eth0" both usable
    // gives local area.
    if (local) return NetworkReachability::ReachableViaLocalArea;
    if (carrier) return NetworkReachability::ReachableViaCarrier;
    return NetworkReachability::NotReachable;
}

#ifdef _WIN32

NetworkReachability systemReachability() {
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // When the buffer is too small the call stores the needed size in size, and the next round
    // allocates that much. The list can grow between calls, hence more than one retry; after three
    // failures the result is still an error.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (result != NO_ERROR) return NetworkReachability::NotReachable;
    std::vector<NetworkInterface> interfaces;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        // Windows names adapters by GUID: a mobile-broadband or dial-up link gets the name the
        // modem rule knows.
        const char* name = a->AdapterName;
        if (a->IfType == IF_TYPE_WWANPP || a->IfType == IF_TYPE_WWANPP2) name = "wwan";
        if (a->IfType == IF_TYPE_PPP) name = "ppp";
        interfaces.push_back({.name = name,
                              .up = a->OperStatus == IfOperStatusUp,
                              .loopback = a->IfType == IF_TYPE_SOFTWARE_LOOPBACK,
                              .hasAddress = a->FirstUnicastAddress != nullptr});
    }
    return reachabilityOf(interfaces);
}

#else

NetworkReachability systemReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    std::vector<NetworkInterface> interfaces;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An entry may have no address at all, so the pointer is tested first. The list holds one
        // entry per address, so an interface can appear several times, and one IPv4 or IPv6 entry
        // is enough.
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        interfaces.push_back({.name = a->ifa_name,
                              .up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING),
                              .loopback = (a->ifa_flags & IFF_LOOPBACK) != 0,
                              .hasAddress = family == AF_INET || family == AF_INET6});
    }
    const NetworkReachability r = reachabilityOf(interfaces);
    // The names in interfaces point into this list, so it is freed only after the rule has run.
    freeifaddrs(list);
    return r;
}

#endif

}  // namespace laga
