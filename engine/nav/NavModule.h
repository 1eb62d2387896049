#pragma once
// Navigation: walkable areas, obstacles and agents on a Recast/Detour navigation mesh.
namespace engine {

class Engine;
/// Registers NavMeshWalkable, NavMeshObstacle and NavAgent and adds the navigation system.
void InstallNavigation(Engine& engine);

}  // namespace engine
