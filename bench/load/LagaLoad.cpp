// laga-load: N simulated users in rooms of 32 on a laga-server, sending the game's steady load
// at H Hz (each user at its own phase): every frame one datagram with the avatar's root pose
// (and, with --poses 2, the camera-target pose) and the idle broadcast of the weapon collider's
// off state. Speaks the real wire protocol. Prints one JSON line: datagrams and bytes per user
// per frame, deliveries, and the one-way latency of poses (the send time rides in the pose's
// x coordinate, in 0.1 ms steps, so nothing is added to the wire).

#include <enet/enet.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

using namespace laga::net;
using Clock = std::chrono::steady_clock;

namespace {

// One thread drives all simulated users, each with its own ENet host, Link and counters. Each pass
// of the main loop drains every host without blocking, lets the Link turn datagrams into messages
// and poses, then sends for the users that are due. A user connects, sends Hello and JoinFirst,
// waits for Joined, answers with a Manifest and only then sends steadily. now() runs the schedule,
// while stamp() gives the times compared between sender and receiver. Counters restart after the
// warm-up and are summed at the end.
Clock::time_point gStart = Clock::now();
double now() {
    return std::chrono::duration<double>(Clock::now() - gStart).count();
}
/// System-wide monotonic time in 0.1 ms, so that load processes on one host agree.
int64_t stamp() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
               .count() /
           100;
}
// Send times repeat after 65000 steps of 0.1 ms, so a latency of 6.5 s or more would wrap round to
// a small one.
constexpr int64_t kWrap = 65000;

// The slot means something only once inRoom is set, and nextSend is in now() seconds. There is no
// destructor: main destroys the host at its end.
struct User {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    Link link;
    bool connected = false, inRoom = false;
    uint8_t slot = 0;
    double nextSend = 0;
    uint64_t sentDatagrams = 0, recvDatagrams = 0, recvBytes = 0;
    uint64_t poses = 0, calls = 0;
    std::vector<float> latencies;
    std::vector<uint8_t> scratch;
    ParsedDatagram parsed;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"laga-load: simulated users on a laga-server"};
    std::string host = "127.0.0.1";
    uint16_t port = 7777;
    int users = 32, poseStreams = 2, flood = 0;
    double hz = 120, warmup = 3, seconds = 17, loss = 0;
    app.add_option("--host", host)->capture_default_str();
    app.add_option("--port", port)->capture_default_str();
    app.add_option("--users", users, "simulated users in this process")->capture_default_str();
    app.add_option("--hz", hz, "frames per second of each user")->capture_default_str();
    app.add_option("--poses", poseStreams, "poses per frame: 1 (root) or 2 (+ camera target)")
        ->check(CLI::Range(1, 2))
        ->capture_default_str();
    app.add_option("--warmup", warmup)->capture_default_str();
    app.add_option("--seconds", seconds, "measured seconds after the warm-up")
        ->capture_default_str();
    app.add_option("--loss", loss, "fraction of datagrams lost each way")->capture_default_str();
    app.add_option("--flood", flood, "one extra user sends this many calls per second")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    enet_initialize();
    const RemoteTable& table = gameRemoteTable();
    const uint16_t colliderHit = *table.methodId("Attack", "ColliderHit");
    const uint16_t hit = *table.methodId("Stats", "Hit");
    std::mt19937 rng(std::random_device{}());
    std::uniform_real_distribution<double> unit(0, 1);
    ENetAddress address{};
    enet_address_set_host(&address, host.c_str());
    address.port = port;

    // The flooder takes the last index, so i == users picks it out and the final sums stop before
    // it.
    const int total = users + (flood > 0 ? 1 : 0);
    std::vector<User> us(total);
    for (int i = 0; i < total; ++i) {
        User& u = us[i];
        u.host = enet_host_create(nullptr, 1, 1, 0, 0);
        // This only starts the handshake; it completes while the main loop services the host.
        u.peer = enet_host_connect(u.host, &address, 1, 0);
        u.nextSend = 0.5 + unit(rng) / hz;  // own phase
        // Room for the root poses of 32 users over the measured time, to avoid regrowing mid-run:
        // 17 s at 120 Hz gives 65296 entries.
        u.latencies.reserve(static_cast<size_t>(seconds * hz * 32 + 16));
    }
    // Only hands the encoded bytes to the link; nothing leaves until send() runs.
    auto queue = [&](User& u, const msg::ClientMessage& m) {
        std::vector<uint8_t> b;
        wire::Writer w(b);
        msg::encode(w, m, table);
        u.link.queue(std::move(b));
    };
    // Poses go into the first datagram only; further ones, up to 8 in all, carry what the link
    // still has waiting.
    auto send = [&](User& u, std::span<const PoseEntry> poses) {
        bool more = true;
        for (int k = 0; k < 8 && more; ++k) {
            more = u.link.writeDatagram(now(), u.scratch,
                                        k == 0 ? poses : std::span<const PoseEntry>());
            ++u.sentDatagrams;
            // Dropped after the link has written it and after it was counted, so to the link it
            // looks like loss on the wire.
            if (loss > 0 && unit(rng) < loss) continue;
            // ENet copies the bytes here, so scratch can be reused at once. Unsequenced packets
            // are neither resent nor ordered by ENet.
            enet_peer_send(u.peer, 0,
                           enet_packet_create(u.scratch.data(), u.scratch.size(),
                                              ENET_PACKET_FLAG_UNSEQUENCED));
        }
        enet_host_flush(u.host);
    };

    const double measureFrom = warmup, measureTo = warmup + seconds;
    bool measuring = false;
    for (User& u : us) u.sentDatagrams = 0;
    double floodNext = 0;
    while (now() < measureTo) {
        const double t = now();
        const bool in = t >= measureFrom;
        // Runs once, at the end of the warm-up. Only the figures are cleared; connections and link
        // state carry on.
        if (in && !measuring) {
            measuring = true;
            for (User& u : us) {
                u.sentDatagrams = u.recvDatagrams = u.recvBytes = u.poses = u.calls = 0;
                u.latencies.clear();
            }
        }
        // Caps the sleep below at about 0.5 ms, so arriving datagrams are not left waiting for
        // long, which would inflate the latencies.
        double soonest = t + 0.0005;
        for (int i = 0; i < total; ++i) {
            User& u = us[i];
            ENetEvent ev;
            while (enet_host_service(u.host, &ev, 0) > 0) {
                if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                    u.connected = true;
                    // With a deceleration of 0, ENet does not lower its throttle when round trips
                    // grow, so it does not start dropping unreliable packets itself.
                    enet_peer_throttle_configure(ev.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, 2, 0);
                    queue(u, msg::Hello{msg::kProtocolVersion, "load" + std::to_string(i),
                                        std::nullopt});
                    queue(u, msg::JoinFirst{true});
                    // Sent at once, because the timed sending below is skipped until the user is
                    // in a room.
                    send(u, {});
                } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    if (loss > 0 && unit(rng) < loss) {
                        // A received packet belongs to the caller, so it must be destroyed even
                        // when it is treated as lost.
                        enet_packet_destroy(ev.packet);
                        continue;
                    }
                    ++u.recvDatagrams;
                    u.recvBytes += ev.packet->dataLength;
                    // Taken before parsing, so that decoding time does not count as latency.
                    const int64_t arrived = stamp();
                    if (parseDatagram({ev.packet->data, ev.packet->dataLength}, u.parsed))
                        u.link.receive(
                            now(), u.parsed,
                            [&](std::span<const uint8_t> bytes) {
                                auto m = msg::decodeServer(bytes, table);
                                if (!m) return;
                                if (auto* j = std::get_if<msg::Joined>(&*m)) {
                                    u.inRoom = true;
                                    u.slot = j->slot;
                                    // The order matters: the calls below pass 0 with the Stats
                                    // method and 1 with the Attack method. It leaves with the
                                    // user's next send.
                                    queue(u, msg::Manifest{{table.kindId("Stats"),
                                                            table.kindId("Attack"),
                                                            table.kindId("TargetLook")}});
                                } else if (std::holds_alternative<msg::MethodCalled>(*m)) {
                                    ++u.calls;
                                }
                            },
                            [&](const PoseEntry& p) {
                                ++u.poses;
                                // Only stream 0 carries a send time in x; stream 1 has a fixed
                                // position.
                                if (p.stream != 0 || !measuring) return;
                                // Undoes the sender's scaling; rounding absorbs small float
                                // errors. An x of 75.00 gives 7500 + 32500 = 40000.
                                const int64_t sent =
                                    static_cast<int64_t>(std::lround(p.position.x * 100)) + 32500;
                                // Adding kWrap keeps the difference positive across a wrap: sent
                                // 64990, arrived 15 gives 25, which is 2.5 ms.
                                const int64_t d = ((arrived % kWrap) - sent + kWrap) % kWrap;
                                u.latencies.push_back(static_cast<float>(d) / 10.0f);
                            });
                    enet_packet_destroy(ev.packet);
                }
            }
            if (!u.inRoom) continue;
            if (i == users) {  // the flooder
                // Sends in batches every 10 ms: a flood of 5000 queues 50 calls each time. The
                // sleep cap wakes the loop for it, as it does not update soonest.
                if (t >= floodNext) {
                    for (int k = 0; k < flood / 100; ++k)
                        queue(u, msg::CallMethod{u.slot, 0, hit, {int32_t{0}}});
                    floodNext = t + 0.01;
                    send(u, {});
                }
                continue;
            }
            if (t >= u.nextSend) {
                // Steps from the due time, not from t, so small delays do not add up. A user more
                // than a frame late starts afresh from t instead of sending a burst.
                u.nextSend += 1.0 / hz;
                if (u.nextSend < t) u.nextSend = t + 1.0 / hz;
                PoseEntry poses[2];
                poses[0].slot = u.slot;
                poses[0].stream = 0;
                // Maps 0..64999 to -325.00..324.99, in steps of 0.01.
                poses[0].position = {static_cast<float>(stamp() % kWrap - 32500) / 100.0f, 1, 2};
                poses[0].rotation = laga::Quat::angleAxis(static_cast<float>(t * 50), {0, 1, 0});
                poses[1] = poses[0];
                poses[1].stream = 1;
                poses[1].position = {3, 1.6f, 4};
                // Queued before send(), so that this frame's datagrams can carry it.
                queue(u, msg::CallMethod{u.slot, 1, colliderHit, {false}});
                send(u, std::span<const PoseEntry>(poses, static_cast<size_t>(poseStreams)));
            }
            soonest = std::min(soonest, u.nextSend);
        }
        // Wakes 0.1 ms early and spins through the last stretch, since a sleep may overrun.
        const double wait = soonest - now();
        if (wait > 0.0002)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait - 0.0001));
    }

    std::vector<float> lat;
    uint64_t sent = 0, recv = 0, recvBytes = 0, poses = 0, calls = 0, inRoom = 0;
    // Leaves out the flooder's own counters, though calls that reach the other users because of it
    // are included.
    for (int i = 0; i < users; ++i) {
        const User& u = us[i];
        lat.insert(lat.end(), u.latencies.begin(), u.latencies.end());
        sent += u.sentDatagrams;
        recv += u.recvDatagrams;
        recvBytes += u.recvBytes;
        poses += u.poses;
        calls += u.calls;
        inRoom += u.inRoom;
    }
    std::sort(lat.begin(), lat.end());
    // Takes the sample at p * size, rounded down and held to the last index: with 200 samples,
    // 0.99 picks index 198.
    auto pct = [&](double p) {
        return lat.empty() ? 0.0
                           : lat[std::min(lat.size() - 1, static_cast<size_t>(p * lat.size()))];
    };
    // The nominal number of frames, not a count of those sent: 32 users at 120 Hz for 17 s make
    // 65280. Skipped frames therefore lower the per-frame figures.
    const double frames = users * hz * seconds;
    std::printf(
        "{\"users\":%d,\"in_room\":%llu,\"hz\":%.0f,\"poses_per_frame\":%d,\"seconds\":%.1f,"
        "\"loss\":%.3f,\"sent_datagrams_per_user_frame\":%.3f,"
        "\"recv_datagrams_per_user_frame\":%.3f,\"recv_bytes_per_user_frame\":%.1f,"
        "\"poses_per_s\":%.0f,\"calls_per_s\":%.0f,\"deliveries_per_s\":%.0f,"
        "\"recv_bytes_per_pose\":%.2f,\"lat_ms_p50\":%.2f,\"lat_ms_p99\":%.2f,"
        "\"lat_ms_max\":%.2f,\"lat_samples\":%zu}\n",
        users, static_cast<unsigned long long>(inRoom), hz, poseStreams, seconds, loss,
        sent / frames, recv / frames, recvBytes / frames, poses / seconds, calls / seconds,
        (poses + calls) / seconds, poses ? static_cast<double>(recvBytes) / poses : 0.0, pct(0.5),
        pct(0.99), lat.empty() ? 0.0 : lat.back(), lat.size());
    for (User& u : us) {
        // Notifies the server without waiting for a reply. It must come before the host is
        // destroyed, because the peer lives inside the host.
        if (u.peer) enet_peer_disconnect_now(u.peer, 0);
        enet_host_destroy(u.host);
    }
    return 0;
}
