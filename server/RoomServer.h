#pragma once
// The room server: ENet over UDP, rooms of at most their maximum users, the relay of remote
// methods, synchronised fields, poses and chat, checked against the protocol's allow-list.
//
// The server is the only judge of identity: it gives each connection its user id and room
// slot and stamps them on everything it relays. It drops, counts and logs what the allow-list
// does not allow (unknown methods, wrong argument kinds, oversized datagrams, poses or
// owner-only calls for an avatar the sender does not own, writes of unknown or server-only
// fields). "Kick" and "verified" are written only by the moderator interface (`kick`,
// `setVerified`).
//
// One thread runs the ENet host: it sleeps until the next tick, drains what arrived, and sends
// each peer one datagram holding everything for it. Other threads (the HTTP interface) talk to
// it through `snapshot` and the moderator calls, which are thread-safe.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetTypes.h"

namespace laga::server {

struct ServerConfig {
    std::string bind = "127.0.0.1";
    uint16_t port = 7777;  ///< 0: any free port (see RoomServer::port)
    int maxRooms = 256;
    int maxConnections = 1024;
    /// Send ticks per second; each peer gets at most one datagram per tick in steady play.
    double tickHz = 130;
    float reconnectWindow = net::kReconnectWindowSeconds;
    /// Seconds without an answer after which a connection counts as dropped.
    float peerTimeout = 6;
    /// Per-user token bucket: messages (reliable messages and poses) per second and burst.
    double messageRate = 2000;
    double messageBurst = 4000;
    /// Wrong PIN tries allowed per address within `pinWindow` seconds.
    int pinTries = 5;
    double pinWindow = 600;
};

/// One user as the moderator sees it.
struct UserView {
    net::UserId id = 0;
    std::string name;
    bool frozen = false;
    bool verified = false;
};
struct RoomView {
    net::RoomInfo info;
    bool inviteOnly = false;
    std::vector<UserView> users;
};
/// Counters for /metrics; totals since start.
struct ServerMetrics {
    uint64_t connections = 0;
    uint64_t datagramsIn = 0, datagramsOut = 0;
    uint64_t bytesIn = 0, bytesOut = 0;
    uint64_t messagesIn = 0, messagesOut = 0;  ///< reliable messages
    uint64_t posesIn = 0, posesOut = 0;
    uint64_t resent = 0;
    uint64_t ticks = 0, lateTicks = 0;
    double tickSecondsSum = 0, tickSecondsMax = 0;
    std::map<std::string, uint64_t> drops;  ///< by reason
};
struct ServerSnapshot {
    std::vector<RoomView> rooms;
    ServerMetrics metrics;
    int users = 0;
};

enum class AdminResult { Done, NoSuchRoom, NoSuchUser, NotRunning };

class RoomServer {
public:
    explicit RoomServer(ServerConfig config);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    /// Opens the socket and starts the server thread. False (with `error`) when the address
    /// can't be bound.
    bool start(std::string* error = nullptr);
    /// Closes every room, tells the clients (Reason::ServerClosing) and stops the thread.
    void stop();
    [[nodiscard]] bool running() const { return running_; }
    /// The UDP port in use (the chosen one when the config asked for 0).
    [[nodiscard]] uint16_t port() const { return port_; }

    /// A copy of the rooms, users and counters, at most ~50 ms old. Thread-safe.
    [[nodiscard]] ServerSnapshot snapshot() const;
    /// Moderator: removes `user` from `room` and sets their avatar's "Kick". Thread-safe.
    AdminResult kick(net::RoomId room, net::UserId user);
    /// Moderator: sets or clears "verified" on the user's avatar. Thread-safe.
    AdminResult setVerified(net::RoomId room, net::UserId user, bool verified);

    struct Impl;

private:
    AdminResult admin(net::RoomId room, net::UserId user, int action);
    ServerConfig config_;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    uint16_t port_ = 0;
};

}  // namespace laga::server
