/*
 * Maps component kinds, method names and field names to small numeric ids and back, and holds the
 * one table the game uses. The constructor derives the kind list, the pose-stream list and the
 * kind of each method from the two spec lists; the lookups then only read them. Ids come from list
 * positions, so the order of the entries is part of the protocol.
 */
#include "platform/net/protocol/RemoteTable.h"

#include <algorithm>

namespace laga::net {

// The specs are moved into the members first, so the body reads methods_ and fields_, not the
// emptied parameters. The names are views, so their characters must outlive the table.
RemoteTable::RemoteTable(std::vector<RemoteMethodSpec> methods, std::vector<SyncedFieldSpec> fields)
    : methods_(std::move(methods)), fields_(std::move(fields)) {
    // Adds a kind once, in order of first appearance, methods before fields. In the game's table
    // Attack is 1, TargetLook is 5, and the fields then add Animation_Controller as 6 and Skin as
    // 7.
    auto addKind = [&](std::string_view k) {
        if (std::find(kinds_.begin(), kinds_.end(), k) == kinds_.end()) kinds_.push_back(k);
    };
    for (uint16_t i = 0; i < methods_.size(); ++i) {
        addKind(methods_[i].kind);
        // A stream number has 3 bits and 0 is taken, which leaves 1 to 7; a further pose method
        // gets no stream.
        if (methods_[i].poseStream && poseMethods_.size() < 7) poseMethods_.push_back(i);
    }
    for (const auto& f : fields_) addKind(f.kind);
    // Runs after the kinds are collected, since kindId would give 0 for a kind not yet listed.
    for (const auto& m : methods_) methodKinds_.push_back(kindId(m.kind));
}

// Linear search; the first match wins, so a duplicate entry could not be reached by name.
std::optional<uint16_t> RemoteTable::methodId(std::string_view kind, std::string_view name) const {
    for (uint16_t i = 0; i < methods_.size(); ++i)
        if (methods_[i].kind == kind && methods_[i].name == name) return i;
    return std::nullopt;
}

// The pointer stays valid as long as the table, whose lists do not change after construction.
const RemoteMethodSpec* RemoteTable::method(uint16_t id) const {
    return id < methods_.size() ? &methods_[id] : nullptr;
}

std::optional<uint16_t> RemoteTable::fieldId(std::string_view kind, std::string_view name) const {
    for (uint16_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].kind == kind && fields_[i].name == name) return i;
    return std::nullopt;
}

const SyncedFieldSpec* RemoteTable::field(uint16_t id) const {
    return id < fields_.size() ? &fields_[id] : nullptr;
}

uint8_t RemoteTable::kindId(std::string_view kind) const {
    auto it = std::find(kinds_.begin(), kinds_.end(), kind);
    // The + 1 keeps 0 free for an unknown kind. The result is 8 bits wide, so ids stay distinct
    // and non-zero only up to 255 kinds.
    return it == kinds_.end() ? 0 : static_cast<uint8_t>(it - kinds_.begin() + 1);
}

std::string_view RemoteTable::kindName(uint8_t id) const {
    // Id 0 and ids past the end give an empty view, so a number from the network can be passed
    // directly.
    return id >= 1 && id <= kinds_.size() ? kinds_[id - 1] : std::string_view{};
}

// Inverse of poseStreamMethod: in the game's table method 10, SyncTransform, is stream 1, and
// stream 1 leads back to 10.
uint8_t RemoteTable::poseStreamOf(uint16_t methodId) const {
    for (std::size_t i = 0; i < poseMethods_.size(); ++i)
        if (poseMethods_[i] == methodId) return static_cast<uint8_t>(i + 1);
    return 0;
}

std::optional<uint16_t> RemoteTable::poseStreamMethod(uint8_t stream) const {
    if (stream < 1 || stream > poseMethods_.size()) return std::nullopt;
    return poseMethods_[stream - 1];
}

const RemoteTable& gameRemoteTable() {
    using K = ValueKind;
    // Built on the first call and kept until the program ends. Inserting an entry shifts the ids
    // after it: a new method before Hit would move Hit from 6 to 7.
    static const RemoteTable table(
        {
            // melee combo: the owning client plays the step and switches the weapon collider
            {"Attack", "AttackNowRPC", {K::Int}, Sender::Owner, Delivery::Broadcast},
            {"Attack", "ColliderHit", {K::Bool}, Sender::Owner, Delivery::Broadcast},
            // skills, started by the owning client
            {"Skill", "Skill1", {K::Float}, Sender::Owner, Delivery::Broadcast},
            {"Skill", "Skill2", {K::Float}, Sender::Owner, Delivery::Broadcast},
            {"Skill", "Skill3", {K::Float}, Sender::Owner, Delivery::Broadcast},
            // emotes
            {"Emot", "PlayEmot", {K::String, K::Int}, Sender::Owner, Delivery::Broadcast},
            // the online avatar: blows are broadcast by every client that saw them, the kill
            // credit by the victim's client on the attacker's avatar
            {"Stats", "Hit", {K::Int}, Sender::Anyone, Delivery::Broadcast},
            {"Stats", "DamagedFX", {K::Int}, Sender::Anyone, Delivery::Broadcast},
            {"Stats", "Healing", {}, Sender::Owner, Delivery::Broadcast},
            {"Stats", "AddKillOnline", {}, Sender::Anyone, Delivery::Broadcast},
            // the camera-target pose, every frame
            {"TargetLook",
             "SyncTransform",
             {K::Vec3, K::Quat},
             Sender::Owner,
             Delivery::InvokeOthers,
             true},
        },
        {
            {"Animation_Controller", "IsRunning", K::Bool},
            {"Animation_Controller", "isKnock", K::Bool},
            {"Stats", "health", K::Float},
            {"Stats", "verified", K::Bool, true},
            {"Stats", "playerName", K::String},
            {"Stats", "isKnock", K::Bool},
            {"Stats", "Kick", K::Bool, true},
            {"Stats", "kill", K::Int},
            {"Skin", "sarungIndex", K::Int},
            {"Skin", "bajuIndex", K::Int},
            {"Skin", "hiasanKepala", K::Int},
            {"Skin", "senjata", K::Int},
        });
    return table;
}

}  // namespace laga::net
