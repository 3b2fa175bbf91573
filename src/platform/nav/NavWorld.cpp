/*
 * Holds one scene's navigation: collects level geometry, builds the mesh when it is first needed,
 * answers path queries and moves agents with a Detour crowd. Adding geometry only sets
 * `needsBuild_`; `ready` does the building at the next query or update. An agent is tied to the
 * world by `world_` and to the crowd by `index_`, where -1 means it waits outside the crowd. Each
 * frame `beforeUpdate` brings objects and crowd into line, steps the crowd once and copies the
 * results back to the objects.
 */
#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/nav/CrowdParams.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"

namespace laga {

namespace {

/// Search nodes of the world's own path queries; enough for any path across the village.
constexpr int kQueryNodes = 4096;
/// Longest path in polygons; the crowd's corridors hold 256.
constexpr int kMaxPath = 255;
/// Below this horizontal speed (world units per second) an object keeps its heading.
constexpr float kTurnMinSpeed = 0.1f;
/// An object moved farther than this (world units) since the last step was moved by someone
/// else, and its agent follows it.
constexpr float kMovedElsewhere = 0.001f;

// Detour objects come from its own allocator and must return to it through these functions.
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

Vec3 toVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Adds the box as eight corners and twelve triangles, all wound to face outwards.
void appendBox(NavGeometry& geometry, const NavSolidBox& box) {
    // New indices count on from the vertices already present: 24 floats are 8 vertices, so this
    // box's corner 0 becomes index 8.
    const int base = static_cast<int>(geometry.vertices.size() / 3);
    for (int c = 0; c < 8; ++c) {
        const Vec3 local{(c & 1) ? box.halfSize.x : -box.halfSize.x,
                         (c & 2) ? box.halfSize.y : -box.halfSize.y,
                         (c & 4) ? box.halfSize.z : -box.halfSize.z};
        const Vec3 p = box.center + box.rotation * local;
        geometry.vertices.insert(geometry.vertices.end(), {p.x, p.y, p.z});
    }
    // Each face as two triangles; corner bit 1 is +x, bit 2 is +y, bit 4 is +z.
    struct Face {
        // The corners go round the face in order, so a-b-c and a-c-d split it along one diagonal.
        int a, b, c, d;
        Vec3 outward;
    };
    const Face faces[6] = {
        {0, 2, 6, 4, {-1, 0, 0}}, {1, 5, 7, 3, {1, 0, 0}},  {0, 4, 5, 1, {0, -1, 0}},
        {2, 3, 7, 6, {0, 1, 0}},  {0, 1, 3, 2, {0, 0, -1}}, {4, 6, 7, 5, {0, 0, 1}},
    };
    // Reads the corners back from the vertex array, which no longer grows at this point.
    auto corner = [&](int i) {
        const float* v = &geometry.vertices[static_cast<std::size_t>(base + i) * 3];
        return toVec3(v);
    };
    for (const Face& f : faces) {
        const Vec3 outward = box.rotation * f.outward;
        for (const auto& tri :
             {std::array<int, 3>{f.a, f.b, f.c}, std::array<int, 3>{f.a, f.c, f.d}}) {
            // The table's winding is not relied on; the normal decides. On the +y face, corners 2,
            // 3, 7 give a normal pointing down, so the triangle is stored as 2, 7, 3. Left
            // unflipped, the top would not count as walkable, since Recast accepts only faces that
            // point up.
            const Vec3 n = cross(corner(tri[1]) - corner(tri[0]), corner(tri[2]) - corner(tri[0]));
            const bool flip = dot(n, outward) < 0;
            geometry.triangles.insert(
                geometry.triangles.end(),
                {base + tri[0], base + (flip ? tri[2] : tri[1]), base + (flip ? tri[1] : tri[2])});
        }
    }
}

}  // namespace

// Mesh, query and crowd are set up and dropped together in `build`, so a crowd that exists implies
// the other two. Query and crowd keep plain pointers to the mesh and must never outlive it.
struct NavWorld::Impl {
    NavGeometry geometry;
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;  // declared last: goes before the mesh
    // The default filter accepts any polygon with a flag set, which the builder gives to walkable
    // ones.
    dtQueryFilter filter;
    int polygons = 0;

    /// The last answer of `nearest`: every enemy chasing the player asks for the same spot in
    /// a frame. The mesh does not change after it is built.
    struct Nearest {
        bool valid = false;
        Vec3 position;
        dtPolyRef ref = 0;
        float point[3] = {};
    };
    // Mutable so that const queries can refresh it.
    mutable Nearest lastNearest;

    /// The nearest mesh point to `position` within the search extents, or 0.
    dtPolyRef nearest(Vec3 position, float* point) const {
        // Misses are remembered as well: a valid entry with ref 0 means nothing was in reach, and
        // the search is not repeated.
        Nearest& memo = lastNearest;
        if (!memo.valid || !(memo.position == position)) {
            const float center[3] = {position.x, position.y, position.z};
            const float extents[3] = {kSearchExtents.x, kSearchExtents.y, kSearchExtents.z};
            memo = {true, position, 0, {}};
            if (dtStatusFailed(
                    query->findNearestPoly(center, extents, &filter, &memo.ref, memo.point)))
                memo.ref = 0;
        }
        // `point` stays unwritten in this case, so callers have to test the result before reading
        // it.
        if (!memo.ref) return 0;
        dtVcopy(point, memo.point);
        return memo.ref;
    }
};

NavWorld::NavWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

NavWorld::~NavWorld() {
    // Agents outlive the world when the scene is torn down; they must not call back.
    for (NavMeshAgent* agent : agents_) {
        agent->world_ = nullptr;
        agent->index_ = -1;
    }
}

NavWorld& NavWorld::of(Scene& scene) {
    return scene.system<NavWorld>();
}

// Takes the whole batch or none of it. Vertices that no index uses are stored too and still widen
// the bounds of the build grid.
void NavWorld::addTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    const bool whole = indices.size() % 3 == 0;
    const bool inRange = std::all_of(indices.begin(), indices.end(),
                                     [&](uint32_t i) { return i < vertices.size(); });
    if (!whole || !inRange) {
        scene_.log().error(fmt::format(
            "NavWorld.addTriangles: {} indices for {} vertices; pass three indices per triangle, "
            "each below the vertex count",
            indices.size(), vertices.size()));
        // A string literal is never null, so the negation is false and the assertion fires
        // whenever assertions are compiled in; otherwise the logged error is all that happens.
        assert(!"NavWorld.addTriangles: bad indices");
        return;
    }
    NavGeometry& g = impl_->geometry;
    const int base = static_cast<int>(g.vertices.size() / 3);
    for (const Vec3& v : vertices) g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
    // Indices are relative to the caller's vertices: with 8 vertices stored before, index 2
    // becomes 10.
    for (uint32_t i : indices) g.triangles.push_back(base + static_cast<int>(i));
    needsBuild_ = true;
}

void NavWorld::addBox(Vec3 center, Vec3 size, Quat rotation) {
    // A negative size describes the same box as its positive twin. The rotation is made unit
    // length because the builder inverts it by conjugation.
    const NavSolidBox box{center, Vec3{std::abs(size.x), std::abs(size.y), std::abs(size.z)} * 0.5f,
                          rotation.normalized()};
    appendBox(impl_->geometry, box);
    // The box is kept in two forms: triangles for the voxels, and the solid itself to clear the
    // floor inside it.
    impl_->geometry.solids.push_back(box);
    needsBuild_ = true;
}

// Drops the old mesh with its crowd, builds anew from all geometry gathered so far and puts the
// agents back. On failure the world is left without a mesh, and queries come back empty.
bool NavWorld::build(const NavBuildSettings& settings) {
    // Kept for later rebuilds that `ready` starts on its own.
    settings_ = settings;
    // Cleared before the work starts. A failed build is thus not retried and logged every frame
    // until geometry is added again, and `ready`, reached from `place` further down, does not
    // start a second build inside this one.
    needsBuild_ = false;
    // The indices belong to the crowd about to be destroyed. The mesh goes last, since crowd and
    // query point to it.
    for (NavMeshAgent* agent : agents_) agent->index_ = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->polygons = 0;
    // The remembered polygon reference belongs to the old mesh.
    impl_->lastNearest.valid = false;

    Result<NavMeshBuilt> result = buildNavMesh(impl_->geometry, settings);
    if (!result) {
        scene_.log().error(fmt::format("NavWorld: no navigation mesh in scene \"{}\": {}",
                                       scene_.name(), result.error()));
        return false;
    }
    impl_->mesh = std::move(result->mesh);
    impl_->polygons = result->polygons;
    impl_->query.reset(dtAllocNavMeshQuery());
    impl_->crowd.reset(dtAllocCrowd());
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh.get(), kQueryNodes)) ||
        !impl_->crowd ||
        !impl_->crowd->init(settings.maxAgents, settings.maxAgentRadius, impl_->mesh.get())) {
        scene_.log().error("NavWorld: out of memory setting up the navigation queries");
        impl_->crowd.reset();
        impl_->query.reset();
        impl_->mesh.reset();
        return false;
    }
    // Starts from the crowd's present values in slot 0 and writes the adjusted set back to the
    // same slot.
    const dtObstacleAvoidanceParams avoidance =
        crowd::avoidance(*impl_->crowd->getObstacleAvoidanceParams(0));
    impl_->crowd->setObstacleAvoidanceParams(0, &avoidance);

    // Agents from the previous crowd, and those that joined before any mesh existed, enter here;
    // `place` also resumes their destinations.
    for (NavMeshAgent* agent : agents_) place(*agent);
    return true;
}

bool NavWorld::built() const {
    return impl_->mesh != nullptr;
}

int NavWorld::polygonCount() const {
    return impl_->polygons;
}

// May build the mesh first. Empty if there is no mesh or none of it lies within the search
// extents.
std::optional<Vec3> NavWorld::nearestPoint(Vec3 position) {
    if (!ready()) return std::nullopt;
    float point[3];
    if (!impl_->nearest(position, point)) return std::nullopt;
    return toVec3(point);
}

// Finds the chain of polygons first, then pulls it tight into corner points, beginning with the
// start. If the goal cannot be reached, the path leads to the nearest point of the last polygon
// found; an empty result means no path at all.
std::vector<Vec3> NavWorld::findPath(Vec3 from, Vec3 to) {
    if (!ready()) return {};
    float start[3], end[3];
    const dtPolyRef startRef = impl_->nearest(from, start);
    const dtPolyRef endRef = impl_->nearest(to, end);
    if (!startRef || !endRef) return {};
    dtPolyRef path[kMaxPath];
    int count = 0;
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, start, end, &impl_->filter, path,
                                              &count, kMaxPath)) ||
        count == 0)
        return {};
    // The search stopped short, because the goal is cut off or the chain filled the buffer. The
    // end must then lie on the last polygon, or the corners would aim beyond the chain. The goal
    // is copied first because `end` also receives the answer.
    if (path[count - 1] != endRef) {
        const float wanted[3] = {end[0], end[1], end[2]};
        impl_->query->closestPointOnPoly(path[count - 1], wanted, end, nullptr);
    }
    // A path with more corners than this is cut at the last one that fits, which Detour does not
    // count as failure.
    constexpr int kMaxCorners = 64;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(start, end, path, count, corners, nullptr,
                                                      nullptr, &cornerCount, kMaxCorners)))
        return {};
    std::vector<Vec3> out;
    out.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) out.push_back(toVec3(&corners[i * 3]));
    return out;
}

// Builds on demand when geometry has changed. A scene with neither geometry nor agents is left
// alone, so it logs no error about a missing mesh; one with agents but no geometry does report it.
bool NavWorld::ready() {
    if (needsBuild_ && (!impl_->geometry.triangles.empty() || !agents_.empty())) build(settings_);
    return impl_->crowd != nullptr;
}

// ---- agents ----

namespace {

// `holding` covers an agent told to stop as well as one that has arrived; `crowded` says whether
// it has neighbours.
dtCrowdAgentParams paramsFor(const NavMeshAgent& agent, bool holding, bool crowded) {
    return crowd::agentParams({.radius = agent.radius,
                               .height = agent.height,
                               .speed = agent.speed,
                               .acceleration = agent.acceleration},
                              holding, crowded);
}

}  // namespace

// Joining twice does nothing, which keeps the list free of duplicates. While a build is pending
// the agent is only listed, and the build places it.
void NavWorld::join(NavMeshAgent& agent) {
    if (agent.world_ == this) return;
    agent.world_ = this;
    agent.index_ = -1;
    agents_.push_back(&agent);
    if (!needsBuild_ && impl_->crowd) place(agent);
}

// The crowd slot has to be released while the index is still known.
void NavWorld::leave(NavMeshAgent& agent) {
    if (agent.index_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent.index_);
    agent.index_ = -1;
    agent.world_ = nullptr;
    std::erase(agents_, &agent);
}

// Puts an agent that is outside the crowd (`index_` of -1) onto the nearest mesh point and moves
// its object there. On failure it stays outside, and `beforeUpdate` tries again each frame.
bool NavWorld::place(NavMeshAgent& agent) {
    if (!impl_->crowd) return false;
    const Vec3 position = agent.transform().position();
    float point[3];
    if (!impl_->nearest(position, point)) {
        // One flag serves both warnings, so an agent that retries every frame logs once, until it
        // has been placed successfully.
        if (!agent.warnedOffMesh_)
            scene_.log().warning(fmt::format(
                "NavMeshAgent on \"{}\" stands at ({:.2f}, {:.2f}, {:.2f}), away from the "
                "navigation mesh; it waits there until it is moved onto the mesh",
                agent.gameObject().name(), position.x, position.y, position.z));
        agent.warnedOffMesh_ = true;
        return false;
    }
    const dtCrowdAgentParams params = paramsFor(agent, agent.stopped_, false);
    const int index = impl_->crowd->addAgent(point, &params);
    // Negative when all crowd slots are taken.
    if (index < 0) {
        if (!agent.warnedOffMesh_)
            scene_.log().warning(
                fmt::format("NavMeshAgent on \"{}\" finds the crowd full ({} agents); raise "
                            "NavBuildSettings.maxAgents",
                            agent.gameObject().name(), settings_.maxAgents));
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.index_ = index;
    agent.warnedOffMesh_ = false;
    agent.transform().setPosition(toVec3(point));
    // Read back from the transform rather than taken from `point`, so a rounding difference does
    // not look like a move by someone else in the next frame.
    agent.lastPosition_ = agent.transform().position();
    // After a rebuild or a warp the agent heads for its old destination again.
    if (agent.hasDestination_) requestDestination(agent, agent.destination_);
    return true;
}

// Sends the agent to the mesh point nearest to `target`, either by stretching its present path or
// by planning a new one. Returns false if there is no mesh, the agent cannot be placed, the target
// is out of reach of the mesh or no path is found.
bool NavWorld::requestDestination(NavMeshAgent& agent, Vec3 target) {
    if (!ready()) return false;
    if (agent.index_ < 0 && !place(agent)) return false;
    float point[3];
    const dtPolyRef ref = impl_->nearest(target, point);
    if (!ref) return false;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.index_);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;

    // A destination that moved a little (a chased player) slides the end of the path along.
    const dtQueryFilter& filter = impl_->filter;
    // The distances are squared: a goal that moved 1.5 units gives 2.25 and may slide, one that
    // moved 2.5 gives 6.25 and is planned anew. `moveTargetPosition` already alters the corridor,
    // so the last two tests check that it really arrived at the new point; if not, the full plan
    // below replaces the corridor.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        ag->corridor.getLastPoly() == ag->targetRef && dtVdist2DSqr(ag->targetPos, point) < 4.0f &&
        ag->corridor.moveTargetPosition(point, impl_->query.get(), &filter) &&
        ag->corridor.getLastPoly() == ref &&
        dtVdist2DSqr(ag->corridor.getTarget(), point) < 1e-4f) {
        ag->targetRef = ref;
        dtVcopy(ag->targetPos, point);
        agent.hasDestination_ = true;
        agent.destination_ = toVec3(point);
        return true;
    }

    // Otherwise plan the whole path now: the crowd's own planner only looks a few polygons
    // ahead in the frame of the request, which loses its way behind houses.
    const dtPolyRef start = ag->corridor.getFirstPoly();
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtStatus status =
        impl_->query->findPath(start, ref, ag->npos, point, &filter, path, &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    float end[3];
    dtVcopy(end, point);
    // A partial path ends at the nearest point of its last polygon. Marking the agent partial also
    // keeps the next request out of the shortcut above, so it plans again.
    const bool partial = path[count - 1] != ref;
    if (partial) impl_->query->closestPointOnPoly(path[count - 1], point, end, nullptr);
    // `reset` fixes the position, then `setCorridor` supplies target and polygons.
    ag->corridor.reset(start, ag->npos);
    ag->corridor.setCorridor(end, path, count);
    // The cached walls around the agent belong to the old corridor; clearing them makes the crowd
    // gather them again.
    ag->boundary.reset();
    ag->partial = partial;
    // Presents the path as a finished plan, so the crowd starts following it. Dropping the queue
    // reference and the replan flag keeps an older request from replacing it.
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = ref;
    dtVcopy(ag->targetPos, point);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    agent.hasDestination_ = true;
    // The point on the mesh is stored, not the raw target, so placing the agent again asks for a
    // spot known to be on it.
    agent.destination_ = toVec3(point);
    return true;
}

// Takes the agent out of the crowd and adds it again at the new spot, where it starts from rest
// and plans afresh to any destination it has. If no mesh is near `position`, nothing changes.
bool NavWorld::warpAgent(NavMeshAgent& agent, Vec3 position) {
    if (!ready()) return false;
    float point[3];
    if (!impl_->nearest(position, point)) return false;
    // Freed before `place`, which needs a slot even when the crowd is full.
    if (agent.index_ >= 0) impl_->crowd->removeAgent(agent.index_);
    agent.index_ = -1;
    agent.transform().setPosition(toVec3(point));
    return place(agent);
}

Vec3 NavWorld::agentVelocity(const NavMeshAgent& agent) const {
    if (agent.index_ < 0 || !impl_->crowd) return {};
    return toVec3(impl_->crowd->getAgent(agent.index_)->vel);
}

void NavWorld::setAgentVelocity(NavMeshAgent& agent, Vec3 velocity) {
    if (agent.index_ < 0 || !impl_->crowd) return;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(agent.index_);
    dtVset(ag->vel, velocity.x, velocity.y, velocity.z);
    // `nvel` is the velocity the crowd steers `vel` towards, so both are set to agree.
    dtVcopy(ag->nvel, ag->vel);
}

// Measures along the path round its corners, not straight through walls. For a partial path this
// is the distance to where the path ends. Zero without a path.
float NavWorld::agentRemainingDistance(const NavMeshAgent& agent) const {
    if (!agentHasPath(agent)) return 0;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.index_);
    constexpr int kMaxCorners = 64;
    float corners[kMaxCorners * 3];
    int count = 0;
    const dtPathCorridor& corridor = ag->corridor;
    // If no corners can be found, the straight line to the target stands in.
    if (dtStatusFailed(impl_->query->findStraightPath(
            ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), corners,
            nullptr, nullptr, &count, kMaxCorners)) ||
        count == 0)
        return dtVdist(ag->npos, corridor.getTarget());
    // Corners (0, 0, 0), (3, 0, 4) and (3, 0, 10) with the agent at the first give 0 + 5 + 6 = 11.
    float total = dtVdist(ag->npos, corners);
    for (int i = 1; i < count; ++i) total += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    return total;
}

// A request the crowd is still working on counts as a path; a failed one does not.
bool NavWorld::agentHasPath(const NavMeshAgent& agent) const {
    if (agent.index_ < 0 || !agent.hasDestination_ || !impl_->crowd) return false;
    const unsigned char state = impl_->crowd->getAgent(agent.index_)->targetState;
    return state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED;
}

// The agent must be in the crowd. Its public fields may change at any time, so they are compared
// with the crowd's copy each frame and written only when they differ.
void NavWorld::syncParams(NavMeshAgent& agent) {
    // Tested anew each frame, so an agent that has arrived sets off again when its goal moves
    // away. With a stopping distance of 0 the path is not measured at all.
    const bool arrived = agent.stoppingDistance > 0 && agentHasPath(agent) &&
                         agentRemainingDistance(agent) <= agent.stoppingDistance;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.index_);
    const dtCrowdAgentParams wanted = paramsFor(agent, agent.stopped_ || arrived, ag->nneis > 0);
    if (crowd::paramsChanged(wanted, ag->params))
        impl_->crowd->updateAgentParameters(agent.index_, &wanted);
}

void NavWorld::moveObject(NavMeshAgent& agent, float dt) {
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.index_);
    Transform& t = agent.transform();
    t.setPosition(toVec3(ag->npos));
    // Marks this position as the crowd's doing, so `beforeUpdate` does not take it for an outside
    // move.
    agent.lastPosition_ = t.position();

    const Vec3 motion{ag->vel[0], 0, ag->vel[2]};
    // Both sides are squared, which saves a root. An angular speed of 0 or less leaves the turning
    // to others.
    if (motion.lengthSquared() < kTurnMinSpeed * kTurnMinSpeed || agent.angularSpeed <= 0) return;
    const Quat rotation = t.rotation();
    const Vec3 forward = rotation * Vec3::forward();
    // Angles run from +z towards +x in degrees, so motion along +x is 90. An object looking
    // straight up or down has no heading and counts as 0.
    const float heading =
        (forward.x == 0 && forward.z == 0) ? 0.0f : std::atan2(forward.x, forward.z) * kRadToDeg;
    const float wanted = std::atan2(motion.x, motion.z) * kRadToDeg;
    const float maxTurn = agent.angularSpeed * dt;
    // The remainder picks the shorter way round: from heading 170 to -170 the difference is -340,
    // which becomes 20. At 120 degrees per second and a step of 0.05 s the object turns 6 of
    // those.
    const float turn = std::clamp(std::remainder(wanted - heading, 360.0f), -maxTurn, maxTurn);
    if (std::abs(turn) > 1e-4f)
        t.setRotation((Quat::angleAxis(turn, Vec3::up()) * rotation).normalized());
}

void NavWorld::beforeUpdate(float dt) {
    if (!ready()) return;
    for (NavMeshAgent* agent : agents_) {
        // Agents left waiting off the mesh or by a full crowd get another try each frame.
        if (agent->index_ < 0 && !place(*agent)) continue;
        const Vec3 position = agent->transform().position();
        // If the new spot has no mesh nearby, the warp changes nothing and the object is brought
        // back to the crowd's position below.
        if ((position - agent->lastPosition_).lengthSquared() > kMovedElsewhere * kMovedElsewhere)
            warpAgent(*agent, position);
        // Checked again because a warp can take the agent out and then fail to place it.
        if (agent->index_ >= 0) syncParams(*agent);
    }
    // All agents are synchronised before this single step, because each one avoids the others.
    // With a dt of 0 the crowd stands still, and the objects are merely set to its positions.
    if (dt > 0) impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_)
        if (agent->index_ >= 0) moveObject(*agent, dt);
}

}  // namespace laga
