#pragma once
// The remote configuration client: typed key-value settings fetched as a JSON object from the
// game's service address. A fetch sends `If-None-Match` with the tag of the last good answer;
// a 304 completes with the values cached from it. An answer that is not a JSON object, is over
// the body cap, gives a declared key a value of another type, or doesn't come in time never
// completes the fetch: one English line goes to the debug log and the last good values stay.
// Everything runs on the game thread; the requests run in the HttpClient.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/http/HttpClient.h"

namespace laga {

class Log;

/// The type a key's value must have.
enum class ConfigType : uint8_t { Float, String, Bool };

/// A key the game reads, with the type its value must have.
struct ConfigKey {
    std::string_view name;
    ConfigType type;
};

/// A record of attributes sent with a fetch (the user's or the app's); may be empty.
using ConfigAttributes = std::map<std::string, std::string>;

/// What a completed fetch reports. The game doesn't need to look at it.
struct ConfigFetchResponse {
    long status = 0;         ///< 200, or 304 when the cached values were confirmed
    bool fromCache = false;  ///< the server said nothing changed
};

struct ConfigSettings {
    /// The full address of the configuration ("http://host:port/config").
    std::string url;
    HttpLimits limits{
        .connectSeconds = 5, .totalSeconds = 10, .maxBodyBytes = 64 * 1024, .maxRedirects = 3};
};

class RemoteConfig {
public:
    using FetchHandler = std::function<void(const ConfigFetchResponse&)>;
    using StartHandler = std::function<void(bool ok, const std::string& error)>;

    /// `http` and `log` must outlive this client.
    RemoteConfig(HttpClient& http, Log& log, ConfigSettings settings);

    /// Start-up, asynchronous: `done` runs at the next delivery of the HTTP client, with false
    /// and an English reason if the address is not http(s). Then fetches may be requested.
    void initialize(Recipient to, StartHandler done);
    [[nodiscard]] bool initialized() const { return initialized_; }

    /// Declares keys and their types: an answer that gives one of them another type is refused.
    void expect(std::span<const ConfigKey> keys);

    /// Subscribes `handler` to the fetch-completed event while `to` is alive; a subscription
    /// whose recipient has gone is never called and is dropped at the next subscription or
    /// event.
    void onFetchCompleted(Recipient to, FetchHandler handler);
    /// Requests a fetch with the user's and the app's attributes (sent with it). Completed
    /// fetches raise the event on the game thread; failed ones raise nothing.
    void fetch(const ConfigAttributes& user, const ConfigAttributes& app);

    /// Typed reads of the current values; `fallback` when the key is missing or of another type.
    [[nodiscard]] float getFloat(std::string_view key, float fallback = 0) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = "") const;
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const;

    /// Subscriptions still held (those of removed components are dropped at the next event).
    [[nodiscard]] std::size_t subscribers() const { return handlers_.size(); }
    [[nodiscard]] const std::string& url() const { return settings_.url; }

private:
    void onAnswer(const HttpResponse& r);
    void complete(const ConfigFetchResponse& response);
    /// A value of the configuration: a number, a text or a flag.
    using Value = std::variant<double, std::string, bool>;
    using Values = std::map<std::string, Value, std::less<>>;
    /// The values of `body`, or an English reason why it can't be taken.
    [[nodiscard]] std::variant<Values, std::string> parse(const std::string& body) const;

    HttpClient& http_;
    Log& log_;
    ConfigSettings settings_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // our own liveness for the client
    bool initialized_ = false;
    std::vector<std::pair<std::string, ConfigType>> expected_;
    std::vector<std::pair<Recipient, FetchHandler>> handlers_;
    Values values_;     ///< the last good answer
    std::string etag_;  ///< its tag
};

}  // namespace laga
