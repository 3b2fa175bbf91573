/*
 * Builds quaternions from an axis and angle, Euler angles or a view direction, and turns them back
 * into Euler angles. Callers work in degrees; the trigonometry runs on radians, halved when
 * building from angles. Directions that leave an axis undefined, such as straight up, get branches
 * of their own.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace laga {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    const float half = degrees * kDegToRad * 0.5f;
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float pitchDeg, float yawDeg, float rollDeg) {
    // yaw * pitch * roll about the fixed axes y, x and z, multiplied out.
    const float hp = pitchDeg * kDegToRad * 0.5f, hy = yawDeg * kDegToRad * 0.5f,
                hr = rollDeg * kDegToRad * 0.5f;
    const float sp = std::sin(hp), cp = std::cos(hp), sy = std::sin(hy), cy = std::cos(hy),
                sr = std::sin(hr), cr = std::cos(hr);
    const float x = cy * sp, y = sy * cp, z = -sy * sp, w = cy * cp;
    return {x * cr + y * sr, y * cr - x * sr, w * sr + z * cr, w * cr - z * sr};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() == 0) return identity();
    Vec3 r = cross(up, f).normalized();
    if (r.lengthSquared() == 0) {
        // Looking straight along `up`: any right axis will do.
        r = cross(Vec3::forward(), f).normalized();
        // Reached when, for example, `up` and `forward` both lie along z, which makes both cross
        // products zero.
        if (r.lengthSquared() == 0) r = Vec3::right();
    }
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a component that is not near zero. Facing (0, 0, -1) gives trace -1,
    // where this formula would divide by 0; m11 = 1 is largest, so s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    const Vec3 f = *this * Vec3::forward();
    const Vec3 u = *this * Vec3::up();
    // Rounding can push f.y just past 1, where asin returns NaN.
    const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
    float yaw, roll;
    if (std::abs(f.y) < 0.9999f) {
        yaw = std::atan2(f.x, f.z);
        const Vec3 r = *this * Vec3::right();
        roll = std::atan2(r.y, u.y);
    } else {
        // Within about 0.8 degrees of vertical, yaw and roll turn about nearly the same axis, so
        // the whole turn is given to yaw.
        yaw = std::atan2(-(*this * Vec3::right()).z, (*this * Vec3::right()).x);
        roll = 0;
    }
    auto wrap = [](float rad) {
        float d = rad * kRadToDeg;
        // fmod keeps the sign, so a pitch of -30 becomes 330.
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}

float angleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q alike, and the cap keeps acos from returning NaN. A dot
    // of 0.707 gives 2 * 45 = 90 degrees.
    const float d = std::min(std::abs(dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace laga
