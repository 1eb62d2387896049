#include "game/units/EnemySpawnManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"
#include "game/core/CollectionsExtensions.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/SoundPlayer.h"
#include "game/units/BattleCounters.h"
#include "game/units/EnemyUnit.h"
#include "game/units/SpawnPointContainer.h"
#include "game/units/Unit.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"

#include <algorithm>

namespace game {

engine::Ref<EnemySpawnManager> EnemySpawnManager::instance;

void EnemySpawnManager::Awake() {
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());
    _spawnQueue = {};
}

void EnemySpawnManager::Start() {
    if (auto* container = engine::FindObjectOfType<SpawnPointContainer>()) NpcSpawnPoints = container->SpawnPoints;
    AllNPCs = {};
    InvokeRepeating("TrySpawnEnemies", 1.0f, 0.25f);
    // The run's summary shows the counts from the start, zero included.
    engine::RunSummary& summary = engine::Engine::Current().Summary();
    summary.Add("spawned", 0);
    for (const char* counter : EnemyUnit::DEATH_COUNTERS) summary.Add(counter, 0);
    for (const char* counter : BattleCounters::ALL) summary.Add(counter, 0);
    summary.Set("alive", EnemyPopulation);
}

void EnemySpawnManager::SpawnEnemy(Unit* enemyPrefab, UnitsFormationBase* formation,
                                   std::function<void(Unit*)> callback) {
    _spawnQueue.push_back({enemyPrefab, formation, false, nullptr, std::move(callback)});
}

void EnemySpawnManager::SpawnBoss(Unit* enemyPrefab, engine::Transform* spawnPoint,
                                  std::function<void(Unit*)> callback) {
    _spawnQueue.push_back({enemyPrefab, nullptr, true, spawnPoint, std::move(callback)});
}

void EnemySpawnManager::TrySpawnEnemies() {
    if (_spawnQueue.empty()) return;
    UnitAndCallback request = std::move(_spawnQueue.front());
    _spawnQueue.pop_front();

    Unit* enemy = request.Unit->GetPooledInstance<Unit>();
    enemy->GetTransform().SetPositionAndRotation(ChooseSpawnPoint(request).Position(), engine::Quaternion::Identity());

    AllNPCs.emplace_back(enemy);
    ++EnemyPopulation;
    engine::Engine::Current().Summary().Add("spawned");
    PopulationChanged();
    request.Action(enemy);
}

// Each step overrides the one before; the general list is drawn from every time.
engine::Transform& EnemySpawnManager::ChooseSpawnPoint(const UnitAndCallback& request) const {
    engine::Transform* point = CollectionsExtensions::RandomElement(NpcSpawnPoints).Get();
    if (request.Formation && request.Formation->Path && !request.Formation->Path->SpawnPoints.empty())
        point = CollectionsExtensions::RandomElement(request.Formation->Path->SpawnPoints).Get();
    if (request.IsBoss && request.SpawnPoint) point = request.SpawnPoint.Get();
    return *point;
}

void EnemySpawnManager::ReportEnemyDie(Unit* enemy) {
    std::erase(AllNPCs, enemy);
    --EnemyPopulation;
    PopulationChanged();
    std::erase(TargetList, enemy);
    Messenger<>::Broadcast(Message::OnEnemyDie);
}

void EnemySpawnManager::PopulationChanged() const {
    engine::Engine::Current().Summary().Set("alive", EnemyPopulation);
    SoundPlayer::EnemyPopulation(EnemyPopulation);
}

void EnemySpawnManager::Register(engine::TypeRegistry& types) {
    types.Component<EnemySpawnManager>("EnemySpawnManager")
        .Field("NpcSpawnPoints", &EnemySpawnManager::NpcSpawnPoints)
        .Field("AllNPCs", &EnemySpawnManager::AllNPCs)
        .Field("TargetList", &EnemySpawnManager::TargetList)
        .Field("EnemyPopulation", &EnemySpawnManager::EnemyPopulation)
        .Method("TrySpawnEnemies", &EnemySpawnManager::TrySpawnEnemies);
}

}  // namespace game
