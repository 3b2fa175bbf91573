/*
 * Converts poses between floating-point fields and their compact form in a byte stream. Writing
 * either repeats the bytes kept from an earlier read or quantises the fields; reading fills both
 * the decoded fields and the kept bytes. Component order, shifts and scale must match between
 * packing and unpacking.
 */
#include "platform/net/protocol/Pose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace laga::net {

namespace {
constexpr float kRange = 0.70710678f;  // 1/√2: the three smallest components lie within it
constexpr int kSteps = 1023;
}  // namespace

uint32_t packRotation(Quat q) {
    float c[4] = {q.x, q.y, q.z, q.w};
    float len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3]);
    // Squares of huge components can overflow to infinity, so that length gives identity too.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        c[0] = c[1] = c[2] = 0;
        c[3] = 1;
        len = 1;
    }
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    // q and -q are the same rotation, so the flip makes the dropped component non-negative and its
    // sign need not be sent.
    const float sign = c[largest] < 0 ? -1.0f : 1.0f;
    uint32_t bits = static_cast<uint32_t>(largest) << 30;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        float v = std::clamp(c[i] * sign / len, -kRange, kRange);
        // A zero component lands on 511.5 and rounds to 512, which unpacks to about 0.0007.
        auto q10 = static_cast<uint32_t>(std::lround((v + kRange) / (2 * kRange) * kSteps));
        bits |= (q10 & 0x3FF) << shift;
        shift -= 10;
    }
    return bits;
}

Quat unpackRotation(uint32_t bits) {
    const int largest = static_cast<int>(bits >> 30);
    float c[4];
    float sum = 0;
    int shift = 20;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        float v = static_cast<float>((bits >> shift) & 0x3FF) / kSteps * (2 * kRange) - kRange;
        c[i] = v;
        sum += v * v;
        shift -= 10;
    }
    // Arbitrary bits can bring the sum to about 1.5; without the floor at 0 the root would be NaN.
    c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
    return Quat{c[0], c[1], c[2], c[3]};
}

int16_t packCoordinate(float metres) {
    if (!std::isfinite(metres)) return 0;
    float units = std::round(metres * kPoseUnitsPerMetre);
    // The clamp precedes the cast because converting an out-of-range float is undefined; 400 m
    // gives 40000 and is held at 32767.
    return static_cast<int16_t>(std::clamp(units, -32767.0f, 32767.0f));
}

void writePose(wire::Writer& w, const PoseEntry& pose) {
    // Kept bytes win over the decoded fields, so edits to slot, position or rotation go out only
    // when hasWire is false; age is written from the field either way.
    if (pose.hasWire) {
        w.bytes(pose.wire);
        w.u8(pose.age);
        return;
    }
    w.u8(static_cast<uint8_t>((pose.slot & 0x1F) | (pose.stream << 5)));
    w.u16(static_cast<uint16_t>(packCoordinate(pose.position.x)));
    w.u16(static_cast<uint16_t>(packCoordinate(pose.position.y)));
    w.u16(static_cast<uint16_t>(packCoordinate(pose.position.z)));
    w.u32(packRotation(pose.rotation));
    w.u8(pose.age);
}

bool readPose(wire::Reader& r, PoseEntry& pose) {
    {
        // The copy has its own position, so taking 11 bytes here leaves r in place for the
        // decoding below.
        wire::Reader peek = r;
        auto raw = peek.take(pose.wire.size());
        pose.hasWire = raw.size() == pose.wire.size();
        if (pose.hasWire) std::copy(raw.begin(), raw.end(), pose.wire.begin());
    }
    uint8_t head = r.u8();
    pose.slot = head & 0x1F;
    pose.stream = head >> 5;
    // The cast to int16_t restores the sign: 0xFF9C becomes -100, which is -1 m.
    pose.position.x = static_cast<int16_t>(r.u16()) / kPoseUnitsPerMetre;
    pose.position.y = static_cast<int16_t>(r.u16()) / kPoseUnitsPerMetre;
    pose.position.z = static_cast<int16_t>(r.u16()) / kPoseUnitsPerMetre;
    pose.rotation = unpackRotation(r.u32());
    pose.age = r.u8();
    return !r.failed();
}

}  // namespace laga::net
