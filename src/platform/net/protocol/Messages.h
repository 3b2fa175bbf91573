#pragma once
// The messages of the protocol and their encoding. Every message travels in the reliable,
// ordered part of a datagram (see Link.h); poses travel in its unreliable part (Pose.h).
//
// A user slot is the user's place in the room (0..31); the server stamps the sender's slot on
// everything it relays, so a client never names its own sender.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Value.h"
#include "platform/net/NetTypes.h"
#include "platform/net/protocol/RemoteTable.h"
#include "platform/net/protocol/Wire.h"

namespace laga::net::msg {

inline constexpr uint16_t kProtocolVersion = 1;
inline constexpr uint8_t kServerSlot = 0xFF;      ///< sender slot of the server's own writes
inline constexpr std::size_t kMaxNameBytes = 60;  ///< 15 UTF-16 units of up to 4 bytes
inline constexpr std::size_t kMaxChatBytes = 320;
inline constexpr std::size_t kMaxStringArg = 256;  ///< a string argument or field value
inline constexpr std::size_t kMaxArgs = 8;
inline constexpr std::size_t kMaxComponents = 64;  ///< networked components per avatar
inline constexpr std::size_t kMaxListedRooms = 200;
using Token = std::array<uint8_t, 16>;

// ---- client to server ----
struct Hello {
    uint16_t version = kProtocolVersion;
    std::string name;
    std::optional<Token> resume;  ///< a reconnection token from an earlier Welcome
};
struct ListRooms {};
struct JoinFirst {
    bool onDemandOnly = true;
};
struct CreateRoom {
    RoomOptions options;
};
struct JoinRoom {
    RoomId room = 0;
    int32_t pin = 0;
};
struct Leave {};
struct SendChat {
    std::string text;
};
/// The kinds of the sender's own avatar's networked components, by slot (allow-list kind ids).
struct Manifest {
    std::vector<uint8_t> kinds;
};
/// A remote method call on component `component` of the avatar of user slot `target`.
struct CallMethod {
    uint8_t target = 0;
    uint8_t component = 0;
    uint16_t method = 0;
    std::vector<Value> args;
};
/// A synchronised field write.
struct WriteField {
    uint8_t target = 0;
    uint8_t component = 0;
    uint16_t field = 0;
    Value value;
};
using ClientMessage = std::variant<Hello, ListRooms, JoinFirst, CreateRoom, JoinRoom, Leave,
                                   SendChat, Manifest, CallMethod, WriteField>;

// ---- server to client ----
struct Welcome {
    UserId user = 0;
    Token token{};
};
struct Refused {
    Reason reason = Reason::None;
};
struct RoomListing {
    std::vector<RoomInfo> rooms;
};
struct Joined {
    RoomInfo room;
    uint8_t slot = 0;
    bool resumed = false;
    uint32_t occupied = 0;  ///< bit s set: slot s holds a user
};
struct JoinFailed {
    Reason reason = Reason::None;
};
struct RoomEnded {  ///< this client is out of its room
    Reason reason = Reason::None;
};
struct UserEntered {
    uint8_t slot = 0;
    UserId user = 0;
    std::string name;
    bool frozen = false;
};
struct UserGone {
    uint8_t slot = 0;
};
struct UserFreeze {
    uint8_t slot = 0;
    bool frozen = true;
};
struct ChatLine {
    uint8_t from = 0;
    std::string text;
};
struct MethodCalled {
    uint8_t from = 0;
    CallMethod call;
};
struct FieldWritten {
    uint8_t from = 0;
    WriteField write;
};
using ServerMessage =
    std::variant<Welcome, Refused, RoomListing, Joined, JoinFailed, RoomEnded, UserEntered,
                 UserGone, UserFreeze, ChatLine, MethodCalled, FieldWritten>;

void encode(wire::Writer& w, const ClientMessage& m, const RemoteTable& table);
void encode(wire::Writer& w, const ServerMessage& m, const RemoteTable& table);
/// Decodes one message that fills `bytes` exactly. Argument and value kinds come from the
/// allow-list entry, so an unknown method or field id fails the decode. Strings are bounded;
/// nothing in the input can make the decoder allocate more than the input's size allows.
std::optional<ClientMessage> decodeClient(std::span<const uint8_t> bytes, const RemoteTable& table);
std::optional<ServerMessage> decodeServer(std::span<const uint8_t> bytes, const RemoteTable& table);

/// Fast path of the relay: when `bytes` is a well-formed CallMethod, fills its header and
/// returns true without building the arguments. The relayed MethodCalled is then `relayCall`.
bool peekCall(std::span<const uint8_t> bytes, const RemoteTable& table, uint8_t& target,
              uint8_t& component, uint16_t& method);
/// The MethodCalled that relays the CallMethod `bytes` (checked by peekCall) from `from`.
std::vector<uint8_t> relayCall(std::span<const uint8_t> bytes, uint8_t from);

/// Encodes one value of a known kind (no kind tag on the wire).
void writeValue(wire::Writer& w, const Value& v);
Value readValue(wire::Reader& r, ValueKind kind);

}  // namespace laga::net::msg
