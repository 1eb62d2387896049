#include "game/units/UnitTypes.h"

#include "game/units/Unit.h"

namespace game {

void RegisterUnitTypes(engine::TypeRegistry& types) { Unit::Register(types); }

}  // namespace game
