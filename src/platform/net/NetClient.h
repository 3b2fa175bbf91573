#pragma once
// The multiplayer client: one connection to a room server, the room this user is in, its users,
// its chat, and the avatars made for its users in the scene that asked for them.
//
// Everything that arrives is applied on the game thread when `poll` runs, which the scene's
// network system does at frame step 2; everything queued during a frame is sent in one datagram
// when `flush` runs, at frame step 9. Neither call blocks. Results and failures come back as
// events (`subscribe`), each with a `Reason`.
//
// Typical use by the game:
//   client.setUserName(name);                 // before the first request
//   client.joinFirstAvailable(true);          // play now: on-demand rooms only
//   ... on NetEventType::RoomJoined: load the game scene, where
//   client.attachAvatars(scene, "OnlineAvatar", spawnPos, spawnRot);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/net/NetTypes.h"

namespace laga {
class Scene;
}

namespace laga::net {

class NetAvatar;
class NetworkedComponent;
class ClientCore;

enum class NetEventType : uint8_t {
    Connected,       ///< the server accepted this client (userId() is known)
    ConnectFailed,   ///< no connection (reason: Unreachable, ServerFull, BadName, ServerClosing)
    Reconnecting,    ///< the connection dropped while in a room; trying to resume it
    Reconnected,     ///< resumed within the window: same user id, room, avatar and ownership
    Disconnected,    ///< the connection is gone (reason says why); the room is left
    RoomJoined,      ///< this client is in `room`
    RoomJoinFailed,  ///< a join or create request failed (reason)
    RoomLeft,        ///< this client is no longer in its room (reason: Left, Kicked, ...)
    RoomList,        ///< `roomList()` was refreshed
    UserJoined,      ///< `user` entered this client's room (also sent for this client itself)
    UserLeft,        ///< `user` left or dropped for good
    UserFrozen,      ///< `user` dropped and may come back; their avatar stands still
    UserResumed,     ///< `user` came back
    Chat,            ///< a chat line (or a local system entry) was added to `chatLog()`
};

struct NetEvent {
    NetEventType type;
    Reason reason = Reason::None;
    RoomId room = 0;
    UserId user = 0;
};

/// One user of the current room.
struct RoomUser {
    UserId id = 0;
    std::string name;
    bool frozen = false;  ///< dropped, waiting for a reconnection
};

/// Traffic counters of this client, for tools and the load test.
struct ClientStats {
    uint64_t datagramsSent = 0;
    uint64_t datagramsReceived = 0;
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
    uint64_t posesReceived = 0;
    uint64_t messagesReceived = 0;
};

struct ClientConfig {
    /// The room server. An empty host means "start one in this process": `localServer` is
    /// called on the first connection and gives the port it listens on (0: it could not start).
    std::string host = "127.0.0.1";
    uint16_t port = 7777;
    std::function<uint16_t()> localServer;
    /// Seconds to wait for the server to accept a connection.
    float connectTimeout = 5.0f;
    /// Whether the local system entries ("bergabung ke kampung", "keluar kampung") are added
    /// to the chat log.
    bool logSystemMessages = true;
};

/// Parses "HOST:PORT" (a host name, IPv4 address or "[v6]" and a port 1..65535) into `config`.
/// False, with an English `error`, when it is not such an address.
bool parseServerAddress(std::string_view text, ClientConfig& config, std::string* error = nullptr);

/// The game provides one NetClient as a service (`ServiceRegistry::provide<NetClient>`); it must
/// outlive every scene that uses it.
class NetClient {
public:
    explicit NetClient(ClientConfig config = {});
    ~NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // ---- identity ----
    /// The name other users see. Takes effect with the next connection; an invalid name
    /// (see validUserName) makes that connection fail with Reason::BadName.
    void setUserName(std::string name);
    [[nodiscard]] const std::string& userName() const;
    /// The id the server gave this connection; 0 before it is connected.
    [[nodiscard]] UserId userId() const;
    [[nodiscard]] bool connected() const;
    /// Connects now (requests connect on their own when needed). Ends in Connected or
    /// ConnectFailed.
    void connect();
    /// Leaves the room and closes the connection politely: waits (half a second at most, also
    /// when the server is gone) until the server acknowledged the goodbye, so a program that
    /// exits next has left rather than dropped out. The destructor does the same.
    void disconnect();

    // ---- rooms ----
    /// Play now: joins the first room with space (only on-demand rooms when `onDemandOnly`),
    /// or makes a new on-demand room when all are full. Ends in RoomJoined or RoomJoinFailed.
    void joinFirstAvailable(bool onDemandOnly);
    /// Creates a room; with `joinAtOnce` this client enters it (RoomJoined). Ends in RoomJoined,
    /// RoomList (created without joining) or RoomJoinFailed.
    void createRoom(const RoomOptions& options);
    /// Joins a listed room by id, with its PIN when it has one.
    void joinRoom(RoomId room, int32_t pin = 0);
    /// Leaves the current room (RoomLeft with Reason::Left and the chat entry "keluar kampung").
    void leaveRoom();
    /// Asks for the room list; RoomList follows.
    void requestRoomList();
    [[nodiscard]] const std::vector<RoomInfo>& roomList() const;
    [[nodiscard]] bool inRoom() const;
    [[nodiscard]] RoomId roomId() const;
    /// The users of the current room, this client's included.
    [[nodiscard]] const std::vector<RoomUser>& users() const;

    // ---- chat ----
    /// Sends a chat line to the room. False (nothing sent) when not in a room or the line is
    /// not valid (see validChatLine).
    bool sendChat(std::string_view text);
    [[nodiscard]] const std::vector<ChatEntry>& chatLog() const;
    void setLogSystemMessages(bool on);
    [[nodiscard]] bool logSystemMessages() const;

    // ---- events ----
    /// Calls `listener` on the game thread for every event; returns an id for `unsubscribe`.
    uint64_t subscribe(std::function<void(const NetEvent&)> listener);
    void unsubscribe(uint64_t id);

    // ---- avatars ----
    /// Makes one copy of every room user's avatar in `scene` from the template `templateName`,
    /// now and whenever a user joins, and removes it when the user leaves or drops for good.
    /// This client's own copy is placed at `spawnPosition`; the others follow their owners'
    /// transforms. One scene at a time; the scene's removal detaches it, and unless the next
    /// scene attaches the avatars again by its first sending step, the client leaves the room
    /// (the room's scene replaced by the menu is a leave, not a player standing still).
    void attachAvatars(Scene& scene, std::string templateName, Vec3 spawnPosition,
                       Quat spawnRotation = Quat::identity());
    /// Removes the avatars made in `scene` and stops making them there.
    void detachAvatars(Scene& scene);
    /// The avatar copy of `user` in the attached scene, or null.
    [[nodiscard]] NetAvatar* avatarOf(UserId user) const;

    // ---- frame ----
    /// Applies everything that arrived (events, remote methods, field values, poses). Frame step 2.
    void poll();
    /// Compares synchronised fields and sends everything queued this frame. Frame step 9.
    void flush();

    /// For tests and tools: loses the connection without a word to the server, as a network
    /// blip or a closed laptop lid does, and waits `offlineSeconds` before trying to resume.
    void simulateConnectionLoss(float offlineSeconds = 0);

    [[nodiscard]] const ClientStats& stats() const;
    [[nodiscard]] const ClientConfig& config() const;

private:
    friend class NetworkedComponent;
    friend class NetAvatar;
    friend class NetScene;
    std::unique_ptr<ClientCore> core_;
};

}  // namespace laga::net
