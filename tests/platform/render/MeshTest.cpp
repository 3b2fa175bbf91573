// Mesh generators: index ranges, unit normals, closed and outward-wound surfaces.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Mesh.h"

namespace laga {
namespace {

// Tests generated meshes as solids instead of comparing vertex lists. Vertices are first welded by
// position, since points that differ only in normal or uv would look like open edges; pairing the
// directed edges then shows whether the surface is closed and consistently wound, and the signed
// volume shows whether it faces outward and has the expected size. Array sizes, index range and
// normals are checked before that. The plane has a border, so it skips the edge and volume checks,
// and the degenerate case builds its mesh by hand.
constexpr float kPiF = 3.14159265f;

/// Positions welded on a 1e-4 grid, so seams and poles count as one point.
std::vector<uint32_t> weld(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> out;
    for (const Vec3& p : mesh.positions) {
        const auto key =
            std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        // The size is read before the insertion, so a new point gets the next free id, while a
        // repeated point leaves the map unchanged and returns the id it already has. Two corners
        // at the same place thus both come out as, say, 0.
        auto [it, _] = ids.emplace(key, static_cast<uint32_t>(ids.size()));
        out.push_back(it->second);
    }
    return out;
}

/// Number of directed edges without exactly one partner running the other way.
int openOrInconsistentEdges(const Mesh& mesh) {
    const std::vector<uint32_t> w = weld(mesh);
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            // The modulo closes the loop: corners 0, 1, 2 give the edges 0-1, 1-2 and 2-0, in
            // winding order.
            const uint32_t a = w[mesh.indices[i + k]], b = w[mesh.indices[i + (k + 1) % 3]];
            ++edges[{a, b}];
        }
    int bad = 0;
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        // A count above one means two faces run along the edge in the same direction, so one of
        // them is flipped; a missing reverse edge means a hole. A lone triangle scores 3.
        if (count != 1 || back == edges.end() || back->second != 1) ++bad;
    }
    return bad;
}

/// Enclosed volume by the divergence theorem: positive when faces point out.
double signedVolume(const Mesh& mesh) {
    double v = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        // Each face spans a signed tetrahedron with the origin. Faces turned away from the origin
        // add and faces turned towards it subtract, so for a closed mesh the sum doesn't depend on
        // where the mesh stands.
        v += dot(a, cross(b, c)) / 6.0;
    }
    return v;
}

void expectWellFormed(const Mesh& mesh) {
    ASSERT_GT(mesh.triangleCount(), 0u);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    // Must pass before the face loop below, which uses the indices to read positions and normals
    // unchecked. A failed ASSERT leaves only this helper; the calling test carries on.
    for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (const Vec3& n : mesh.normals) ASSERT_NEAR(n.length(), 1.0f, 1e-4f);
    // Each vertex normal leans the same way as the face it belongs to.
    int against = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        const Vec3 face = cross(b - a, c - a).normalized();
        for (int k = 0; k < 3; ++k)
            if (dot(face, mesh.normals[mesh.indices[i + k]]) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
}

struct ClosedCase {
    const char* name;
    Mesh mesh;
    double volume;     // expected enclosed volume
    double tolerance;  // relative
};

TEST(Mesh, ClosedGeneratorsAreWatertightOutwardAndHaveUnitNormals) {
    const ProfilePoint drum[] = {{0, 0}, {0.3f, 0}, {0.35f, 0.2f}, {0.3f, 0.4f}, {0, 0.4f}};
    const std::vector<Vec3> path = {
        {0, 0, 0}, {0, 0.5f, 0.1f}, {0.2f, 1, 0.4f}, {0.5f, 1.2f, 0.9f}};
    const std::vector<float> radii = {0.05f};
    const double r = 0.5, h = 2;
    // Curved shapes get looser tolerances because flat facets cut inside the true surface: 48
    // sides lose about 0.3% of a cylinder. The capsule's height of 2 includes both caps, leaving a
    // straight part of 1. The hip roof uses the frustum formula, which is only approximate here
    // because 4 by 3 and 2 by 1 are not similar rectangles: it gives 6.30 against an exact 6.33.
    const ClosedCase cases[] = {
        {"box", meshes::box({1, 2, 3}), 6.0, 1e-5},
        {"cylinder", meshes::cylinder(0.5f, 0.5f, 2, 48), kPiF * r * r * h, 0.01},
        {"frustum", meshes::cylinder(0.5f, 0.25f, 2, 48), kPiF * h / 3 * (0.25 + 0.125 + 0.0625),
         0.01},
        {"cone", meshes::cone(0.5f, 2, 48), kPiF * r * r * h / 3, 0.01},
        {"sphere", meshes::sphere(0.5f, 48, 24), 4.0 / 3 * kPiF * r * r * r, 0.02},
        {"capsule", meshes::capsule(0.5f, 2, 48, 24), kPiF * r * r * 1 + 4.0 / 3 * kPiF * r * r * r,
         0.02},
        {"wedge", meshes::wedge({2, 1, 3}), 3.0, 1e-5},
        {"hip roof", meshes::taperedBox(4, 3, 2, 1, 1), 1.0 / 3 * (12 + 2 + std::sqrt(24.0)), 0.2},
        {"pyramid", meshes::taperedBox(2, 2, 0, 0, 3), 4.0, 1e-5},
        {"torus", meshes::torus(1, 0.25f, 64, 24), 2 * kPiF * kPiF * 1 * 0.0625, 0.02},
        {"lathe", meshes::lathe(drum, 32, true), 0.12, 0.2},
        {"tube", meshes::tube(path, radii, 12), 0.0116, 0.2},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectWellFormed(c.mesh);
        EXPECT_EQ(openOrInconsistentEdges(c.mesh), 0);
        EXPECT_NEAR(signedVolume(c.mesh), c.volume, c.volume * c.tolerance);
    }
}

TEST(Mesh, PlaneFacesUpAndCoversItsSize) {
    const Mesh p = meshes::plane(4, 2, 4, 2);
    expectWellFormed(p);
    // 4 by 2 cells of two triangles each.
    EXPECT_EQ(p.triangleCount(), 16u);
    for (const Vec3& n : p.normals) EXPECT_EQ(n, Vec3::up());
    const Bounds b = p.bounds();
    EXPECT_EQ(b.min, (Vec3{-2, 0, -1}));
    EXPECT_EQ(b.max, (Vec3{2, 0, 1}));
}

TEST(Mesh, MergeMovesPartsAndKeepsMirroredPartsOutward) {
    const Mesh cube = meshes::box({1, 1, 1});
    const MeshPart parts[] = {
        {cube, Mat4::translation({3, 0, 0})},
        // Mirrored and stretched: winding must flip to stay outward, normals stay unit.
        {cube, Mat4::trs({-3, 0, 0}, Quat::euler(0, 30, 0), {-1, 2, 1})},
    };
    const Mesh merged = mergeMeshes(parts, "pair");
    EXPECT_EQ(merged.name, "pair");
    expectWellFormed(merged);
    EXPECT_EQ(openOrInconsistentEdges(merged), 0);
    // The second part's scale has determinant -1 * 2 * 1 = -2, so it encloses 2. Left with its old
    // winding it would count as -2 and the sum would be -1.
    EXPECT_NEAR(signedVolume(merged), 1.0 + 2.0, 1e-4);
    EXPECT_NEAR(merged.bounds().max.x, 3.5f, 1e-5f);
}

TEST(Mesh, DegenerateTrianglesAreDropped) {
    Mesh m;
    const uint32_t a = m.addVertex({0, 0, 0}, Vec3::up(), {});
    const uint32_t b = m.addVertex({1, 0, 0}, Vec3::up(), {});
    const uint32_t c = m.addVertex({2, 0, 0}, Vec3::up(), {});  // on the line a-b
    m.addTriangle(a, b, c);
    EXPECT_EQ(m.triangleCount(), 0u);
    // A zero normal is replaced instead of being stored unnormalised.
    m.addVertex({0, 0, 1}, Vec3{}, {});
    EXPECT_NEAR(m.normals.back().length(), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace laga
