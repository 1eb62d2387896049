// Frames per second of the showcase scene at 540 x 960 in an offscreen window (Mesa's software
// renderer here): one whole frame each iteration, the game update and the drawing.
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
    if (!engine.Scenes().LoadSceneNow("Showcase")) {
        state.SkipWithError("no Showcase scene");
        return;
    }
    for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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
