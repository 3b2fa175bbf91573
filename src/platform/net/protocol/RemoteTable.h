#pragma once
// The allow-list of the network protocol, shared by the game client and the room server: every
// remote method (component kind, method name, argument types, who may send it) and every
// synchronised field (component kind, field name, type, whether only the server writes it).
// The server relays only what is listed here, checked against it; the client refuses to send
// anything else. Names are sent as ids (the index in this table), so both sides must be built
// from the same table.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace laga::net {

/// Who may call a remote method on an avatar's component.
enum class Sender : uint8_t {
    Owner,   ///< only the client that owns the avatar
    Anyone,  ///< any client of the room
};

/// How a remote method is delivered to the other copies.
enum class Delivery : uint8_t {
    Broadcast,     ///< every copy; the sender's own at once
    InvokeOthers,  ///< every other client's copy only
};

struct RemoteMethodSpec {
    std::string_view kind;  ///< component type name
    std::string_view name;  ///< method name, sent as it stands
    std::vector<ValueKind> args;
    Sender sender = Sender::Owner;
    Delivery delivery = Delivery::Broadcast;
    /// A (Vec3, Quat) pose sent every frame: carried unreliably as a quantised pose (≤12 bytes)
    /// in the pose stream, newest wins, instead of as a reliable message.
    bool poseStream = false;
};

struct SyncedFieldSpec {
    std::string_view kind;
    std::string_view name;
    ValueKind type = ValueKind::Bool;
    /// Written only by the server's moderator interface; writes from clients are dropped.
    bool serverOnly = false;
};

class RemoteTable {
public:
    RemoteTable(std::vector<RemoteMethodSpec> methods, std::vector<SyncedFieldSpec> fields);

    /// Id of `kind`.`name`, or none.
    [[nodiscard]] std::optional<uint16_t> methodId(std::string_view kind,
                                                   std::string_view name) const;
    [[nodiscard]] const RemoteMethodSpec* method(uint16_t id) const;
    [[nodiscard]] std::optional<uint16_t> fieldId(std::string_view kind,
                                                  std::string_view name) const;
    [[nodiscard]] const SyncedFieldSpec* field(uint16_t id) const;
    /// Id of a component kind that has methods or fields here (1-based); 0 for any other kind.
    [[nodiscard]] uint8_t kindId(std::string_view kind) const;
    [[nodiscard]] std::string_view kindName(uint8_t id) const;
    /// kindId of method `id`'s component kind (0 for an unknown id).
    [[nodiscard]] uint8_t methodKind(uint16_t id) const {
        return id < methodKinds_.size() ? methodKinds_[id] : 0;
    }
    [[nodiscard]] std::span<const RemoteMethodSpec> methods() const { return methods_; }
    [[nodiscard]] std::span<const SyncedFieldSpec> fields() const { return fields_; }
    /// Index among the pose-stream methods (1-based, at most 7), or 0.
    [[nodiscard]] uint8_t poseStreamOf(uint16_t methodId) const;
    /// The method id of pose stream `stream` (1-based), or none.
    [[nodiscard]] std::optional<uint16_t> poseStreamMethod(uint8_t stream) const;

private:
    std::vector<RemoteMethodSpec> methods_;
    std::vector<SyncedFieldSpec> fields_;
    std::vector<std::string_view> kinds_;
    std::vector<uint16_t> poseMethods_;
    std::vector<uint8_t> methodKinds_;
};

/// The game's table: the remote methods of the melee attack, skills, emotes and the online
/// avatar, and the synchronised fields of the avatar and its cosmetic loadout.
const RemoteTable& gameRemoteTable();

}  // namespace laga::net
