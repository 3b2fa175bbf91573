#pragma once
// One end of a connection's message stream. Every flush sends one datagram (an ENet
// unsequenced packet) that carries, in this order:
//   u8 flags (1: ack, 2: reliable messages, 4: poses)
//   [varint ack]                   the last reliable sequence number received in order
//   [varint first, varint count]   then `count` × (varint length, message bytes): reliable
//                                  messages first..first+count-1
//   [u8 n, n × 12-byte poses]      the pose stream, newest only, never resent
// Reliable messages are delivered once and in order: the receiver takes only the next
// sequence number it expects and acknowledges it in its next datagram; the sender resends from
// the oldest unacknowledged message after a timeout drawn from the measured round trip. The
// acknowledgement rides on the datagram each side sends anyway, so the steady load costs one
// datagram per peer per flush.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/net/protocol/Pose.h"

namespace laga::net {

inline constexpr std::size_t kDatagramBudget = 1200;    ///< bytes before a second datagram
inline constexpr std::size_t kMaxMessageBytes = 16384;  ///< one reliable message
inline constexpr std::size_t kMaxPosesPerDatagram = 255;
inline constexpr std::size_t kMaxMessagesPerDatagram = 2048;

/// A datagram taken apart: views into its bytes.
struct ParsedDatagram {
    bool hasAck = false;
    uint32_t ack = 0;
    uint32_t first = 0;
    std::vector<std::span<const uint8_t>> messages;
    std::vector<PoseEntry> poses;
};

/// Parses a datagram; false when it is malformed in any way (nothing of it is then used).
bool parseDatagram(std::span<const uint8_t> bytes, ParsedDatagram& out);

class Link {
public:
    /// One encoded message, shared by every link it is queued on (a relay fans one out).
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    /// Queues one reliable message (its encoded bytes).
    void queue(std::vector<uint8_t> message);
    void queue(Bytes message);
    /// Something to send now: new messages, a due resend or an acknowledgement owed.
    [[nodiscard]] bool wantsSend(double now) const;
    /// Writes one datagram into `out` (cleared first) with `poses` and as many due reliable
    /// messages as fit in `budget` bytes (at least one). Returns true when reliable messages
    /// that are due remain for another datagram.
    bool writeDatagram(double now, std::vector<uint8_t>& out, std::span<const PoseEntry> poses,
                       std::size_t budget = kDatagramBudget);
    /// Takes in a parsed datagram: acknowledgements, then the reliable messages in order
    /// (`onMessage` for each new one), then the poses (`onPose`).
    void receive(double now, const ParsedDatagram& datagram,
                 const std::function<void(std::span<const uint8_t>)>& onMessage,
                 const std::function<void(const PoseEntry&)>& onPose);

    /// More unacknowledged data than a healthy peer ever has: the connection should close.
    [[nodiscard]] bool overloaded() const;
    [[nodiscard]] std::size_t pendingMessages() const { return pending_.size(); }
    [[nodiscard]] double smoothedRtt() const { return srtt_; }
    [[nodiscard]] uint64_t resent() const { return resent_; }

private:
    struct Pending {
        uint32_t seq;
        Bytes bytes;
        double firstSent = -1;
        double lastSent = -1;
        int sends = 0;
    };
    [[nodiscard]] double rto() const;
    [[nodiscard]] std::size_t firstDue(double now) const;

    std::deque<Pending> pending_;
    std::size_t pendingBytes_ = 0;
    uint32_t nextSeq_ = 1;
    uint32_t received_ = 0;  // last in-order sequence number received
    bool ackOwed_ = false;
    double srtt_ = 0.05;
    uint64_t resent_ = 0;
};

}  // namespace laga::net
