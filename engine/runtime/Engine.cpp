/*
 * Builds the engine's parts and drives them through the frame in a fixed order: input, starts,
 * fixed steps, updates and delayed work, late updates, removals and scene loads, then the picture.
 * Systems join in through their hooks, in the order they were added. A paused frame polls input,
 * animates what runs on real time and shares the same ending. The free destroy functions reach the
 * running engine through one global pointer.
 */
#include "engine/runtime/Engine.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/math/Random.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/EngineModules.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/GameServices.h"

#include <cassert>
#include <stdexcept>

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineSettings settings)
    : _settings(std::move(settings)),
      _types(std::make_unique<TypeRegistry>()),
      _scheduler(_clock, *_types),
      _lifecycle(_scheduler),
      _destroyer(_lifecycle) {
    if (current) throw std::logic_error("only one engine may run at a time");
    // Set before the parts below are built, so Engine::Current() already answers while modules
    // install.
    current = this;
    _clock.SetFixedDeltaTime(_settings.fixedDeltaTime);
    Random::InitState(_settings.seed);
    Random::InitCosmeticState(_settings.seed);
    _assets = std::make_unique<AssetDatabase>(_settings.assetsFolder, *_types);
    _scenes = std::make_unique<SceneManager>(
        *this,
        [this](const BuildScene& scene, int buildIndex) {
            return SceneLoader(*_assets, *_types).LoadScene(scene.path, scene.name, buildIndex);
        },
        [this](std::string_view name) -> std::optional<BuildScene> {
            // The name "menu" becomes "scenes/menu.scene.json"; a name without such an asset gives
            // no scene.
            std::string path = "scenes/" + std::string(name) + ".scene.json";
            if (!_assets->Exists(path)) return std::nullopt;
            return BuildScene{std::string(name), path};
        });
    _prefs = std::make_unique<SettingsStore>(_settings.dataFolder / "settings.json");
    _services = std::make_unique<GameServices>(_settings.dataFolder / "analytics.jsonl");
    // The publisher's ready notification comes while the launch scene (build index 0) is open.
    _services->SetReadyGate([this] { return _scenes->GetActiveScene().BuildIndex() == 0; });
    InstallEngineModules(*this);
}

Engine::~Engine() {
    // Scenes go first, while systems and assets still exist for the callbacks their removal runs.
    // The pointer is cleared last for the same reason: those callbacks may ask for the current
    // engine.
    _scenes->UnloadAll();
    _destroyer.Flush();
    _systems.clear();
    _assets.reset();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::SetPaused(bool paused) {
    // Systems hear only real changes, and find the new state already set when they do.
    if (paused == _paused) return;
    _paused = paused;
    for (auto& system : _systems) system->GamePaused(paused);
}

void Engine::PausedFrame(double realDelta) {
    // Input reaches the interface; nothing of the game runs, so it resumes exactly as it stood.
    _clock.BeginPausedFrame(realDelta);
    for (auto& system : _systems) system->PollInput();
    for (auto& system : _systems) system->AnimatePaused();
    EndFrame();
}

void Engine::EndFrame() {
    // 6. End of frame: removals, then a pending scene load.
    _destroyer.Flush();
    _scenes->EndOfFrame();
    // The scene change may have queued removals of its own; they are drained before the picture is
    // drawn.
    _destroyer.Flush();
    _lifecycle.Compact();
    // 7. Picture.
    if (!_settings.headless)
        for (auto& system : _systems) system->Render();
}

void Engine::Frame(double realDelta) {
    // Checked once per frame, so a pause set during a frame lets that frame finish.
    if (_paused) {
        PausedFrame(realDelta);
        return;
    }
    // 1. Input.
    _clock.BeginFrame(realDelta);
    for (auto& system : _systems) system->PollInput();
    // 2. First frame of new components.
    _lifecycle.RunStarts();
    // 3. Fixed steps.
    for (int steps = _clock.TakeFixedSteps(); steps > 0; --steps) {
        _clock.BeginFixedStep();
        _lifecycle.RunFixedUpdates();
        for (auto& system : _systems) system->FixedStep(_clock.FixedDeltaTime());
        _clock.EndFixedStep();
    }
    // 4. Update, delayed calls, routines, animation.
    _lifecycle.RunUpdates();
    _scheduler.RunDueCalls();
    // Due objects are only queued here; EndFrame's flush removes them.
    _scheduler.RunDueDestroys([this](Object& object) { _destroyer.Queue(object); });
    _scheduler.ResumeRoutines();
    for (auto& system : _systems) system->Animate();
    _services->Update();
    // 5. LateUpdate, navigation.
    _lifecycle.RunLateUpdates();
    for (auto& system : _systems) system->AfterLateUpdate();
    EndFrame();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quitRequested; ++i) Frame();
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    Engine& engine = Engine::Current();
    // A delay of zero or less means the end of this frame.
    if (delay > 0) engine.GetScheduler().DestroyLater(*object, delay);
    else engine.Destroyer().Queue(*object);
}

void DestroyImmediate(Object* object) {
    if (object) Engine::Current().Destroyer().DestroyNow(*object);
}

}  // namespace engine
