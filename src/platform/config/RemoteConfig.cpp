/*
 * Keeps a set of typed settings that is replaced as a whole by each accepted answer from the
 * configuration address. initialize must have completed before fetch sends anything; the answer
 * then goes through onAnswer, which checks it with parse, stores the values and their tag, and
 * lets complete call the subscribers. A refused answer is logged and changes neither the values
 * nor the tag. The getters read whatever was stored last, and callbacks given to the HTTP client
 * carry a weak copy of token_ that expires with this object.
 */
#include "platform/config/RemoteConfig.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace laga {

using nlohmann::json;

namespace {

// Works on bytes, so a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. The
// unsigned type matters: std::isalnum is undefined for negative values other than EOF.
std::string percentEncode(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// The wording completes the "should be ... but is ..." sentence that parse builds.
std::string_view typeName(ConfigType t) {
    switch (t) {
        case ConfigType::Float:
            return "a number";
        case ConfigType::String:
            return "a string";
        case ConfigType::Bool:
            return "true or false";
    }
    return "?";
}

// Strict, with no conversion between types: the integer 5 fits Float, but the string "5" does not.
bool fits(const json& v, ConfigType t) {
    switch (t) {
        case ConfigType::Float:
            return v.is_number();
        case ConfigType::String:
            return v.is_string();
        case ConfigType::Bool:
            return v.is_boolean();
    }
    return false;
}

}  // namespace

RemoteConfig::RemoteConfig(HttpClient& http, Log& log, ConfigSettings settings)
    : http_(http), log_(log), settings_(std::move(settings)) {}

void RemoteConfig::initialize(Recipient to, StartHandler done) {
    const std::string& url = settings_.url;
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    // Only the prefix of the address is checked and no request is made. The result still goes
    // through the client's queue, so `done` is not called from inside this function.
    http_.post(
        std::move(to), [this, done = std::move(done), web, token = std::weak_ptr<int>(token_)] {
            // Must come before any use of members: if this object has been destroyed, the captured
            // `this` is dangling.
            if (token.expired()) return;
            if (web) initialized_ = true;
            if (done)
                done(web, web ? std::string()
                              : fmt::format("the configuration address \"{}\" is not an http or "
                                            "https address",
                                            settings_.url));
        });
}

void RemoteConfig::expect(std::span<const ConfigKey> keys) {
    for (const ConfigKey& k : keys) {
        bool known = false;
        for (auto& [name, type] : expected_)
            if (name == k.name) {
                // Declaring a key again replaces its type, so a name appears only once in the
                // list.
                type = k.type;
                known = true;
            }
        // The name is copied because ConfigKey only views its text.
        if (!known) expected_.emplace_back(std::string(k.name), k.type);
    }
}

void RemoteConfig::onFetchCompleted(Recipient to, FetchHandler handler) {
    // Each menu load subscribes anew; the subscriptions of removed components end here too.
    std::erase_if(handlers_, [](const auto& h) { return !h.first.alive(); });
    handlers_.emplace_back(std::move(to), std::move(handler));
}

void RemoteConfig::fetch(const ConfigAttributes& user, const ConfigAttributes& app) {
    if (!initialized_) {
        log_.warning(
            "remote configuration: a fetch was asked for before start-up completed; "
            "ignored");
        return;
    }
    // Turns the attributes into JSON text; an empty map gives "{}", so both parameters are present
    // in the request either way.
    const auto record = [](const ConfigAttributes& a) {
        json j = json::object();
        for (const auto& [k, v] : a) j[k] = v;
        return j.dump();
    };
    HttpRequest request;
    // An address that already has a query gets "&" instead of a second "?": "/config?v=1"
    // continues as "/config?v=1&user=...".
    request.url = settings_.url + (settings_.url.find('?') == std::string::npos ? "?" : "&") +
                  "user=" + percentEncode(record(user)) + "&app=" + percentEncode(record(app));
    request.headers.push_back({"Accept", "application/json"});
    // The tag is sent only once an accepted answer has supplied one; until then the request is
    // unconditional.
    if (!etag_.empty()) request.headers.push_back({"If-None-Match", etag_});
    http_.send(std::move(request), settings_.limits, std::weak_ptr<const void>(token_),
               [this](const HttpResponse& r) { onAnswer(r); });
}

std::variant<RemoteConfig::Values, std::string> RemoteConfig::parse(const std::string& body) const {
    // The false turns exceptions off, so malformed text comes back as a discarded value that the
    // next line can test.
    const json j = json::parse(body, nullptr, false);
    if (j.is_discarded()) return std::string("the answer is not valid JSON");
    if (!j.is_object()) return std::string("the answer is not a JSON object");
    for (const auto& [name, type] : expected_) {
        // A declared key may be absent, and its reads then use their fallback. If it is present
        // with the wrong type, null included, the whole answer is refused.
        auto it = j.find(name);
        if (it != j.end() && !fits(*it, type))
            return fmt::format("the key \"{}\" should be {} but is {}", name, typeName(type),
                               it->type_name());
    }
    // Collected apart from values_, so a refusal leaves the current settings whole. Keys that were
    // never declared are kept too, and all numbers are stored as double, integers included.
    Values values;
    for (const auto& [key, v] : j.items()) {
        if (v.is_boolean())
            values.emplace(key, v.get<bool>());
        else if (v.is_number())
            values.emplace(key, v.get<double>());
        else if (v.is_string())
            values.emplace(key, v.get<std::string>());
        // Other values (lists, objects, null) belong to no typed read; they are left out.
    }
    return values;
}

void RemoteConfig::onAnswer(const HttpResponse& r) {
    const auto refuse = [&](std::string_view why) {
        log_.warning(
            fmt::format("remote configuration from {} not applied: {}; the last good "
                        "values stay",
                        settings_.url, why));
    };
    if (r.outcome != HttpOutcome::Success) {
        refuse(fmt::format("{}: {}", toString(r.outcome), r.error));
        return;
    }
    // A 304 has no new values to parse; it confirms the ones held, so values_ and etag_ stay
    // untouched and subscribers are still told.
    if (r.status == 304) {
        if (etag_.empty()) {
            refuse("the server answered 304 but nothing was fetched before");
            return;
        }
        complete({.status = 304, .fromCache = true});
        return;
    }
    if (r.status != 200) {
        refuse(fmt::format("unexpected status {}", r.status));
        return;
    }
    auto parsed = parse(r.body);
    if (auto* why = std::get_if<std::string>(&parsed)) {
        refuse(*why);
        return;
    }
    // The tag is replaced together with the values, and only after parse succeeded. Keeping the
    // tag of a refused answer would let a later 304 confirm values that were never stored. Both
    // are set before complete so that handlers already read the new settings.
    values_ = std::move(std::get<Values>(parsed));
    etag_ = r.header("etag");
    complete({.status = 200, .fromCache = false});
}

void RemoteConfig::complete(const ConfigFetchResponse& response) {
    std::erase_if(handlers_, [](const auto& h) { return !h.first.alive(); });
    // A handler may subscribe again (a new component); those join after this event.
    const auto current = handlers_;
    // Tested again for each entry because an earlier handler in this same loop may have ended a
    // later recipient. Empty handlers are skipped.
    for (const auto& [to, handler] : current)
        if (to.alive() && handler) handler(response);
}

// A key holding a string or a flag gives the fallback, as a missing one does. Lookups take the
// string_view directly because the map compares with std::less<>.
float RemoteConfig::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    const double* v = it != values_.end() ? std::get_if<double>(&it->second) : nullptr;
    return v ? static_cast<float>(*v) : fallback;
}

// Returns a copy, so the text stays valid when a later fetch replaces the values.
std::string RemoteConfig::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    const std::string* v = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return v ? *v : std::string(fallback);
}

// Numbers are not read as flags: a key set to 1 gives the fallback, not true.
bool RemoteConfig::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    const bool* v = it != values_.end() ? std::get_if<bool>(&it->second) : nullptr;
    return v ? *v : fallback;
}

}  // namespace laga
