// Taking a small object from its pool and giving it back, against making and removing the same
// object each time (Instantiate + DestroyImmediate) and against a bare new/delete of the
// component. The global allocator is replaced in this program to count heap allocations: each
// benchmark reports allocs_per_cycle, measured over a fixed number of cycles after a warm-up.
// Pooled reuse in steady state should allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>


#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/PoolTypes.h"
#include "game/core/PooledObject.h"

#include "bench/support/ScratchFolder.h"
#include "bench/support/CountingAllocator.h"

namespace {
using bench_support::allocations;
}  // namespace

namespace {

constexpr int WarmUpCycles = 100;
constexpr int CountedCycles = 1000;

// A headless engine with the pool types and one template: a scene object with a PooledObject.
class BenchWorld {
public:
    BenchWorld()
        : _folder("pool") {
        _engine = std::make_unique<engine::Engine>(_folder.Settings());
        game::RegisterPoolTypes(_engine->Types());
        _template = _engine->Scenes().GetActiveScene().CreateObject("Spark").AddComponent<game::PooledObject>();
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    engine::Engine& Engine() { return *_engine; }
    game::PooledObject& Template() { return *_template; }

private:
    engine::LogCapture _quiet;
    bench_support::ScratchFolder _folder;
    std::unique_ptr<engine::Engine> _engine;
    game::PooledObject* _template = nullptr;
};

// Warms `cycle` up, then reports the heap allocations of one cycle as a counter.
template <typename Cycle>
void CountAllocations(benchmark::State& state, Cycle&& cycle) {
    for (int i = 0; i < WarmUpCycles; ++i) cycle();
    const std::int64_t before = allocations;
    for (int i = 0; i < CountedCycles; ++i) cycle();
    state.counters["allocs_per_cycle"] = static_cast<double>(allocations - before) / CountedCycles;
}

void BM_PooledGetReturn(benchmark::State& state) {
    BenchWorld world;
    game::PooledObject& spark = world.Template();
    auto cycle = [&spark] {
        game::PooledObject* instance = spark.GetPooledInstance<game::PooledObject>();
        benchmark::DoNotOptimize(instance);
        instance->ReturnToPool();
    };
    CountAllocations(state, cycle);
    for (auto _ : state) cycle();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PooledGetReturn);

void BM_InstantiateDestroyImmediate(benchmark::State& state) {
    BenchWorld world;
    const engine::SceneObject& spark = world.Template().GetSceneObject();
    engine::Lifecycle& lifecycle = world.Engine().GetLifecycle();
    int sinceCompact = 0;
    auto cycle = [&] {
        engine::SceneObject& copy = engine::Instantiate(spark);
        benchmark::DoNotOptimize(&copy);
        engine::DestroyImmediate(&copy);
        // Removed components leave empty entries that the end of a frame would drop.
        if (++sinceCompact == 1024) {
            lifecycle.Compact();
            sinceCompact = 0;
        }
    };
    CountAllocations(state, cycle);
    for (auto _ : state) cycle();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateDestroyImmediate);

void BM_NewDeleteComponent(benchmark::State& state) {
    auto cycle = [] {
        auto* component = new game::PooledObject();
        benchmark::DoNotOptimize(component);
        delete component;
    };
    CountAllocations(state, cycle);
    for (auto _ : state) cycle();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewDeleteComponent);

}  // namespace

BENCHMARK_MAIN();
