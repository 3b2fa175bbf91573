#pragma once
// Network reachability as the operating system's interfaces tell it.

#include <span>

#include "platform/app/AppControl.h"

namespace laga {

/// One network interface as the OS lists it.
struct NetworkInterface {
    const char* name = "";
    bool up = false;          ///< IFF_UP and IFF_RUNNING
    bool loopback = false;    ///< IFF_LOOPBACK
    bool hasAddress = false;  ///< an IPv4 or IPv6 address is assigned
};

/// Reachability from a list of interfaces: a non-loopback interface that is up with an
/// address means a local network (over mobile data when its name is a modem's: "wwan",
/// "rmnet", "ppp", "ccmni"); none means not reachable.
NetworkReachability reachabilityOf(std::span<const NetworkInterface> interfaces);

/// Reachability from the interfaces the OS reports now (getifaddrs).
NetworkReachability systemReachability();

}  // namespace laga
