#pragma once
// Turns level geometry into a Detour navigation mesh with Recast. Private to nav/: only
// NavWorld uses it.

#include <DetourNavMesh.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/nav/NavBuildSettings.h"

namespace laga {

/// A solid box of level geometry: nothing inside it is walkable, whatever lies within.
struct NavSolidBox {
    Vec3 center;
    Vec3 halfSize;
    Quat rotation;
};

/// Level geometry gathered for a build: a triangle soup (x, y, z per vertex; three indices per
/// triangle, wound so that cross(b - a, c - a) points out of the surface) and the solid boxes
/// among it.
struct NavGeometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<NavSolidBox> solids;
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

/// A built mesh.
struct NavMeshBuilt {
    NavMeshPtr mesh;  ///< never null
    int polygons = 0;
};

/// Builds a single-tile mesh, or says why there is none. Runs on the calling thread; no clock
/// is read.
Result<NavMeshBuilt> buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace laga
