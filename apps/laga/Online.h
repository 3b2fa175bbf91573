#pragma once
// The game's multiplayer client and where its server is.

#include <memory>
#include <string>

#include "platform/net/NetClient.h"

namespace laga::cli {

/// The client for `address` ("HOST:PORT") when given; else for the settings file's "server";
/// else for a room server started inside the game on the first connection. Null, with an
/// English `error`, when an address is not valid.
std::unique_ptr<net::NetClient> makeNetClient(const std::string& address, std::string* error);

}  // namespace laga::cli
