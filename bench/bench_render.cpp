// Frames per second at 540 x 960 in an offscreen window (Mesa's software renderer here): one
// whole frame each iteration, the game update and the drawing.
//
// BM_ShowcaseFrame: the showcase scene.
// BM_LevelFrame: Level_01 in battle. The game's autoplay bot plays it (seed 3, fixed 1/60 s
// frames, so every run stages the same battle) for 50 s of game time, past the tutorial, with
// soldiers marching, archers shooting, balls on the table and their effects; then 600 frames
// (10 s more of the same play) are measured. "draws" and "triangles" are those of the last
// frame; "allocs_per_frame" the heap allocations of a measured frame, drawing included.
//
// The window is unpaced (no vsync, no frame cap): frames as fast as they can be made, each
// shown at the start of the next one's drawing (see RenderSystem).
#include "app/siegeball/AutoplayBot.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/QuietLog.h"
#include "bench/support/ScratchFolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
    engine::EngineSettings settings;
    settings.assetsFolder = SIEGEBALL_SOURCE_ASSETS;
    settings.dataFolder = std::filesystem::temp_directory_path() / "siegeball-bench-render";
    settings.headless = false;
    engine::Engine engine(settings);
    game::RegisterGameTypes(engine.Types());
    engine.GetSystem<engine::RenderSystem>()->GetWindow().SetUnpaced();
    if (!engine.Scenes().LoadSceneNow("Showcase")) {
        state.SkipWithError("no Showcase scene");
        return;
    }
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr uint32_t kLevelSeed = 3;
constexpr int kLevelWarmFrames = 60 * 50;
constexpr int kLevelMeasuredFrames = 600;

void BM_LevelFrame(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    bench_support::ScratchFolder folder("render-level");
    engine::EngineSettings settings = folder.Settings(SIEGEBALL_SOURCE_ASSETS);
    settings.headless = false;
    settings.seed = kLevelSeed;
    engine::Engine engine(settings);
    game::RegisterGameTypes(engine.Types());
    engine.GetSystem<engine::RenderSystem>()->GetWindow().SetUnpaced();
    engine.Scenes().SetBuildList(engine.Assets().ReadBuildList());
    if (!engine.Scenes().LoadSceneNow("Level_01")) {
        state.SkipWithError("Level_01 did not load");
        return;
    }
    app::AutoplayBot bot(engine, kLevelSeed, false);
    auto frame = [&] {
        bot.Act();
        engine.Frame();
    };
    for (int i = 0; i < kLevelWarmFrames; ++i) frame();
    const long before = bench_support::allocations;
    for (auto _ : state) frame();
    const engine::Renderer::Counts& counts = engine.GetSystem<engine::RenderSystem>()->GetRenderer().FrameCounts();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = counts.draws;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kLevelMeasuredFrames);

}  // namespace

int main(int argc, char** argv) {
    // Draw offscreen through Mesa, with no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
