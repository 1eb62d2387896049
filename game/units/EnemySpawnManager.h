#pragma once
// The level's one gate for enemies: formations and the level manager queue requests, and the
// manager places one queued enemy every 0.25 seconds at a spawn point and hands it back through
// the request's callback. It counts the placed, living enemies (the level is won at zero), keeps
// them in spawn order, and announces every death on the event bus.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

class Unit;
class UnitsFormationBase;

class EnemySpawnManager : public engine::Component {
public:
    /// One pending request.
    struct UnitAndCallback {
        engine::Ref<game::Unit> Unit;  // the template
        engine::Ref<UnitsFormationBase> Formation;  // empty for the boss
        bool IsBoss = false;
        engine::Ref<engine::Transform> SpawnPoint;  // the boss's own spawn point
        std::function<void(game::Unit*)> Action;
    };

    static engine::Ref<EnemySpawnManager> instance;

    std::vector<engine::Ref<engine::Transform>> NpcSpawnPoints;
    /// Placed enemies not yet reported dead, in spawn order.
    std::vector<engine::Ref<Unit>> AllNPCs;
    /// Enemies the player's archers have claimed as targets.
    std::vector<engine::Ref<Unit>> TargetList;
    /// Placed enemies minus those reported dead; queued requests do not count.
    int EnemyPopulation = 0;

    void Awake() override;
    void Start() override;

    void SpawnEnemy(Unit* enemyPrefab, UnitsFormationBase* formation, std::function<void(Unit*)> callback);
    /// The level's boss template, placed at `spawnPoint` when one is given.
    void SpawnBoss(Unit* enemyPrefab, engine::Transform* spawnPoint, std::function<void(Unit*)> callback);
    /// Serves the oldest request; called every 0.25 seconds by name.
    void TrySpawnEnemies();
    /// Once per death of a soldier or a boss.
    void ReportEnemyDie(Unit* enemy);

    size_t QueuedCount() const { return _spawnQueue.size() - _queueHead; }

    static void Register(engine::TypeRegistry& types);

private:
    engine::Transform& ChooseSpawnPoint(const UnitAndCallback& request) const;
    void PopulationChanged() const;

    void PrepareForLevel();

    // Requests in order from _queueHead; emptied whenever it has all been served, and room made
    // for every enemy of the level when it loads, so queuing allocates nothing.
    std::vector<UnitAndCallback> _spawnQueue;
    size_t _queueHead = 0;
};

}  // namespace game
