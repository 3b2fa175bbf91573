#pragma once
// Procedural triangle meshes: the shapes every model of the game is built from.
//
// Conventions of every generator:
//  - triangles wind so that cross(b - a, c - a) points out of the surface;
//  - normals are unit length; hard edges get their own vertices;
//  - texture coordinates are in world units (metres) along the surface, so a material's
//    `patternScale` (tiles per metre) looks the same on a cup and on a house;
//  - closed shapes (box, cylinder, cone, sphere, capsule, wedge, tapered box, torus, tube, lathe
//    with a profile that starts and ends on the axis) have no holes: welded by position, every edge
//    is shared by exactly two triangles of opposite direction.
// Meshes are immutable once built and shared as `std::shared_ptr<const Mesh>`.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace laga {

/// A texture coordinate, in world units along the surface.
struct TexCoord {
    float u = 0, v = 0;
    constexpr bool operator==(const TexCoord&) const = default;
};

/// An axis-aligned box: `min` and `max` corners.
struct Bounds {
    Vec3 min{}, max{};
    [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 size() const { return max - min; }
};

/// An indexed triangle list.
struct Mesh {
    /// Shown by tools ("box", "sarong").
    std::string name;
    std::vector<Vec3> positions;
    /// One unit normal per position.
    std::vector<Vec3> normals;
    /// One texture coordinate per position.
    std::vector<TexCoord> uvs;
    /// Three per triangle, each < positions.size().
    std::vector<uint32_t> indices;

    [[nodiscard]] std::size_t vertexCount() const { return positions.size(); }
    [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
    /// The box around every position (zero box for an empty mesh).
    [[nodiscard]] Bounds bounds() const;

    /// Adds a vertex; returns its index.
    uint32_t addVertex(Vec3 position, Vec3 normal, TexCoord uv);
    /// Adds triangle a, b, c unless its area is (near) zero.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Adds quad a, b, c, d (wound like a triangle) as two triangles, dropping a degenerate one.
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// Appends `other` moved by `transform` (normals follow; a mirroring transform flips the
    /// winding so that faces still point out).
    void append(const Mesh& other, const Mat4& transform = Mat4::identity());
};

using MeshRef = std::shared_ptr<const Mesh>;

/// A mesh and where to put it, for `mergeMeshes`.
struct MeshPart {
    const Mesh& mesh;
    Mat4 transform = Mat4::identity();
};

/// A point of a lathe profile: distance from the y axis and height, world units.
struct ProfilePoint {
    float radius = 0;
    float y = 0;
};

namespace meshes {

/// A box of `size` centred on the origin.
Mesh box(Vec3 size);
/// A cylinder around the y axis from y = 0 to `height`, `radiusBottom` at the bottom and
/// `radiusTop` at the top (a frustum when they differ), with caps. 3 or more segments.
Mesh cylinder(float radiusBottom, float radiusTop, float height, int segments = 16);
/// A cone from a base disc of `radius` at y = 0 to the apex at `height`.
Mesh cone(float radius, float height, int segments = 16);
/// A sphere of `radius` centred on the origin; `rings` bands from pole to pole.
Mesh sphere(float radius, int segments = 16, int rings = 10);
/// A capsule around the y axis from y = 0 to `height` (ends included; height >= 2 radius).
Mesh capsule(float radius, float height, int segments = 16, int rings = 8);
/// A flat grid in the xz plane facing +y, centred, `divisionsX` by `divisionsZ` cells.
Mesh plane(float sizeX, float sizeZ, int divisionsX = 1, int divisionsZ = 1);
/// A triangular prism: a `size.x` by `size.z` floor at y = 0 and a ridge along z at y = size.y
/// (a gable roof).
Mesh wedge(Vec3 size);
/// A box whose bottom is `bottomX` by `bottomZ` at y = 0 and whose top is `topX` by `topZ` at
/// `height` (a hip roof, a pyramid when the top is zero, a gable when one top side is zero).
Mesh taperedBox(float bottomX, float bottomZ, float topX, float topZ, float height);
/// A ring in the xz plane: `majorRadius` to the tube's centre, tube radius `minorRadius`.
Mesh torus(float majorRadius, float minorRadius, int majorSegments = 24, int minorSegments = 10);
/// A surface of revolution of `profile` (bottom to top) around the y axis. `smooth` shares
/// normals between profile segments; otherwise each segment is a hard band. The surface is
/// closed when the first and last points lie on the axis (radius 0).
Mesh lathe(std::span<const ProfilePoint> profile, int segments = 16, bool smooth = false);
/// A capped tube along `path` with a radius per point (the last radius repeats when fewer are
/// given), for fronds, ropes and hair strands.
Mesh tube(std::span<const Vec3> path, std::span<const float> radii, int segments = 8);

}  // namespace meshes

/// One mesh made of `parts`, each moved by its transform.
Mesh mergeMeshes(std::span<const MeshPart> parts, std::string name = "merged");
/// Shares a finished mesh, naming it `name`.
MeshRef share(Mesh mesh, std::string name);

}  // namespace laga
