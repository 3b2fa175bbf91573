/*
 * Voxelises the triangles with Recast, turns the walkable surface into polygons and packs them as
 * one Detour tile. Each stage feeds the next: heightfield, compact heightfield, regions, contours,
 * polygon mesh, detail mesh, then the Detour data. The solid boxes come in once, between the
 * heightfield filters and the compact copy, to close off the space inside them. The intermediate
 * meshes sit in owning pointers, so an early return frees them, and a failing stage returns its
 * name with the first error Recast logged.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace laga {

namespace {

/// Polygon flag for ordinary walkable ground; the default query filter accepts it.
constexpr unsigned short kWalkFlag = 1;
/// Largest grid side of the single tile, in cells.
constexpr int kMaxGridSide = 4096;

/// Keeps Recast's error lines so the build can say what went wrong. Timers stay off: the build
/// reads no clock.
class BuildContext : public rcContext {
public:
    // The base constructor's argument turns on logging and timers together, so the timers are
    // switched off again here.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string firstError;

protected:
    // Keeps the first error only, since later ones tend to follow from it. Warnings and progress
    // lines are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
    }
};

// Recast allocates these objects through its own allocator, so each needs its matching free
// function and not `delete`.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Cell size and cell height become divisors in `buildNavMesh`, so zero must be turned away here.
// Each test is written as the condition to hold, so a NaN fails it too.
bool settingsValid(const NavBuildSettings& s) {
    return s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 &&
           s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90 &&
           s.minRegionArea >= 0 && s.maxEdgeLength >= 0 && s.maxSimplificationError >= 0 &&
           s.maxAgents > 0 && s.maxAgentRadius > 0;
}

/// The stretch of world y over which the vertical line through (x, z) runs inside `box`;
/// false if the line misses it.
bool verticalExtent(const NavSolidBox& box, float x, float z, float& yMin, float& yMax) {
    // The conjugate equals the inverse only for a unit quaternion; `NavWorld::addBox` normalises
    // the rotation before storing the box.
    const Quat inverse = box.rotation.conjugate();
    // The line is (x, t, z); in box space it starts at `origin` (t = 0) and runs along `dir`.
    const Vec3 origin = inverse * Vec3{x - box.center.x, -box.center.y, z - box.center.z};
    const Vec3 dir = inverse * Vec3::up();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {dir.x, dir.y, dir.z};
    const float h[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
    // Slab test: each axis of the box limits t to a range, and the line is inside where all three
    // overlap. An unrotated box with centre y 5 and half height 2 has o = -5 and d = 1 on y,
    // giving t from 3 to 7, which is already world y.
    float tMin = -1e30f, tMax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        // The line runs parallel to this pair of faces, so dividing by d would blow up. Either it
        // lies outside them along its whole length or they set no limit.
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        // With a negative direction the line meets the upper face first, so the two ends change
        // places.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // The direction has unit length, so at least one axis was not skipped and the huge starting
    // limits have been replaced.
    yMin = tMin;
    yMax = tMax;
    return true;
}

/// Recast sees surfaces, not solids: the ground inside a tall house would be walkable (an
/// island cut off by the walls). Clear every span whose floor lies inside a solid box, keeping
/// the box's own top within a climb of it.
void clearInsideSolids(rcHeightfield& hf, const std::vector<NavSolidBox>& solids, float climb) {
    for (const NavSolidBox& box : solids) {
        // The limits start inside out, so the first corner sets both ends.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        // The bits of c choose the signs: c = 5 is +x, -y, +z.
        for (int c = 0; c < 8; ++c) {
            const Vec3 corner{(c & 1) ? box.halfSize.x : -box.halfSize.x,
                              (c & 2) ? box.halfSize.y : -box.halfSize.y,
                              (c & 4) ? box.halfSize.z : -box.halfSize.z};
            const Vec3 p = box.center + box.rotation * corner;
            lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
            lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
        }
        // Only the columns under the box's world bounds are visited, clamped to the grid. With the
        // grid starting at 0 and cells of 0.5, a box from 1.2 to 2.6 covers columns 2 to 5. These
        // bounds are loose for a rotated box; `verticalExtent` rejects the columns it misses.
        const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - hf.bmin[0]) / hf.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - hf.bmin[2]) / hf.cs)));
        const int x1 = std::min(hf.width - 1, static_cast<int>((hi[0] - hf.bmin[0]) / hf.cs));
        const int z1 = std::min(hf.height - 1, static_cast<int>((hi[1] - hf.bmin[2]) / hf.cs));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // A column counts as inside the box when its centre is.
                const float cx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs;
                const float cz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs;
                float yMin = 0, yMax = 0;
                if (!verticalExtent(box, cx, cz, yMin, yMax)) continue;
                for (rcSpan* s = hf.spans[x + z * hf.width]; s; s = s->next) {
                    const float top = hf.bmin[1] + static_cast<float>(s->smax) * hf.ch;
                    // For a box from y 0 to 3 with climb 0.4 and cell height 0.2, tops from -0.2
                    // up to just under 2.6 are cleared: the floor it stands on goes, the roof at 3
                    // stays. The span itself remains in the column, so it still limits the
                    // headroom of whatever lies below.
                    if (top >= yMin - hf.ch && top < yMax - climb) s->area = RC_NULL_AREA;
                }
            }
        }
    }
}

}  // namespace

// Expects every triangle index to lie within the vertex array; `NavWorld` checks indices as
// triangles are added.
Result<NavMeshBuilt> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (!settingsValid(settings)) {
        return Failure{
            "the navigation build settings are out of range (sizes must be positive, "
            "the slope below 90 degrees)"};
    }
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    // `rcCalcBounds` reads the first vertex unconditionally, so empty geometry has to stop here.
    if (triangleCount == 0) {
        return Failure{
            "no level geometry was added; add the ground and obstacles with addBox or "
            "addTriangles before building the navigation mesh"};
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent in cells is never smaller or
    // more agile than the real one. With cells 0.25 high, a height of 1.8 becomes 8 cells and a
    // climb of 0.4 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // Zero leaves long edges unsplit.
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxSimplificationError;
    // World area to cell count: an area of 8 with cells of 0.5 is 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    // Already a cell count, so unlike the minimum above it covers less ground when the cells
    // shrink.
    cfg.mergeRegionArea = 400;
    // Detour refuses tiles whose polygons have more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the heightfield is allocated, because memory grows with width times height.
    // With cells of 0.25 the limit is a level 1024 units a side.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        return fail(
            "the level is {} x {} cells, more than {} a side; raise the cell size or shrink the "
            "level",
            cfg.width, cfg.height, kMaxGridSide);
    }

    BuildContext ctx;
    // Holds `ctx` by reference, so it reports whatever has been logged by the time a step fails.
    auto failAt = [&](std::string_view step) {
        return fail("the navigation mesh build failed at {}{}{}", step,
                      ctx.firstError.empty() ? "" : ": ", ctx.firstError);
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf ||
        !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failAt("the heightfield");
    // Triangles start as not walkable, and marking changes only those that face up within the
    // slope limit. The rest are still rasterised, so walls and steep slopes act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount,
                              geometry.triangles.data(), areas.data(), triangleCount, *hf,
                              cfg.walkableClimb))
        return failAt("rasterising the triangles");
    // This filter makes low steps walkable again, so it has to run before the ledge and headroom
    // filters, whose results it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    // Runs after the filters so that none of them can reopen a cleared span, and before the
    // compact heightfield, which takes over only walkable spans.
    clearInsideSolids(*hf, geometry.solids, settings.agentMaxClimb);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return failAt("the compact heightfield");
    // The later steps read only the compact copy, so the large voxel grid is released early.
    hf.reset();
    // Takes the agent's radius off the edges, so an agent's centre may stand anywhere on the
    // finished mesh. It must precede the distance field, from which the regions are grown.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return failAt("eroding the walls");
    if (!rcBuildDistanceField(&ctx, *chf)) return failAt("the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failAt("the regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return failAt("the contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return failAt("the polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    // Samples heights from the compact heightfield, which therefore has to live until here.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return failAt("the detail mesh");

    // The Recast steps succeed even with nothing walkable, and Detour would then refuse the data
    // without a message.
    if (pmesh->npolys == 0) {
        return Failure{
            "the level geometry has no walkable surface wide and high enough for an "
            "agent (floors must face up: cross(b - a, c - a) points up)"};
    }
    // Detour stores vertex indices in 16 bits and refuses a tile with this many.
    if (pmesh->nverts >= 0xffff) {
        return Failure{
            "the navigation mesh has too many vertices for one tile; raise the cell "
            "size"};
    }
    // A polygon with flags 0 matches no query filter, so without this loop every search would come
    // back empty.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    // Recast lifts its meshes one cell height above the voxel tops; put them back on the ground
    // so that agents' feet touch it.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    // Polygon vertices are stored as cell offsets from the lower bound, so lowering the bounds
    // lowers them all. The detail vertices are absolute and were moved one by one above.
    float meshMin[3], meshMax[3];
    rcVcopy(meshMin, pmesh->bmin);
    rcVcopy(meshMax, pmesh->bmax);
    meshMin[1] -= cfg.ch;
    meshMax[1] -= cfg.ch;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in world units, not the rounded cell counts in `cfg`.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, meshMin);
    rcVcopy(params.bmax, meshMax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches, such as the one behind finding the nearest polygon, skip most of
    // the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    // Copies everything into one new block, so the Recast meshes may go when this function
    // returns. The block belongs to this function until the mesh takes it over.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return failAt("packing the Detour data");
    NavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return failAt("allocating the Detour mesh");
    }
    // The flag hands the block to the mesh only if `init` succeeds; on failure it must be freed
    // here.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return failAt("loading the Detour mesh");
    }
    return NavMeshBuilt{.mesh = std::move(mesh), .polygons = pmesh->npolys};
}

}  // namespace laga
