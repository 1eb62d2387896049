/*
 * Registers the battle's components in one call by passing the same registry to each type's own
 * static Register, which supplies the name, the base and the members exposed. The order of the
 * calls matters wherever one type names another as its base. A new component needs its header
 * above and a call placed after its base's.
 */
#include "game/units/BattleTypes.h"

#include "game/units/ActivableArchersGroup.h"
#include "game/units/ActivatableSuperTower.h"
#include "game/units/ArcherBossUnit.h"
#include "game/units/ArcherPostTransform.h"
#include "game/units/ArcherSlots.h"
#include "game/units/ArchersPost.h"
#include "game/units/ArcherUnit.h"
#include "game/units/BaseHealth.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/EnemyWave.h"
#include "game/units/FireInfo.h"
#include "game/units/KamikazeUnit.h"
#include "game/units/LifeCanvas.h"
#include "game/units/MeleeBossUnit.h"
#include "game/units/NPC_Archer.h"
#include "game/units/PathRoad.h"
#include "game/units/PooledEffect.h"
#include "game/units/Projectile.h"
#include "game/units/ShieldBearerUnit.h"
#include "game/units/SingleUnitFormation.h"
#include "game/units/SpawnPointContainer.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"
#include "game/units/UnitsPathContainer.h"
#include "game/units/WavesContainer.h"

namespace game {

// Bases before the types derived from them.
void RegisterBattleTypes(engine::TypeRegistry& types) {
    UnitsPath::Register(types);
    PathRoad::Register(types);
    UnitsPathContainer::Register(types);
    SpawnPointContainer::Register(types);
    EnemyWave::Register(types);
    WavesContainer::Register(types);
    UnitsFormationBase::Register(types);
    SingleUnitFormation::Register(types);
    SquareFormation::Register(types);
    EnemySpawnManager::Register(types);
    // Has to stay ahead of ArcherUnit, which names it as its base.
    EnemyUnit::Register(types);
    KamikazeUnit::Register(types);
    ShieldBearerUnit::Register(types);
    // Has to stay ahead of ArcherBossUnit for the same reason.
    BossUnit::Register(types);
    MeleeBossUnit::Register(types);
    ArcherUnit::Register(types);
    ArcherBossUnit::Register(types);
    LifeCanvas::Register(types);
    // Names Unit as its base; the list does not contain Unit, so by the same rule it has to be
    // registered before this function is called.
    BaseHealth::Register(types);
    PooledEffect::Register(types);
    Projectile::Register(types);
    NPC_Archer::Register(types);
    // Registers the slot fields once for both posts that follow; they add just their own fields
    // and methods.
    ArcherSlots::Register(types);
    ArchersPost::Register(types);
    ArcherPostTransform::Register(types);
    FireInfo::Register(types);
    ActivableArchersGroup::Register(types);
    // Names no base, so its place in the list is free.
    ActivatableSuperTower::Register(types);
}

}  // namespace game
