#pragma once
// The crowd's settings table: the obstacle avoidance every crowd uses and the parameters each
// agent gets from its NavMeshAgent's values and the two rules that change them while it walks
// (holding still, crowded by others). NavWorld uses it; so does the bare crowd benchmark, so
// that both run the same avoidance and stopping rule. Includes Detour: use it only beside
// Detour code.

#include <DetourCrowd.h>

#include <algorithm>

namespace laga::crowd {

/// An agent reaches or sheds its full speed within this many seconds at least.
inline constexpr float kMinSpeedUpTime = 0.25f;

/// Avoidance of middling quality (about 22 velocity samples an agent): good enough for a
/// village's worth of fighters. `defaults` is what the crowd was made with.
inline dtObstacleAvoidanceParams avoidance(dtObstacleAvoidanceParams defaults) {
    defaults.velBias = 0.5f;
    defaults.adaptiveDivs = 5;
    defaults.adaptiveRings = 2;
    defaults.adaptiveDepth = 2;
    return defaults;
}

/// An agent's own values.
struct AgentShape {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8;
};

/// `holding`: the agent is stopped or within its stopping distance (it keeps its place, top
/// speed 0). `crowded`: other agents are near it (avoidance on).
inline dtCrowdAgentParams agentParams(const AgentShape& a, bool holding, bool crowded) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.01f);
    p.height = std::max(a.height, 0.01f);
    const float speed = std::max(a.speed, 0.0f);
    p.maxSpeed = holding ? 0.0f : speed;
    p.maxAcceleration = std::max(a.acceleration, speed / kMinSpeedUpTime);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    // Avoidance also shies away from the mesh's edges, which the path keeps to anyway; alone,
    // an agent would stall short of a destination by a wall. So it is on only among others.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION | (crowded ? DT_CROWD_OBSTACLE_AVOIDANCE : 0);
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

/// True when the crowd must be told `wanted` in place of `current`.
inline bool paramsChanged(const dtCrowdAgentParams& wanted, const dtCrowdAgentParams& current) {
    return wanted.radius != current.radius || wanted.height != current.height ||
           wanted.maxSpeed != current.maxSpeed ||
           wanted.maxAcceleration != current.maxAcceleration ||
           wanted.updateFlags != current.updateFlags;
}

}  // namespace laga::crowd
