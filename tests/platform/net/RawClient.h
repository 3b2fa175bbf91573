/*
 * Talks to a room server over ENet and Link without NetClient, so the caller decides exactly which
 * bytes are sent. Typed and raw messages wait in the link until pump, which first takes in what
 * has arrived and then writes at most one datagram; datagram skips the link and sends at once.
 * Nothing runs in the background: even the connection completes only through repeated pump calls,
 * which also fill in the room state that tests read.
 */
#pragma once
// A hostile client that speaks the wire protocol directly, so tests can send what the real
// client never would.

#include <enet/enet.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

namespace laga::test {

using namespace laga::net;

struct RawClient {
    explicit RawClient(uint16_t port) {
        enet_initialize();
        host = enet_host_create(nullptr, 1, 1, 0, 0);
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = port;
        // Only starts the handshake; connected turns true when a later pump receives the connect
        // event.
        peer = enet_host_connect(host, &a, 1, 0);
    }
    ~RawClient() {
        // A reset drops the connection without telling the server. It comes before the host is
        // destroyed, because the host owns the peer's memory.
        if (peer) enet_peer_reset(peer);
        enet_host_destroy(host);
    }
    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void message(const msg::ClientMessage& m) {
        std::vector<uint8_t> b;
        wire::Writer w(b);
        msg::encode(w, m, gameRemoteTable());
        link.queue(std::move(b));
    }
    /// Queues raw bytes as one reliable message.
    void rawMessage(std::vector<uint8_t> bytes) { link.queue(std::move(bytes)); }
    void datagram(const std::vector<uint8_t>& bytes) {
        enet_peer_send(
            peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_UNSEQUENCED));
        enet_host_flush(host);
    }
    /// Sends what is queued (with `poses`) and takes in what arrived.
    void pump(std::span<const PoseEntry> poses = {}) {
        ENetEvent ev;
        // A timeout of 0 drains the waiting events without blocking.
        while (enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
            ParsedDatagram d;
            if (parseDatagram({ev.packet->data, ev.packet->dataLength}, d))
                link.receive(
                    now(), d,
                    [&](std::span<const uint8_t> bytes) {
                        auto m = msg::decodeServer(bytes, gameRemoteTable());
                        // Leaves only this callback: an undecodable message is skipped and the
                        // packet is still destroyed below.
                        if (!m) return;
                        if (auto* e = std::get_if<msg::UserEntered>(&*m)) slots[e->user] = e->slot;
                        if (auto* j = std::get_if<msg::Joined>(&*m)) {
                            inRoom = true;
                            slot = j->slot;
                        }
                        if (auto* w = std::get_if<msg::Welcome>(&*m)) user = w->user;
                    },
                    [](const PoseEntry&) {});
            enet_packet_destroy(ev.packet);
        }
        // Until the connection stands, queued messages stay in the link, so callers may queue them
        // right after construction.
        if (!connected) return;
        // Poses go out immediately, whether or not the link has anything due.
        if (poses.empty() && !link.wantsSend(now())) return;
        std::vector<uint8_t> out;
        link.writeDatagram(now(), out, poses);
        datagram(out);
    }

    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    Link link;
    bool connected = false;
    bool inRoom = false;
    uint8_t slot = 0;
    UserId user = 0;
    // Avatar slot by user, from UserEntered. Entries stay when a user leaves, and a repeated id
    // takes the newest slot.
    std::map<UserId, uint8_t> slots;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace laga::test
