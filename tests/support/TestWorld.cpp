/*
 * Builds and tears down the engine that a test runs in. The constructor prepares a data folder and
 * the environment before creating the engine; the other methods forward to that engine or advance
 * it frame by frame.
 */
#include "tests/support/TestWorld.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/Registry.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

static fs::path FreshDataFolder() {
    // The process id separates test processes running at the same time, and the counter separates
    // worlds within one process. A folder left by an earlier process with the same id is emptied
    // first.
    static std::atomic<int> counter{0};
    fs::path folder = fs::temp_directory_path() /
                      ("siegeball-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TestWorld::TestWorld(TestWorldOptions options) : _dataFolder(FreshDataFolder()) {
    // Tests never need a display or a sound card: windows open offscreen, sound goes nowhere
    // (unless the environment says otherwise).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value that is already set. Both variables must be in place before the
    // engine is created below.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::EngineSettings settings;
    settings.assetsFolder = options.assets;
    settings.dataFolder = _dataFolder;
    settings.headless = !options.window;
    settings.seed = options.seed;
    settings.windowWidth = options.windowWidth;
    settings.windowHeight = options.windowHeight;
    _engine = std::make_unique<engine::Engine>(settings);
    if (options.registerGame) game::RegisterGameTypes(_engine->Types());
}

TestWorld::~TestWorld() {
    // The engine goes first, so that it no longer uses the folder when that is deleted. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    _engine.reset();
    std::error_code ignored;
    fs::remove_all(_dataFolder, ignored);
}

engine::TypeRegistry& TestWorld::Types() { return _engine->Types(); }

engine::Scene& TestWorld::ActiveScene() { return _engine->Scenes().GetActiveScene(); }

engine::GameServices& TestWorld::Services() { return _engine->Services(); }

engine::SceneObject& TestWorld::CreateObject(const std::string& name) { return ActiveScene().CreateObject(name); }

void TestWorld::Frame(int count) {
    for (int i = 0; i < count; ++i) _engine->Frame();
}

void TestWorld::RunSeconds(double seconds) {
    // The small slack absorbs rounding in the summed frame times: without it, 0.5 s could take 31
    // frames of 1/60 s instead of 30.
    double end = GameTime() + seconds - 1e-9;
    while (GameTime() < end) _engine->Frame();
}

void TestWorld::SetGameTime(double time) { _engine->GetClock().SetGameTime(time); }

double TestWorld::GameTime() { return _engine->GetClock().GameTime(); }

void TestWorld::UseBuildList() { _engine->Scenes().SetBuildList(_engine->Assets().ReadBuildList()); }

}  // namespace testing_support
