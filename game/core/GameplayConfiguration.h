#pragma once
// Game-wide tuning values: flipper and bumper physics, the rules of ball and base, and the
// timing and texts of on-screen messages. Read-only at run time.
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "game/core/Configuration.h"

#include <string>

namespace game {

class GameplayConfiguration : public Configuration {
public:
    /// The shipped asset, loaded on first use; tried again on every call while it is missing.
    /// Throws AssetError, naming the file and the key, when a value the file sets is outside
    /// its range below.
    static GameplayConfiguration* instance();

    // Physics
    engine::AnimationCurve RotatingPaddleMoveCurve;  // swing shape over normalised time
    float RotatingPaddleMoveTime = 0.0f;  // seconds, 0.01-0.5
    float MovingPaddleMoveTime = 0.0f;    // seconds, 0.01-0.5
    float BumperVelocity = 0.0f;          // 1-1000
    float BallPositionY = 0.75f;          // scene units, 0-5

    // Rules
    float BallRespawnTime = 0.0f;        // seconds, 0-10
    int BaseHealthPoints = 0;            // 1-50
    bool HitBaseOnBallLost = false;
    float BumperShockwaveRadius = 0.0f;  // scene units, 1-50
    float BumperShockwaveForce = 0.0f;   // 1-8000
    float EnemyArchersRange = 0.0f;      // scene units, 1-50
    float firstEnemyWaveDelay = 2.0f;
    float explosiveProjectileRadius = 5.0f;

    // GUI
    float fadeinTime = 0.2f;
    float fadeoutTime = 0.5f;
    std::string nextWaveText = "Next wave ";
    std::string bossText = "Boss Incoming!";
    std::string newBallText = "New ball!";

    static void Register(engine::TypeRegistry& types);

private:
    void CheckRanges() const;

    static engine::Ref<GameplayConfiguration> _instance;
};

}  // namespace game
