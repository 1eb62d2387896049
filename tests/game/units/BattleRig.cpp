/*
 * Builds the battlefield the unit tests share and brings enemies onto it. The constructor lays the
 * floor and the navigation mesh, then makes the audio, HUD, base, level and spawn objects, links
 * them by hand and runs one frame so that they start fully connected. Soldiers and bosses then go
 * through the spawn manager's queue, which the helpers drive directly by calling TrySpawnEnemies,
 * so they are in place on return without a frame having passed. The counting helpers read what the
 * engine has recorded since the world was made.
 */
#include "tests/game/units/BattleRig.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Tags.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelManager.h"
#include "game/level/UIController.h"
#include "game/units/BaseHealth.h"
#include "game/units/BossUnit.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/KamikazeUnit.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitsPath.h"

#include <gtest/gtest.h>

namespace game {

using engine::SceneObject;
using engine::Vector3;

BattleRig::BattleRig() {
    world.UseBuildList();  // formations size themselves by the build's scene count
    // The timer is static and outlives a rig, so it is reset to keep one test's explosions from
    // affecting the next test's sounds.
    KamikazeUnit::explosionSoundTimer.Reset();

    SceneObject& floor = world.CreateObject("Floor");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, where units stand.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->SetSize({60, 1, 100});
    SceneObject& ground = world.CreateObject("Walkable");
    // Walkable ground reaches 25 to each side and 40 up and down the field, inside the floor's
    // edges and wide enough for the base at z = -20 and the spawn point at z = 30.
    ground.AddComponent<engine::NavMeshWalkable>()->Size = {50, 0, 80};
    // Done after the walkable area is added and before anything spawns, so that agents find a mesh
    // to stand on.
    world.Engine().GetSystem<engine::NavSystem>()->Rebuild();

    SceneObject& audioObject = world.CreateObject("Audio");
    audio = audioObject.AddComponent<AudioManager>();
    audio->sfxAS = audioObject.AddComponent<engine::AudioSource>();
    audio->ambienceAs = audioObject.AddComponent<engine::AudioSource>();
    audio->battleAmbienceAs = audioObject.AddComponent<engine::AudioSource>();

    SceneObject& hud = world.CreateObject("HUD");
    lostPanel = &world.CreateObject("Lost Panel");
    // Both panels start hidden, so a test that finds one active knows the battle has shown it.
    lostPanel->SetActive(false);
    SceneObject& winPanel = world.CreateObject("Win Panel");
    winPanel.SetActive(false);
    ui = hud.AddComponent<UIController>();
    ui->HealthBar = hud.AddComponent<engine::Image>();
    ui->PointsTmp = world.CreateObject("Kills").AddComponent<engine::Text>();
    ui->LostPanel = lostPanel;
    ui->WinPanel = &winPanel;

    SceneObject& baseObject =
        engine::Instantiate(world.Engine().Assets().GetPrefab("Base"), BasePosition, engine::Quaternion::Identity());
    base = baseObject.GetComponent<BaseHealth>();

    level = world.CreateObject("Level Manager").AddComponent<LevelManager>();
    level->BaseHealth = &baseObject.GetTransform();

    SceneObject& spawnPoint = world.CreateObject("Spawn Point");
    spawnPoint.GetTransform().SetPosition({0, 0, 30});
    _spawnPoint = &spawnPoint.GetTransform();
    spawner = world.CreateObject("Spawner").AddComponent<EnemySpawnManager>();
    spawner->NpcSpawnPoints = {_spawnPoint};

    world.Frame();  // first frames: the base takes its hit points, the audio manager registers
}

// Makes a path with a single waypoint, a formation sized to the list and one queued soldier per
// position, then moves each soldier to its own place. The list must hold at least one position,
// because the waypoint is put at the first.
std::vector<EnemyUnit*> BattleRig::Soldiers(const std::string& prefab, const std::vector<Vector3>& positions) {
    SceneObject& pathObject = world.CreateObject("Path");
    SceneObject& waypoint = world.CreateObject("Waypoint");
    waypoint.GetTransform().SetParent(&pathObject.GetTransform(), false);
    waypoint.GetTransform().SetPosition(positions.front());
    auto* path = pathObject.AddComponent<UnitsPath>();

    auto* formation = world.CreateObject("Formation").AddComponent<SquareFormation>();
    formation->UnitPrefab = world.Engine().Assets().GetPrefab(prefab).GetComponent<EnemyUnit>();
    formation->UnitsCount = static_cast<int>(positions.size());
    // The template and the count must be set before this call, which starts the formation on its
    // path.
    formation->OnSpawn(path);
    formation->SetEnabled(false);  // no marching on: the soldiers stay where they are put
    // One call for each soldier: three positions take three calls, after which slots 0 to 2 of the
    // formation are read below.
    for (size_t i = 0; i < positions.size(); ++i) spawner->TrySpawnEnemies();

    std::vector<EnemyUnit*> soldiers;
    for (size_t i = 0; i < positions.size(); ++i) {
        EnemyUnit* soldier = formation->UnitsInFormation[i].Get();
        soldier->GetTransform().SetPosition(positions[i]);
        // The destination is the soldier's own position, so it has no reason to walk away.
        soldier->SetDestination(positions[i]);
        soldiers.push_back(soldier);
    }
    return soldiers;
}

EnemyUnit& BattleRig::Soldier(const std::string& prefab, const Vector3& position) {
    return *Soldiers(prefab, {position}).front();
}

BossUnit& BattleRig::Boss(const std::string& prefab, const Vector3& position) {
    SceneObject& point = world.CreateObject("Boss Spawn Point");
    point.GetTransform().SetPosition(position);
    BossUnit* boss = nullptr;
    // The callback writes to a local variable by reference, so the queue has to be run below,
    // before this method returns.
    spawner->SpawnBoss(world.Engine().Assets().GetPrefab(prefab).GetComponent<BossUnit>(), &point.GetTransform(),
                       [&boss](Unit* spawned) {
                           boss = dynamic_cast<BossUnit*>(spawned);
                           // Starts the boss as soon as it is placed, so a caller can ask for its
                           // target without running a frame.
                           boss->OnSpawn();
                       });
    spawner->TrySpawnEnemies();
    EXPECT_NE(boss, nullptr);
    return *boss;
}

SceneObject& BattleRig::Ball(const Vector3& position, const Vector3& velocity) {
    SceneObject& ball = world.CreateObject("Ball");
    ball.SetTag(Tags::BALL);
    ball.GetTransform().SetPosition(position);
    auto* body = ball.AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* collider = ball.AddComponent<engine::SphereCollider>();
    collider->SetRadius(BallRadius);
    engine::PhysicMaterial bouncy;
    bouncy.Bounciness = 0.8f;
    // The larger bounciness of the two touching surfaces counts, so the ball rebounds with at
    // least 0.8 whatever it strikes.
    bouncy.BounceCombine = engine::PhysicMaterialCombine::Maximum;
    collider->SetMaterial(bouncy);
    body->SetVelocity(velocity);
    return ball;
}

// Clips are matched by prefix, and the underscore ends the name: "boss_hit" matches
// "audio/boss_hit_1" but not "audio/boss_hits_1". A shorter name such as "boss" would match both.
int BattleRig::PlayedCount(const std::string& soundName) {
    int count = 0;
    for (const engine::PlayedSound& played : world.Engine().GetSystem<engine::AudioSystem>()->Played())
        if (played.clip.starts_with("audio/" + soundName + "_")) ++count;
    return count;
}

// Pools are found by name, as the template's name followed by " Pool". Without such an object the
// list is empty, and inactive children are left out as spares.
std::vector<engine::Transform*> BattleRig::ActiveInPool(const std::string& prefab) {
    std::vector<engine::Transform*> active;
    if (SceneObject* pool = world.ActiveScene().Find(prefab + " Pool"))
        for (engine::Transform* child : pool->GetTransform().Children())
            if (child->GetSceneObject().ActiveSelf()) active.push_back(child);
    return active;
}

long BattleRig::Count(const std::string& summaryKey) { return world.Engine().Summary().Count(summaryKey); }

}  // namespace game
