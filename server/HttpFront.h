#pragma once
// The room server's HTTP side (cpp-httplib), on its own thread:
//   GET  /health    "ok" while the room server runs
//   GET  /metrics   Prometheus text: rooms, users, datagrams, bytes and messages in and out,
//                   drops by reason, tick time
//   GET  /rooms     the public room list as JSON (no PINs, no invite-only rooms)
//   GET  /admin     the moderator's page
//   GET  /admin/rooms                                      rooms with their users (Bearer)
//   POST /admin/rooms/{room}/users/{user}/kick|verify|unverify                  (Bearer)
// Moderator routes need `Authorization: Bearer TOKEN` with the configured token; otherwise
// they answer 401 and change nothing. Without a configured token they always answer 401.
// Other services mount their own routes with `mount` before `start`.

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace laga::server {

class RoomServer;

class HttpFront {
public:
    HttpFront(RoomServer& rooms, std::string adminToken);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    /// Lets another service add its routes (e.g. remote configuration, adverts).
    void mount(const std::function<void(httplib::Server&)>& addRoutes);
    /// Binds `bind`:`port` (0: any free port) and serves on a thread. False when it can't bind.
    bool start(const std::string& bind, int port, std::string* error = nullptr);
    void stop();
    [[nodiscard]] int port() const { return port_; }

private:
    RoomServer& rooms_;
    std::string token_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
};

/// Reads an admin token from a file: its first line without surrounding white space. Empty
/// (with `error`) when the file can't be read or holds no token.
std::string readTokenFile(const std::string& path, std::string* error = nullptr);

}  // namespace laga::server
