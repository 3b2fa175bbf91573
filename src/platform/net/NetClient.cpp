/*
 * Turns the game's calls into work on one ClientCore, which holds the connection, room, avatar and
 * listener state that the queries read directly. Room requests hand a message to the core and
 * return without an answer; the outcome comes later as an event, so poll and flush have to keep
 * running. parseServerAddress stands apart and fills a config from text.
 */
#include "platform/net/NetClient.h"

#include <cctype>

#include "platform/core/Scene.h"
#include "platform/net/ClientCore.h"
#include "platform/net/NetAvatar.h"
#include "platform/net/NetScene.h"

namespace laga::net {

// Writes config only after the checks have passed, so a failure leaves it as it was.
bool parseServerAddress(std::string_view text, ClientConfig& config, std::string* error) {
    auto fail = [&] {
        if (error) *error = "not a server address (HOST:PORT): " + std::string(text);
        return false;
    };
    // The last colon splits host and port, so "[::1]:7777" gives the host "[::1]", whose brackets
    // are then removed. A leading colon is refused, because an empty host would mean a server in
    // this process.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= text.size()) return fail();
    std::string_view host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return fail();
        host = host.substr(1, host.size() - 2);
    }
    uint32_t port = 0;
    for (char ch : text.substr(colon + 1)) {
        // Testing the range before each multiplication keeps port from wrapping on a long digit
        // string: it cannot exceed 655359. "70000" passes the loop and is refused by the test
        // after it.
        if (ch < '0' || ch > '9' || port > 65535) return fail();
        port = port * 10 + static_cast<uint32_t>(ch - '0');
    }
    if (port == 0 || port > 65535) return fail();
    for (char ch : host)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == ':'))
            return fail();
    config.host = std::string(host);
    config.port = static_cast<uint16_t>(port);
    return true;
}

// core_ is still null while ClientCore is being constructed, so that constructor may keep the
// reference but must not call the client's methods.
NetClient::NetClient(ClientConfig config)
    : core_(std::make_unique<ClientCore>(*this, std::move(config))) {}

NetClient::~NetClient() {
    disconnect();  // a game that closes leaves its room rather than drops out of it
}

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
    // Read before endRoom, so that sending Leave depends on the room state at entry; a leave
    // already under way is not sent twice.
    const bool wasInRoom = c.inRoom && !c.leaving;
    if (c.inRoom) c.endRoom(Reason::Left);
    if (c.peer) {
        if (wasInRoom && c.welcomed) c.send(msg::Leave{});
        // The queued Leave has to go out before the goodbye closes the connection.
        flush();
        c.sayGoodbye();
    }
    const bool was = c.state != ClientCore::State::Idle;
    c.state = ClientCore::State::Idle;
    c.userId = 0;
    c.token.reset();
    c.waiting.clear();
    // Emitted last, so that listeners find the client idle with user id 0; a client that was
    // already idle emits nothing.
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
    if (!core_->inRoom || core_->leaving) return;
    // This call does not clear inRoom itself; the flag makes repeated calls do nothing while the
    // leave is under way.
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
    // Cancels the leave that ~NetScene prepares when the room's earlier scene goes.
    c.sceneGone = false;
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
    // members and avatars share the slot index; a user who is in the room still gives null while
    // no scene is attached.
    for (uint8_t s = 0; s < kMaxRoomUsers; ++s)
        if (core_->members[s] && core_->members[s]->id == user) return core_->avatars[s];
    return nullptr;
}

void NetClient::simulateConnectionLoss(float offlineSeconds) {
    ClientCore& c = *core_;
    if (!c.peer) return;
    // ENet resets a peer without telling the other side and raises no local event for it, so
    // lostConnection is called by hand, once offlineUntil is in place.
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
