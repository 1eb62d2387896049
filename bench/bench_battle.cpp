// One frame of the battle (physics, navigation and the game's update; no rendering) with 100,
// 300 and 600 living soldiers and 3 balls. The soldiers march in square formations of 25 along
// four long zigzag paths up and down a 40 x 70 field, waiting for each other at every
// waypoint; the balls bounce in a walled pen beside the field, so they knock nobody over and the
// population stays steady. "sim_s_per_s" is simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/ScratchFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshWalkable.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/Registry.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelManager.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitsPath.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr int kFormationSize = 25;
constexpr int kPaths = 4;
constexpr int kLegs = 80;  // enough marching for every run of the benchmark

class BattleWorld {
public:
    explicit BattleWorld(int soldiers)
        : _folder("battle"),
          _engine(_folder.Settings(SIEGEBALL_SOURCE_ASSETS)),
          _scene(_engine.Scenes().GetActiveScene()) {
        game::RegisterGameTypes(_engine.Types());
        _engine.Scenes().SetBuildList(_engine.Assets().ReadBuildList());

        SceneObject& floor = _scene.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 35});
        floor.AddComponent<engine::BoxCollider>()->SetSize({120, 1, 100});
        SceneObject& field = _scene.CreateObject("Field");
        field.GetTransform().SetPosition({0, 0, 35});
        field.AddComponent<engine::NavMeshWalkable>()->Size = {40, 0, 70};
        _engine.GetSystem<engine::NavSystem>()->Rebuild();

        SceneObject& audio = _scene.CreateObject("Audio");
        auto* sounds = audio.AddComponent<game::AudioManager>();
        sounds->sfxAS = audio.AddComponent<engine::AudioSource>();
        sounds->ambienceAs = audio.AddComponent<engine::AudioSource>();
        sounds->battleAmbienceAs = audio.AddComponent<engine::AudioSource>();
        SceneObject& base = _scene.CreateObject("Base");
        _scene.CreateObject("Level Manager").AddComponent<game::LevelManager>()->BaseHealth = &base.GetTransform();
        SceneObject& spawnPoint = _scene.CreateObject("Spawn Point");
        spawnPoint.GetTransform().SetPosition({0, 0, 65});
        auto* spawner = _scene.CreateObject("Spawner").AddComponent<game::EnemySpawnManager>();
        spawner->NpcSpawnPoints = {&spawnPoint.GetTransform()};

        AddBallPen();
        std::vector<game::UnitsPath*> paths;
        for (int p = 0; p < kPaths; ++p) paths.push_back(&AddPath(-15.0f + 10.0f * static_cast<float>(p)));
        auto* footman = _engine.Assets().GetPrefab("Footman").GetComponent<game::EnemyUnit>();
        for (int f = 0; f < soldiers / kFormationSize; ++f) {
            auto* formation = _scene.CreateObject("Formation").AddComponent<game::SquareFormation>();
            formation->UnitPrefab = footman;
            formation->UnitsCount = kFormationSize;
            formation->Spacing = 1.5f;
            formation->OnSpawn(paths[static_cast<size_t>(f % kPaths)]);
            _formations.push_back(formation);
        }
        for (int i = 0; i < soldiers; ++i) spawner->TrySpawnEnemies();
        // Everyone starts on their place rather than in one heap at the spawn point.
        for (game::SquareFormation* formation : _formations)
            for (const auto& soldier : formation->UnitsInFormation)
                soldier->GetTransform().SetPosition(soldier->GetComponent<engine::NavAgent>()->Destination());
        for (int i = 0; i < 120; ++i) _engine.Frame();  // under way, buffers grown
    }

    void Frame() { _engine.Frame(); }
    static long Living() { return game::EnemySpawnManager::instance->EnemyPopulation; }

private:
    // Waypoints alternating between the bottom and the top of the field, staggered by path.
    game::UnitsPath& AddPath(float x) {
        SceneObject& path = _scene.CreateObject("Path");
        for (int leg = 0; leg <= kLegs; ++leg) {
            SceneObject& waypoint = _scene.CreateObject("Waypoint");
            waypoint.GetTransform().SetParent(&path.GetTransform(), false);
            waypoint.GetTransform().SetPosition({x, 0, leg % 2 == 0 ? 60.0f : 12.0f});
        }
        return *path.AddComponent<game::UnitsPath>();
    }

    // Three balls bouncing for ever between four walls, off the field.
    void AddBallPen() {
        const Vector3 center{45, 0, 35};
        const std::vector<std::pair<Vector3, Vector3>> walls = {
            {{-6, 1, 0}, {1, 2, 30}}, {{6, 1, 0}, {1, 2, 30}}, {{0, 1, -15}, {13, 2, 1}}, {{0, 1, 15}, {13, 2, 1}}};
        for (const auto& [offset, size] : walls) {
            SceneObject& wall = _scene.CreateObject("Wall");
            wall.SetTag(game::Tags::WALL);
            wall.GetTransform().SetPosition(center + offset);
            wall.AddComponent<engine::BoxCollider>()->SetSize(size);
        }
        engine::PhysicMaterial bouncy;
        bouncy.Bounciness = 1;
        bouncy.BounceCombine = engine::PhysicMaterialCombine::Maximum;
        bouncy.DynamicFriction = bouncy.StaticFriction = 0;
        bouncy.FrictionCombine = engine::PhysicMaterialCombine::Minimum;
        for (int b = 0; b < 3; ++b) {
            SceneObject& ball = _scene.CreateObject("Ball");
            ball.SetTag(game::Tags::BALL);
            ball.SetLayer(game::Layers::BALL_INT);
            ball.GetTransform().SetPosition(center + Vector3(-3.0f + 3.0f * static_cast<float>(b), 0.75f, 0));
            auto* body = ball.AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            auto* collider = ball.AddComponent<engine::SphereCollider>();
            collider->SetRadius(0.75f);
            collider->SetMaterial(bouncy);
            body->SetVelocity({7.0f + static_cast<float>(b), 0, 9.0f - 2.0f * static_cast<float>(b)});
        }
    }

    engine::LogCapture _quiet;
    bench_support::ScratchFolder _folder;
    engine::Engine _engine;
    engine::Scene& _scene;
    std::vector<game::SquareFormation*> _formations;
};

void BM_BattleFrame(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    BattleWorld world(soldiers);
    for (auto _ : state) world.Frame();
    state.counters["living"] = static_cast<double>(world.Living());
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrame)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
