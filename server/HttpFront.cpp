/*
 * Answers HTTP requests about the room server and passes moderator actions on to it. The
 * constructor registers the routes; start binds the socket and then listens on its own thread
 * until stop. The handlers run on httplib's threads and go no deeper into the room server than
 * running, snapshot, kick and setVerified, so they never touch its live rooms. The JSON of
 * /admin/rooms and the names in /metrics are what the script in kAdminPage reads.
 */
#include "server/HttpFront.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "platform/core/Utf8.h"
#include "server/AdminPage.h"
#include "server/RoomServer.h"

namespace laga::server {

namespace {

using nlohmann::json;

/// Compares without leaking where the first difference is.
bool sameSecret(const std::string& a, const std::string& b) {
    // A difference in length counts from the start: for "ab" and "abc" the loop finds nothing, but
    // diff is already 1. The loop has no early exit, so its length does not depend on which byte
    // differs.
    unsigned diff = a.size() != b.size();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string metricsText(const ServerSnapshot& s) {
    std::ostringstream o;
    auto gauge = [&](const char* name, const char* help, double v) {
        o << "# HELP " << name << ' ' << help << "\n# TYPE " << name << " gauge\n"
          << name << ' ' << v << '\n';
    };
    auto counter = [&](const char* name, const char* help, double v) {
        o << "# HELP " << name << ' ' << help << "\n# TYPE " << name << " counter\n"
          << name << ' ' << v << '\n';
    };
    const ServerMetrics& m = s.metrics;
    gauge("laga_rooms", "Open rooms.", static_cast<double>(s.rooms.size()));
    gauge("laga_users", "Users in rooms.", s.users);
    counter("laga_connections_total", "Connections accepted.", m.connections);
    counter("laga_datagrams_in_total", "Datagrams received.", m.datagramsIn);
    counter("laga_datagrams_out_total", "Datagrams sent.", m.datagramsOut);
    counter("laga_bytes_in_total", "Bytes received (UDP payload).", m.bytesIn);
    counter("laga_bytes_out_total", "Bytes sent (UDP payload).", m.bytesOut);
    counter("laga_messages_in_total", "Reliable messages received.", m.messagesIn);
    counter("laga_messages_out_total", "Reliable messages queued to clients.", m.messagesOut);
    counter("laga_poses_in_total", "Poses received.", m.posesIn);
    counter("laga_poses_out_total", "Poses sent.", m.posesOut);
    counter("laga_resent_total", "Reliable messages sent again.", m.resent);
    // Written by hand because the lambdas print one plain sample each, while this metric has one
    // labelled line per reason under a single HELP and TYPE.
    o << "# HELP laga_drops_total Messages dropped, by reason.\n# TYPE laga_drops_total counter\n";
    for (const auto& [reason, n] : m.drops)
        o << "laga_drops_total{reason=\"" << reason << "\"} " << n << '\n';
    // A summary with just sum and count, from which a reader gets the mean: a sum of 0.5 over 100
    // ticks is 5 ms a tick.
    o << "# HELP laga_tick_seconds Time spent in one server tick.\n"
      << "# TYPE laga_tick_seconds summary\n"
      << "laga_tick_seconds_sum " << m.tickSecondsSum << '\n'
      << "laga_tick_seconds_count " << m.ticks << '\n';
    gauge("laga_tick_seconds_max", "Longest tick.", m.tickSecondsMax);
    counter("laga_late_ticks_total", "Ticks that ran later than one period.", m.lateTicks);
    return o.str();
}

// Without users this is the public form. The PIN itself appears in neither form, just whether
// there is one.
json roomJson(const RoomView& r, bool withUsers) {
    json j = {{"id", r.info.id},
              {"name", r.info.displayName},
              {"users", r.info.users},
              {"maxUsers", r.info.maxUsers},
              {"onDemand", r.info.onDemand},
              {"hasPin", r.info.hasPin}};
    if (withUsers) {
        j["inviteOnly"] = r.inviteOnly;
        j["members"] = json::array();
        for (const UserView& u : r.users)
            j["members"].push_back(
                {{"id", u.id}, {"name", u.name}, {"frozen", u.frozen}, {"verified", u.verified}});
    }
    return j;
}

}  // namespace

std::string readTokenFile(const std::string& path, std::string* error) {
    std::ifstream in(pathFromUtf8(path));
    std::string line;
    // A file with no bytes at all ends up here too, because getline fails on it; a blank first
    // line gets the "is empty" error below.
    if (!in || !std::getline(in, line)) {
        if (error) *error = "cannot read the admin token file " + path;
        return {};
    }
    const auto first = line.find_first_not_of(" \t\r\n");
    const auto last = line.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) {
        if (error) *error = "the admin token file " + path + " is empty";
        return {};
    }
    // For "  abc\r" first is 2 and last is 4, so three characters from 2 are kept: "abc". This
    // also removes the \r of a file with Windows line ends.
    return line.substr(first, last - first + 1);
}

// The routes capture this, so the object must stay where it is, and the room server must outlive
// it.
HttpFront::HttpFront(RoomServer& rooms, std::string adminToken)
    : rooms_(rooms), token_(std::move(adminToken)), http_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *http_;
    s.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        res.status = rooms_.running() ? 200 : 503;
        res.set_content(rooms_.running() ? "ok\n" : "stopped\n", "text/plain");
    });
    s.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(metricsText(rooms_.snapshot()), "text/plain; version=0.0.4");
    });
    s.Get("/rooms", [this](const httplib::Request&, httplib::Response& res) {
        json list = json::array();
        for (const RoomView& r : rooms_.snapshot().rooms)
            if (!r.inviteOnly) list.push_back(roomJson(r, false));
        res.set_content(list.dump(), "application/json");
    });
    s.Get("/admin", [](const httplib::Request&, httplib::Response& res) {
        // The page needs its inline script and style and requests to its own origin; the policy
        // blocks other kinds of content, so an image or font added to the page would need a new
        // entry here.
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; script-src 'unsafe-inline'; style-src "
                       "'unsafe-inline'; connect-src 'self'");
        res.set_content(kAdminPage, "text/html; charset=utf-8");
    });
    // Writes the whole 401 answer itself, so a handler must return at once on false. The test for
    // an empty token_ comes first because otherwise a bare "Bearer " would equal it. For "Bearer
    // abc" the prefix has 7 characters and "abc" is compared.
    auto authorised = [this](const httplib::Request& req, httplib::Response& res) {
        const std::string h = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        if (token_.empty() || h.rfind(prefix, 0) != 0 ||
            !sameSecret(h.substr(prefix.size()), token_)) {
            res.status = 401;
            res.set_header("WWW-Authenticate", "Bearer");
            res.set_content(R"({"error":"unauthorised"})", "application/json");
            return false;
        }
        return true;
    };
    s.Get("/admin/rooms", [this, authorised](const httplib::Request& req, httplib::Response& res) {
        if (!authorised(req, res)) return;
        json list = json::array();
        // The loop binds to a member of the returned snapshot, which keeps the whole temporary
        // alive until the loop ends.
        for (const RoomView& r : rooms_.snapshot().rooms) list.push_back(roomJson(r, true));
        res.set_content(list.dump(), "application/json");
    });
    // Nine digits at most, so stoul always gets a number that fits 32 bits and can't throw.
    s.Post(R"(/admin/rooms/(\d{1,9})/users/(\d{1,9})/(kick|verify|unverify))",
           [this, authorised](const httplib::Request& req, httplib::Response& res) {
               if (!authorised(req, res)) return;
               const auto room = static_cast<net::RoomId>(std::stoul(req.matches[1]));
               const auto user = static_cast<net::UserId>(std::stoul(req.matches[2]));
               const std::string action = req.matches[3];
               // The route's pattern admits three words, so anything but kick is verify (true) or
               // unverify (false).
               AdminResult r = action == "kick"
                                   ? rooms_.kick(room, user)
                                   : rooms_.setVerified(room, user, action == "verify");
               switch (r) {
                   case AdminResult::Done:
                       res.set_content(R"({"ok":true})", "application/json");
                       return;
                   case AdminResult::NoSuchRoom:
                   case AdminResult::NoSuchUser:
                       res.status = 404;
                       res.set_content(r == AdminResult::NoSuchRoom ? R"({"error":"no such room"})"
                                                                    : R"({"error":"no such user"})",
                                       "application/json");
                       return;
                   // Also the answer when the server thread does not get to the command within the
                   // time RoomServer::admin waits.
                   case AdminResult::NotRunning:
                       res.status = 503;
                       res.set_content(R"({"error":"server not running"})", "application/json");
                       return;
               }
           });
}

// A std::thread that is still joinable when destroyed ends the program, so it is joined first.
HttpFront::~HttpFront() {
    stop();
}

void HttpFront::mount(const std::function<void(httplib::Server&)>& addRoutes) {
    addRoutes(*http_);
}

bool HttpFront::start(const std::string& bind, int port, std::string* error) {
    if (port == 0)
        port_ = http_->bind_to_any_port(bind);
    else
        port_ = http_->bind_to_port(bind, port) ? port : -1;
    // Both ways of binding give -1 on failure.
    if (port_ <= 0) {
        if (error) *error = "cannot listen on http " + bind + ":" + std::to_string(port);
        return false;
    }
    // The socket is already bound here, so the caller learns of a failure and can read port() as
    // soon as start returns.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    return true;
}

void HttpFront::stop() {
    // Makes a second stop, or one after a failed start, do nothing. The server is told to stop
    // before the join, since listen_after_bind would not return otherwise.
    if (thread_.joinable()) {
        http_->stop();
        thread_.join();
    }
}

}  // namespace laga::server
