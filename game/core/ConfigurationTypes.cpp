/*
 * Registers the configuration kinds and the names of the sounds, then names the physics layers.
 * The types and the enumeration go into the registry passed in, so each new engine needs them
 * again, while the layer names go into a table that outlives the engine. RegisterGameTypes calls
 * this before it applies the layer collisions.
 */
#include "game/core/ConfigurationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/LayerNames.h"
#include "game/core/AssetsConfiguration.h"
#include "game/core/AudioConfiguration.h"
#include "game/core/Configuration.h"
#include "game/core/GameplayConfiguration.h"
#include "game/core/Layers.h"
#include "game/core/Sound.h"

namespace game {

void RegisterConfigurationTypes(engine::TypeRegistry& types) {
    // The base goes first, because AssetsConfiguration and AudioConfiguration name it as theirs
    // when they register.
    Configuration::Register(types);
    GameplayConfiguration::Register(types);
    AssetsConfiguration::Register(types);
    AudioConfiguration::Register(types);

    // Each name is tied to its enumerator and not to a position, so the order of this list doesn't
    // matter. The enumerator's number does, since it picks the clip array in AudioConfiguration. A
    // new sound needs an entry here for the registry to know its name.
    types.Enum<Sound>("Sound", {
                                   {"Ball_TeleportIn", Sound::Ball_TeleportIn},
                                   {"Ball_TeleportOut", Sound::Ball_TeleportOut},
                                   {"Ball_BumperHit", Sound::Ball_BumperHit},
                                   {"Boss_ArcherHits", Sound::Boss_ArcherHits},
                                   {"Boss_ArcherShoots", Sound::Boss_ArcherShoots},
                                   {"Boss_Dead", Sound::Boss_Dead},
                                   {"Boss_DestroyBumper", Sound::Boss_DestroyBumper},
                                   {"Boss_Hit", Sound::Boss_Hit},
                                   {"Boss_Incoming", Sound::Boss_Incoming},
                                   {"Chest_TakeDamage", Sound::Chest_TakeDamage},
                                   {"Enemy_ArcherShoot", Sound::Enemy_ArcherShoot},
                                   {"Enemy_BomberExplode", Sound::Enemy_BomberExplode},
                                   {"Enemy_Hit", Sound::Enemy_Hit},
                                   {"Enemy_Attack", Sound::Enemy_Attack},
                                   {"Enemy_ShieldHit", Sound::Enemy_ShieldHit},
                                   {"Flipper_Left", Sound::Flipper_Left},
                                   {"Flipper_Right", Sound::Flipper_Right},
                                   {"Sling_Pull", Sound::Sling_Pull},
                                   {"Sling_Release", Sound::Sling_Release},
                                   {"Target_Hit", Sound::Target_Hit},
                                   {"Target_ArchersFire", Sound::Target_ArchersFire},
                                   {"Target_ExtraBall", Sound::Target_ExtraBall},
                                   {"Ball_HitWall", Sound::Ball_HitWall},
                               });

    // The layer table is process-wide; naming is idempotent, so every new engine may repeat it.
    engine::LayerNames::SetName(Layers::PADDLE_INT, Layers::PADDLE);
    // The _INT constant is the layer's number and the other one its name; both come from Layers,
    // so number and name are kept together in one place.
    engine::LayerNames::SetName(Layers::BLOKER_INT, Layers::BLOKER);
    engine::LayerNames::SetName(Layers::ENEMY_INT, Layers::ENEMY);
    engine::LayerNames::SetName(Layers::NO_BALL_COLLISION_INT, Layers::NO_BALL_COLLISION);
    engine::LayerNames::SetName(Layers::BALL_INT, Layers::BALL);
}

}  // namespace game
