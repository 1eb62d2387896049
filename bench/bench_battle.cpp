// One frame of the battle (physics, navigation and the game's update; no rendering) with 100,
// 300 and 600 living soldiers and 3 balls. The soldiers march in square formations of 25 along
// four long zigzag paths up and down a 40 x 70 field, waiting for each other at every
// waypoint; the balls bounce in a walled pen beside the field, so they knock nobody over and the
// population stays steady. "sim_s_per_s" is simulated seconds per wall-clock second, "allocs"
// heap allocations per frame once warm.
//
// BM_ArcherBattleFrame adds an archers' skirmish beside the field to the 300-soldier battle, all
// from the game's own templates: 30 of the player's archers ("Archer", two posts of 15 just off the
// field's left edge) and a square of 30 enemy archers ("EnemyArcher" in the
// "SquareFormationArchers" formation) that marches a short path on a walkable strip of its own and
// stops within range of the posts. Both sides then shoot on their cooldowns with the real arrows
// ("Arrow", "EnemyArrow"): the player's archers at the enemy archers and at the soldiers passing
// along the left lane, the enemy archers at the player's. To keep that steady, every unit gets hit
// points no arrow can exhaust, and after each frame every unit hit in it is healed and its claim
// dropped (from the spawn manager's list or the enemy formation's): what the death of a one-hit
// soldier does to its claim, without the death itself, which would end the steady state (fewer
// targets, a shrinking population). Every other step is the game's own: the search and its sort,
// the claim, the shot from the pool, the flight, the hit and its damage, the landed arrow's return
// to its pool. The posts and the square are laid out so that every search finds a target: each
// archer shoots as soon as its cooldown ends. "shots_per_s" and "hits_per_s" are per simulated
// second; "arrows_in_flight" is counted after the last frame and "objects_made" is how many scene
// objects the measured frames added (0: the pools have stopped growing). The enemy archers' strip
// is walkable in every case, so the cases differ only by the archers.
//
// BM_HeadlessLevelFrame plays the real Level_04 headless, as `siegeball --headless --autoplay`
// does (with the bot, or left alone), with or without the --fps overlay, warms up 20 simulated
// seconds and then counts heap allocations per frame ("allocs_per_frame": a steady frame makes
// none). BM_HeadlessOtherLevelFrame does the same on Level_01 and Level_06, with or without the
// bot, for the elements Level_04 lacks.
#include <benchmark/benchmark.h>

#include <optional>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/siegeball/AutoplayBot.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/QuietLog.h"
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
#include "engine/scene/FindObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FpsOverlay.h"
#include "game/Registry.h"
#include "game/core/Layers.h"
#include "game/core/Tags.h"
#include "game/level/AudioManager.h"
#include "game/level/LevelManager.h"
#include "game/units/BattleCounters.h"
#include "game/units/EnemySpawnManager.h"
#include "game/units/EnemyUnit.h"
#include "game/units/NPC_Archer.h"
#include "game/units/Projectile.h"
#include "game/units/SquareFormation.h"
#include "game/units/UnitsPath.h"

namespace {

using bench_support::allocations;
using engine::SceneObject;
using engine::Vector3;

constexpr int kFormationSize = 25;
constexpr int kPaths = 4;
constexpr int kLegs = 80;  // enough marching for every run of the benchmark
constexpr int kWarmFrames = 120;

// The archers' skirmish, left of the field (x < -20): two posts of the player's archers between
// the field and the strip where the enemy archers stop.
constexpr int kPostArchers = 15;
constexpr float kPostSpacing = 1.5f;
constexpr float kPostX[2] = {-22.0f, -23.5f};
constexpr float kPostFirstZ = 24.5f;
constexpr int kEnemyArchers = 30;
constexpr Vector3 kStripCenter{-32.5f, 0, 36};
constexpr Vector3 kStripSize{15, 0, 32};
constexpr Vector3 kEnemyArchersStart{-30.5f, 0, 43};
constexpr Vector3 kEnemyArchersEnd{-30.5f, 0, 35};  // the square then spans x -36.5..-26.5, z 29..37
constexpr int32_t kLastingHP = 1'000'000'000;
// The player's archers shoot every 2.5 s (150 frames): 5 frames apart, 30 of them spread over it.
constexpr int kFramesBetweenArchers = 5;
// Long enough for the enemy archers to reach their path's end (about 5 s) and for the arrow
// pools to grow to the busiest moment.
constexpr int kSkirmishWarmFrames = 60 * 20;
// Then each arrow pool gets this many spares more: a volley may yet set a new high (the
// longest flights decide how many arrows are out at once), and pools must not grow while
// measured.
constexpr int kSpareArrows = 10;

// Both archers' sides shooting on their cooldowns, kept steady as the file's comment says.
class Skirmish {
public:
    Skirmish(engine::Engine& engine, engine::Scene& scene, const std::vector<game::SquareFormation*>& soldiers)
        : _engine(engine) {
        for (game::SquareFormation* formation : soldiers)
            for (const auto& soldier : formation->UnitsInFormation) soldier->HP = kLastingHP;

        SceneObject& path = scene.CreateObject("Archers Path");
        for (const Vector3& at : {kEnemyArchersStart, kEnemyArchersEnd}) {
            SceneObject& waypoint = scene.CreateObject("Waypoint");
            waypoint.GetTransform().SetParent(&path.GetTransform(), false);
            waypoint.GetTransform().SetPosition(at);
        }
        SceneObject& spawnPoint = scene.CreateObject("Archers Spawn Point");
        spawnPoint.GetTransform().SetPosition(kEnemyArchersStart);
        auto* archersPath = path.AddComponent<game::UnitsPath>();
        archersPath->ArchersPath = true;
        archersPath->SpawnPoints = {&spawnPoint.GetTransform()};

        auto& square = *engine.Assets().GetPrefab("SquareFormationArchers").GetComponent<game::SquareFormation>();
        _enemy = square.GetPooledInstance<game::SquareFormation>();
        _enemy->UnitsCount = kEnemyArchers;
        _enemy->OnSpawn(archersPath);
        for (int i = 0; i < kEnemyArchers; ++i) game::EnemySpawnManager::instance->TrySpawnEnemies();
        for (const auto& archer : _enemy->UnitsInFormation) {
            archer->HP = kLastingHP;
            archer->GetTransform().SetPosition(archer->GetComponent<engine::NavAgent>()->Destination());
        }
    }

    /// Called before each warm-up frame: places the player's archers one by one, a few frames
    /// apart, so that they shoot spread over their cooldown rather than in one volley.
    void PlaceNextArcher() {
        if (_placed == kPostArchers * 2 || _frame++ % kFramesBetweenArchers != 0) return;
        const Vector3 at{kPostX[_placed % 2], 0, kPostFirstZ + kPostSpacing * static_cast<float>(_placed / 2)};
        SceneObject& archer =
            engine::Instantiate(_engine.Assets().GetPrefab("Archer"), at, engine::Quaternion::Identity());
        archer.GetComponent<game::NPC_Archer>()->HP = kLastingHP;
        ++_placed;
    }

    void AddSpareArrows() {
        for (const char* arrow : {"Arrow", "EnemyArrow"})
            _engine.Assets().GetPrefab(arrow).GetComponent<game::Projectile>()->PreloadObjects(kSpareArrows);
    }

    bool Standing() const { return _enemy->GetAction() == game::UnitAction::PathEnd; }

    /// Heals the units hit since the last call and drops their claims; returns how many.
    long ReleaseHits() {
        return static_cast<long>(Release(game::EnemySpawnManager::instance->TargetList) + Release(_enemy->TargetList));
    }

    long Shots() const {
        return _engine.Summary().Count(game::BattleCounters::ARROWS_SHOT) +
               _engine.Summary().Count(game::BattleCounters::ENEMY_ARROWS_SHOT);
    }

    /// A whole-scene search: for after the measurement only.
    static long ArrowsInFlight() {
        return std::ranges::count_if(engine::FindObjectsOfType<game::Projectile>(),
                                     [](const game::Projectile* arrow) { return arrow->Enabled(); });
    }

private:
    static size_t Release(std::vector<engine::Ref<game::Unit>>& claims) {
        return std::erase_if(claims, [](const engine::Ref<game::Unit>& claim) {
            game::Unit* unit = claim.Get();
            if (unit->HP == kLastingHP) return false;
            unit->HP = kLastingHP;
            return true;
        });
    }

    engine::Engine& _engine;
    game::SquareFormation* _enemy = nullptr;
    int _placed = 0;
    int _frame = 0;
};

class BattleWorld {
public:
    BattleWorld(int soldiers, bool archers)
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
        SceneObject& strip = _scene.CreateObject("Archers Strip");
        strip.GetTransform().SetPosition(kStripCenter);
        strip.AddComponent<engine::NavMeshWalkable>()->Size = kStripSize;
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
        if (archers) _skirmish = std::make_unique<Skirmish>(_engine, _scene, _formations);
        for (int i = 0; i < kWarmFrames; ++i) Frame();  // under way, buffers grown
        if (_skirmish) {
            for (int i = 0; i < kSkirmishWarmFrames; ++i) {
                _skirmish->PlaceNextArcher();
                Frame();
            }
            _skirmish->AddSpareArrows();
        }
    }

    void Frame() {
        _engine.Frame();
        if (_skirmish) _hits += _skirmish->ReleaseHits();
    }
    static long Living() { return game::EnemySpawnManager::instance->EnemyPopulation; }
    long Shots() const { return _skirmish->Shots(); }
    long Hits() const { return _hits; }
    bool Standing() const { return _skirmish && _skirmish->Standing(); }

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
    std::unique_ptr<Skirmish> _skirmish;
    long _hits = 0;
};

// Runs the frames; the counters every case reports.
void MeasureFrames(benchmark::State& state, BattleWorld& world) {
    const long before = allocations;
    for (auto _ : state) world.Frame();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations - before) / frames;
    state.counters["living"] = static_cast<double>(world.Living());
    state.counters["sim_s_per_s"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}

void BM_BattleFrame(benchmark::State& state) {
    BattleWorld world(static_cast<int>(state.range(0)), false);
    MeasureFrames(state, world);
}
BENCHMARK(BM_BattleFrame)->ArgName("soldiers")->Arg(100)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_ArcherBattleFrame(benchmark::State& state) {
    BattleWorld world(300, true);
    if (!world.Standing()) {
        state.SkipWithError("the enemy archers never reached their path's end");
        return;
    }
    const long shots = world.Shots(), hits = world.Hits();
    const size_t objects = engine::AllSceneObjects().size();
    MeasureFrames(state, world);
    const double simulated = static_cast<double>(state.iterations()) / 60.0;
    state.counters["shots_per_s"] = static_cast<double>(world.Shots() - shots) / simulated;
    state.counters["hits_per_s"] = static_cast<double>(world.Hits() - hits) / simulated;
    state.counters["arrows_in_flight"] = static_cast<double>(Skirmish::ArrowsInFlight());
    state.counters["objects_made"] = static_cast<double>(engine::AllSceneObjects().size() - objects);
}
BENCHMARK(BM_ArcherBattleFrame)->Unit(benchmark::kMillisecond);

constexpr int kLevelWarmFrames = 60 * 20;

// Plays `scene` headless as `siegeball --headless --autoplay` does and counts the heap
// allocations of the frames after the warm-up.
void MeasureLevelFrames(benchmark::State& state, const std::string& scene, bool withBot, bool withFps) {
    const bench_support::QuietLog quiet;
    bench_support::ScratchFolder folder("level");
    engine::Engine engine(folder.Settings(SIEGEBALL_SOURCE_ASSETS));
    game::RegisterGameTypes(engine.Types());
    if (withFps) engine.AddSystem(std::make_unique<engine::FpsOverlay>(engine));
    engine.Scenes().SetBuildList(engine.Assets().ReadBuildList());
    if (!engine.Scenes().LoadSceneNow(scene)) {
        state.SkipWithError((scene + " did not load").c_str());
        return;
    }
    std::optional<app::AutoplayBot> bot;
    if (withBot) bot.emplace(engine, 1, false);
    auto frame = [&] {
        if (bot) bot->Act();
        engine.Frame();
    };
    for (int i = 0; i < kLevelWarmFrames; ++i) frame();
    const long before = allocations;
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}

void BM_HeadlessLevelFrame(benchmark::State& state) {
    MeasureLevelFrames(state, "Level_04", state.range(0) != 0, state.range(1) != 0);
}
BENCHMARK(BM_HeadlessLevelFrame)->ArgNames({"bot", "fps"})->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);

// Other levels bring other elements (props, tunnels, bosses, kamikazes).
void BM_HeadlessOtherLevelFrame(benchmark::State& state) {
    MeasureLevelFrames(state, "Level_0" + std::to_string(state.range(0)), state.range(1) != 0, false);
}
BENCHMARK(BM_HeadlessOtherLevelFrame)->ArgNames({"level", "bot"})->ArgsProduct({{1, 6}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
