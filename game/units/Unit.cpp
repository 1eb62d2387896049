#include "game/units/Unit.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void Unit::OnHit(int32_t dmg) {
    HP -= dmg;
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
