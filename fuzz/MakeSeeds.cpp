// Writes the seed corpus of the fuzz targets with the real encoders:
//   fuzz_seeds DIR   -> DIR/datagram/*, DIR/client_message/*, DIR/server_message/*

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

using namespace laga::net;
namespace fs = std::filesystem;

namespace {

// The bytes have to come from msg::encode with the same gameRemoteTable() the fuzz targets decode
// with; with another table the method and field numbers might not match, and the seeds would be
// thrown out early.
std::vector<uint8_t> bytesOf(const auto& m) {
    std::vector<uint8_t> b;
    wire::Writer w(b);
    msg::encode(w, m, gameRemoteTable());
    return b;
}

// Takes the counter by reference, so successive calls give seed0, seed1, seed2 in one directory.
// Creating a directory that is already there is no error, which lets each call do it. Binary mode
// keeps Windows from turning a 0x0A byte into two bytes.
void put(const fs::path& dir, int& n, const std::vector<uint8_t>& b) {
    fs::create_directories(dir);
    std::ofstream(dir / ("seed" + std::to_string(n++)), std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path root = argv[1];
    const RemoteTable& t = gameRemoteTable();
    RoomOptions o;
    o.displayName = "Kampung";
    o.pin = 1234;
    // The two Hellos cover a missing and a present resume token. The method and field lookups are
    // dereferenced at once, so each name used here must exist in the remote table.
    std::vector<msg::ClientMessage> client = {
        msg::Hello{msg::kProtocolVersion, "Ana", std::nullopt},
        msg::Hello{msg::kProtocolVersion, "Budi", msg::Token{1, 2, 3}},
        msg::ListRooms{},
        msg::JoinFirst{true},
        msg::CreateRoom{o},
        msg::JoinRoom{7, 1234},
        msg::Leave{},
        msg::SendChat{"halo semua"},
        msg::Manifest{{3, 1, 5}},
        msg::CallMethod{2, 0, *t.methodId("Stats", "Hit"), {int32_t{3}}},
        msg::CallMethod{2, 1, *t.methodId("Emot", "PlayEmot"), {std::string("emot1"), int32_t{0}}},
        msg::CallMethod{2,
                        2,
                        *t.methodId("TargetLook", "SyncTransform"),
                        {laga::Vec3{1, 2, 3}, laga::Quat{0, 0, 0, 1}}},
        msg::WriteField{1, 0, *t.fieldId("Stats", "health"), 55.0f},
        msg::WriteField{1, 0, *t.fieldId("Stats", "playerName"), std::string("Ana")},
    };
    RoomInfo info{3, "Kampung", 4, 32, true, false};
    std::vector<msg::ServerMessage> server = {
        msg::Welcome{9, {}},
        msg::Refused{Reason::ServerFull},
        msg::RoomListing{{info, info}},
        msg::Joined{info, 3, false, 0xF},
        msg::JoinFailed{Reason::WrongPin},
        msg::RoomEnded{Reason::Kicked},
        msg::UserEntered{3, 9, "Ana", false},
        msg::UserGone{2},
        msg::UserFreeze{2, true},
        msg::ChatLine{1, "halo"},
        msg::MethodCalled{1, {2, 0, *t.methodId("Attack", "ColliderHit"), {false}}},
        msg::FieldWritten{msg::kServerSlot, {2, 0, *t.fieldId("Stats", "Kick"), true}},
    };
    // The counter starts again at 0 for each directory; the three datagram seeds below share one
    // run of numbers.
    int n = 0;
    for (auto& m : client) put(root / "client_message", n, bytesOf(m));
    n = 0;
    for (auto& m : server) put(root / "server_message", n, bytesOf(m));
    n = 0;
    // The same client messages again, now queued on a link and framed as datagrams: first with a
    // pose, then with an empty pose list at the same time 0.
    Link link;
    for (auto& m : client) link.queue(bytesOf(m));
    PoseEntry p{1, 0, {1, 2, 3}, laga::Quat{0, 0.3827f, 0, 0.9239f}, 4};
    std::vector<uint8_t> d;
    link.writeDatagram(0, d, std::span<const PoseEntry>(&p, 1));
    put(root / "datagram", n, d);
    link.writeDatagram(0, d, {});
    put(root / "datagram", n, d);
    // A fresh link, so that the server messages start their own stream and do not follow on from
    // the client ones.
    Link server2;
    for (auto& m : server) server2.queue(bytesOf(m));
    server2.writeDatagram(0, d, std::span<const PoseEntry>(&p, 1), 200);
    put(root / "datagram", n, d);
    return 0;
}
