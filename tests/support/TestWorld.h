#pragma once
// A headless engine for tests: fixed frame time, an empty data folder of its own, the game's
// types registered, and the log captured. Tests run frames, set the game time and assert on
// exact log lines and on what the game services were sent.
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Scene;
class SceneObject;
class GameServices;
class TypeRegistry;
}  // namespace engine

namespace testing_support {

struct TestWorldOptions {
    /// Assets folder: the game's own by default.
    std::filesystem::path assets = SIEGEBALL_SOURCE_ASSETS;
    /// Register the game's types (off for engine tests that register only their own).
    bool registerGame = true;
    uint32_t seed = 1;
    /// Open a real (offscreen) window and draw frames: picture tests only.
    bool window = false;
    /// The window's size in screen points.
    int windowWidth = 540;
    int windowHeight = 960;
};

class TestWorld {
public:
    TestWorld() : TestWorld(TestWorldOptions{}) {}
    explicit TestWorld(TestWorldOptions options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::TypeRegistry& Types();
    engine::Scene& ActiveScene();
    engine::GameServices& Services();
    engine::LogCapture& Log() { return _log; }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    /// A new active object at the root of the active scene.
    engine::SceneObject& CreateObject(const std::string& name = "GameObject");

    /// Runs frames of the fixed headless frame time (1/60 s).
    void Frame(int count = 1);
    /// Runs whole frames until at least `seconds` of game time have passed.
    void RunSeconds(double seconds);
    void SetGameTime(double time);
    double GameTime();

    /// Loads the build list of the assets folder (for scene-flow tests).
    void UseBuildList();

private:
    engine::LogCapture _log;
    std::filesystem::path _dataFolder;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testing_support
