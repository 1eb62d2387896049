/*
 * Finds the prefab configuration on demand and tells the type registry which fields it has.
 * `instance` keeps the loaded asset in a static reference shared by all callers, and the load can
 * only succeed once `Register` has run for the engine in use.
 */
#include "game/core/AssetsConfiguration.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

engine::Ref<AssetsConfiguration> AssetsConfiguration::_instance;

AssetsConfiguration* AssetsConfiguration::instance() {
    // Only a successful load ends the search: while the asset is missing, the reference stays
    // empty and every call goes through the configuration folder again. The result can therefore
    // be null.
    if (!_instance) _instance = Load<AssetsConfiguration>();
    return _instance.Get();
}

void AssetsConfiguration::Register(engine::TypeRegistry& types) {
    // The strings are the names the registry knows the fields by, separate from the C++ members. A
    // prefab field added to the class needs a line here as well, or the registry won't know of it.
    types.Asset<AssetsConfiguration>("AssetsConfiguration")
        .Base<Configuration>()
        .Field("Archer_prefab", &AssetsConfiguration::Archer_prefab)
        .Field("Ball_prefab", &AssetsConfiguration::Ball_prefab)
        .Field("ghost_prefab", &AssetsConfiguration::ghost_prefab)
        .Field("Footman_Unit_prefab", &AssetsConfiguration::Footman_Unit_prefab)
        .Field("SingleFootman_Enemy_Prefab", &AssetsConfiguration::SingleFootman_Enemy_Prefab)
        .Field("SquareFormation_Enemy_Prefab", &AssetsConfiguration::SquareFormation_Enemy_Prefab)
        .Field("SquareFormation_Kamikaze_Prefab", &AssetsConfiguration::SquareFormation_Kamikaze_Prefab)
        .Field("SquareFormation_Archers_Prefab", &AssetsConfiguration::SquareFormation_Archers_Prefab)
        .Field("EnemyExplosion_particle", &AssetsConfiguration::EnemyExplosion_particle)
        .Field("EnemyDie_particle", &AssetsConfiguration::EnemyDie_particle)
        .Field("BumperHitCircle_particle", &AssetsConfiguration::BumperHitCircle_particle)
        .Field("BallBlast_particle", &AssetsConfiguration::BallBlast_particle)
        .Field("BaseHealthExplosion_particle", &AssetsConfiguration::BaseHealthExplosion_particle)
        .Field("KamikazeExplosion_particle", &AssetsConfiguration::KamikazeExplosion_particle)
        .Field("EnemyBlood_particle", &AssetsConfiguration::EnemyBlood_particle)
        .Field("BossBlood_particle", &AssetsConfiguration::BossBlood_particle)
        .Field("ExplosiveProjectileHit_particle", &AssetsConfiguration::ExplosiveProjectileHit_particle);
}

}  // namespace game
