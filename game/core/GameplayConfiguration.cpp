#include "game/core/GameplayConfiguration.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/AssetError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

engine::Ref<GameplayConfiguration> GameplayConfiguration::_instance;

namespace {

/// The interval the authoring tool lets a tuning value take.
struct Range {
    const char* key;
    double min, max;
};

constexpr Range RANGES[] = {
    {"RotatingPaddleMoveTime", 0.01, 0.5}, {"MovingPaddleMoveTime", 0.01, 0.5}, {"BumperVelocity", 1, 1000},
    {"BallPositionY", 0, 5},               {"BallRespawnTime", 0, 10},          {"BaseHealthPoints", 1, 50},
    {"BumperShockwaveRadius", 1, 50},      {"BumperShockwaveForce", 1, 8000},   {"EnemyArchersRange", 1, 50},
};

}  // namespace

GameplayConfiguration* GameplayConfiguration::instance() {
    if (!_instance) {
        _instance = Load<GameplayConfiguration>();
        if (_instance) _instance->CheckRanges();
    }
    return _instance.Get();
}

// Only the values the file sets are checked: one it leaves out keeps a fresh asset's value. A
// value outside its range (a base of 0 hit points, a swing of no time) would break the game
// long after loading, so the asset is refused as it loads, like any other fault in a file.
void GameplayConfiguration::CheckRanges() const {
    engine::AssetDatabase& assets = engine::Engine::Current().Assets();
    const engine::Json file = assets.ReadJson(Path());
    for (const Range& range : RANGES) {
        auto value = file.find(range.key);
        if (value == file.end() || !value->is_number()) continue;
        const double number = value->get<double>();
        if (number < range.min || number > range.max)
            throw engine::AssetError(assets.DisplayPath(Path()), range.key,
                                     fmt::format("{} is {}, outside its range {} to {}", range.key, number,
                                                 range.min, range.max));
    }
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
