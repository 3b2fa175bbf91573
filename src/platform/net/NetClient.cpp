#include "platform/net/NetClient.h"

#include "platform/core/Scene.h"
#include "platform/net/ClientCore.h"
#include "platform/net/NetAvatar.h"
#include "platform/net/NetScene.h"

namespace laga::net {

NetClient::NetClient(ClientConfig config)
    : core_(std::make_unique<ClientCore>(*this, std::move(config))) {}

NetClient::~NetClient() = default;

void NetClient::setUserName(std::string name) {
    core_->name = std::move(name);
}
const std::string& NetClient::userName() const {
    return core_->name;
}
UserId NetClient::userId() const {
    return core_->userId;
}
bool NetClient::connected() const {
    return core_->state == ClientCore::State::Connected && core_->welcomed;
}
void NetClient::connect() {
    core_->ensureConnected();
}

void NetClient::disconnect() {
    ClientCore& c = *core_;
    if (c.inRoom) c.endRoom(Reason::Left);
    if (c.peer) {
        c.send(msg::Leave{});
        flush();
        enet_peer_disconnect_later(c.peer, static_cast<uint32_t>(Reason::Left));
        enet_host_flush(c.host);
        c.peer = nullptr;
    }
    const bool was = c.state != ClientCore::State::Idle;
    c.state = ClientCore::State::Idle;
    c.userId = 0;
    c.token.reset();
    c.waiting.clear();
    if (was) c.emit({NetEventType::Disconnected, Reason::Left});
}

void NetClient::joinFirstAvailable(bool onDemandOnly) {
    if (!validUserName(core_->name)) {
        core_->emit({NetEventType::RoomJoinFailed, Reason::BadName});
        return;
    }
    core_->request(msg::JoinFirst{onDemandOnly});
}

void NetClient::createRoom(const RoomOptions& options) {
    if (!validUserName(options.displayName)) {
        core_->emit({NetEventType::RoomJoinFailed, Reason::BadName});
        return;
    }
    core_->request(msg::CreateRoom{options});
}

void NetClient::joinRoom(RoomId room, int32_t pin) {
    core_->request(msg::JoinRoom{room, pin});
}

void NetClient::leaveRoom() {
    if (!core_->inRoom) return;
    core_->leaving = true;
    core_->send(msg::Leave{});
}

void NetClient::requestRoomList() {
    core_->request(msg::ListRooms{});
}
const std::vector<RoomInfo>& NetClient::roomList() const {
    return core_->rooms;
}
bool NetClient::inRoom() const {
    return core_->inRoom;
}
RoomId NetClient::roomId() const {
    return core_->inRoom ? core_->room.id : 0;
}
const std::vector<RoomUser>& NetClient::users() const {
    return core_->userList;
}

bool NetClient::sendChat(std::string_view text) {
    if (!core_->inRoom || !validChatLine(text)) return false;
    core_->send(msg::SendChat{std::string(text)});
    return true;
}
const std::vector<ChatEntry>& NetClient::chatLog() const {
    return core_->chat;
}
void NetClient::setLogSystemMessages(bool on) {
    core_->config.logSystemMessages = on;
}
bool NetClient::logSystemMessages() const {
    return core_->config.logSystemMessages;
}

uint64_t NetClient::subscribe(std::function<void(const NetEvent&)> listener) {
    const uint64_t id = core_->nextListener++;
    core_->listeners[id] = std::move(listener);
    return id;
}
void NetClient::unsubscribe(uint64_t id) {
    core_->listeners.erase(id);
}

void NetClient::attachAvatars(Scene& scene, std::string templateName, Vec3 spawnPosition,
                              Quat spawnRotation) {
    ClientCore& c = *core_;
    if (c.scene && c.scene != &scene) detachAvatars(*c.scene);
    scene.system<NetScene>();
    c.scene = &scene;
    c.templateName = std::move(templateName);
    c.spawnPosition = spawnPosition;
    c.spawnRotation = spawnRotation;
    if (c.inRoom)
        for (uint8_t s = 0; s < kMaxRoomUsers; ++s) c.spawn(s);
}

void NetClient::detachAvatars(Scene& scene) {
    ClientCore& c = *core_;
    if (c.scene != &scene) return;
    c.despawnAll();
    c.scene = nullptr;
}

NetAvatar* NetClient::avatarOf(UserId user) const {
    for (uint8_t s = 0; s < kMaxRoomUsers; ++s)
        if (core_->members[s] && core_->members[s]->id == user) return core_->avatars[s];
    return nullptr;
}

void NetClient::simulateConnectionLoss(float offlineSeconds) {
    ClientCore& c = *core_;
    if (!c.peer) return;
    enet_peer_reset(c.peer);
    c.peer = nullptr;
    c.offlineUntil = c.now() + offlineSeconds;
    c.lostConnection(Reason::Disconnected);
}

void NetClient::poll() {
    core_->poll();
}
void NetClient::flush() {
    core_->flush();
}
const ClientStats& NetClient::stats() const {
    return core_->stats;
}
const ClientConfig& NetClient::config() const {
    return core_->config;
}

}  // namespace laga::net
