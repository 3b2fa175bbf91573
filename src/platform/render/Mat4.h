#pragma once
// A 4x4 matrix for placing meshes and building camera matrices. Column-major (element (row r,
// column c) at m[c * 4 + r]), so it uploads to OpenGL as it is. The world is y up and
// left-handed; cameras look along their +z axis.

#include <array>

#include "platform/core/Math.h"

namespace laga {

/// A 4x4 transform: column-major, applied to column vectors (p' = M * p).
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Element at row `r`, column `c`.
    [[nodiscard]] constexpr float at(int r, int c) const { return m[c * 4 + r]; }
    constexpr float& at(int r, int c) { return m[c * 4 + r]; }

    static constexpr Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    /// Translation * rotation * scale: what a Transform's local values mean.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale = Vec3::one());
    /// Left-handed perspective for OpenGL clip space: view-space z in [nearZ, farZ] maps to
    /// depth -1..1. `fovYDeg` is the vertical field of view in degrees, usually 60.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    /// Left-handed orthographic box: x in [l, r], y in [b, t], z in [n, f] to -1..1.
    static Mat4 orthographic(float l, float r, float b, float t, float n, float f);
    /// View matrix of an eye at `eye` looking at `target` (the inverse of its pose).
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    [[nodiscard]] Mat4 operator*(const Mat4& o) const;
    /// Transforms a point (w = 1), dividing by w when it is not 1.
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
    /// Transforms a direction (w = 0).
    [[nodiscard]] Vec3 transformDirection(Vec3 d) const;
    /// Full 4D transform of (p, 1); returns x, y, z and writes w.
    [[nodiscard]] Vec3 transformHomogeneous(Vec3 p, float& w) const;
    /// The inverse; identity when the matrix is singular.
    [[nodiscard]] Mat4 inverse() const;
    [[nodiscard]] Mat4 transposed() const;
    /// Determinant of the upper-left 3x3 (negative for a mirroring transform).
    [[nodiscard]] float determinant3() const;
};

}  // namespace laga
