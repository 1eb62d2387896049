#include "game/core/GameplayConfiguration.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

engine::Ref<GameplayConfiguration> GameplayConfiguration::_instance;

GameplayConfiguration* GameplayConfiguration::instance() {
    if (!_instance) _instance = Load<GameplayConfiguration>();
    return _instance.Get();
}

void GameplayConfiguration::Register(engine::TypeRegistry& types) {
    types.Asset<GameplayConfiguration>("GameplayConfiguration")
        .Base<Configuration>()
        .Field("RotatingPaddleMoveCurve", &GameplayConfiguration::RotatingPaddleMoveCurve)
        .Field("RotatingPaddleMoveTime", &GameplayConfiguration::RotatingPaddleMoveTime)
        .Field("MovingPaddleMoveTime", &GameplayConfiguration::MovingPaddleMoveTime)
        .Field("BumperVelocity", &GameplayConfiguration::BumperVelocity)
        .Field("BallPositionY", &GameplayConfiguration::BallPositionY)
        .Field("BallRespawnTime", &GameplayConfiguration::BallRespawnTime)
        .Field("BaseHealthPoints", &GameplayConfiguration::BaseHealthPoints)
        .Field("HitBaseOnBallLost", &GameplayConfiguration::HitBaseOnBallLost)
        .Field("BumperShockwaveRadius", &GameplayConfiguration::BumperShockwaveRadius)
        .Field("BumperShockwaveForce", &GameplayConfiguration::BumperShockwaveForce)
        .Field("EnemyArchersRange", &GameplayConfiguration::EnemyArchersRange)
        .Field("firstEnemyWaveDelay", &GameplayConfiguration::firstEnemyWaveDelay)
        .Field("explosiveProjectileRadius", &GameplayConfiguration::explosiveProjectileRadius)
        .Field("fadeinTime", &GameplayConfiguration::fadeinTime)
        .Field("fadeoutTime", &GameplayConfiguration::fadeoutTime)
        .Field("nextWaveText", &GameplayConfiguration::nextWaveText)
        .Field("bossText", &GameplayConfiguration::bossText)
        .Field("newBallText", &GameplayConfiguration::newBallText);
}

}  // namespace game
