#pragma once

namespace laga {

/// How the navigation mesh is built from level geometry. The defaults suit a village of about
/// 80 x 80 world units walked by people-sized agents.
struct NavBuildSettings {
    /// Horizontal size of one voxel in world units; usually 0.2. Smaller is finer and slower.
    float cellSize = 0.2f;
    /// Vertical size of one voxel in world units; usually 0.1.
    float cellHeight = 0.1f;
    /// Radius of the agents the mesh is made for, in world units: walls are kept this far away.
    float agentRadius = 0.4f;
    /// Head room an agent needs, in world units.
    float agentHeight = 1.8f;
    /// Highest step an agent walks up, in world units.
    float agentMaxClimb = 0.4f;
    /// Steepest walkable slope in degrees.
    float agentMaxSlope = 45.0f;
    /// Walkable islands smaller than this many square world units are dropped.
    float minRegionArea = 2.0f;
    /// Longest polygon edge along a wall, in world units.
    float maxEdgeLength = 12.0f;
    /// How far a simplified wall outline may stray from the voxels, in cells; usually 1.3.
    float maxSimplificationError = 1.3f;
    /// Most agents the crowd holds at once.
    int maxAgents = 256;
    /// Largest agent radius the crowd expects, in world units.
    float maxAgentRadius = 2.0f;
};

}  // namespace laga
