#pragma once
// Real servers for tests of the HTTP services: a cpp-httplib server on a free local port run
// on its own thread, and a socket that accepts connections and never answers.

#include <httplib.h>  // on Windows it brings winsock2.h and starts Winsock
#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace laga::test {

#ifdef _WIN32
using SocketHandle = SOCKET;
using SocketLength = int;
inline void closeSocket(SocketHandle s) {
    ::closesocket(s);
}
#else
using SocketHandle = int;
using SocketLength = socklen_t;
inline void closeSocket(SocketHandle s) {
    ::close(s);
}
#endif

class HttpTestServer {
public:
    /// Set the routes on `server` before calling `start`.
    httplib::Server server;

    void start() {
        // One request per connection: a stop then never waits for an idle kept-alive client.
        server.set_keep_alive_max_count(1);
        server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            {
                std::lock_guard lock(pathsMutex_);
                ++paths_[req.path];
            }
            ++hits;
            notModified += res.status == 304;
        });
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpTestServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    [[nodiscard]] int port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by `path`.
    [[nodiscard]] std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// Requests answered so far.
    std::atomic<int> hits{0};
    /// Requests answered on `path`.
    int hitsOn(const std::string& path) {
        std::lock_guard lock(pathsMutex_);
        return paths_[path];
    }
    /// Of them, answered 304 Not Modified.
    std::atomic<int> notModified{0};

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex pathsMutex_;
    std::map<std::string, int> paths_;
};

/// A listening socket whose connections are accepted by the kernel and never answered.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        SocketLength len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { closeSocket(fd_); }
    [[nodiscard]] std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    SocketHandle fd_{};
    int port_ = 0;
};

/// A local port with nothing listening on it.
inline int closedPort() {
    const SocketHandle fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    SocketLength len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    closeSocket(fd);
    return ntohs(a.sin_port);
}

}  // namespace laga::test
