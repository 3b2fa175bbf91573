#pragma once
// An agent that walks its object over the scene's navigation mesh (see NavWorld).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace laga {

class NavWorld;

/// Walks its object toward a destination over the navigation mesh, around walls and other
/// agents. It joins the crowd when enabled, standing at the mesh point nearest its object, and
/// leaves it when disabled or removed. Its object is moved by the navigation world each frame
/// before the components' update.
class NavMeshAgent : public Component {
    LAGA_COMPONENT(NavMeshAgent)
public:
    ~NavMeshAgent() override;

    /// Top speed in world units per second; usually 3.5. Changes take effect on the next step.
    float speed = 3.5f;
    /// Acceleration in world units per second squared; usually 8. The agent always gains or
    /// sheds its full speed within 0.25 s, whatever this says.
    float acceleration = 8;
    /// How fast the object turns to face its motion, in degrees per second; usually 360.
    float angularSpeed = 360;
    /// Radius kept clear of other agents, in world units; usually 0.4.
    float radius = 0.4f;
    /// Height of the agent in world units; usually 1.8.
    float height = 1.8f;
    /// The agent stops this far (along its path) from its destination, in world units.
    float stoppingDistance = 0;

    /// Heads for the mesh point nearest `target`. False, and the old destination kept, when no
    /// mesh lies near `target` or the agent isn't on the mesh.
    bool setDestination(Vec3 target);
    /// The destination snapped onto the mesh; the object's position when none was set.
    [[nodiscard]] Vec3 destination() const;
    /// A stopped agent doesn't move toward its destination (it brakes) but keeps its path.
    [[nodiscard]] bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    /// Current velocity in world units per second.
    [[nodiscard]] Vec3 velocity() const;
    /// Sets the current velocity; the agent steers on from it. Zero halts it at once.
    void setVelocity(Vec3 velocity);
    /// Distance left along the path to the destination, in world units; 0 without a path.
    [[nodiscard]] float remainingDistance() const;
    /// True from a successful `setDestination` on, while the agent is on the mesh (also once it
    /// has arrived).
    [[nodiscard]] bool hasPath() const;
    /// Moves the agent and its object at once to the mesh point nearest `position`; the
    /// destination, if any, is kept. False if no mesh lies near `position`.
    bool warp(Vec3 position);
    /// True while the agent is in the crowd, standing on the mesh.
    [[nodiscard]] bool isOnNavMesh() const { return index_ >= 0; }

    void onEnable() override;
    void onDisable() override;
    void reflect(FieldVisitor& v) override;

private:
    friend class NavWorld;

    NavWorld* world_ = nullptr;  // set while enabled; cleared if the world goes first
    int index_ = -1;             // crowd slot, -1 while not in the crowd
    bool stopped_ = false;
    bool hasDestination_ = false;
    bool warnedOffMesh_ = false;
    Vec3 destination_;   // snapped, or as asked while not yet in the crowd
    Vec3 lastPosition_;  // where the world last put the object
};

}  // namespace laga
