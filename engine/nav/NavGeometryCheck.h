#pragma once
// Refuses a scene file whose walkable areas or obstacles cannot be baked: a size or scale that
// is zero, negative or not finite, or geometry so large that the voxel grid would not fit in
// memory. Recast trusts its input; this is where a bad scene is told apart from a bad bake.
namespace engine {

class BuiltScene;

class NavGeometryCheck {
public:
    /// No walkable area or obstacle may reach farther than this from the origin (world units).
    static constexpr float MaxExtent = 500.0f;

    static void Run(const BuiltScene& scene);
};

}  // namespace engine
