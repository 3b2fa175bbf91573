#pragma once
// Small value types for the 3D scene: y up, left-handed, angles in degrees.
// A rotation of pitch p and yaw y turns the forward axis (0, 0, 1) into
// (sin y · cos p, -sin p, cos y · cos p): yaw 0 looks along +z, positive yaw turns toward +x,
// positive pitch looks down.

#include <cmath>

namespace laga {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
/// Lengths at or below this count as zero when normalising.
inline constexpr float kNormaliseEpsilon = 0.00001f;

/// A 3-component float vector: positions in world units, directions, Euler angles in degrees.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; the zero vector when the length is 0.00001 or less.
    [[nodiscard]] Vec3 normalized() const {
        const float len = length();
        return len > kNormaliseEpsilon ? *this / len : Vec3{};
    }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
inline constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
/// Cross product; in the left-handed frame cross(up, forward) = right.
inline constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline constexpr float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline constexpr float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

/// A unit quaternion rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    /// Rotation of `degrees` about `axis` (need not be unit length).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Euler angles in degrees, applied about z, then x, then y.
    static Quat euler(float pitchDeg, float yawDeg, float rollDeg = 0);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// The rotation whose forward axis is `forward` and whose up axis leans toward `up`.
    /// Returns identity when `forward` is (near) zero.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    [[nodiscard]] Vec3 operator*(Vec3 v) const {
        const Vec3 q{x, y, z};
        const Vec3 t = cross(q, v) * 2.0f;
        return v + t * w + cross(q, t);
    }
    [[nodiscard]] constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quat normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len <= kNormaliseEpsilon) return identity();
        return {x / len, y / len, z / len, w / len};
    }
    /// Euler angles in degrees (pitch about x, yaw about y, roll about z), each in [0, 360).
    [[nodiscard]] Vec3 eulerAngles() const;
    constexpr bool operator==(const Quat&) const = default;
};

inline constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
/// Normalised linear interpolation along the shorter arc; `t` is clamped into [0, 1].
Quat nlerp(Quat a, Quat b, float t);
/// Angle in degrees between two rotations.
float angleBetween(Quat a, Quat b);

}  // namespace laga
