// The game's executable: sets up the engine and the game, opens the first scene and runs the
// frame loop until the run's length is reached, then prints the run summary.
#include "app/siegeball/AutoplayBot.h"
#include "app/siegeball/ExpertBot.h"
#include "app/siegeball/GameVersion.h"
#include "app/siegeball/InputRecording.h"
#include "app/siegeball/Options.h"
#include "app/siegeball/SoakMonitor.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/reflect/AssetError.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/FpsOverlay.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateHash.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/Registry.h"
#include "game/level/LevelCounter.h"
#include "game/shell/ShellSystem.h"
#include "game/table/TableElements.h"
#include "game/tools/PlayRecorder.h"
#include "game/units/Unit.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <csignal>
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;

// A headless run with no length given plays this long.
constexpr double DefaultHeadlessSeconds = 10.0;
// The setting that records every level played in a window for the heatmaps.
constexpr const char* RecordFolderKey = "RecordFolder";

fs::path AssetsFolder(const app::Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (const char* fromEnvironment = std::getenv("SIEGEBALL_ASSETS")) return fromEnvironment;
    return SIEGEBALL_SOURCE_ASSETS;
}

// Opens the scene the run starts in: by build index or name, else (empty) the launch scene.
bool OpenFirstScene(const std::string& text, engine::SceneManager& scenes) {
    if (text.empty()) {
        scenes.LoadSceneNow(0);
        return true;
    }
    int index = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error == std::errc() && end == text.data() + text.size()) {
        if (index < 0 || index >= scenes.SceneCountInBuildSettings()) return false;
        scenes.LoadSceneNow(index);
        return true;
    }
    return scenes.LoadSceneNow(text) != nullptr;
}

// The end state of the run: every rigid body's pose, every unit's hit points (inactive ones
// too: pooled soldiers keep theirs) and the summary so far, in scene and hierarchy order.
// Computed once, when the summary is printed.
std::string EndStateHash(const engine::RunSummary& summary) {
    engine::StateHash hash;
    for (const engine::Rigidbody* body : engine::FindObjectsOfType<engine::Rigidbody>(true)) {
        engine::Vector3 position = body->Position();
        engine::Quaternion rotation = body->Rotation();
        for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w})
            hash.AddReal(value);
    }
    for (const game::Unit* unit : engine::FindObjectsOfType<game::Unit>(true)) hash.AddInteger(unit->HP);
    hash.AddText(summary.Values().dump());
    return hash.Hex();
}

// The level has been won or lost (the outcome a level's battle writes; other scenes have none).
bool LevelEnded(const engine::RunSummary& summary) {
    const std::string outcome = summary.Text("outcome");
    return outcome == "won" || outcome == "lost";
}

// Where the heatmap records of the run go: --record's file, else the folder the "RecordFolder"
// setting names (relative to the data folder), else nowhere.
game::PlayRecorder* AddRecorder(const app::Options& options, engine::Engine& engine) {
    using Destination = game::PlayRecorder::Destination;
    if (!options.record.empty())
        return engine.AddSystem(std::make_unique<game::PlayRecorder>(engine, Destination::File, options.record));
    std::string folder = engine.Prefs().GetString(RecordFolderKey);
    if (folder.empty()) return nullptr;
    return engine.AddSystem(std::make_unique<game::PlayRecorder>(engine, Destination::Folder, engine.Settings().dataFolder / folder));
}

// A replay starts from the level counter the recorded run had saved, whatever this data folder holds.
// Ctrl-C (or a polite kill) ends the run at the next frame, with its recordings saved and its
// summary printed. A second one ends the process at once (the handler resets itself).
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // Installed before the window opens, so SDL leaves these signals to the game.
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

void RestoreSavedLevel(const std::optional<int>& level, engine::SettingsStore& prefs) {
    if (level) prefs.SetInt(game::LevelCounter::KEY, *level);
    else prefs.DeleteKey(game::LevelCounter::KEY);
}

int Run(const app::Options& options) {
    std::optional<app::InputRecording> replay;
    if (!options.replay.empty()) {
        try {
            replay.emplace(app::InputRecording::Load(options.replay));
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "siegeball: cannot replay %s\n", error.what());
            return 1;
        }
    }
    const std::string& firstScene = replay ? replay->GetStart().scene : options.scene;

    fs::path assets = AssetsFolder(options);
    if (!fs::is_directory(assets)) {
        std::fprintf(stderr, "siegeball: assets folder not found: %s\n", assets.string().c_str());
        return 1;
    }
    fs::path data = options.dataDir.empty() ? engine::DefaultDataFolder() : fs::path(options.dataDir);
    if (!engine::EnsureFolder(data)) return 1;

    bool headless = options.headless;
    if (!headless && !engine::Window::CanOpen()) {
        std::fprintf(stderr, "siegeball: no display available; running headless\n");
        headless = true;
    }
    if (headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "siegeball: --screenshot needs a window (run with a display or under xvfb-run)\n");
        return 2;
    }

    CatchInterrupts();
    engine::EngineSettings settings;
    settings.assetsFolder = assets;
    settings.dataFolder = data;
    settings.headless = headless;
    settings.seed = replay ? replay->GetStart().seed : options.seed;
    engine::Engine engine(settings);
    game::RegisterGameTypes(engine.Types());
    // The shell: settings, pause, the keys that work anywhere (after the engine's input system).
    engine.AddSystem(std::make_unique<game::ShellSystem>(engine));
    if (options.fps) engine.AddSystem(std::make_unique<engine::FpsOverlay>(engine));
    if (options.soakMinutes > 0) engine.AddSystem(std::make_unique<app::SoakMonitor>(engine, options.soakMinutes * 60.0));
    if (auto* render = engine.GetSystem<engine::RenderSystem>()) render->GetWindow().SetVSync(options.vsync);
    engine::InputSystem& input = *engine.GetSystem<engine::InputSystem>();
    game::PlayRecorder* recorder = AddRecorder(options, engine);

    engine::SceneManager& scenes = engine.Scenes();
    scenes.SetBuildList(engine.Assets().ReadBuildList());
    if (replay) RestoreSavedLevel(replay->GetStart().savedLevel, engine.Prefs());
    std::optional<int> savedLevel;
    if (game::LevelCounter::HasSaved()) savedLevel = game::LevelCounter::Saved(0);
    if (!OpenFirstScene(firstScene, scenes)) {
        std::fprintf(stderr, "siegeball: no scene '%s' in the build or the scenes folder\n", firstScene.c_str());
        return replay ? 1 : 2;
    }
    std::optional<app::InputRecording> recording;
    if (!options.recordInput.empty()) {
        recording.emplace(app::InputRecording::Start{app::GameVersion, scenes.GetActiveScene().Name(), settings.seed, savedLevel});
        input.SetListener(&*recording);
    }
    if (replay) input.IgnorePlatformInput(true);

    // A windowed run lasts until the window closes unless a length is given.
    double seconds = options.seconds.value_or(options.frames || !headless ? 0.0 : DefaultHeadlessSeconds);
    long frames = 0;
    auto done = [&] {
        if (engine.QuitRequested() || interrupted) return true;
        if (replay) return frames >= static_cast<long>(replay->FrameCount());
        if (options.frames && frames >= *options.frames) return true;
        if (options.stopAtEnd && LevelEnded(engine.Summary())) return true;
        return seconds > 0 && engine.GetClock().GameTime() >= seconds - 1e-9;
    };
    std::unique_ptr<app::Autoplayer> bot;
    if (options.autoplay == app::Autoplay::Expert) bot = std::make_unique<app::ExpertBot>(engine, settings.seed);
    else if (options.autoplay == app::Autoplay::Novice || options.soakMinutes > 0)
        bot = std::make_unique<app::AutoplayBot>(engine, settings.seed, options.soakMinutes > 0);
    auto last = std::chrono::steady_clock::now();
    while (!done()) {
        double step = settings.headlessFrameTime;
        if (replay) {
            replay->Inject(static_cast<size_t>(frames), input);
            step = replay->Step(static_cast<size_t>(frames));
            // In a window the replay keeps the recorded pace, so it can be watched.
            if (!headless) std::this_thread::sleep_until(last + std::chrono::duration<double>(step));
            last = std::chrono::steady_clock::now();
        } else {
            if (bot) bot->Act();
            if (!headless) {
                auto now = std::chrono::steady_clock::now();
                step = std::chrono::duration<double>(now - last).count();
                last = now;
            }
        }
        if (recording) recording->BeginFrame(step);
        engine.Frame(step);
        ++frames;
    }
    // Also when the window was closed: the recording holds every frame played.
    if (recording) {
        input.SetListener(nullptr);
        if (!recording->Save(options.recordInput)) return 1;
    }
    if (recorder && !recorder->Finish()) return 1;
    if (!options.screenshot.empty() && !engine.GetSystem<engine::RenderSystem>()->Screenshot(options.screenshot)) return 1;

    engine::RunSummary& summary = engine.Summary();
    summary.Set("scene", scenes.GetActiveScene().Name());
    summary.Set("frames", frames);
    summary.Set("seconds", engine.GetClock().GameTime());
    summary.Set("errors", engine::Log::ErrorCount());
    if (recorder) summary.Set("records", recorder->Written().size());
    summary.Set("stateHash", EndStateHash(summary));
    // The per-element counts join the printed summary after the hash: they restate the totals.
    nlohmann::json printed = summary.Values();
    if (auto* elements = engine.GetSystem<game::TableElements>()) elements->WriteTo(printed);
    std::printf("summary %s\n", printed.dump().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseOptions(argc, argv, options)) return *code;
    try {
        return Run(options);
    } catch (const engine::AssetError& error) {
        std::fprintf(stderr, "siegeball: error in an asset: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "siegeball: error: %s\n", error.what());
        return 1;
    }
}
