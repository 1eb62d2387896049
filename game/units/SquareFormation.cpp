/*
 * Scales the wave to the number of completed level loops, spawns it and lays it out on an
 * even-sided grid.
 */
#include "game/units/SquareFormation.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/units/Battlefield.h"
#include "game/units/EnemyUnit.h"

namespace game {

int SquareFormation::ScaledCount(int count) {
    Battlefield* field = Battlefield::Current();
    const int loops = field ? field->LevelCounter() / engine::Engine::Current().Scenes().SceneCountInBuildSettings() : 0;
    // The extra is truncated: in the second loop 10 soldiers become 12, while 3 stay 3.
    if (loops >= 1) count += static_cast<int>(static_cast<float>(loops) * 0.25f * static_cast<float>(count));
    return count;
}

void SquareFormation::OnFormationSpawn() {
    // Stored before spawning because GetUnitOffset sizes the grid from UnitsCount; a second call
    // would scale the scaled count again.
    UnitsCount = ScaledCount(UnitsCount);
    for (int i = 0; i < UnitsCount; ++i) SpawnUnit(UnitPrefab.Get());
}

engine::Vector3 SquareFormation::GetUnitOffset(int unitId) {
    // The smallest even side that holds everyone: 10 soldiers give side 4 and half 2, so unit 5
    // stands at column 1, row 1, offset -1 spacing on both axes.
    int side = 2;
    while (side * side < UnitsCount) side += 2;
    const int half = side / 2;
    const int column = unitId % side;
    const int row = unitId / side;
    return {Spacing * static_cast<float>(column - half), 0.0f, Spacing * static_cast<float>(row - half)};
}

void SquareFormation::Register(engine::TypeRegistry& types) {
    types.Component<SquareFormation>("SquareFormation")
        .Base<UnitsFormationBase>()
        .Field("UnitPrefab", &SquareFormation::UnitPrefab)
        .Field("Spacing", &SquareFormation::Spacing);
}

}  // namespace game
