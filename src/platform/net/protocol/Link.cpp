/*
 * Carries numbered messages and the latest poses between two peers. queue() numbers messages into
 * pending_, writeDatagram() sends the due ones but keeps them, and receive() drops them once an
 * acknowledgement covers them. Incoming bytes pass through parseDatagram() first; its message
 * views point into the caller's buffer, which must stay alive until receive() returns. All times
 * must come from one clock.
 */
#include "platform/net/protocol/Link.h"

#include <algorithm>

#include "platform/net/protocol/Wire.h"

namespace laga::net {

namespace {
constexpr uint8_t kFlagAck = 1, kFlagReliable = 2, kFlagPoses = 4;
constexpr std::size_t kMaxPendingMessages = 8192;
constexpr std::size_t kMaxPendingBytes = 1 << 20;
}  // namespace

bool parseDatagram(std::span<const uint8_t> bytes, ParsedDatagram& out) {
    out.hasAck = false;
    out.ack = out.first = 0;
    out.messages.clear();
    out.poses.clear();
    wire::Reader r(bytes);
    uint8_t flags = r.u8();
    if (r.failed() || (flags & ~7)) return false;
    if (flags & kFlagAck) {
        out.hasAck = true;
        out.ack = r.varint();
    }
    if (flags & kFlagReliable) {
        out.first = r.varint();
        uint32_t count = r.varint();
        if (r.failed() || count == 0 || count > kMaxMessagesPerDatagram) return false;
        // With first 0xFFFFFFFF and count 1 the sum wraps to 0 and is refused, so first + i in
        // receive() cannot wrap.
        if (out.first == 0 || out.first + count < out.first) return false;  // 0 is never used
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t len = r.varint();
            if (r.failed() || len == 0 || len > kMaxMessageBytes) return false;
            auto m = r.take(len);
            if (r.failed()) return false;
            out.messages.push_back(m);
        }
    }
    if (flags & kFlagPoses) {
        uint8_t n = r.u8();
        // Checked before the resize, so the list only grows to a pose count whose bytes are
        // present.
        if (r.failed() || n == 0 || r.remaining() < n * kPoseBytes) return false;
        out.poses.resize(n);
        for (uint8_t i = 0; i < n; ++i) readPose(r, out.poses[i]);
    }
    return !r.failed() && r.atEnd();
}

void Link::queue(std::vector<uint8_t> message) {
    queue(std::make_shared<const std::vector<uint8_t>>(std::move(message)));
}

void Link::queue(Bytes message) {
    // The size is read before the move below empties the pointer.
    pendingBytes_ += message->size();
    pending_.push_back(Pending{nextSeq_++, std::move(message)});
}

double Link::rto() const {
    // The initial srtt_ of 0.05 gives 0.09; an srtt_ of 0.01 or less ends at the lower bound of
    // 0.03.
    return std::clamp(srtt_ * 1.5 + 0.015, 0.03, 1.0);
}

std::size_t Link::firstDue(double now) const {
    const double timeout = rto();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        // Only the start of a run has to be due: writeDatagram() also resends the messages behind
        // it, as the receiver drops whatever follows a gap.
        if (p.sends == 0 || now - p.lastSent >= timeout) return i;
    }
    return pending_.size();
}

bool Link::wantsSend(double now) const {
    return ackOwed_ || firstDue(now) < pending_.size();
}

bool Link::writeDatagram(double now, std::vector<uint8_t>& out, std::span<const PoseEntry> poses,
                         std::size_t budget) {
    out.clear();
    wire::Writer w(out);
    const std::size_t start = firstDue(now);
    // Count what fits: at least one message, then as long as the budget allows.
    std::size_t posesBytes = poses.empty() ? 0 : 1 + poses.size() * kPoseBytes;
    std::size_t used = 12 + posesBytes;
    std::size_t end = start;
    while (end < pending_.size() && end - start < kMaxMessagesPerDatagram) {
        std::size_t cost = pending_[end].bytes->size() + 3;
        // The first message goes whatever its size, or one above the budget would block the queue
        // for good. With budget 1200 and no poses, two 500-byte messages bring used to 1018; a
        // third would make 1521 and waits.
        if (end > start && used + cost > budget) break;
        used += cost;
        ++end;
    }
    uint8_t flags = kFlagAck;
    if (end > start) flags |= kFlagReliable;
    if (!poses.empty()) flags |= kFlagPoses;
    w.u8(flags);
    w.varint(received_);
    ackOwed_ = false;
    if (end > start) {
        w.varint(pending_[start].seq);
        w.varint(static_cast<uint32_t>(end - start));
        for (std::size_t i = start; i < end; ++i) {
            Pending& p = pending_[i];
            w.varint(static_cast<uint32_t>(p.bytes->size()));
            w.bytes(*p.bytes);
            if (p.sends == 0)
                p.firstSent = now;
            else
                ++resent_;
            p.lastSent = now;
            ++p.sends;
        }
    }
    if (!poses.empty()) {
        const std::size_t n = std::min(poses.size(), kMaxPosesPerDatagram);
        w.u8(static_cast<uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i) writePose(w, poses[i]);
    }
    // Messages just written have lastSent equal to now and are not due, so this finds those the
    // limits left behind.
    return firstDue(now) < pending_.size();
}

void Link::receive(double now, const ParsedDatagram& d,
                   const std::function<void(std::span<const uint8_t>)>& onMessage,
                   const std::function<void(const PoseEntry&)>& onPose) {
    if (d.hasAck) {
        // One acknowledgement covers everything up to its number; the sends test keeps messages
        // that never went out.
        while (!pending_.empty() && pending_.front().seq <= d.ack && pending_.front().sends > 0) {
            const Pending& p = pending_.front();
            // After a resend it is unclear which copy was acknowledged, so only messages sent once
            // are measured. A sample of 0.13 moves 0.05 to 0.06.
            if (p.sends == 1) srtt_ = 0.875 * srtt_ + 0.125 * (now - p.firstSent);
            pendingBytes_ -= p.bytes->size();
            pending_.pop_front();
        }
    }
    if (!d.messages.empty()) {
        // Set for duplicates too: a repeat may mean that the last acknowledgement was lost.
        ackOwed_ = true;
        for (std::size_t i = 0; i < d.messages.size(); ++i) {
            const uint32_t seq = d.first + static_cast<uint32_t>(i);
            // With received_ at 5 and messages 4 to 6 arriving, 4 and 5 are skipped and 6 is
            // delivered.
            if (seq <= received_) continue;   // already had it
            if (seq != received_ + 1) break;  // a gap: wait for the resend
            received_ = seq;
            onMessage(d.messages[i]);
        }
    }
    for (const PoseEntry& p : d.poses) onPose(p);
}

bool Link::overloaded() const {
    return pending_.size() > kMaxPendingMessages || pendingBytes_ > kMaxPendingBytes;
}

}  // namespace laga::net
