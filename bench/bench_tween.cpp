// Cost of advancing running tweens each frame, and proof that the steady state allocates
// nothing: every benchmark reports the heap allocations made per iteration.
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "bench/support/CountingAllocator.h"

namespace {
using bench_support::allocations;
}  // namespace

namespace {

// A headless engine with `count` objects in its scene.
struct World {
    explicit World(int count) : engine(Settings()) {
        engine::Scene& scene = engine.Scenes().GetActiveScene();
        for (int i = 0; i < count; ++i) transforms.push_back(&scene.CreateObject("Tweened").GetTransform());
        system = engine.GetSystem<engine::TweenSystem>();
    }
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.dataFolder = std::filesystem::temp_directory_path() / "siegeball-bench-tween";
        settings.assetsFolder = settings.dataFolder;
        return settings;
    }
    engine::Engine engine;
    std::vector<engine::Transform*> transforms;
    engine::TweenSystem* system;
};

// Runs the frame's tween step; the allocations of the timed loop are counted.
void RunAnimate(benchmark::State& state, World& world) {
    world.engine.Frame();  // the tweens made before it start from the next step on
    long before = allocations.load();
    for (auto _ : state) {
        world.system->Animate();
        benchmark::ClobberMemory();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
    state.counters["tweens"] = world.system->ActiveCount();
    state.SetItemsProcessed(state.iterations() * world.system->ActiveCount());
}

// 1,000 endless position tweens.
void BM_TweenUpdate1000Moves(benchmark::State& state) {
    World world(1000);
    for (size_t i = 0; i < world.transforms.size(); ++i)
        engine::Tween::Move(*world.transforms[i], {static_cast<float>(i), 5, 0}, 1.0f + 0.001f * i)
            .SetLoops(-1, engine::LoopType::Yoyo);
    RunAnimate(state, world);
}
BENCHMARK(BM_TweenUpdate1000Moves);

// 1,000 tweens of the kinds the game uses: moves, one-axis moves, turns, punches, values.
void BM_TweenUpdate1000Mixed(benchmark::State& state) {
    World world(800);
    std::vector<float> values(200);
    for (size_t i = 0; i < world.transforms.size(); ++i) {
        engine::Transform& transform = *world.transforms[i];
        engine::Tween tween;
        switch (i % 4) {
            case 0: tween = engine::Tween::LocalMoveZ(transform, 0.5f, 0.3f); break;
            case 1: tween = engine::Tween::Rotate(transform, engine::Vector3(0, 110, 0), 0.1f); break;
            case 2: tween = engine::Tween::PunchScale(transform, {0.2f, 0, 0.2f}, 0.1f, 10, 0); break;
            default: tween = engine::Tween::Scale(transform, 1.1f, 2.0f); break;
        }
        tween.SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (float& value : values)
        engine::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 3.0f).SetLoops(-1);
    RunAnimate(state, world);
}
BENCHMARK(BM_TweenUpdate1000Mixed);

// A steady stream: each frame 20 short tweens end (with a callback) and 20 new ones start,
// with 1,000 running in all; the pool's slots are reused.
void BM_TweenChurn(benchmark::State& state) {
    World world(1000);
    long completed = 0;
    size_t next = 0;
    auto start = [&] {
        engine::Transform& transform = *world.transforms[next++ % world.transforms.size()];
        engine::Tween::Move(transform, {1, 2, 3}, 50.0f / 60.0f).OnComplete([&completed] { ++completed; });
    };
    for (int frame = 0; frame < 50; ++frame) {
        for (int i = 0; i < 20; ++i) start();
        world.engine.Frame();
    }
    long before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) start();
        world.engine.Frame();
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
    state.counters["tweens"] = world.system->ActiveCount();
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenChurn);

}  // namespace

BENCHMARK_MAIN();
