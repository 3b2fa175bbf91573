/*
 * Generates triangle meshes for basic shapes and joins them into larger ones. The shape builders
 * add vertices first and then index them through addQuad or addTriangle, which drop triangles
 * without area; shapes that close to a point rely on this. Triangles are wound so that cross(b -
 * a, c - a) points outward, and append keeps that true under mirroring. Cylinders, cones, spheres
 * and capsules are profiles handed to lathe, and a wedge is a tapered box. Texture coordinates are
 * lengths in mesh units, so a pattern keeps its density when a shape is resized.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace laga {

namespace {

// Compared with the squared length of a cross product, which is twice a triangle's area, so the
// cut falls at an area of about 5e-7.
constexpr float kDegenerateArea = 1e-12f;
constexpr float kTwoPi = 2.0f * kPi;

// Gives a unit vector, or `fallback` unchanged when `n` has no usable direction. The fallback is
// not normalised here, so callers pass one that is already fit to store.
Vec3 safeNormal(Vec3 n, Vec3 fallback) {
    const Vec3 u = n.normalized();
    return u.lengthSquared() > 0 ? u : fallback;
}

/// Position of angle `theta` on a circle of `radius` at height `y`. Angle 0 is at -z (the
/// back of a figure facing +z), so texture seams hide behind.
Vec3 ringPoint(float radius, float y, float theta) {
    return {-radius * std::sin(theta), y, -radius * std::cos(theta)};
}

}  // namespace

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starting from the first vertex rather than the origin keeps the box tight: x values of 5 and
    // 7 give 5..7, not 0..7. Vertices that no triangle uses still count.
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// Pushes to all three arrays together, so one index serves position, normal and uv; append depends
// on their equal lengths. A normal of zero length is stored as up.
uint32_t Mesh::addVertex(Vec3 position, Vec3 normal, TexCoord uv) {
    positions.push_back(position);
    normals.push_back(safeNormal(normal, Vec3::up()));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // The check vanishes in builds with NDEBUG, where an index out of range would read past the
    // array, so callers must add vertices first.
    assert(a < positions.size() && b < positions.size() && c < positions.size() &&
           "addTriangle: add the vertices first");
    const Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);
    // Only the indices are left out; the vertices stay, so indices already handed out remain
    // valid. Legs of 0.0005 at a right angle give a squared length of 6.25e-14 and are dropped.
    if (n.lengthSquared() <= kDegenerateArea) return;
    indices.insert(indices.end(), {a, b, c});
}

// Corners go round the edge in order, and the split runs along a to c. When two neighbouring
// corners coincide, one half has no area and is dropped, leaving a single triangle.
void Mesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

// Adds a transformed copy of `other` and leaves this mesh's name alone. `other` must be a
// different mesh, because the loops run up to its sizes while this one's arrays grow.
void Mesh::append(const Mesh& other, const Mat4& transform) {
    // Taken before any vertex is pushed: the indices of `other` count from 0 and must be shifted
    // past the vertices already here.
    const auto base = static_cast<uint32_t>(positions.size());
    // Normals transform by the inverse transpose, which keeps them perpendicular under scale.
    const Mat4 normalMatrix = transform.inverse().transposed();
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(transform.transformPoint(other.positions[i]));
        normals.push_back(
            safeNormal(normalMatrix.transformDirection(other.normals[i]), other.normals[i]));
        uvs.push_back(other.uvs[i]);
    }
    // Mirroring turns clockwise into counter-clockwise, so b and c are swapped to keep the faces
    // pointing outward.
    const bool mirrored = transform.determinant3() < 0;
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = base + other.indices[i];
        const uint32_t b = base + other.indices[i + 1];
        const uint32_t c = base + other.indices[i + 2];
        if (mirrored)
            indices.insert(indices.end(), {a, c, b});
        else
            indices.insert(indices.end(), {a, b, c});
    }
}

namespace meshes {

// Centred on the origin. Each face has its own four vertices, since the corners shared by three
// faces need three different normals.
Mesh box(Vec3 size) {
    Mesh mesh;
    mesh.name = "box";
    struct Face {
        Vec3 n, u, v;
    };
    // For every face cross(u, v) = n, so the quad a b c d below winds outward.
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    const Vec3 half = size * 0.5f;
    // Picks the half size along an axis whatever its sign. For size (2, 4, 6) the +x face has hn =
    // 1, hu = 3 and hv = 2, so its uvs run to (6, 4).
    auto extent = [&](Vec3 axis) {
        return std::abs(axis.x) * half.x + std::abs(axis.y) * half.y + std::abs(axis.z) * half.z;
    };
    for (const Face& f : kFaces) {
        const float hn = extent(f.n), hu = extent(f.u), hv = extent(f.v);
        const Vec3 c = f.n * hn;
        const uint32_t a = mesh.addVertex(c - f.u * hu - f.v * hv, f.n, {0, 0});
        const uint32_t b = mesh.addVertex(c + f.u * hu - f.v * hv, f.n, {2 * hu, 0});
        const uint32_t cc = mesh.addVertex(c + f.u * hu + f.v * hv, f.n, {2 * hu, 2 * hv});
        const uint32_t d = mesh.addVertex(c - f.u * hu + f.v * hv, f.n, {0, 2 * hv});
        mesh.addQuad(a, b, cc, d);
    }
    return mesh;
}

// Turns a profile of (radius, y) points about the y axis. The profile should run upward, or
// outward along the bottom and inward along the top, for the faces to point outward. Fewer than
// two points give an empty mesh, and fewer than 3 segments count as 3.
Mesh lathe(std::span<const ProfilePoint> profile, int segments, bool smooth) {
    Mesh mesh;
    mesh.name = "lathe";
    segments = std::max(segments, 3);
    const std::size_t n = profile.size();
    if (n < 2) return mesh;

    // Normal of each profile segment in the (radius, y) plane, pointing away from the axis for
    // a profile that runs upward.
    std::vector<std::pair<float, float>> segmentNormal(n - 1);
    float maxRadius = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float dr = profile[i + 1].radius - profile[i].radius;
        const float dy = profile[i + 1].y - profile[i].y;
        const float len = std::sqrt(dr * dr + dy * dy);
        // Turns the segment's direction by a quarter: a vertical wall (dr 0, dy 1) gets (1, 0),
        // straight out, and a bottom cap running outward (dr 1, dy 0) gets (0, -1), straight down.
        segmentNormal[i] = len > 0 ? std::pair{dy / len, -dr / len} : std::pair{0.0f, 0.0f};
    }
    for (const auto& p : profile) maxRadius = std::max(maxRadius, p.radius);
    // When smooth, averages the normals of the segments meeting at the point, and falls back to
    // the segment's own if they cancel out. Otherwise both ends take the segment's normal, which
    // leaves a hard edge.
    auto pointNormal = [&](std::size_t point, std::size_t segment) {
        if (!smooth) return segmentNormal[segment];
        float nr = 0, ny = 0;
        if (point > 0) nr += segmentNormal[point - 1].first, ny += segmentNormal[point - 1].second;
        if (point + 1 < n) nr += segmentNormal[point].first, ny += segmentNormal[point].second;
        const float len = std::sqrt(nr * nr + ny * ny);
        return len > 0 ? std::pair{nr / len, ny / len} : segmentNormal[segment];
    };

    // The widest radius sets u for every ring, so texture columns stay vertical and narrow toward
    // the axis.
    const float circumference = kTwoPi * std::max(maxRadius, 0.001f);
    float arc = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const ProfilePoint p0 = profile[i], p1 = profile[i + 1];
        const float segLen = std::hypot(p1.radius - p0.radius, p1.y - p0.y);
        // Repeated points make no surface; cylinder relies on this when its top radius is 0.
        if (segLen <= 0) continue;
        const auto n0 = pointNormal(i, i), n1 = pointNormal(i + 1, i);
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        // One vertex pair more than there are segments: the last pair lies on the first but
        // carries the full u, so the texture does not run backwards across the seam.
        for (int k = 0; k <= segments; ++k) {
            const float frac = static_cast<float>(k) / static_cast<float>(segments);
            const float theta = frac * kTwoPi;
            const float u = frac * circumference;
            // ringPoint also swings the normal's (radius, y) pair round the axis, as it does with
            // the position.
            mesh.addVertex(ringPoint(p0.radius, p0.y, theta), ringPoint(n0.first, n0.second, theta),
                           {u, arc});
            mesh.addVertex(ringPoint(p1.radius, p1.y, theta), ringPoint(n1.first, n1.second, theta),
                           {u, arc + segLen});
        }
        for (int k = 0; k < segments; ++k) {
            // Vertices alternate lower, upper, so a slice takes indices base + 0, 2, 3, 1 for k =
            // 0. At a point on the axis two of them coincide and addQuad keeps one triangle.
            const uint32_t a = base + 2 * k, d = a + 1;
            const uint32_t b = base + 2 * (k + 1), c = b + 1;
            mesh.addQuad(a, b, c, d);
        }
        arc += segLen;
    }
    return mesh;
}

Mesh cylinder(float radiusBottom, float radiusTop, float height, int segments) {
    // Starting and ending on the axis adds both caps. The base sits at y = 0, not the middle.
    const ProfilePoint profile[] = {{0, 0}, {radiusBottom, 0}, {radiusTop, height}, {0, height}};
    Mesh mesh = lathe(profile, segments, false);
    mesh.name = "cylinder";
    return mesh;
}

Mesh cone(float radius, float height, int segments) {
    const ProfilePoint profile[] = {{0, 0}, {radius, 0}, {0, height}};
    Mesh mesh = lathe(profile, segments, false);
    mesh.name = "cone";
    return mesh;
}

Mesh sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles are set to exactly 0, since the cosine of a rounded quarter turn is not quite
        // 0 and would leave a pinhole ring there.
        profile.push_back(
            {i == 0 || i == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    Mesh mesh = lathe(profile, segments, true);
    // The sphere is centred on the origin, so the direction to a vertex is its exact normal,
    // better than lathe's average of flat segments.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.normals[i] = safeNormal(mesh.positions[i], mesh.normals[i]);
    mesh.name = "sphere";
    return mesh;
}

Mesh capsule(float radius, float height, int segments, int rings) {
    // Two full half spheres need at least this height; a smaller value gives a sphere standing on
    // y = 0.
    height = std::max(height, 2 * radius);
    // Rings are shared between the two ends with at least 2 each: 8 gives 4 and 4, while 3 gives 2
    // and 2.
    const int half = std::max(rings / 2, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= half; ++i) {
        const float a = -kPi / 2 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(half);
        profile.push_back({i == 0 ? 0.0f : radius * std::cos(a), radius + radius * std::sin(a)});
    }
    // Starts at the equator again, this time at height - radius, so the step from the lower half's
    // last point to this first one forms the straight side.
    for (int i = 0; i <= half; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / static_cast<float>(half);
        profile.push_back(
            {i == half ? 0.0f : radius * std::cos(a), height - radius + radius * std::sin(a)});
    }
    Mesh mesh = lathe(profile, segments, true);
    // Exact normals: from the nearest point of the capsule's axis segment.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 axis{0, clampf(p.y, radius, height - radius), 0};
        mesh.normals[i] = safeNormal(p - axis, mesh.normals[i]);
    }
    mesh.name = "capsule";
    return mesh;
}

Mesh plane(float sizeX, float sizeZ, int divisionsX, int divisionsZ) {
    Mesh mesh;
    mesh.name = "plane";
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    for (int iz = 0; iz <= divisionsZ; ++iz)
        for (int ix = 0; ix <= divisionsX; ++ix) {
            const float x = sizeX * (static_cast<float>(ix) / divisionsX - 0.5f);
            const float z = sizeZ * (static_cast<float>(iz) / divisionsZ - 0.5f);
            mesh.addVertex({x, 0, z}, Vec3::up(), {x + sizeX * 0.5f, z + sizeZ * 0.5f});
        }
    // Vertices lie in rows along x, so adding `row` moves one step in z. With divisionsX = 2 the
    // row is 3, and cell ix 1, iz 1 uses a = 4, b = 7, c = 8, d = 5.
    const int row = divisionsX + 1;
    for (int iz = 0; iz < divisionsZ; ++iz)
        for (int ix = 0; ix < divisionsX; ++ix) {
            const auto a = static_cast<uint32_t>(iz * row + ix);
            const uint32_t b = a + row, c = a + row + 1, d = a + 1;
            mesh.addQuad(a, b, c, d);  // cross(+z, +x) = +y
        }
    return mesh;
}

// Stands on y = 0, centred in x and z. Either end may shrink to a line or a point: faces left
// without area are skipped, and those with one collapsed edge become triangles.
Mesh taperedBox(float bottomX, float bottomZ, float topX, float topZ, float height) {
    Mesh mesh;
    mesh.name = "taperedBox";
    auto B = [&](float sx, float sz) { return Vec3{sx * bottomX / 2, 0, sz * bottomZ / 2}; };
    auto T = [&](float sx, float sz) { return Vec3{sx * topX / 2, height, sz * topZ / 2}; };
    // Each face listed so that it winds outward (see box()).
    const std::array<std::array<Vec3, 4>, 6> faces = {{
        {B(1, -1), B(-1, -1), T(-1, -1), T(1, -1)},  // -z
        {B(-1, 1), B(1, 1), T(1, 1), T(-1, 1)},      // +z
        {B(1, 1), B(1, -1), T(1, -1), T(1, 1)},      // +x
        {B(-1, -1), B(-1, 1), T(-1, 1), T(-1, -1)},  // -x
        {T(-1, 1), T(1, 1), T(1, -1), T(-1, -1)},    // +y
        {B(-1, -1), B(1, -1), B(1, 1), B(-1, 1)},    // -y
    }};
    for (const auto& q : faces) {
        // Newell's normal copes with a face whose top edge has shrunk to a point.
        Vec3 n{};
        for (int i = 0; i < 4; ++i) {
            const Vec3 a = q[i], b = q[(i + 1) % 4];
            n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                      (a.x - b.x) * (a.y + b.y)};
        }
        if (n.lengthSquared() <= kDegenerateArea) continue;
        n = n.normalized();
        Vec3 uAxis = (q[1] - q[0]).normalized();
        // If the bottom edge has shrunk to a point, the opposite edge gives the texture direction.
        // Listed as q[3] to q[2], it runs the same way.
        if (uAxis.lengthSquared() == 0) uAxis = (q[2] - q[3]).normalized();
        const Vec3 vAxis = cross(n, uAxis).normalized();
        uint32_t idx[4];
        for (int i = 0; i < 4; ++i)
            idx[i] = mesh.addVertex(q[i], n, {dot(q[i], uAxis), dot(q[i], vAxis)});
        mesh.addQuad(idx[0], idx[1], idx[2], idx[3]);
    }
    return mesh;
}

Mesh wedge(Vec3 size) {
    // A top width of 0 leaves a ridge along z, so the top face disappears and the two z ends
    // become triangles.
    Mesh mesh = taperedBox(size.x, size.z, 0, size.z, size.y);
    mesh.name = "wedge";
    return mesh;
}

Mesh torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Mesh mesh;
    mesh.name = "torus";
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    const float lengthU = kTwoPi * majorRadius, lengthV = kTwoPi * minorRadius;
    // Both loops include their end value, so the seams around the ring and around its tube have
    // duplicate vertices with full-length uvs.
    for (int k = 0; k <= majorSegments; ++k) {
        const float fu = static_cast<float>(k) / majorSegments;
        const float theta = fu * kTwoPi;
        const Vec3 e = ringPoint(1, 0, theta);
        for (int j = 0; j <= minorSegments; ++j) {
            const float fv = static_cast<float>(j) / minorSegments;
            const float phi = fv * kTwoPi;
            // `e` points away from the y axis, so phi = 0 is the outer rim and a quarter turn is
            // the top.
            const Vec3 normal = e * std::cos(phi) + Vec3::up() * std::sin(phi);
            mesh.addVertex(e * majorRadius + normal * minorRadius, normal,
                           {fu * lengthU, fv * lengthV});
        }
    }
    const int row = minorSegments + 1;
    for (int k = 0; k < majorSegments; ++k)
        for (int j = 0; j < minorSegments; ++j) {
            const auto a = static_cast<uint32_t>(k * row + j);
            const uint32_t b = a + row, c = a + row + 1, d = a + 1;
            mesh.addQuad(a, b, c, d);
        }
    return mesh;
}

// Sweeps a circle along `path` and closes both ends. Fewer than two points give an empty mesh.
Mesh tube(std::span<const Vec3> path, std::span<const float> radii, int segments) {
    Mesh mesh;
    mesh.name = "tube";
    const std::size_t n = path.size();
    if (n < 2) return mesh;
    segments = std::max(segments, 3);
    auto radiusAt = [&](std::size_t i) {
        // A short list repeats its last radius: with {0.1, 0.05} and three points, the third also
        // gets 0.05. An empty list means 0.05 throughout.
        return radii.empty() ? 0.05f : radii[std::min(i, radii.size() - 1)];
    };
    // Frames carried along the path (parallel transport), so the tube does not twist.
    std::vector<Vec3> tangents(n), normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Inner points use the direction between their two neighbours, so a ring at a bend leans
        // halfway; the end points use their single segment.
        const Vec3 prev = path[i > 0 ? i - 1 : i], next = path[i + 1 < n ? i + 1 : i];
        tangents[i] = safeNormal(next - prev, Vec3::forward());
    }
    // The reference must not run along the tangent, or the cross product below would vanish, so a
    // nearly vertical start uses right instead of up.
    Vec3 ref = std::abs(tangents[0].y) < 0.9f ? Vec3::up() : Vec3::right();
    normals[0] = safeNormal(cross(cross(tangents[0], ref), tangents[0]), Vec3::right());
    for (std::size_t i = 1; i < n; ++i) {
        const Vec3 t = tangents[i];
        // Removes the part of the previous normal that lies along the new tangent, which changes
        // the frame as little as the bend allows. Each step needs the one before it, so the order
        // matters.
        normals[i] = safeNormal(normals[i - 1] - t * dot(normals[i - 1], t), normals[i - 1]);
    }
    float along = 0;
    // The first radius sets u for the whole tube, so texture lines follow its length even where it
    // tapers.
    const float around = kTwoPi * radiusAt(0);
    std::vector<uint32_t> ringStart(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) along += distance(path[i], path[i - 1]);
        const Vec3 N = normals[i], Bv = cross(tangents[i], N);
        ringStart[i] = static_cast<uint32_t>(mesh.positions.size());
        for (int k = 0; k <= segments; ++k) {
            const float f = static_cast<float>(k) / segments;
            const float phi = f * kTwoPi;
            const Vec3 e = N * std::cos(phi) + Bv * std::sin(phi);
            mesh.addVertex(path[i] + e * radiusAt(i), e, {f * around, along});
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (int k = 0; k < segments; ++k) {
            const uint32_t a = ringStart[i] + k, b = a + 1;
            const uint32_t d = ringStart[i + 1] + k, c = d + 1;
            mesh.addQuad(a, b, c, d);
        }
    // End caps: fans around the first and last points.
    for (const bool start : {true, false}) {
        const std::size_t i = start ? 0 : n - 1;
        const Vec3 normal = start ? -tangents[i] : tangents[i];
        const Vec3 N = normals[i], Bv = cross(tangents[i], N);
        // Caps get their own vertices, because they need the flat end normal while the side's
        // rings point outward.
        const uint32_t centre = mesh.addVertex(path[i], normal, {0, 0});
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (int k = 0; k < segments; ++k) {
            const float phi = kTwoPi * static_cast<float>(k) / segments;
            const Vec3 e = N * std::cos(phi) + Bv * std::sin(phi);
            mesh.addVertex(path[i] + e * radiusAt(i), normal,
                           {std::cos(phi) * radiusAt(i), std::sin(phi) * radiusAt(i)});
        }
        for (int k = 0; k < segments; ++k) {
            // The remainder joins the last point back to the first; cap uvs are flat, so no
            // duplicate seam vertex is needed.
            const uint32_t p = first + k, q = first + (k + 1) % segments;
            // p to q turns about the tangent, which faces forward; the start cap faces backward
            // and so needs the reverse order.
            if (start)
                mesh.addTriangle(centre, q, p);
            else
                mesh.addTriangle(centre, p, q);
        }
    }
    return mesh;
}

}  // namespace meshes

// Parts are appended in order, so their vertices and triangles keep that order in the result. No
// parts give an empty mesh with the name set.
Mesh mergeMeshes(std::span<const MeshPart> parts, std::string name) {
    Mesh mesh;
    mesh.name = std::move(name);
    for (const MeshPart& part : parts) mesh.append(part.mesh, part.transform);
    return mesh;
}

// Takes the mesh by value, so a caller can move it in and avoid copying the arrays; afterwards it
// is shared as const.
MeshRef share(Mesh mesh, std::string name) {
    mesh.name = std::move(name);
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace laga
