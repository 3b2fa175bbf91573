#pragma once
// The room server inside the game, for play on one machine: started on the first connection
// when no server address is configured, on a free loopback port, without the HTTP side.

#include <cstdint>
#include <functional>
#include <memory>

namespace laga::server {

/// A starter for `ClientConfig::localServer`: the first call starts a room server on
/// 127.0.0.1 at a free port and returns the port; later calls return the same port. The server
/// lives as long as the returned function (and its copies).
std::function<uint16_t()> embeddedServerStarter();

}  // namespace laga::server
