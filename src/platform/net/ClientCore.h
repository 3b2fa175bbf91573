#pragma once
// The inside of NetClient (internal to the layer).

#include <enet/enet.h>

#include <array>
#include <chrono>
#include <map>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/NetClient.h"
#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

namespace laga::net {

class NetAvatar;
class NetworkedComponent;

/// Last sent or received values of a component's synchronised fields, and its timing.
struct SyncField {
    std::string name;
    int fieldId = -1;  // in the allow-list; -1: not listed, never sent
    bool serverOnly = false;
    bool ownerWrites = false;  // only the owner's copy sends it
    Value last;
    bool known = false;
};
struct SyncState {
    std::vector<SyncField> fields;
    double lastCompare = -1e9;
    double lastSend = -1e9;
};

/// Reads the synchronised fields of a component as values.
std::vector<std::pair<std::string, Value>> readSynced(Component& c);
/// Writes one field by name; false when there is no field of that name and kind.
bool writeField(Component& c, std::string_view name, const Value& v);

class ClientCore {
public:
    ClientCore(NetClient& owner, ClientConfig config);
    ~ClientCore();

    enum class State { Idle, Connecting, Connected, Reconnecting };

    NetClient& owner;
    ClientConfig config;
    const RemoteTable& table = gameRemoteTable();
    std::string name = "Guest";
    State state = State::Idle;
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    std::unique_ptr<Link> link;
    UserId userId = 0;
    std::optional<msg::Token> token;
    double connectDeadline = 0;
    double reconnectDeadline = 0;
    double offlineUntil = 0;  // a simulated loss keeps the client away until then
    bool welcomed = false;
    std::vector<msg::ClientMessage> waiting;  // requests made before the connection was up

    // room
    bool inRoom = false;
    bool leaving = false;    // asked to leave; no more poses
    bool sceneGone = false;  // the scene of the room's avatars went; leave unless one takes them
    RoomInfo room;
    uint8_t slot = 0;
    std::array<std::optional<RoomUser>, kMaxRoomUsers> members;
    std::vector<RoomUser> userList;
    std::array<std::map<std::pair<uint8_t, uint16_t>, Value>, kMaxRoomUsers> mirror;
    std::vector<RoomInfo> rooms;
    std::vector<ChatEntry> chat;

    // avatars
    Scene* scene = nullptr;
    std::string templateName;
    Vec3 spawnPosition;
    Quat spawnRotation;
    std::array<NetAvatar*, kMaxRoomUsers> avatars{};
    std::array<std::optional<PoseEntry>, 8> outPoses;

    std::map<uint64_t, std::function<void(const NetEvent&)>> listeners;
    uint64_t nextListener = 1;
    std::vector<NetEvent> events;
    ClientStats stats;
    std::vector<uint8_t> scratch;
    ParsedDatagram parsed;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    [[nodiscard]] double now() const;
    void emit(NetEvent e) { events.push_back(e); }
    void log(const std::string& line) const;

    // connection
    void ensureConnected();
    void openPeer();
    void closePeer();
    /// Closes the connection politely: the disconnect (saying the user left) goes out and the
    /// host is serviced until the server acknowledges it, at most `kGoodbyeSeconds`, so that
    /// a process that exits next has said goodbye. The peer is gone afterwards.
    void sayGoodbye();
    static constexpr double kGoodbyeSeconds = 0.5;
    void send(const msg::ClientMessage& m);
    void request(msg::ClientMessage m);
    void lostConnection(Reason reason);
    void endRoom(Reason reason);

    // frame
    void poll();
    void flush();
    void service();
    void onMessage(msg::ServerMessage& m);
    void onPose(const PoseEntry& p, double receivedAt);
    void dispatch();

    // avatars
    void spawn(uint8_t slot);
    void despawn(uint8_t slot);
    void despawnAll();
    void rebuildUserList();
    void registered(NetAvatar& avatar);
    void forget(NetAvatar& avatar);
    void applyField(uint8_t slot, uint8_t comp, uint16_t field, const Value& v);
    bool sendCall(NetworkedComponent& c, std::string_view method, std::span<const Value> args,
                  bool broadcast);
    void compareFields(NetAvatar& avatar, double sceneTime);
};

}  // namespace laga::net
