#pragma once
// The engine: owns the clock, the type registry, scenes, assets, the settings store, the game
// services, the scheduler and the plugged-in systems, and runs the frame loop.
#include "engine/runtime/Clock.h"
#include "engine/runtime/DestroyQueue.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/runtime/RunSummary.h"
#include "engine/runtime/Scheduler.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class AssetDatabase;
class GameServices;
class SceneManager;
class SettingsStore;
class TypeRegistry;

struct EngineSettings {
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;
    bool headless = true;
    /// Length of a headless frame: every run with the same seed and inputs is identical.
    double headlessFrameTime = 1.0 / 60.0;
    double fixedDeltaTime = 1.0 / 500.0;
    uint32_t seed = 1;
    /// The window's size in screen points when one opens (the picture keeps its own shape,
    /// letterboxed inside).
    int windowWidth = 540;
    int windowHeight = 960;
};

class Engine {
public:
    /// Registers the engine's own component types; the game adds its own to Types() before
    /// loading scenes.
    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine. There is one at a time.
    static Engine& Current();
    static bool Exists();

    /// One frame of `realDelta` seconds (headless: the fixed headless frame time).
    void Frame(double realDelta);
    void Frame() { Frame(_settings.headlessFrameTime); }
    /// Pauses or resumes the game. A paused frame polls input (the interface answers it),
    /// moves real-time tweens, ends the frame (removals, scene loads) and draws; game time,
    /// Start, fixed steps, updates, delayed calls, routines and every other system stand still,
    /// so a resumed game goes on exactly as it stood. Systems hear GamePaused.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }
    void RunFrames(int count);

    const EngineSettings& Settings() const { return _settings; }
    Clock& GetClock() { return _clock; }
    TypeRegistry& Types() { return *_types; }
    Lifecycle& GetLifecycle() { return _lifecycle; }
    Scheduler& GetScheduler() { return _scheduler; }
    SceneManager& Scenes() { return *_scenes; }
    AssetDatabase& Assets() { return *_assets; }
    SettingsStore& Prefs() { return *_prefs; }
    GameServices& Services() { return *_services; }
    RunSummary& Summary() { return _summary; }

    template <typename T> T* AddSystem(std::unique_ptr<T> system) {
        T* added = system.get();
        _systems.push_back(std::move(system));
        return added;
    }
    template <typename T> T* GetSystem() const {
        for (const auto& system : _systems)
            if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return _systems; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    DestroyQueue& Destroyer() { return _destroyer; }

private:
    void PausedFrame(double realDelta);
    /// Steps 6 and 7: removals, scene loads, the picture.
    void EndFrame();

    EngineSettings _settings;
    Clock _clock;
    std::unique_ptr<TypeRegistry> _types;
    Scheduler _scheduler;
    Lifecycle _lifecycle;
    DestroyQueue _destroyer;
    std::unique_ptr<AssetDatabase> _assets;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<SettingsStore> _prefs;
    std::unique_ptr<GameServices> _services;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    RunSummary _summary;
    bool _quitRequested = false;
    bool _paused = false;
};

/// The enabled components of type T on active objects of the running scenes, in the order they
/// were switched on (ComponentIndex::Of): the way to find components every frame without
/// searching the scenes.
template <typename T> const std::vector<T*>& EnabledComponents() { return Engine::Current().GetLifecycle().Enabled<T>(); }

}  // namespace engine
