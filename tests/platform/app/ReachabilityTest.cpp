/*
 * Feeds lists of network interfaces to reachabilityOf() and compares the single reachability value
 * it derives from their flags and names.
 */
#include "platform/app/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

namespace laga {
namespace {

TEST(Reachability, ALocalNetworkNeedsAnInterfaceThatIsUpWithAnAddress) {
    using R = NetworkReachability;
    const NetworkInterface lo{.name = "lo", .up = true, .loopback = true, .hasAddress = true};
    const NetworkInterface ethUp{.name = "eth0", .up = true, .hasAddress = true};
    const NetworkInterface ethDown{.name = "eth0", .up = false, .hasAddress = true};
    const NetworkInterface wifiNoAddress{.name = "wlan0", .up = true, .hasAddress = false};
    // Has the same flags as ethUp, so only the name can mark it as a carrier link.
    const NetworkInterface modem{.name = "wwan0", .up = true, .hasAddress = true};
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        R expected;
    };
    // In the last row the modem comes first and the local network still wins, so the result
    // follows rank and not list order.
    const Case cases[] = {
        {"nothing", {}, R::NotReachable},
        {"only loopback", {lo}, R::NotReachable},
        {"an interface that is down", {lo, ethDown}, R::NotReachable},
        {"up without an address", {lo, wifiNoAddress}, R::NotReachable},
        {"wired and up", {lo, ethUp}, R::ReachableViaLocalArea},
        {"only a modem", {lo, modem}, R::ReachableViaCarrier},
        {"a modem and wired", {modem, ethUp}, R::ReachableViaLocalArea},
    };
    for (const Case& c : cases) EXPECT_EQ(reachabilityOf(c.interfaces), c.expected) << c.what;
}

}  // namespace
}  // namespace laga
