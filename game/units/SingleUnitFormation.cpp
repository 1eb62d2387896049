/*
 * Spawns the one configured footman and gives it a zero offset, so its place is the formation's
 * own point.
 */
#include "game/units/SingleUnitFormation.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/core/AssetsConfiguration.h"
#include "game/units/Unit.h"

namespace game {

void SingleUnitFormation::OnFormationSpawn() {
    // The cast gives null when the configured prefab is not a Unit.
    SpawnUnit(dynamic_cast<Unit*>(AssetsConfiguration::instance()->Footman_Unit_prefab.Get()));
}

engine::Vector3 SingleUnitFormation::GetUnitOffset(int /*unitId*/) { return engine::Vector3::Zero(); }

void SingleUnitFormation::Register(engine::TypeRegistry& types) {
    types.Component<SingleUnitFormation>("SingleUnitFormation").Base<UnitsFormationBase>();
}

}  // namespace game
