#pragma once
// The templates that components instantiate or take from a pool, and the effects they place.
// Every field refers to a prefab and is set in the shipped asset.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Configuration.h"
#include "game/core/ObjectPool.h"  // PooledObject.h reads its pool inline
#include "game/core/PooledObject.h"

namespace game {

class AssetsConfiguration : public Configuration {
public:
    /// The shipped asset, loaded on first use; tried again on every call while it is missing.
    static AssetsConfiguration* instance();

    engine::Ref<engine::SceneObject> Archer_prefab;
    engine::Ref<engine::SceneObject> Ball_prefab;
    engine::Ref<PooledObject> ghost_prefab;
    engine::Ref<PooledObject> Footman_Unit_prefab;
    engine::Ref<PooledObject> SingleFootman_Enemy_Prefab;
    engine::Ref<PooledObject> SquareFormation_Enemy_Prefab;
    engine::Ref<PooledObject> SquareFormation_Kamikaze_Prefab;
    engine::Ref<PooledObject> SquareFormation_Archers_Prefab;
    engine::Ref<PooledObject> EnemyExplosion_particle;
    engine::Ref<PooledObject> EnemyDie_particle;
    engine::Ref<PooledObject> BumperHitCircle_particle;
    engine::Ref<PooledObject> BallBlast_particle;
    engine::Ref<engine::SceneObject> BaseHealthExplosion_particle;
    engine::Ref<PooledObject> KamikazeExplosion_particle;
    engine::Ref<PooledObject> EnemyBlood_particle;
    engine::Ref<engine::SceneObject> BossBlood_particle;
    engine::Ref<engine::SceneObject> ExplosiveProjectileHit_particle;

    static void Register(engine::TypeRegistry& types);

private:
    static engine::Ref<AssetsConfiguration> _instance;
};

}  // namespace game
