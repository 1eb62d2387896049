/*
 * Rebuilds both path lists from the hierarchy whenever the container is enabled or validated.
 */
#include "game/units/UnitsPathContainer.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/units/UnitsPath.h"

namespace game {

void UnitsPathContainer::OnEnable() { CollectPaths(); }

void UnitsPathContainer::OnValidate() { CollectPaths(); }

void UnitsPathContainer::CollectPaths() {
    // Both lists are emptied first, so enabling the container again does not list a path twice.
    Paths.clear();
    ArchersPaths.clear();
    // The flag picks the list, so each path found lands in exactly one.
    for (UnitsPath* path : GetSceneObject().GetComponentsInChildren<UnitsPath>(false))
        (path->ArchersPath ? ArchersPaths : Paths).emplace_back(path);
}

void UnitsPathContainer::Register(engine::TypeRegistry& types) {
    types.Component<UnitsPathContainer>("UnitsPathContainer")
        .Field("Paths", &UnitsPathContainer::Paths)
        .Field("ArchersPaths", &UnitsPathContainer::ArchersPaths)
        .Method("OnValidate", &UnitsPathContainer::OnValidate);
}

}  // namespace game
