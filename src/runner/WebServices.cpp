/*
 * Builds the clients for one service address around a shared HTTP client and registers plain
 * pointers to them, so this object must outlive their use through the registry.
 */
#include "runner/WebServices.h"

namespace laga {

namespace {

// Without this, a base ending in a slash would give "//config".
std::string withoutSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

}  // namespace

WebServices::WebServices(const std::string& baseUrl, Log& log, HttpLimits limits)
    : http(limits),
      config(http, log, ConfigSettings{.url = withoutSlash(baseUrl) + "/config"}),
      ads(http, AdsSettings{.baseUrl = withoutSlash(baseUrl)}) {}

void WebServices::provideTo(ServiceRegistry& services) {
    services.provide<HttpClient>(&http);
    services.provide<RemoteConfig>(&config);
    services.provide<AdsClient>(&ads);
}

}  // namespace laga
