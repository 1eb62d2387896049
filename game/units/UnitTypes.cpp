/*
 * Passes the registry to each unit type's own Register, the Unit base class first, so that types
 * derived from it find it already known.
 */
#include "game/units/UnitTypes.h"

#include "game/units/LifeBarAnchor.h"
#include "game/units/Unit.h"
#include "game/units/UnitCorpse.h"
#include "game/units/UnitFigure.h"
#include "game/units/UnitsLineup.h"

namespace game {

void RegisterUnitTypes(engine::TypeRegistry& types) {
    Unit::Register(types);
    UnitFigure::Register(types);
    UnitCorpse::Register(types);
    UnitsLineup::Register(types);
    LifeBarAnchor::Register(types);
}

}  // namespace game
