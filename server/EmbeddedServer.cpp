/*
 * Starts a room server on first use and hands out its port.
 */
#include "server/EmbeddedServer.h"

#include <spdlog/spdlog.h>

#include "server/RoomServer.h"

namespace laga::server {

std::function<uint16_t()> embeddedServerStarter() {
    // std::function needs a copyable closure, so the copies share one holder around the unique_ptr
    // and thus one server.
    auto holder = std::make_shared<std::unique_ptr<RoomServer>>();
    return [holder]() -> uint16_t {
        if (!*holder) {
            ServerConfig config;
            config.port = 0;
            config.maxRooms = 16;
            config.maxConnections = 64;
            auto server = std::make_unique<RoomServer>(config);
            std::string error;
            if (!server->start(&error)) {
                spdlog::error("the server inside the game could not start: {}", error);
                // The holder stays empty after a failure, so the next call tries again.
                return 0;
            }
            *holder = std::move(server);
        }
        return (*holder)->port();
    };
}

}  // namespace laga::server
