// libFuzzer targets for every decoder of the protocol. Built with the `fuzz` preset (clang);
// each target is its own executable, chosen by LAGA_FUZZ_TARGET at compile time.
//   datagram        what both ends parse first: the datagram framing, then the link's ordering
//                   and each message with the decoder of either side
//   client_message  the server's decoder of one client message, and its round trip
//   server_message  the client's decoder of one server message, and its round trip

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/net/protocol/Link.h"
#include "platform/net/protocol/Messages.h"

using namespace laga::net;

namespace {

template <class Decode, class Encode>
void roundTrip(std::span<const uint8_t> bytes, Decode decode, Encode encode) {
    auto m = decode(bytes);
    if (!m) return;
    std::vector<uint8_t> again;
    wire::Writer w(again);
    encode(w, *m);
    auto m2 = decode(again);
    if (!m2) std::abort();  // what we write we must read back
    std::vector<uint8_t> third;
    wire::Writer w3(third);
    encode(w3, *m2);
    if (third != again) std::abort();  // and the encoding is stable
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RemoteTable& table = gameRemoteTable();
    std::span<const uint8_t> bytes(data, size);
#if LAGA_FUZZ_TARGET == 1
    ParsedDatagram d;
    if (!parseDatagram(bytes, d)) return 0;
    Link link;
    link.queue({1, 2, 3});
    std::vector<uint8_t> out;
    link.writeDatagram(0, out, {});
    link.receive(
        0.01, d,
        [&](std::span<const uint8_t> m) {
            (void)msg::decodeClient(m, table);
            (void)msg::decodeServer(m, table);
        },
        [](const PoseEntry& p) {
            std::vector<uint8_t> b;
            wire::Writer w(b);
            writePose(w, p);
            if (b.size() != kPoseBytes) std::abort();
        });
    link.writeDatagram(0.5, out, d.poses);
    ParsedDatagram back;
    if (!parseDatagram(out, back)) std::abort();
#elif LAGA_FUZZ_TARGET == 2
    roundTrip(
        bytes, [&](std::span<const uint8_t> b) { return msg::decodeClient(b, table); },
        [&](wire::Writer& w, const msg::ClientMessage& m) { msg::encode(w, m, table); });
#else
    roundTrip(
        bytes, [&](std::span<const uint8_t> b) { return msg::decodeServer(b, table); },
        [&](wire::Writer& w, const msg::ServerMessage& m) { msg::encode(w, m, table); });
#endif
    return 0;
}
