#pragma once
// Plain values of the multiplayer layer: rooms, users, failures and chat entries.

#include <cstdint>
#include <string>

namespace laga::net {

/// A user's id, given by the server to each connection; never written by a client. 0 is "none"
/// (and the server itself as a sender).
using UserId = uint32_t;
/// A room's id, given by the server. 0 is "none".
using RoomId = uint32_t;

/// The most users any room may hold, whatever a create request asks.
inline constexpr int kMaxRoomUsers = 32;
/// How long a dropped user's place is kept for a reconnection.
inline constexpr float kReconnectWindowSeconds = 20.0f;

/// What a create-room request asks for.
struct RoomOptions {
    std::string displayName;       ///< listed under this name; may be empty
    bool inviteOnly = false;       ///< not listed and not joined by play-now; joined by id only
    int32_t pin = 0;               ///< 0: no PIN; otherwise joining by id needs this number
    bool onDemand = true;          ///< the kind of room that play-now fills
    bool joinAtOnce = true;        ///< the creating user joins the new room
    int maxUsers = kMaxRoomUsers;  ///< clamped to 1..kMaxRoomUsers by the server
};

/// One entry of the room list. The PIN itself is never sent to anyone.
struct RoomInfo {
    RoomId id = 0;
    std::string displayName;
    int users = 0;
    int maxUsers = 0;
    bool onDemand = false;
    bool hasPin = false;
};

/// Why a request failed or a connection or room ended. The game shows these.
enum class Reason : uint8_t {
    None = 0,
    Unreachable,    ///< no server answered
    Disconnected,   ///< the connection was lost and could not be resumed in time
    RoomFull,       ///< the room has its maximum number of users
    WrongPin,       ///< the PIN did not match
    LockedOut,      ///< too many wrong PINs from this address; try again later
    NoSuchRoom,     ///< the room does not exist (any more)
    TooManyRooms,   ///< the server has its maximum number of rooms
    ServerFull,     ///< the server has its maximum number of connections
    BadName,        ///< the user name is not valid UTF-8 or is longer than 15 UTF-16 units
    NotInRoom,      ///< the request needs a room and the client is in none
    Busy,           ///< another room request is still waiting for its answer
    Kicked,         ///< a moderator removed this user from the room
    ServerClosing,  ///< the server is shutting down
    Left,           ///< this client left the room on its own
    Protocol,       ///< the server refused a malformed request
};

/// An English text for a reason, for logs.
const char* reasonText(Reason reason);

/// One line of a room's chat log. System entries are made on this client only.
struct ChatEntry {
    UserId sender = 0;       ///< 0 for an entry with no sender
    std::string senderName;  ///< empty for an entry with no sender
    std::string text;
    bool system = false;  ///< made locally ("bergabung ke kampung", "keluar kampung")
};

/// Checks a user name: valid UTF-8 and at most 15 UTF-16 code units (the empty name is allowed).
bool validUserName(std::string_view name);
/// Checks a chat line: valid UTF-8, not empty, at most 320 bytes.
bool validChatLine(std::string_view text);

}  // namespace laga::net
