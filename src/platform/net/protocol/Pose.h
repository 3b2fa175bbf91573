#pragma once
// Quantised poses of the pose stream: 12 bytes on the wire.
//   byte 0     user slot in the room (5 bits) | stream (3 bits: 0 = avatar root, k = k-th
//              pose-stream method of the allow-list)
//   bytes 1-6  position, 3 × int16 in centimetres relative to the room origin (±327.67 m)
//   bytes 7-10 rotation, "smallest three": 2-bit index of the largest component and the other
//              three in 10 bits each over ±1/√2 (error below 0.25°)
//   byte 11    age: time the pose waited at the server, in half milliseconds (0 from clients)

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/net/protocol/Wire.h"

namespace laga::net {

inline constexpr std::size_t kPoseBytes = 12;
inline constexpr float kPoseUnitsPerMetre = 100.0f;

struct PoseEntry {
    uint8_t slot = 0;    ///< 0..31
    uint8_t stream = 0;  ///< 0..7
    Vec3 position;
    Quat rotation;
    uint8_t age = 0;  ///< half milliseconds
    /// The first 11 bytes as they were read, so a relay can pass the pose on without
    /// packing it again; used by writePose when `hasWire` (slot and stream included).
    std::array<uint8_t, kPoseBytes - 1> wire{};
    bool hasWire = false;
};

/// Packs a rotation into 32 bits; the rotation need not be normalised (zero gives identity).
uint32_t packRotation(Quat q);
Quat unpackRotation(uint32_t bits);
/// Position to centimetres, clamped to the int16 range.
int16_t packCoordinate(float metres);

void writePose(wire::Writer& w, const PoseEntry& pose);
/// Reads one pose; false (and the reader failed) when short. Every bit pattern is some pose.
bool readPose(wire::Reader& r, PoseEntry& pose);

}  // namespace laga::net
