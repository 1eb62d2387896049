/*
 * Applies damage to a unit's hit points, flashes its model and tells the subclass through two
 * hooks.
 */
#include "game/units/Unit.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/units/UnitFigure.h"

namespace game {

void Unit::OnHit(int32_t dmg) {
    HP -= dmg;
    // The flag is set even when no figure is found, so the search through the children is not
    // repeated on every hit.
    if (!_figureLooked && Owner()) {
        _figure = GetComponentInChildren<UnitFigure>(true);
        _figureLooked = true;
    }
    if (UnitFigure* figure = _figure.Get()) figure->Flash();
    OnHPLost();
    if (HP <= 0) OnZeroHP();
}

void Unit::Register(engine::TypeRegistry& types) {
    types.Component<Unit>("Unit")
        .Base<PooledObject>()
        .Field("IsBuilding", &Unit::IsBuilding)
        .Field("IsDead", &Unit::IsDead)
        .Field("HP", &Unit::HP)
        .Method("OnHit", &Unit::OnHit);
}

}  // namespace game
