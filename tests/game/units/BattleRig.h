#pragma once
// A small battlefield built in code for the soldier, boss and base tests: a walkable floor, the
// level-wide managers the battle talks to (level, spawn, UI and audio managers), the base at the
// bottom, and helpers that bring soldiers and bosses in through the real spawn queue and throw
// balls at them.
#include "engine/math/Vector3.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class AudioManager;
class BaseHealth;
class BossUnit;
class EnemySpawnManager;
class EnemyUnit;
class LevelManager;
class SquareFormation;
class UIController;

class BattleRig {
public:
    static constexpr engine::Vector3 BasePosition{0, 0, -20};
    static constexpr float BallRadius = 0.5f;

    BattleRig();

    testing_support::TestWorld world;
    LevelManager* level = nullptr;
    EnemySpawnManager* spawner = nullptr;
    UIController* ui = nullptr;
    AudioManager* audio = nullptr;
    BaseHealth* base = nullptr;
    engine::SceneObject* lostPanel = nullptr;

    /// Soldiers of the template named `prefab` ("Footman", "Kamikaze", "ShieldBearer"), one
    /// formation, placed at once and standing at `positions` (the formation stays put).
    std::vector<EnemyUnit*> Soldiers(const std::string& prefab, const std::vector<engine::Vector3>& positions);
    EnemyUnit& Soldier(const std::string& prefab, const engine::Vector3& position);
    /// The boss of the template named `prefab`, placed and started at `position`.
    BossUnit& Boss(const std::string& prefab, const engine::Vector3& position);
    /// A bouncy ball flying freely (no gravity) from `position` with `velocity`.
    engine::SceneObject& Ball(const engine::Vector3& position, const engine::Vector3& velocity);

    /// Sounds played so far whose clips belong to `soundName` (e.g. "enemy_hit").
    int PlayedCount(const std::string& soundName);
    /// Active instances under the pool of the template named `prefab`.
    std::vector<engine::Transform*> ActiveInPool(const std::string& prefab);
    long Count(const std::string& summaryKey);

private:
    engine::Transform* _spawnPoint = nullptr;
};

}  // namespace game
