/*
 * Keeps one client connected to a room server over ENet and mirrors the room's users, avatars and
 * field values locally. Each frame `poll` drains the socket, applies what arrived, moves remote
 * avatars and hands queued events to listeners; `flush` then compares synchronised fields,
 * collects poses and writes the datagrams. Messages are queued in `link`, which `openPeer`
 * creates, so `send` needs an earlier successful `openPeer`. The slot number is the shared index
 * into `members`, `mirror` and `avatars`. `state` together with `welcomed` decides whether a
 * request goes out at once or waits, and whether a loss is resumed or ends the room.
 */
#include "platform/net/ClientCore.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/core/Scene.h"
#include "platform/net/NetAvatar.h"
#include "platform/net/NetScene.h"
#include "platform/net/NetworkedComponent.h"

namespace laga::net {

namespace {

std::once_flag enetOnce;

// Collects copies of a component's values while `reflect` walks its fields. Fields for which
// `isSynced()` is false are skipped, and the order of `out` is the order of the walk.
struct SyncedReader : FieldVisitor {
    std::vector<std::pair<std::string, Value>> out;
    template <class T>
    void take(std::string_view n, T& v) {
        if (isSynced()) out.emplace_back(std::string(n), Value(v));
    }
    void field(std::string_view n, bool& v) override { take(n, v); }
    void field(std::string_view n, int32_t& v) override { take(n, v); }
    void field(std::string_view n, float& v) override { take(n, v); }
    void field(std::string_view n, std::string& v) override { take(n, v); }
    void field(std::string_view n, Vec3& v) override { take(n, v); }
    void field(std::string_view n, Quat& v) override { take(n, v); }
};

// Finds one field by name during a `reflect` walk and assigns it. `name` and `value` are borrowed,
// so both must outlive the walk.
struct FieldWriter : FieldVisitor {
    std::string_view name;
    const Value* value;
    bool done = false;
    template <class T>
    void put(std::string_view n, T& v) {
        if (done || n != name) return;
        // The held type must match exactly: an int32 value offered to a float field gives a null
        // pointer here, so the field keeps its value and `done` stays false.
        if (const T* p = std::get_if<T>(value)) {
            v = *p;
            done = true;
        }
    }
    void field(std::string_view n, bool& v) override { put(n, v); }
    void field(std::string_view n, int32_t& v) override { put(n, v); }
    void field(std::string_view n, float& v) override { put(n, v); }
    void field(std::string_view n, std::string& v) override { put(n, v); }
    void field(std::string_view n, Vec3& v) override { put(n, v); }
    void field(std::string_view n, Quat& v) override { put(n, v); }
};

}  // namespace

std::vector<std::pair<std::string, Value>> readSynced(Component& c) {
    SyncedReader r;
    c.reflect(r);
    return std::move(r.out);
}

bool writeField(Component& c, std::string_view name, const Value& v) {
    FieldWriter w;
    w.name = name;
    w.value = &v;
    c.reflect(w);
    return w.done;
}

// Opens no socket; that waits for the first `openPeer`. ENet's setup is global to the process, so
// the once flag shares it between all clients and the matching shutdown runs at exit.
ClientCore::ClientCore(NetClient& o, ClientConfig c) : owner(o), config(std::move(c)) {
    std::call_once(enetOnce, [] {
        enet_initialize();
        std::atexit(enet_deinitialize);
    });
}

// Avatars go first, while the client is still whole. The peer lives in memory owned by the host,
// so it must be used before the host is destroyed. The disconnect is sent once, without waiting
// for an acknowledgement.
ClientCore::~ClientCore() {
    despawnAll();
    if (peer) {
        enet_peer_disconnect_now(peer, static_cast<uint32_t>(Reason::Left));
        peer = nullptr;
    }
    if (host) enet_host_destroy(host);
}

// Seconds since this client was made, on a steady clock, so a change of the system time moves no
// deadline. `flush` times field comparison by the scene's clock instead; the two must not be
// mixed.
double ClientCore::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ClientCore::log(const std::string& line) const {
    spdlog::warn("net: {}", line);
}

// ---- connection ----

void ClientCore::openPeer() {
    if (now() < offlineUntil) {
        connectDeadline = offlineUntil;  // try again when the simulated loss is over
        return;
    }
    // The host is made once and kept across reconnects. It has room for a single peer, so an old
    // peer must be closed or reset before another connect can succeed.
    if (!host) {
        host = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!host) {
            log("cannot open a UDP socket");
            return;
        }
        host->maximumPacketSize = 32 * 1024;
        host->maximumWaitingData = 512 * 1024;
    }
    // An empty host name means the server runs inside the game. Its address is stored in `config`,
    // so later reconnects go to the same port without calling `localServer` again.
    if (config.host.empty()) {
        const uint16_t port = config.localServer ? config.localServer() : 0;
        if (port == 0) {
            log("the server inside the game could not start");
            return;
        }
        config.host = "127.0.0.1";
        config.port = port;
    }
    ENetAddress address{};
    if (enet_address_set_host(&address, config.host.c_str()) != 0) {
        log("cannot resolve " + config.host);
        return;
    }
    address.port = config.port;
    // This starts the handshake without waiting; the result arrives in `service` as a connect or
    // disconnect event. A null result leaves `peer` null, which `ensureConnected` reports as a
    // failure.
    peer = enet_host_connect(host, &address, 1, 0);
    // A new link per attempt: messages still queued in the previous one are dropped with it.
    link = std::make_unique<Link>();
    welcomed = false;
    // The deadline covers the wait for the server's Welcome, not just for ENet's handshake.
    connectDeadline = now() + config.connectTimeout;
}

// A reset tells the server nothing and raises no disconnect event here, so callers must do their
// own state changes.
void ClientCore::closePeer() {
    if (peer) enet_peer_reset(peer);
    peer = nullptr;
}

void ClientCore::sayGoodbye() {
    if (!peer) return;
    ENetPeer* closing = peer;
    // Cleared before the wait, so from here on the rest of the client sees no connection.
    peer = nullptr;
    enet_peer_disconnect_later(closing, static_cast<uint32_t>(Reason::Left));
    // A peer that never connected is reset at once; a connected one ends with the server's
    // acknowledgement (or nothing, when the server is gone: then the bound ends the wait).
    const double until = now() + kGoodbyeSeconds;
    ENetEvent ev;
    while (closing->state != ENET_PEER_STATE_DISCONNECTED && now() < until) {
        const int got = enet_host_service(host, &ev, 10);
        if (got < 0) break;
        // Late data is thrown away, but ENet hands over ownership of received packets, so they
        // still have to be freed.
        if (got > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    // After a timeout the peer would keep occupying the host's single place; the reset frees it
    // for a later connect.
    if (closing->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_reset(closing);
}

// Does nothing unless idle, so repeated requests share one attempt. The state is set before
// `openPeer` and taken back when no peer came of it.
void ClientCore::ensureConnected() {
    if (state != State::Idle) return;
    state = State::Connecting;
    openPeer();
    if (!peer) {
        state = State::Idle;
        emit({NetEventType::ConnectFailed, Reason::Unreachable});
    }
}

// Encodes and queues; the bytes leave with a later `flush`. `link` must exist.
void ClientCore::send(const msg::ClientMessage& m) {
    std::vector<uint8_t> bytes;
    wire::Writer w(bytes);
    msg::encode(w, m, table);
    link->queue(std::move(bytes));
}

// Before the Welcome, requests wait in order and are sent when it arrives. While reconnecting,
// `ensureConnected` has no effect and the request simply waits for the resumed connection.
void ClientCore::request(msg::ClientMessage m) {
    if (state == State::Connected && welcomed) {
        send(m);
        return;
    }
    waiting.push_back(std::move(m));
    ensureConnected();
}

// A second call does nothing, so one stay in a room gives one RoomLeft event. `room` itself is
// kept, because the events below still carry its id.
void ClientCore::endRoom(Reason reason) {
    if (!inRoom) return;
    inRoom = false;
    despawnAll();
    for (auto& m : members) m.reset();
    for (auto& m : mirror) m.clear();
    userList.clear();
    if (config.logSystemMessages) {
        chat.push_back({0, "", "keluar kampung", true});
        emit({NetEventType::Chat, Reason::None, room.id, 0});
    }
    emit({NetEventType::RoomLeft, reason, room.id, userId});
}

void ClientCore::lostConnection(Reason reason) {
    closePeer();
    // Read before `state` changes below, since it chooses between reporting a disconnection and a
    // failed connect.
    const bool wasConnected = state == State::Connected || state == State::Reconnecting;
    // Resuming needs a room to return to, the token from the Welcome and a plain loss. A reason
    // given by the server, such as a refusal, ends the room instead.
    const bool mayResume =
        inRoom && token && reason == Reason::Disconnected && state == State::Connected;
    if (mayResume) {
        state = State::Reconnecting;
        welcomed = false;
        reconnectDeadline = now() + kReconnectWindowSeconds;
        // Remote copies freeze while no poses can arrive; the user's own avatar keeps the state it
        // had.
        for (auto* a : avatars)
            if (a) a->frozen_ = !a->isMine() || a->frozen_;
        emit({NetEventType::Reconnecting, reason, room.id, userId});
        // If this attempt fails, `service` tries again until `reconnectDeadline`.
        openPeer();
        return;
    }
    state = State::Idle;
    endRoom(reason);
    waiting.clear();
    if (wasConnected)
        emit({NetEventType::Disconnected, reason, 0, userId});
    else
        emit({NetEventType::ConnectFailed,
              reason == Reason::Disconnected ? Reason::Unreachable : reason});
    // Cleared last, because the events above report this id.
    userId = 0;
    token.reset();
}

// ---- frame ----

void ClientCore::service() {
    if (!host) return;
    ENetEvent ev;
    // A timeout of 0 makes this a poll: it handles what has already arrived and never blocks the
    // frame.
    while (host && enet_host_service(host, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                // Never let ENet's throttle drop the unsequenced datagrams.
                enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
                // Unacknowledged reliable traffic ends the connection after 3 to 6 seconds. The
                // ping each second supplies such traffic, so a silent server is noticed even when
                // the game sends nothing reliable.
                enet_peer_timeout(ev.peer, 0, 3000, 6000);
                enet_peer_ping_interval(ev.peer, 1000);
                msg::Hello h;
                h.name = name;
                // The token asks the server to give back the old place; a first connection sends
                // none.
                if (state == State::Reconnecting) h.resume = token;
                send(h);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                ++stats.datagramsReceived;
                stats.bytesReceived += ev.packet->dataLength;
                const double t = now();
                if (parseDatagram({ev.packet->data, ev.packet->dataLength}, parsed)) {
                    link->receive(
                        t, parsed,
                        [&](std::span<const uint8_t> bytes) {
                            ++stats.messagesReceived;
                            auto m = msg::decodeServer(bytes, table);
                            if (m)
                                onMessage(*m);
                            else
                                log("a malformed message from the server was dropped");
                        },
                        [&](const PoseEntry& p) { onPose(p, t); });
                }
                enet_packet_destroy(ev.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                peer = nullptr;
                // The disconnect data carries a Reason. A timeout gives 0, and 0 or a number above
                // `Reason::Protocol` becomes Disconnected, the one reason `lostConnection` may
                // resume from.
                Reason r = ev.data > 0 && ev.data <= static_cast<uint32_t>(Reason::Protocol)
                               ? static_cast<Reason>(ev.data)
                               : Reason::Disconnected;
                if (state == State::Reconnecting) {
                    openPeer();  // try again until the window closes
                    break;
                }
                lostConnection(r);
                break;
            }
            default:
                break;
        }
    }
    const double t = now();
    if (state == State::Connecting && !welcomed && t > connectDeadline) {
        lostConnection(Reason::Unreachable);
    } else if (state == State::Reconnecting) {
        if (t > reconnectDeadline) {
            state = State::Connected;  // so the loss is reported as a disconnection
            inRoom = true;
            // Without a token `lostConnection` cannot open another reconnect window, so it ends
            // the room and goes idle.
            token.reset();
            lostConnection(Reason::Disconnected);
        } else if (!welcomed && t > connectDeadline) {
            // This attempt ran out of time but the window is still open: drop it and start a new
            // one.
            closePeer();
            openPeer();
        }
    }
}

void ClientCore::poll() {
    service();
    // Remote copies follow their owners' snapshots.
    const double t = now();
    // Snapshots are stamped on the same `now()` clock. Showing a moment slightly in the past gives
    // `follow` snapshots on both sides to work between.
    for (NetAvatar* a : avatars)
        if (a && !a->isMine()) a->follow(t - a->interpolationDelay);
    dispatch();
}

void ClientCore::dispatch() {
    // Events emitted by a listener land in the emptied `events` and are delivered by the next
    // dispatch, so listeners cannot make this loop endless.
    auto list = std::move(events);
    events.clear();
    for (const NetEvent& e : list) {
        auto copy = listeners;  // a listener may unsubscribe
        // The lookup skips a listener that an earlier one removed during this same event.
        for (auto& [id, fn] : copy)
            if (listeners.count(id)) fn(e);
    }
}

void ClientCore::onMessage(msg::ServerMessage& m) {
    std::visit(
        [&](auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, msg::Welcome>) {
                bool resumed = state == State::Reconnecting;
                // The user id tells whether the server kept the place. The state is set to
                // Connected first, then the old room is ended before the new id is stored, so
                // RoomLeft carries the old one.
                if (resumed && x.user != userId) {
                    // The server did not keep the place: a fresh start under a new id.
                    state = State::Connected;
                    endRoom(Reason::Disconnected);
                    resumed = false;
                }
                userId = x.user;
                token = x.token;
                welcomed = true;
                if (!resumed) {
                    state = State::Connected;
                    emit({NetEventType::Connected, Reason::None, 0, userId});
                }
                for (auto& w : waiting) send(w);
                waiting.clear();
            } else if constexpr (std::is_same_v<T, msg::Refused>) {
                log(std::string("the server refused the connection: ") + reasonText(x.reason));
                // Leaving Connected or Reconnecting first makes `lostConnection` report a failed
                // connect and rules out a resume.
                state = State::Connecting;
                closePeer();
                lostConnection(x.reason);
            } else if constexpr (std::is_same_v<T, msg::RoomListing>) {
                rooms = std::move(x.rooms);
                emit({NetEventType::RoomList});
            } else if constexpr (std::is_same_v<T, msg::Joined>) {
                if (x.slot >= kMaxRoomUsers) return;
                if (state == State::Reconnecting) {
                    // A resume counts only for the same room and the same slot, because local
                    // avatars and mirrored values are indexed by slot. Otherwise the local room is
                    // ended.
                    if (!x.resumed || !inRoom || x.room.id != room.id || x.slot != slot) {
                        state = State::Connected;
                        endRoom(Reason::Disconnected);
                        return;
                    }
                    state = State::Connected;
                    // One bit per slot: with `occupied` = 5 (binary 101) slots 0 and 2 are kept,
                    // and a member remembered in slot 1 is removed with its avatar and values.
                    for (uint8_t s = 0; s < kMaxRoomUsers; ++s)
                        if (!(x.occupied & (1u << s)) && members[s]) {
                            despawn(s);
                            members[s].reset();
                            mirror[s].clear();
                        }
                    for (auto* a : avatars)
                        if (a && a->isMine()) a->frozen_ = false;
                    rebuildUserList();
                    emit({NetEventType::Reconnected, Reason::None, room.id, userId});
                    return;
                }
                // Joining while still in a room closes the old one first, so its avatars and
                // members do not mix with the new ones.
                if (inRoom) endRoom(Reason::Left);
                inRoom = true;
                leaving = false;
                room = x.room;
                slot = x.slot;
                emit({NetEventType::RoomJoined, Reason::None, room.id, userId});
            } else if constexpr (std::is_same_v<T, msg::JoinFailed>) {
                emit({NetEventType::RoomJoinFailed, x.reason});
            } else if constexpr (std::is_same_v<T, msg::RoomEnded>) {
                endRoom(x.reason);
            } else if constexpr (std::is_same_v<T, msg::UserEntered>) {
                if (!inRoom || x.slot >= kMaxRoomUsers) return;
                auto& member = members[x.slot];
                // The same user announced again updates the name and frozen state but keeps the
                // avatar and raises no second UserJoined. A different user in the slot replaces
                // the old avatar and its mirrored values.
                const bool same = member && member->id == x.user;
                if (member && !same) {
                    despawn(x.slot);
                    mirror[x.slot].clear();
                }
                member = RoomUser{x.user, x.name, x.frozen};
                rebuildUserList();
                if (avatars[x.slot]) avatars[x.slot]->frozen_ = x.frozen;
                if (!same) {
                    if (x.user == userId && config.logSystemMessages) {
                        chat.push_back({x.user, x.name, "bergabung ke kampung", true});
                        emit({NetEventType::Chat, Reason::None, room.id, x.user});
                    }
                    emit({NetEventType::UserJoined, Reason::None, room.id, x.user});
                    spawn(x.slot);
                }
            } else if constexpr (std::is_same_v<T, msg::UserGone>) {
                if (x.slot >= kMaxRoomUsers || !members[x.slot]) return;
                // Taken before the reset, since the event needs it afterwards.
                const UserId gone = members[x.slot]->id;
                despawn(x.slot);
                members[x.slot].reset();
                mirror[x.slot].clear();
                rebuildUserList();
                emit({NetEventType::UserLeft, Reason::None, room.id, gone});
            } else if constexpr (std::is_same_v<T, msg::UserFreeze>) {
                if (x.slot >= kMaxRoomUsers || !members[x.slot]) return;
                members[x.slot]->frozen = x.frozen;
                if (avatars[x.slot]) avatars[x.slot]->frozen_ = x.frozen;
                rebuildUserList();
                emit({x.frozen ? NetEventType::UserFrozen : NetEventType::UserResumed, Reason::None,
                      room.id, members[x.slot]->id});
            } else if constexpr (std::is_same_v<T, msg::ChatLine>) {
                if (x.from >= kMaxRoomUsers || !members[x.from]) return;
                chat.push_back({members[x.from]->id, members[x.from]->name, x.text, false});
                emit({NetEventType::Chat, Reason::None, room.id, members[x.from]->id});
            } else if constexpr (std::is_same_v<T, msg::MethodCalled>) {
                const auto& c = x.call;
                if (c.target >= kMaxRoomUsers || !avatars[c.target]) return;
                NetAvatar& a = *avatars[c.target];
                if (c.component >= a.networked_.size()) return;
                NetworkedComponent& comp = *a.networked_[c.component];
                const RemoteMethodSpec* rule = table.method(c.method);
                // The component index comes from the message, so the component found there must be
                // of the kind the method is listed for; otherwise the call is dropped.
                if (!rule || comp.typeName() != rule->kind) return;
                comp.callMethod(rule->name, c.args);
            } else if constexpr (std::is_same_v<T, msg::FieldWritten>) {
                const auto& f = x.write;
                if (f.target >= kMaxRoomUsers || !members[f.target]) return;
                // Stored even when the slot has no avatar yet; `spawn` replays these values, so
                // writes that arrive early are not lost.
                mirror[f.target][{f.component, f.field}] = f.value;
                applyField(f.target, f.component, f.field, f.value);
            }
        },
        m);
}

// Poses for the user's own slot are ignored, so the network never moves the owned avatar.
void ClientCore::onPose(const PoseEntry& p, double receivedAt) {
    ++stats.posesReceived;
    if (p.slot >= kMaxRoomUsers || !avatars[p.slot] || p.slot == slot) return;
    NetAvatar& a = *avatars[p.slot];
    if (p.stream == 0) {
        // `age` counts half milliseconds: an age of 100 places the snapshot 0.05 s before its
        // arrival.
        a.addSnapshot(receivedAt - p.age / 2000.0, p.position, p.rotation);
        return;
    }
    auto id = table.poseStreamMethod(p.stream);
    if (!id) return;
    const RemoteMethodSpec* rule = table.method(*id);
    // Other streams stand for a remote method taking a position and a rotation; the first
    // component of the right kind receives the call.
    for (NetworkedComponent* c : a.networked_) {
        if (c->typeName() != rule->kind) continue;
        const Value args[] = {p.position, p.rotation};
        c->callMethod(rule->name, args);
        break;
    }
}

void ClientCore::flush() {
    // The flag is cleared as it is read, so the room is left once.
    if (std::exchange(sceneGone, false)) owner.leaveRoom();
    if (scene) {
        const double t = scene->clock().time;
        for (NetAvatar* a : avatars)
            if (a) compareFields(*a, t);
        // The owned avatar's root pose, every frame.
        if (NetAvatar* mine = avatars[slot]; mine && mine->isMine() && mine->syncTransform) {
            PoseEntry e;
            e.slot = slot;
            e.stream = 0;
            e.position = mine->transform().position();
            e.rotation = mine->transform().rotation();
            // Slot 0 of `outPoses` is the root pose; the other entries are filled by `sendCall`.
            // Each holds just the newest pose of its stream.
            outPoses[0] = e;
        }
    }
    if (!peer || !link ||
        !(welcomed || state == State::Connecting || state == State::Reconnecting)) {
        // Poses that cannot be sent are dropped, so no stale position goes out after a reconnect.
        for (auto& p : outPoses) p.reset();
        if (host) enet_host_flush(host);
        return;
    }
    std::vector<PoseEntry> poses;
    if (inRoom && !leaving && state == State::Connected)
        for (auto& p : outPoses)
            if (p) poses.push_back(*p);
    for (auto& p : outPoses) p.reset();
    const double t = now();
    if (!poses.empty() || link->wantsSend(t)) {
        bool more = true;
        // At most 8 datagrams per frame; what is left in the link waits for the next flush. Poses
        // travel in the first one only.
        for (int i = 0; i < 8 && more; ++i) {
            more = link->writeDatagram(
                t, scratch,
                i == 0 ? std::span<const PoseEntry>(poses) : std::span<const PoseEntry>());
            // Unsequenced packets are neither resent nor put in order by ENet.
            // `enet_packet_create` copies the bytes, so `scratch` can be reused in the next pass.
            enet_peer_send(
                peer, 0,
                enet_packet_create(scratch.data(), scratch.size(), ENET_PACKET_FLAG_UNSEQUENCED));
            ++stats.datagramsSent;
            stats.bytesSent += scratch.size();
        }
    }
    enet_host_flush(host);
}

// ---- avatars ----

void ClientCore::rebuildUserList() {
    // Packed in slot order: a user's position in this list is not the slot number.
    userList.clear();
    for (auto& m : members)
        if (m) userList.push_back(*m);
}

void ClientCore::spawn(uint8_t s) {
    // Nothing happens without a scene, without a member in the slot or when the avatar already
    // exists, so repeated calls are harmless.
    if (!scene || !members[s] || avatars[s]) return;
    NetScene& sys = scene->system<NetScene>();
    const bool mine = s == slot;
    // Describes whose avatar is being made for the duration of `instantiate`. It is reset right
    // after, before the null check, so it does not leak into a later instantiation.
    sys.spawning = NetScene::Spawn{&owner, members[s]->id, mine, members[s]->name};
    GameObject* obj = scene->instantiate(templateName, mine ? spawnPosition : Vec3{},
                                         mine ? spawnRotation : Quat::identity());
    sys.spawning.reset();
    if (!obj) return;
    auto* avatar = obj->getComponent<NetAvatar>();
    if (!avatar) {
        log("the avatar template \"" + templateName + "\" has no NetAvatar");
        scene->destroy(*obj);
        return;
    }
    avatars[s] = avatar;
    avatar->frozen_ = members[s]->frozen;
    avatar->registerComponents();
    if (mine) {
        // Kinds are listed in the order of `networked_`, the same index that calls and field
        // writes use to name a component.
        msg::Manifest mf;
        for (NetworkedComponent* c : avatar->networked_)
            mf.kinds.push_back(table.kindId(c->typeName()));
        send(mf);
    }
    for (const auto& [key, value] : mirror[s]) applyField(s, key.first, key.second, value);
    // Remote copies start from what they were given; the owner sends everything once.
    for (NetworkedComponent* c : avatar->networked_)
        for (SyncField& f : c->sync_->fields) {
            if (mine) continue;
            // For a remote copy the current values become the baseline; otherwise `compareFields`
            // would take its template values for changes.
            for (auto& [n, v] : readSynced(*c))
                if (n == f.name) {
                    f.last = v;
                    f.known = true;
                }
        }
}

void ClientCore::despawn(uint8_t s) {
    NetAvatar* a = avatars[s];
    if (!a) return;
    // The slot is emptied before the object is destroyed, so a lookup made during destruction no
    // longer finds the avatar.
    avatars[s] = nullptr;
    a->client_ = nullptr;
    for (NetworkedComponent* c : a->networked_) c->registered_ = false;
    if (scene) scene->destroy(a->gameObject());
}

void ClientCore::despawnAll() {
    for (uint8_t s = 0; s < kMaxRoomUsers; ++s) despawn(s);
}

// Drops the pointer without destroying anything. The member and the mirrored values stay, so
// `spawn` can make the avatar again.
void ClientCore::forget(NetAvatar& avatar) {
    for (auto& a : avatars)
        if (a == &avatar) a = nullptr;
}

void ClientCore::applyField(uint8_t s, uint8_t comp, uint16_t field, const Value& v) {
    NetAvatar* a = avatars[s];
    if (!a || comp >= a->networked_.size()) return;
    NetworkedComponent& c = *a->networked_[comp];
    const SyncedFieldSpec* rule = table.field(field);
    if (!rule || c.typeName() != rule->kind) return;
    if (!writeField(c, rule->name, v)) return;
    // Recording the received value as the last one keeps `compareFields` from sending it straight
    // back.
    for (SyncField& f : c.sync_->fields)
        if (f.fieldId == field) {
            f.last = v;
            f.known = true;
        }
}

// Checks the call against the allow-list and the method's own signature before anything runs. True
// means the call was valid, not that it was sent: outside a room it also returns true.
bool ClientCore::sendCall(NetworkedComponent& c, std::string_view method,
                          std::span<const Value> args, bool broadcast) {
    const auto id = table.methodId(c.typeName(), method);
    const RemoteMethodSpec* rule = id ? table.method(*id) : nullptr;
    const MethodInfo* info = c.methods().find(method);
    if (!rule || !info) {
        c.log().error(std::string("remote method ") + std::string(c.typeName()) + "." +
                      std::string(method) + " is not registered or not in the allow-list");
        return false;
    }
    if (rule->args.size() != args.size() || !info->accepts(args)) {
        c.log().error("wrong arguments for remote method " + std::string(method));
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i)
        if (kindOf(args[i]) != rule->args[i]) {
            c.log().error("wrong arguments for remote method " + std::string(method));
            return false;
        }
    if ((rule->delivery == Delivery::Broadcast) != broadcast) {
        c.log().error("remote method " + std::string(method) + " is sent as " +
                      (broadcast ? "invoke-others" : "broadcast") + " only");
        return false;
    }
    if (rule->sender == Sender::Owner && !c.isMine()) {
        c.log().error("only the owning client may send " + std::string(method));
        return false;
    }
    // A broadcast runs here first, before the room checks, so it works offline too. An
    // invoke-others call does not run on the sender.
    if (broadcast) info->call(c, args);
    if (!inRoom || state != State::Connected || !c.avatar_) return true;
    const uint8_t target = [&] {
        for (uint8_t s = 0; s < kMaxRoomUsers; ++s)
            if (avatars[s] == c.avatar_) return s;
        return uint8_t{0xFF};
    }();
    if (target == 0xFF) return true;
    if (rule->poseStream) {
        const uint8_t stream = table.poseStreamOf(*id);
        PoseEntry e;
        e.slot = target;
        e.stream = stream;
        e.position = std::get<Vec3>(args[0]);
        e.rotation = std::get<Quat>(args[1]);
        // A later call in the same frame overwrites the earlier pose. It bypasses the message
        // queue, and `flush` sends it or drops it.
        outPoses[stream] = e;
        return true;
    }
    send(msg::CallMethod{target, c.slot_, *id, std::vector<Value>(args.begin(), args.end())});
    return true;
}

void ClientCore::compareFields(NetAvatar& avatar, double t) {
    if (!inRoom || state != State::Connected) return;
    uint8_t target = 0xFF;
    for (uint8_t s = 0; s < kMaxRoomUsers; ++s)
        if (avatars[s] == &avatar) target = s;
    if (target == 0xFF) return;
    for (NetworkedComponent* c : avatar.networked_) {
        SyncState& st = *c->sync_;
        if (st.fields.empty() || !c->isActiveAndEnabled()) continue;
        // A component is compared at most every 12.5 ms and not within 50 ms of its last send.
        // After a send at 10.00 s, a 60 Hz frame at 10.033 skips and the one at 10.05 compares;
        // the 1e-9 keeps rounding from costing that frame.
        if (t - st.lastCompare < 0.0125 - 1e-9 || t - st.lastSend < 0.05 - 1e-9) continue;
        st.lastCompare = t;
        bool sent = false;
        auto current = readSynced(*c);
        for (SyncField& f : st.fields) {
            if (f.fieldId < 0 || f.serverOnly) continue;
            for (auto& [n, v] : current) {
                if (n != f.name) continue;
                // An unknown value counts as changed, so a field is sent the first time even if it
                // still has its default.
                if (f.known && f.last == v) break;
                f.last = v;
                f.known = true;
                if (f.ownerWrites && !avatar.isMine()) break;  // settles from the owner
                send(msg::WriteField{target, c->slot_, static_cast<uint16_t>(f.fieldId), v});
                // The sent value is mirrored as if received, so an avatar spawned again in this
                // slot starts from it.
                mirror[target][{c->slot_, static_cast<uint16_t>(f.fieldId)}] = v;
                sent = true;
                break;
            }
        }
        // Without a send the 50 ms pause does not start, so the next change is noticed at the
        // faster comparison rate.
        if (sent) st.lastSend = t;
    }
}

}  // namespace laga::net
