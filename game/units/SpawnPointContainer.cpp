/*
 * Rebuilds the list of spawn points from the container's children on every enable and on
 * validation; a child added or activated in between is missed until the next rebuild.
 */
#include "game/units/SpawnPointContainer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/core/TransformExtensions.h"

namespace game {

void SpawnPointContainer::OnEnable() { CollectSpawnPoints(); }

void SpawnPointContainer::OnValidate() { CollectSpawnPoints(); }

void SpawnPointContainer::CollectSpawnPoints() {
    // Emptied first, or each rebuild would list the same children again.
    SpawnPoints.clear();
    for (engine::Transform* child : TransformExtensions::GetFirstChildren(GetTransform(), false))
        SpawnPoints.emplace_back(child);
}

void SpawnPointContainer::Register(engine::TypeRegistry& types) {
    types.Component<SpawnPointContainer>("SpawnPointContainer")
        .Field("SpawnPoints", &SpawnPointContainer::SpawnPoints)
        .Method("OnValidate", &SpawnPointContainer::OnValidate);
}

}  // namespace game
