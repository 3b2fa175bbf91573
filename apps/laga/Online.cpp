/*
 * Settles which server the game talks to and builds the client's configuration for it.
 */
#include "Online.h"

#include "platform/app/UserSettings.h"
#include "server/EmbeddedServer.h"

namespace laga::cli {

std::unique_ptr<net::NetClient> makeNetClient(const std::string& address, std::string* error) {
    std::string chosen = address;
    if (chosen.empty()) chosen = loadUserSettings(defaultSettingsPath()).server;
    net::ClientConfig config;
    if (chosen.empty()) {
        config.host.clear();
        config.localServer = server::embeddedServerStarter();
    } else if (!net::parseServerAddress(chosen, config, error)) {
        // A bad address from the settings file ends here too, with parseServerAddress's error, and
        // does not fall back to the local server.
        return nullptr;
    }
    return std::make_unique<net::NetClient>(std::move(config));
}

}  // namespace laga::cli
