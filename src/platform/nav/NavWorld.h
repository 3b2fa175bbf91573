#pragma once
// The navigation world of one scene: the navigation mesh built from the level's static geometry
// and the crowd that moves every NavMeshAgent over it.
//
// Geometry is handed in while the scene is built (ground slabs, houses, fences, a well). The
// mesh is built by `build`, or else from what was added the first time it is needed (an agent
// steps, asks for a destination or warps). Geometry added after a build makes the world build
// again before the next crowd step; agents keep their destinations across it.
//
// Each frame, just before the components' update, the crowd steps by the frame's dt and every
// agent's object is moved to its agent (position set, turned toward its motion). An object that
// something else moved since the last step takes its agent along (a warp). All of it runs on
// the game thread and reads no clock but dt: the same inputs give the same positions.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavBuildSettings.h"

namespace laga {

class NavMeshAgent;

/// Navigation mesh and crowd of a scene; get it with `NavWorld::of(scene)`.
class NavWorld : public SceneSystem {
public:
    static constexpr std::string_view kSystemName = "NavWorld";  ///< its rows in kSystemTable
    explicit NavWorld(Scene& scene);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    /// The navigation world of `scene`, made on first use.
    static NavWorld& of(Scene& scene);

    /// How far around a point the mesh is searched when snapping to it, in world units (half
    /// sizes along x, y, z).
    static constexpr Vec3 kSearchExtents{2, 4, 2};

    // ---- level geometry ----
    /// Adds a triangle soup in world space: three indices per triangle, wound so that
    /// cross(b - a, c - a) points out of the surface (up for a floor). A closed mesh counts as
    /// surfaces only; use `addBox` for solid obstacles.
    void addTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices);
    /// Adds a solid box centred at `center` with full edge lengths `size` turned by `rotation`.
    /// Its top is walkable when flat enough and wide enough; nothing inside it is.
    void addBox(Vec3 center, Vec3 size, Quat rotation = Quat::identity());

    /// Builds the mesh and the crowd from the geometry added so far; agents already in the
    /// scene join the new crowd. False, and an error in the log, when the geometry gives no
    /// mesh; agents then stand still.
    bool build(const NavBuildSettings& settings = {});
    /// True once a build gave a mesh.
    [[nodiscard]] bool built() const;
    /// Polygons in the current mesh; 0 without one.
    [[nodiscard]] int polygonCount() const;

    // ---- queries ----
    /// The nearest point on the mesh within `kSearchExtents` of `position`, or none.
    [[nodiscard]] std::optional<Vec3> nearestPoint(Vec3 position);
    /// The corners of the shortest walkable way from `from` to `to` (both snapped to the mesh
    /// within `kSearchExtents`), ending at `to`'s mesh point, or at the nearest reachable point
    /// when `to` cannot be reached. Empty when either end is off the mesh or there is no mesh.
    [[nodiscard]] std::vector<Vec3> findPath(Vec3 from, Vec3 to);

    // ---- frame ----
    /// Steps the crowd by `dt` seconds and moves the agents' objects.
    void beforeUpdate(float dt) override;

private:
    friend class NavMeshAgent;
    struct Impl;

    /// Builds if geometry changed since the last build; true when there is a crowd to use.
    bool ready();
    /// Puts `agent` in the crowd if the mesh is ready, else it waits for the next step.
    void join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent);
    /// Adds a waiting agent to the crowd at the mesh point nearest its object.
    bool place(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent, Vec3 target);
    bool warpAgent(NavMeshAgent& agent, Vec3 position);
    [[nodiscard]] Vec3 agentVelocity(const NavMeshAgent& agent) const;
    void setAgentVelocity(NavMeshAgent& agent, Vec3 velocity);
    [[nodiscard]] float agentRemainingDistance(const NavMeshAgent& agent) const;
    [[nodiscard]] bool agentHasPath(const NavMeshAgent& agent) const;
    void syncParams(NavMeshAgent& agent);
    void moveObject(NavMeshAgent& agent, float dt);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;  // enabled agents, in order of joining
    NavBuildSettings settings_;
    bool needsBuild_ = true;
};

}  // namespace laga
