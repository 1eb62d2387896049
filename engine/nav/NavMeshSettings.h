#pragma once
// How a navigation mesh is baked: the voxel grid and the agent size it is carved for. Walkable
// areas shrink by AgentRadius from their edges (drops count as edges) and around obstacles, so an
// agent's centre kept on the mesh never brings its body into a wall.
namespace engine {

struct NavMeshSettings {
    /// Horizontal voxel size: a 40 x 70 table is 160 x 280 cells. Radii round up to whole cells.
    float CellSize = 0.25f;
    /// Vertical voxel size; agents walk up to one cell above the marked surface.
    float CellHeight = 0.1f;
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    /// Steps up to this height are walked over.
    float AgentMaxClimb = 0.4f;
    /// Steepest walkable slope in degrees.
    float AgentMaxSlope = 45.0f;
};

}  // namespace engine
