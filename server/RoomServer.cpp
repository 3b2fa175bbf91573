/*
 * Runs the game rooms on one thread that owns the ENet host. Each tick reads the waiting events,
 * lets their handlers change users and rooms and queue messages on each user's Link, runs
 * moderator commands, drops users whose time is up, and then sends each user its poses and
 * messages. Other threads do not touch that state: snapshot copies what publish last stored under
 * a mutex, and admin queues a command and waits for its promise. start opens the socket before it
 * launches the thread; stop joins the thread, which says goodbye to the clients first.
 */
#include "server/RoomServer.h"

#include <enet/enet.h>
#if ENET_VERSION < ENET_VERSION_CREATE(1, 3, 14)
#include <ws2tcpip.h>  // the Windows build's ENet (1.3.13) predates enet_address_set_host_ip
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <random>
#include <unordered_map>

#include <spdlog/spdlog.h>

#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

namespace laga::server {

using namespace laga::net;
using Clock = std::chrono::steady_clock;

namespace {

// ENet's set-up is for the whole process, so several RoomServer objects share one initialisation,
// undone at exit.
std::once_flag enetOnce;
void initEnet() {
    std::call_once(enetOnce, [] {
        enet_initialize();
        std::atexit(enet_deinitialize);
    });
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The text holds the IP without the port. It is also the key of pinFailures, so users behind one
// address share their wrong PIN tries.
std::string addressOf(const ENetAddress& a) {
    char buf[64] = {};
    if (enet_address_get_host_ip(&a, buf, sizeof buf) != 0) return "?";
    return buf;
}

// Limits how often a user may send. Tokens grow with time up to burst, and each accepted message
// or pose costs one. With rate 5 and burst 10, an empty bucket last used at 1.0 holds 2.5 at 1.5,
// so take succeeds and leaves 1.5.
struct TokenBucket {
    double tokens = 0, rate = 0, burst = 0, last = 0;
    bool take(double now) {
        tokens = std::min(burst, tokens + (now - last) * rate);
        last = now;
        if (tokens < 1) return false;
        tokens -= 1;
        return true;
    }
};

// Lower than the 32 KiB that start allows ENet, so packets between the two sizes do arrive and are
// counted as "oversize".
constexpr std::size_t kMaxDatagramIn = 20000;
// Bounds what one user can take of a tick; messages that don't fit stay in the link for a later
// one.
constexpr int kMaxPacketsPerFlush = 8;

}  // namespace

struct Room;

// One connection, or the kept place of a lost one. Impl::users owns it; the room's slots and the
// ENet peer's data hold plain pointers to it, which must be cleared before it is erased. It exists
// from the connect on, before any hello.
struct User {
    UserId id = 0;
    std::string name;
    msg::Token token{};
    ENetPeer* peer = nullptr;  // null while frozen
    std::string address;
    // Held by pointer so that a resume can move the running stream to another User while the Link
    // itself stays at its address.
    std::unique_ptr<Link> link = std::make_unique<Link>();
    bool helloDone = false;
    Room* room = nullptr;
    uint8_t slot = 0;
    bool frozen = false;
    double frozenAt = 0;
    bool closing = false;  // told to go; disconnect after the next flush
    uint32_t closeReason = 0;
    // Set on joining and resuming, and cleared by the next flush, which then sends all known poses
    // and not just the fresh ones.
    bool sendAllPoses = false;
    // The kind of each component of this user's avatar, by component index; kindAt reads it to
    // check calls and writes.
    std::vector<uint8_t> manifest;
    TokenBucket bucket;
};

// The last pose of one stream of one user. known holds until the slot changes hands, fresh just
// until the end of the tick in which the pose came.
struct PoseSlot {
    PoseEntry pose;
    double arrival = 0;
    bool known = false;
    bool fresh = false;
};

// count must equal the number of non-null slots. Frozen users keep their slot and count as well,
// so a room stays open while someone may come back.
struct Room {
    RoomId id = 0;
    RoomOptions options;
    std::array<User*, kMaxRoomUsers> slots{};
    int count = 0;
    // Rises with each room created; JoinFirst uses it to prefer the oldest.
    long order = 0;
    // latest value of every synchronised field: (slot, component, field) -> value
    std::map<std::tuple<uint8_t, uint8_t, uint16_t>, Value> fields;
    // Indexed by slot, then by pose stream.
    std::array<std::array<PoseSlot, 8>, kMaxRoomUsers> poses{};
    // Built once per tick for every member's flush: the fresh poses (`fresh`) and, for
    // members who need the whole picture, every known one (`known`), ages stamped.
    std::vector<PoseEntry> fresh, known;
    // The time of the tick for which fresh was built. It starts at -1, which no tick time equals.
    double builtAt = -1;
    bool knownBuilt = false;
};

// Lives on the heap and carries its own promise, so the server thread can still answer after the
// caller has given up waiting.
struct AdminCommand {
    RoomId room;
    UserId user;
    int action;  // 0 kick, 1 verify, 2 unverify
    std::promise<AdminResult> result;
};

// The state of a running server. Once the thread runs, it alone uses these members, apart from
// published and adminQueue, which are shared under their own mutexes.
struct RoomServer::Impl {
    ServerConfig config;
    const RemoteTable& table = gameRemoteTable();
    ENetHost* host = nullptr;
    Clock::time_point start = Clock::now();
    // Holds pointers so that a User keeps its address when the table grows.
    std::unordered_map<UserId, std::unique_ptr<User>> users;
    std::map<RoomId, std::unique_ptr<Room>> rooms;
    // Times of wrong PINs by address, oldest first.
    std::unordered_map<std::string, std::deque<double>> pinFailures;
    UserId nextUser = 1;
    RoomId nextRoom = 1;
    long nextOrder = 0;
    std::mt19937_64 rng{std::random_device{}()};
    ServerMetrics metrics;
    std::vector<uint8_t> scratch;
    ParsedDatagram parsed;

    mutable std::mutex snapshotMutex;
    ServerSnapshot published;
    double lastPublish = -1;

    std::mutex adminMutex;
    std::vector<std::unique_ptr<AdminCommand>> adminQueue;

    double now() const { return secondsSince(start); }

    void drop(const char* reason, const User* u) {
        // Counts each drop but logs the first 20 and then just powers of two: after number 20 the
        // next lines come at 32, 64 and 128. A flood of bad messages thus can't flood the log.
        auto& n = metrics.drops[reason];
        if (n++ < 20 || (n & (n - 1)) == 0)
            spdlog::warn("dropped ({}) from user {} ({}); {} so far", reason, u ? u->id : 0,
                         u ? u->address : "?", n);
    }

    // ---- sending ----
    void sendTo(User& u, const msg::ServerMessage& m) {
        // A frozen user gets nothing, and nothing is stored for it; on resuming, sendWelcomeToRoom
        // sends the room's state anew.
        if (!u.peer) return;
        std::vector<uint8_t> bytes;
        wire::Writer w(bytes);
        msg::encode(w, m, table);
        u.link->queue(std::move(bytes));
        ++metrics.messagesOut;
    }
    /// Encodes once and queues to every member of the room except `except`.
    void sendRoom(Room& r, const msg::ServerMessage& m, const User* except) {
        std::vector<uint8_t> bytes;
        wire::Writer w(bytes);
        msg::encode(w, m, table);
        sendRoomBytes(r, std::move(bytes), except);
    }
    /// Queues one encoded message to every member except `except`; they share the bytes.
    void sendRoomBytes(Room& r, std::vector<uint8_t> bytes, const User* except) {
        auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        for (User* u : r.slots) {
            if (!u || u == except || !u->peer) continue;
            u->link->queue(shared);
            ++metrics.messagesOut;
        }
    }

    std::vector<PoseEntry> poses;  // scratch of flushUser
    std::vector<UserId> doomed;    // connections that moved onto a resumed user

    // Ages are in half milliseconds: a pose that arrived 50 ms ago gets 100, and from 127.5 ms on
    // the value stays at 255. A pose that came in this tick gets 0, since tick uses one time
    // throughout.
    static void collectPoses(Room& r, double t, bool all, std::vector<PoseEntry>& out) {
        out.clear();
        for (int s = 0; s < kMaxRoomUsers; ++s) {
            if (!r.slots[s]) continue;
            for (PoseSlot& p : r.poses[s]) {
                if (!p.known || !(p.fresh || all)) continue;
                PoseEntry& e = out.emplace_back(p.pose);
                e.age = static_cast<uint8_t>(std::clamp((t - p.arrival) * 2000.0, 0.0, 255.0));
            }
        }
    }

    void flushUser(User& u, double t) {
        if (!u.peer) return;
        poses.clear();
        if (Room* r = u.room) {
            // tick passes the same t to each user, so the first member flushed builds the list and
            // the others find it ready. The exact comparison of doubles is meant.
            if (r->builtAt != t) {
                collectPoses(*r, t, false, r->fresh);
                r->builtAt = t;
                r->knownBuilt = false;
            }
            // Built just when someone has newly joined or resumed, which most ticks don't need.
            if (u.sendAllPoses && !r->knownBuilt) {
                collectPoses(*r, t, true, r->known);
                r->knownBuilt = true;
            }
            // Everyone's but the user's own (its entries sit together: slots in order).
            for (const PoseEntry& e : u.sendAllPoses ? r->known : r->fresh)
                if (e.slot != u.slot) poses.push_back(e);
            u.sendAllPoses = false;
        }
        if (poses.empty() && !u.link->wantsSend(t)) return;
        bool more = true;
        // The poses go into the first datagram; further ones carry what the link still has queued.
        for (int i = 0; i < kMaxPacketsPerFlush && more; ++i) {
            more = u.link->writeDatagram(
                t, scratch,
                i == 0 ? std::span<const PoseEntry>(poses) : std::span<const PoseEntry>());
            // ENet copies the bytes, so scratch can be filled again in the next round. It may lose
            // or reorder unsequenced packets; order and resending are the Link's work.
            ENetPacket* packet =
                enet_packet_create(scratch.data(), scratch.size(), ENET_PACKET_FLAG_UNSEQUENCED);
            enet_peer_send(u.peer, 0, packet);
            metrics.posesOut += i == 0 ? poses.size() : 0;
        }
        // u.peer stays set, so the disconnect event that follows still finds this user in
        // onDisconnect.
        if (u.link->overloaded()) {
            drop("overloaded_peer", &u);
            enet_peer_disconnect_later(u.peer, static_cast<uint32_t>(Reason::Disconnected));
        }
    }

    // ---- rooms ----
    RoomInfo infoOf(const Room& r) const {
        RoomInfo i;
        i.id = r.id;
        i.displayName = r.options.displayName;
        i.users = r.count;
        i.maxUsers = r.options.maxUsers;
        i.onDemand = r.options.onDemand;
        i.hasPin = r.options.pin != 0;
        return i;
    }

    Room* createRoom(RoomOptions options) {
        // Callers must handle null, which means that the limit on rooms is reached.
        if (static_cast<int>(rooms.size()) >= config.maxRooms) return nullptr;
        auto r = std::make_unique<Room>();
        r->id = nextRoom++;
        // The number comes from the client. join relies on it being no more than the number of
        // slots.
        options.maxUsers = std::clamp(options.maxUsers, 1, kMaxRoomUsers);
        r->options = std::move(options);
        r->order = nextOrder++;
        Room* raw = r.get();
        rooms[raw->id] = std::move(r);
        spdlog::info("room {} \"{}\" opened", raw->id, raw->options.displayName);
        return raw;
    }

    // The caller has made sure that the room has space and that the user is in no other room; join
    // checks neither.
    void join(User& u, Room& r) {
        // Takes the lowest free slot: with 0 and 2 in use the newcomer gets 1.
        int slot = 0;
        while (slot < kMaxRoomUsers && r.slots[slot]) ++slot;
        r.slots[slot] = &u;
        ++r.count;
        u.room = &r;
        u.slot = static_cast<uint8_t>(slot);
        // The old list described the avatar in the previous room. Until a new Manifest comes,
        // kindAt answers 0 for this user.
        u.manifest.clear();
        u.sendAllPoses = true;
        // Keeps the newcomer from inheriting the poses of whoever had the slot before.
        r.poses[slot] = {};
        sendWelcomeToRoom(u, r, false);
        sendRoom(r, msg::UserEntered{u.slot, u.id, u.name, false}, &u);
    }

    /// Joined, then every member (this user included), then every stored field value.
    void sendWelcomeToRoom(User& u, Room& r, bool resumed) {
        // One bit for each slot in use: slots 0, 1 and 3 give 1 + 2 + 8 = 11.
        msg::Joined j{infoOf(r), u.slot, resumed, 0};
        for (int s = 0; s < kMaxRoomUsers; ++s)
            if (r.slots[s]) j.occupied |= 1u << s;
        sendTo(u, j);
        for (User* m : r.slots)
            if (m) sendTo(u, msg::UserEntered{m->slot, m->id, m->name, m->frozen});
        // Gives a late joiner the values written before it came. They are sent as from the server,
        // because the room does not store who wrote them.
        for (const auto& [key, value] : r.fields) {
            auto [slot, comp, field] = key;
            sendTo(u, msg::FieldWritten{msg::kServerSlot, {slot, comp, field, value}});
        }
    }

    void leaveRoom(User& u, Reason reason) {
        Room* r = u.room;
        if (!r) return;
        // The slot is emptied before the messages go out, so the user gets RoomEnded and the
        // others UserGone.
        r->slots[u.slot] = nullptr;
        --r->count;
        // Removes the values on this user's own avatar, whoever wrote them; what it wrote on
        // others stays. The iterator must come from erase, as the erased one is no longer valid.
        for (auto it = r->fields.begin(); it != r->fields.end();)
            it = std::get<0>(it->first) == u.slot ? r->fields.erase(it) : std::next(it);
        r->poses[u.slot] = {};
        u.room = nullptr;
        u.manifest.clear();
        sendTo(u, msg::RoomEnded{reason});
        sendRoom(*r, msg::UserGone{u.slot}, &u);
        // The room is destroyed here when its last member goes, so callers must not use a
        // reference to it afterwards.
        if (r->count == 0) {
            spdlog::info("room {} closed (empty)", r->id);
            rooms.erase(r->id);
        }
    }

    // The pointers in the room and in the peer are cleared before the User is erased; a late event
    // for that peer then finds no user.
    void removeUser(UserId id) {
        auto it = users.find(id);
        if (it == users.end()) return;
        User& u = *it->second;
        leaveRoom(u, Reason::Disconnected);
        if (u.peer) u.peer->data = nullptr;
        users.erase(it);
    }

    // Just marks the user. tick flushes before it disconnects, so a Refused queued just before
    // still goes out.
    void close(User& u, Reason reason) {
        u.closing = true;
        u.closeReason = static_cast<uint32_t>(reason);
    }

    // ---- requests ----
    bool pinLocked(const std::string& address, double t) {
        // A sliding window. With 3 tries in 60 seconds, failures at 0, 10 and 20 lock the address
        // until just after 60, when the first one falls out and two are left.
        auto& q = pinFailures[address];
        while (!q.empty() && t - q.front() > config.pinWindow) q.pop_front();
        return static_cast<int>(q.size()) >= config.pinTries;
    }

    void handle(User& u, msg::ClientMessage& m, double t) {
        if (!u.helloDone && !std::holds_alternative<msg::Hello>(m)) {
            drop("before_hello", &u);
            return;
        }
        // Picks the on overload by message type, so a new type in the variant does not compile
        // until it has one.
        std::visit([&](auto& x) { on(u, x, t); }, m);
    }

    void on(User& u, msg::Hello& h, double t) {
        if (u.helloDone) return drop("second_hello", &u);
        if (h.version != msg::kProtocolVersion) {
            sendTo(u, msg::Refused{Reason::Protocol});
            return close(u, Reason::Protocol);
        }
        if (!validUserName(h.name)) {
            sendTo(u, msg::Refused{Reason::BadName});
            return close(u, Reason::BadName);
        }
        if (h.resume) {
            for (auto& [id, other] : users) {
                // Skips this connection itself and users that have not finished their own hello.
                if (other.get() == &u || other->token != *h.resume || !other->helloDone) continue;
                // The place has run out although tick has not removed it yet. The client goes on
                // below as a new user.
                if (other->frozen && t - other->frozenAt > config.reconnectWindow) break;
                if (other->peer) {  // the old connection is stale: the client came back first
                    // enet_peer_reset raises no disconnect event, so onDisconnect won't freeze the
                    // user that is being resumed.
                    other->peer->data = nullptr;
                    enet_peer_reset(other->peer);
                    other->peer = nullptr;
                }
                // Move the connection onto the frozen user: same id, room, slot and values.
                User& back = *other;
                back.peer = u.peer;
                back.peer->data = &back;
                back.address = u.address;
                back.link = std::move(u.link);  // the connection's own stream goes on
                back.frozen = false;
                back.helloDone = true;
                back.sendAllPoses = true;
                back.bucket = u.bucket;
                // From here the peer belongs to the resumed user alone, and erasing the stale one
                // leaves the connection untouched.
                u.peer = nullptr;
                const UserId stale = u.id;
                sendTo(back, msg::Welcome{back.id, back.token});
                if (back.room) {
                    sendWelcomeToRoom(back, *back.room, true);
                    sendRoom(*back.room, msg::UserFreeze{back.slot, false}, &back);
                }
                spdlog::info("user {} resumed", back.id);
                u.closing = true;         // the rest of this datagram is not heard
                doomed.push_back(stale);  // not now: its link is still reading this datagram
                return;
            }
        }
        u.helloDone = true;
        u.name = h.name;
        // The token is what a later Hello has to show to get this place back.
        for (auto& b : u.token) b = static_cast<uint8_t>(rng());
        sendTo(u, msg::Welcome{u.id, u.token});
        if (h.resume) sendTo(u, msg::RoomEnded{Reason::Disconnected});  // the place is gone
    }

    void on(User& u, msg::ListRooms&, double) { sendListing(u); }

    // Rooms come in order of their ids, so when there are too many the oldest are listed.
    // Invite-only rooms are skipped here and by JoinFirst.
    void sendListing(User& u) {
        msg::RoomListing l;
        for (auto& [id, r] : rooms) {
            if (r->options.inviteOnly) continue;
            if (l.rooms.size() >= msg::kMaxListedRooms) break;
            l.rooms.push_back(infoOf(*r));
        }
        sendTo(u, l);
    }

    void on(User& u, msg::JoinFirst& j, double) {
        // Leaving comes first and may close the old room, so it can't be picked again once empty
        // and its place under maxRooms is free. If no room is found or created, the user ends up
        // in none.
        if (u.room) leaveRoom(u, Reason::Left);
        Room* best = nullptr;
        for (auto& [id, r] : rooms) {
            if (r->options.inviteOnly || r->options.pin != 0) continue;
            if (j.onDemandOnly && !r->options.onDemand) continue;
            if (r->count >= r->options.maxUsers) continue;
            if (!best || r->order < best->order) best = r.get();
        }
        if (!best) {
            RoomOptions o;
            o.displayName = u.name;
            best = createRoom(o);
        }
        if (!best) return sendTo(u, msg::JoinFailed{Reason::TooManyRooms});
        join(u, *best);
    }

    void on(User& u, msg::CreateRoom& c, double) {
        if (!validUserName(c.options.displayName))
            return sendTo(u, msg::JoinFailed{Reason::BadName});
        // Done before createRoom: when the user was alone in its room, closing that one makes
        // space under the limit on rooms.
        if (c.options.joinAtOnce && u.room) leaveRoom(u, Reason::Left);
        Room* r = createRoom(c.options);
        if (!r) return sendTo(u, msg::JoinFailed{Reason::TooManyRooms});
        if (c.options.joinAtOnce)
            join(u, *r);
        else
            sendListing(u);
    }

    void on(User& u, msg::JoinRoom& j, double t) {
        auto it = rooms.find(j.room);
        if (it == rooms.end()) return sendTo(u, msg::JoinFailed{Reason::NoSuchRoom});
        Room& r = *it->second;
        if (u.room == &r) return sendTo(u, msg::JoinFailed{Reason::Busy});
        if (r.options.pin != 0) {
            // Checked before the PIN, so even the right one is refused while the address is
            // locked. A refused try is not recorded and does not lengthen the lock.
            if (pinLocked(u.address, t)) {
                drop("pin_locked", &u);
                return sendTo(u, msg::JoinFailed{Reason::LockedOut});
            }
            if (j.pin != r.options.pin) {
                pinFailures[u.address].push_back(t);
                drop("wrong_pin", &u);
                return sendTo(u, msg::JoinFailed{Reason::WrongPin});
            }
        }
        if (r.count >= r.options.maxUsers) return sendTo(u, msg::JoinFailed{Reason::RoomFull});
        // Leaving may destroy the old room, but r is another one, as checked above, and erasing
        // from a map leaves its other entries in place.
        if (u.room) leaveRoom(u, Reason::Left);
        join(u, r);
    }

    void on(User& u, msg::Leave&, double) {
        if (!u.room) return sendTo(u, msg::RoomEnded{Reason::NotInRoom});
        leaveRoom(u, Reason::Left);
    }

    void on(User& u, msg::SendChat& c, double) {
        if (!u.room) return drop("chat_outside_room", &u);
        if (!validChatLine(c.text)) return drop("bad_chat", &u);
        // No one is left out, so the sender gets its own line back with the rest.
        sendRoom(*u.room, msg::ChatLine{u.slot, c.text}, nullptr);
    }

    void on(User& u, msg::Manifest& m, double) {
        if (!u.room) return drop("manifest_outside_room", &u);
        u.manifest = m.kinds;
    }

    /// The kind of component `component` of the avatar in `slot`, or 0.
    uint8_t kindAt(Room& r, uint8_t slot, uint8_t component) {
        if (slot >= kMaxRoomUsers || !r.slots[slot]) return 0;
        const auto& mf = r.slots[slot]->manifest;
        return component < mf.size() ? mf[component] : 0;
    }

    void on(User& u, msg::CallMethod&, double) {
        drop("malformed_message", &u);  // calls take the relay's fast path (relayCall)
    }

    /// A remote method call, checked against the allow-list and relayed from its own bytes.
    void relayCall(User& u, std::span<const uint8_t> bytes, uint8_t target, uint8_t component,
                   uint16_t method) {
        // handle never sees a call, so the checks are made here: the target must be present, a
        // method for owners must aim at the sender's own avatar, and the target's manifest must
        // name the kind the method belongs to.
        if (!u.room) return drop("call_outside_room", &u);
        const RemoteMethodSpec* rule = table.method(method);
        if (target >= kMaxRoomUsers || !u.room->slots[target]) return drop("no_such_avatar", &u);
        if (rule->sender == Sender::Owner && target != u.slot) return drop("not_owner", &u);
        if (kindAt(*u.room, target, component) != table.methodKind(method))
            return drop("wrong_component", &u);
        sendRoomBytes(*u.room, msg::relayCall(bytes, u.slot), &u);
    }

    void on(User& u, msg::WriteField& f, double) {
        if (!u.room) return drop("field_outside_room", &u);
        const SyncedFieldSpec* rule = table.field(f.field);
        // Such fields are set by runAdmin, which writes to the room directly and does not pass
        // through here.
        if (rule->serverOnly) return drop("server_only_field", &u);
        if (f.target >= kMaxRoomUsers || !u.room->slots[f.target])
            return drop("no_such_avatar", &u);
        if (kindAt(*u.room, f.target, f.component) != table.kindId(rule->kind))
            return drop("wrong_component", &u);
        // Keeps just the latest value for each slot, component and field, for those who join
        // later. The others in the room hear of it at once; the writer is left out.
        u.room->fields[{f.target, f.component, f.field}] = f.value;
        sendRoom(*u.room, msg::FieldWritten{u.slot, f}, &u);
    }

    void onPose(User& u, const PoseEntry& p, double t) {
        ++metrics.posesIn;
        if (!u.room) return drop("pose_outside_room", &u);
        if (p.slot != u.slot) return drop("foreign_pose", &u);
        if (p.stream != 0 && !table.poseStreamMethod(p.stream)) return drop("bad_stream", &u);
        PoseSlot& s = u.room->poses[u.slot][p.stream];
        // Two poses of one stream came within a tick. The later one wins; this is counted without
        // a log line because it can happen in normal play.
        if (s.fresh) ++metrics.drops["superseded_pose"];
        s.pose = p;
        // The age the client sent is not passed on; collectPoses works it out from arrival.
        s.pose.age = 0;
        s.arrival = t;
        s.known = true;
        s.fresh = true;
    }

    // ---- ENet events ----
    void onConnect(ENetPeer* peer, double t) {
        ++metrics.connections;
        // With a deceleration of 0 ENet does not lower its throttle when round trips get slower,
        // and so does not start to discard unreliable packets, which carry all the traffic here.
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
        const auto ms = static_cast<enet_uint32>(config.peerTimeout * 1000);
        // In milliseconds: a peerTimeout of 10 gives a minimum of 5000 and a maximum of 10000. The
        // 0 leaves ENet's default limit.
        enet_peer_timeout(peer, 0, ms / 2, ms);
        enet_peer_ping_interval(peer, 1000);  // keep-alives: fewer datagrams in steady play
        // Counted before the new user is added, so with maxConnections 64 the 65th is refused. It
        // still gets a User for a moment, as sendTo needs one to carry the reason.
        int live = 0;
        for (auto& [id, u] : users)
            if (u->peer) ++live;
        auto u = std::make_unique<User>();
        u->id = nextUser++;
        u->peer = peer;
        u->address = addressOf(peer->address);
        // The bucket starts full, so the first burst after connecting passes.
        u->bucket = {config.messageBurst, config.messageRate, config.messageBurst, t};
        peer->data = u.get();
        User& ref = *u;
        users[u->id] = std::move(u);
        if (live >= config.maxConnections) {
            drop("server_full", &ref);
            sendTo(ref, msg::Refused{Reason::ServerFull});
            close(ref, Reason::ServerFull);
        }
    }

    void onReceive(ENetPeer* peer, ENetPacket* packet, double t) {
        auto* u = static_cast<User*>(peer->data);
        ++metrics.datagramsIn;
        metrics.bytesIn += packet->dataLength;
        // No user is left after a resume, a removal or a close; a closing one is no longer heard.
        if (!u || u->closing) return;
        if (packet->dataLength > kMaxDatagramIn) return drop("oversize", u);
        if (!parseDatagram({packet->data, packet->dataLength}, parsed))
            return drop("malformed_datagram", u);
        // The callbacks capture one pointer, so std::function keeps them without allocating.
        struct Ctx {
            // Carries the id and not the pointer, because each message looks the user up again.
            Impl* self;
            UserId id;
            double t;
        } ctx{this, u->id, t};
        u->link->receive(
            t, parsed,
            [c = &ctx](std::span<const uint8_t> bytes) { c->self->onMessage(c->id, bytes, c->t); },
            [c = &ctx](const PoseEntry& p) {
                Impl& s = *c->self;
                auto it = s.users.find(c->id);
                if (it == s.users.end()) return;
                // Poses draw on the same bucket as messages.
                if (!it->second->bucket.take(c->t)) return s.drop("rate_limited", it->second.get());
                s.onPose(*it->second, p, c->t);
            });
    }

    void onMessage(UserId id, std::span<const uint8_t> bytes, double t) {
        auto it = users.find(id);  // a message may move the connection (resume)
        if (it == users.end() || it->second->closing) return;
        User& cur = *it->second;
        ++metrics.messagesIn;
        if (!cur.bucket.take(t)) return drop("rate_limited", &cur);
        uint8_t target, component;
        uint16_t method;
        // Calls are recognised from their bytes and relayed without a full decode. This path goes
        // round handle, so the hello is checked here again.
        if (msg::peekCall(bytes, table, target, component, method)) {
            if (!cur.helloDone) return drop("before_hello", &cur);
            return relayCall(cur, bytes, target, component, method);
        }
        auto m = msg::decodeClient(bytes, table);
        if (!m) return drop("malformed_message", &cur);
        handle(cur, *m, t);
    }

    /// `said` is the reason the client gave when it closed the connection itself (0 when the
    /// connection timed out). A client that says it left is gone at once, even when its Leave
    /// message was lost with the connection; any other end keeps its place for a while.
    void onDisconnect(ENetPeer* peer, uint32_t said, double t) {
        auto* u = static_cast<User*>(peer->data);
        // ENet uses the same peer again for later connections, so the old pointer must not remain.
        peer->data = nullptr;
        if (!u) return;
        u->peer = nullptr;
        const bool left = said == static_cast<uint32_t>(Reason::Left);
        if (left && u->room) spdlog::info("user {} left room {}", u->id, u->room->id);
        // A user without a room has no place to keep and is removed at once, and so is one that is
        // closing or says it left.
        if (u->room && !u->closing && !left) {
            u->frozen = true;
            u->frozenAt = t;
            sendRoom(*u->room, msg::UserFreeze{u->slot, true}, u);
            spdlog::info("user {} dropped; place kept {} s", u->id, config.reconnectWindow);
            return;
        }
        removeUser(u->id);
    }

    // ---- moderator ----
    AdminResult runAdmin(const AdminCommand& c) {
        auto rit = rooms.find(c.room);
        if (rit == rooms.end()) return AdminResult::NoSuchRoom;
        Room& r = *rit->second;
        auto uit = users.find(c.user);
        if (uit == users.end() || uit->second->room != &r) return AdminResult::NoSuchUser;
        User& u = *uit->second;
        const bool kick = c.action == 0;
        const auto field = table.fieldId("Stats", kick ? "Kick" : "verified");
        const uint8_t statsKind = table.kindId("Stats");
        // Sets the field on each Stats component in the user's manifest. The value is true for
        // kick and verify, false for unverify. For a kick the room hears of it before leaveRoom
        // removes the slot and its fields.
        for (uint8_t comp = 0; field && comp < u.manifest.size(); ++comp) {
            if (u.manifest[comp] != statsKind) continue;
            msg::WriteField w{u.slot, comp, *field, Value(kick || c.action == 1)};
            r.fields[{u.slot, comp, *field}] = w.value;
            sendRoom(r, msg::FieldWritten{msg::kServerSlot, w}, nullptr);
        }
        if (kick) {
            spdlog::info("moderator kicked user {} from room {}", u.id, r.id);
            leaveRoom(u, Reason::Kicked);
        }
        return AdminResult::Done;
    }

    // Runs at most once in 50 ms unless forced. The snapshot is put together first and the mutex
    // is held just for the move, so readers hardly hold up the tick.
    void publish(double t, bool force) {
        if (!force && t - lastPublish < 0.05) return;
        lastPublish = t;
        ServerSnapshot s;
        const auto verifiedField = table.fieldId("Stats", "verified");
        for (auto& [id, r] : rooms) {
            RoomView v{infoOf(*r), r->options.inviteOnly, {}};
            for (User* m : r->slots) {
                if (!m) continue;
                bool verified = false;
                // Whether a user is verified is not stored in User; it is read from the room's
                // synchronised fields, where runAdmin puts it.
                for (auto& [key, value] : r->fields)
                    if (std::get<0>(key) == m->slot && std::get<2>(key) == verifiedField &&
                        std::get_if<bool>(&value) && std::get<bool>(value))
                        verified = true;
                v.users.push_back({m->id, m->name, m->frozen, verified});
            }
            s.users += r->count;
            s.rooms.push_back(std::move(v));
        }
        metrics.datagramsOut = host->totalSentPackets;
        metrics.bytesOut = host->totalSentData;
        uint64_t resent = 0;
        for (auto& [id, u] : users)
            if (u->link) resent += u->link->resent();
        metrics.resent = resent;
        s.metrics = metrics;
        std::lock_guard lock(snapshotMutex);
        published = std::move(s);
    }

    /// ENet walks `peerCount` peers on every service and flush call, connected or not. The
    /// host is created with room for every allowed connection but walks only as far as the
    /// highest peer in use plus a margin for newcomers (a connect that finds no free peer is
    /// sent again by the client); peers past that bound are all disconnected and untouched.
    size_t allocatedPeers = 0;
    static constexpr size_t kPeerMargin = 256;
    // With the highest peer in use at index 40 the walk covers 41 + 256 = 297 peers, or all of
    // them if fewer were created. It must run each tick, so that the bound grows before newcomers
    // use up the margin.
    void fitPeerCount() {
        size_t highest = 0;
        for (size_t i = 0; i < host->peerCount; ++i)
            if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) highest = i + 1;
        host->peerCount = std::min(allocatedPeers, highest + kPeerMargin);
    }

    // ---- the loop ----
    void tick(double t) {
        ENetEvent ev;
        // One service call reads what is waiting; the events it queued are then taken without
        // another walk over every peer. The socket is read again only when that call may have
        // left datagrams behind: it reads at most 256 a call, and stops at the first connect or
        // disconnect it meets (those come back as the call's own event).
        fitPeerCount();
        bool readAgain = false;
        const auto service = [&]() -> int {
            // The counter is an unsigned 32-bit number, so the difference below is right even when
            // it wraps round.
            const enet_uint32 before = host->totalReceivedPackets;
            const int got = enet_host_service(host, &ev, 0);
            readAgain = (got > 0 && ev.type != ENET_EVENT_TYPE_RECEIVE) ||
                        host->totalReceivedPackets - before >= 200;
            return got;
        };
        const auto next = [&]() -> int {
            // Takes the events that are already queued first; service would walk over the peers
            // again.
            if (enet_host_check_events(host, &ev) > 0) return 1;
            return readAgain ? service() : 0;
        };
        for (int got = service(); got > 0; got = next()) {
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    onConnect(ev.peer, t);
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    onReceive(ev.peer, ev.packet, t);
                    // A received packet belongs to the receiver. onReceive is done with its bytes
                    // by now.
                    enet_packet_destroy(ev.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    onDisconnect(ev.peer, ev.data, t);
                    break;
                default:
                    break;
            }
        }
        // No link is reading a datagram any more. A plain erase will do: these users gave away
        // their peer and were never in a room.
        for (UserId id : doomed) users.erase(id);
        doomed.clear();
        {
            std::vector<std::unique_ptr<AdminCommand>> queue;
            {
                // Swapping the queue out keeps the lock short, so callers of admin don't wait
                // while commands run.
                std::lock_guard lock(adminMutex);
                queue.swap(adminQueue);
            }
            for (auto& c : queue) c->result.set_value(runAdmin(*c));
        }
        // Collected first, because removeUser erases from the map this loop walks over.
        std::vector<UserId> expired;
        for (auto& [id, u] : users)
            if (u->frozen && t - u->frozenAt > config.reconnectWindow) expired.push_back(id);
        for (UserId id : expired) {
            spdlog::info("user {} did not come back", id);
            removeUser(id);
        }
        for (auto& [id, u] : users) {
            flushUser(*u, t);
            if (u->closing && u->peer) {
                // disconnect_later lets the packets just queued go out first. The peer is detached
                // at once, so its later event finds no user, and the user is removed after the
                // loop.
                enet_peer_disconnect_later(u->peer, u->closeReason);
                u->closing = false;
                u->peer->data = nullptr;
                u->peer = nullptr;
                expired.push_back(id);
            }
        }
        // Cleared after all users are flushed; earlier, the members still to come would miss these
        // poses.
        for (auto& [id, r] : rooms)
            for (auto& user : r->poses)
                for (PoseSlot& p : user) p.fresh = false;
        // Sends what was queued now; otherwise it would wait for the service call of the next
        // tick.
        enet_host_flush(host);
        // The list may still hold ids removed above, so each is looked up again.
        for (UserId id : expired)
            if (auto it = users.find(id);
                it != users.end() && !it->second->peer && !it->second->frozen)
                removeUser(id);
    }

    // Runs on the server thread as its last act, while the ENet host still exists.
    void shutdown() {
        for (auto& [id, u] : users) {
            if (!u->peer) continue;
            if (u->room) sendTo(*u, msg::RoomEnded{Reason::ServerClosing});
            flushUser(*u, now());
            enet_peer_disconnect_later(u->peer, static_cast<uint32_t>(Reason::ServerClosing));
        }
        enet_host_flush(host);
        // Let the goodbyes go out and be acknowledged, up to a second.
        auto until = Clock::now() + std::chrono::seconds(1);
        ENetEvent ev;
        while (Clock::now() < until) {
            bool anyone = false;
            for (size_t i = 0; i < host->peerCount; ++i)
                if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) anyone = true;
            if (!anyone) break;
            if (enet_host_service(host, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(ev.packet);
        }
        rooms.clear();
        users.clear();
        // Back to the full number, so that enet_host_destroy resets all allocated peers and not
        // just those up to the last bound.
        host->peerCount = allocatedPeers;
        enet_host_destroy(host);
        host = nullptr;
    }
};

RoomServer::RoomServer(ServerConfig config) : config_(std::move(config)) {}

// The thread works on impl_, so it must have ended before the members go.
RoomServer::~RoomServer() {
    stop();
}

namespace {

/// Takes a numeric IPv4 address only (never a name to look up). 0 on success, as ENet's own.
int setNumericHost(ENetAddress* address, const char* text) {
#if ENET_VERSION < ENET_VERSION_CREATE(1, 3, 14)
    in_addr parsed{};
    if (inet_pton(AF_INET, text, &parsed) != 1) return -1;
    // inet_pton gives the address in network byte order, which is how ENet keeps its host field.
    address->host = parsed.s_addr;
    return 0;
#else
    return enet_address_set_host_ip(address, text);
#endif
}

}  // namespace

bool RoomServer::start(std::string* error) {
    if (running_) return true;
    initEnet();
    impl_ = std::make_unique<Impl>();
    impl_->config = config_;
    ENetAddress address{};
    if (setNumericHost(&address, config_.bind.c_str()) != 0) {
        if (error) *error = "not an IP address: " + config_.bind;
        return false;
    }
    address.port = config_.port;
    // The 16 spare peers let clients beyond maxConnections connect long enough to hear ServerFull:
    // 64 allowed connections make 80 peers. 4095 is the most ENet can number.
    const size_t peers = static_cast<size_t>(std::clamp(config_.maxConnections + 16, 16, 4095));
    impl_->host = enet_host_create(&address, peers, 1, 0, 0);
    if (!impl_->host) {
        if (error) *error = "cannot open UDP " + config_.bind + ":" + std::to_string(config_.port);
        return false;
    }
    // Remembered before fitPeerCount starts to lower peerCount.
    impl_->allocatedPeers = impl_->host->peerCount;
    impl_->host->maximumPacketSize = 32 * 1024;
    impl_->host->maximumWaitingData = 256 * 1024;
    enet_socket_set_option(impl_->host->socket, ENET_SOCKOPT_RCVBUF, 8 * 1024 * 1024);
    enet_socket_set_option(impl_->host->socket, ENET_SOCKOPT_SNDBUF, 8 * 1024 * 1024);
    // With port 0 the system picks one, so the real number is read back from the socket.
    ENetAddress bound{};
    enet_socket_get_address(impl_->host->socket, &bound);
    port_ = bound.port;
    // Set before the thread starts, since its loop runs while this is true. The forced publish
    // gives snapshot something to return before the first tick.
    running_ = true;
    impl_->publish(0, true);
    thread_ = std::thread([this] {
        Impl& s = *impl_;
        // The lower limit of 1 prevents a division by zero; 20 ticks a second make a period of 50
        // ms.
        const auto period = std::chrono::duration<double>(1.0 / std::max(1.0, s.config.tickHz));
        auto next = Clock::now();
        while (running_) {
            // Counted on from the planned time and not from now, so small delays in waking up
            // don't add up.
            next += std::chrono::duration_cast<Clock::duration>(period);
            std::this_thread::sleep_until(next);
            const auto began = Clock::now();
            const double t = s.now();
            s.tick(t);
            s.publish(t, false);
            const double took = std::chrono::duration<double>(Clock::now() - began).count();
            ++s.metrics.ticks;
            s.metrics.tickSecondsSum += took;
            s.metrics.tickSecondsMax = std::max(s.metrics.tickSecondsMax, took);
            // More than a whole period behind: with 50 ms, a tick due at 1.00 that ends after
            // 1.05. The plan starts again from now, so missed ticks are not made up in a burst.
            if (Clock::now() > next + period) {
                ++s.metrics.lateTicks;
                next = Clock::now();
            }
        }
        s.shutdown();
    });
    spdlog::info("laga-server listening on udp {}:{}", config_.bind, port_);
    return true;
}

void RoomServer::stop() {
    if (!running_) return;
    running_ = false;
    // Joined before adminMutex is taken, because the last tick may need that mutex itself.
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(impl_->adminMutex);
    // Answers commands that came after the last tick, so their callers need not wait out the three
    // seconds.
    for (auto& c : impl_->adminQueue) c->result.set_value(AdminResult::NotRunning);
    impl_->adminQueue.clear();
}

ServerSnapshot RoomServer::snapshot() const {
    // There is nothing to show before the first start. After stop the last published state is
    // still returned.
    if (!impl_) return {};
    std::lock_guard lock(impl_->snapshotMutex);
    return impl_->published;
}

AdminResult RoomServer::admin(RoomId room, UserId user, int action) {
    if (!running_ || !impl_) return AdminResult::NotRunning;
    auto c = std::make_unique<AdminCommand>();
    c->room = room;
    c->user = user;
    c->action = action;
    // Taken before the command moves into the queue, after which the server thread may answer and
    // destroy it at any moment.
    auto future = c->result.get_future();
    {
        std::lock_guard lock(impl_->adminMutex);
        impl_->adminQueue.push_back(std::move(c));
    }
    // Giving up does not withdraw the command: it stays queued, and a slow server may still carry
    // it out.
    if (future.wait_for(std::chrono::seconds(3)) != std::future_status::ready)
        return AdminResult::NotRunning;
    return future.get();
}

AdminResult RoomServer::kick(RoomId room, UserId user) {
    return admin(room, user, 0);
}

AdminResult RoomServer::setVerified(RoomId room, UserId user, bool verified) {
    return admin(room, user, verified ? 1 : 2);
}

}  // namespace laga::server
