#pragma once
// The game's HTTP services, mounted on a cpp-httplib server:
//   GET /config                    the file config.json of the data folder, with an ETag;
//                                  304 when If-None-Match names the current one
//   GET /ads/interstitial?unit=ID  a house advert of the game: {"title", "link", "image"}
//                                  (image: a small PNG, base64); 404 for an unknown unit
// config.json is read at every request, so editing it publishes a change at once.

#include <filesystem>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace laga::server {

/// The advert unit the house adverts are served under.
inline constexpr std::string_view kHouseAdUnit = "laga-interstitial";

/// Mounts the routes above on `server`; `dataDir` holds config.json.
void mountServiceRoutes(httplib::Server& server, const std::filesystem::path& dataDir);

/// The entity tag of `body` as sent in the ETag header (quoted).
std::string entityTag(std::string_view body);

}  // namespace laga::server
