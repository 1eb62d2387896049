/*
 * Queues spawn requests and serves them one per timer tick, keeping the population count, the
 * enemy lists and the run summary in step. Start prepares the level's pools and starts the timer;
 * TrySpawnEnemies then takes the oldest request, places and counts the enemy, and passes it to the
 * requester's callback. ReportEnemyDie reverses that bookkeeping when the enemy dies.
 */
#include "game/units/EnemySpawnManager.h"

#include "engine/nav/NavSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"
#include "game/core/CollectionsExtensions.h"
#include "game/core/Message.h"
#include "game/core/Messenger.h"
#include "game/core/SoundPlayer.h"
#include "game/units/BattleCounters.h"
#include "game/units/Battlefield.h"
#include "game/units/EnemyUnit.h"
#include "game/units/LevelPools.h"
#include "game/units/SpawnPointContainer.h"
#include "game/units/Unit.h"
#include "game/units/UnitsFormationBase.h"
#include "game/units/UnitsPath.h"
#include "game/units/WavesContainer.h"

#include <algorithm>

namespace game {
namespace {

// Walkers that are not the waves' enemies (none today), with room to spare.
constexpr size_t kOtherAgents = 16;

}  // namespace

engine::Ref<EnemySpawnManager> EnemySpawnManager::instance;

void EnemySpawnManager::Awake() {
    // The first manager to wake keeps the static reference; a later one destroys its own scene
    // object.
    if (!instance) instance = this;
    else engine::Destroy(&GetSceneObject());
    _spawnQueue = {};
    _queueHead = 0;
}

void EnemySpawnManager::Start() {
    // A container in the scene replaces the points set in the field; without one, those stay in
    // use.
    if (auto* container = engine::FindObjectOfType<SpawnPointContainer>()) NpcSpawnPoints = container->SpawnPoints;
    AllNPCs = {};
    PrepareForLevel();
    // The timer looks the method up by this name, so it must match the one given in Register. The
    // first request is served after 1 second and a tenth one, queued in time, after 1 + 9 x 0.25 =
    // 3.25 seconds.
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
    // The callback must hold a function, because TrySpawnEnemies calls it without a test.
    _spawnQueue.push_back({enemyPrefab, formation, false, nullptr, std::move(callback)});
}

void EnemySpawnManager::SpawnBoss(Unit* enemyPrefab, engine::Transform* spawnPoint,
                                  std::function<void(Unit*)> callback) {
    // A null `spawnPoint` is allowed and leaves the boss with a point from the general list.
    _spawnQueue.push_back({enemyPrefab, nullptr, true, spawnPoint, std::move(callback)});
}

void EnemySpawnManager::TrySpawnEnemies() {
    if (QueuedCount() == 0) return;
    // The request is moved out first, so clearing the queue cannot destroy it and its callback may
    // queue more. The head index advances instead of erasing from the front: after three of three
    // requests it equals the size, and both start again from zero with the room kept.
    UnitAndCallback request = std::move(_spawnQueue[_queueHead++]);
    if (_queueHead == _spawnQueue.size()) {
        _spawnQueue.clear();
        _queueHead = 0;
    }

    Unit* enemy = request.Unit->GetPooledInstance<Unit>();
    enemy->GetTransform().SetPositionAndRotation(ChooseSpawnPoint(request).Position(), engine::Quaternion::Identity());

    // The enemy is listed and counted before its callback runs, so a death reported from inside
    // the callback finds it in place.
    AllNPCs.emplace_back(enemy);
    ++EnemyPopulation;
    engine::Engine::Current().Summary().Add("spawned");
    PopulationChanged();
    request.Action(enemy);
}

// The level's pools are filled and the lists of enemies given room for all of them, so that
// neither grows while the level plays.
void EnemySpawnManager::PrepareForLevel() {
    const auto* waves = engine::FindObjectOfType<WavesContainer>();
    // Outside a level nothing is reserved, and the lists grow as they are used.
    if (!waves || !Battlefield::Find()) return;
    LevelPools pools(*waves, *GetSceneObject().GetScene());
    pools.Fill();
    const auto enemies = static_cast<size_t>(pools.Enemies());
    _spawnQueue.reserve(enemies);
    AllNPCs.reserve(enemies);
    TargetList.reserve(enemies);
    if (auto* navigation = engine::Engine::Current().GetSystem<engine::NavSystem>())
        navigation->ReserveAgents(enemies + kOtherAgents);
}

// Each step overrides the one before; the general list is drawn from every time.
engine::Transform& EnemySpawnManager::ChooseSpawnPoint(const UnitAndCallback& request) const {
    engine::Transform* point = CollectionsExtensions::RandomElement(NpcSpawnPoints).Get();
    if (request.Formation && request.Formation->Path && !request.Formation->Path->SpawnPoints.empty())
        point = CollectionsExtensions::RandomElement(request.Formation->Path->SpawnPoints).Get();
    if (request.IsBoss && request.SpawnPoint) point = request.SpawnPoint.Get();
    // An empty list on the path leaves the general pick standing. Whichever step decides, its
    // entry must not be null, since it is dereferenced here.
    return *point;
}

void EnemySpawnManager::ReportEnemyDie(Unit* enemy) {
    std::erase(AllNPCs, enemy);
    // The count drops even when the enemy was not in the list, so reporting one death twice would
    // lower it twice.
    --EnemyPopulation;
    PopulationChanged();
    std::erase(TargetList, enemy);
    // Sent last, so listeners see the lowered count and lists that no longer hold the enemy.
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
