/*
 * Hooks navigation into an engine: one call describes the component types to its type registry,
 * adds a geometry check for scenes and hands over the system that bakes the mesh and moves the
 * agents.
 */
#include "engine/nav/NavModule.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometryCheck.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/runtime/Engine.h"

#include <memory>

namespace engine {

void InstallNavigation(Engine& engine) {
    NavMeshWalkable::Register(engine.Types());
    NavMeshObstacle::Register(engine.Types());
    NavAgent::Register(engine.Types());
    engine.Assets().AddSceneCheck(&NavGeometryCheck::Run);
    engine.AddSystem(std::make_unique<NavSystem>(engine));
}

}  // namespace engine
