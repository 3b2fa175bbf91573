#pragma once
// The game's HTTP services for one run: the HTTP client, the remote configuration and the
// advert client, all on one service address, handed to the scenes through the registry.

#include <string>

#include "platform/ads/AdsClient.h"
#include "platform/config/RemoteConfig.h"
#include "platform/core/Services.h"
#include "platform/http/HttpClient.h"

namespace laga {

class Log;

class WebServices {
public:
    /// `baseUrl` is the service address ("http://127.0.0.1:8080"); `/config` and
    /// `/ads/interstitial` hang below it. `log` must outlive this.
    WebServices(const std::string& baseUrl, Log& log, HttpLimits limits = {});
    /// Provides the HTTP client, the configuration and the advert client.
    void provideTo(ServiceRegistry& services);

    HttpClient http;
    RemoteConfig config;
    AdsClient ads;
};

}  // namespace laga
