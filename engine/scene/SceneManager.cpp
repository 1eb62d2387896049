/*
 * Queues scene loads and unloads during a frame and carries them out in EndOfFrame, unloads first.
 * Activate brings a scene in and Unload takes one out; the immediate loads call Activate directly.
 * The loaded list owns the scenes, while the active and persistent pointers merely point into it,
 * so Unload must reset them when their scene goes. Background loads stay in the queue between
 * frames, with the scene already read, until their time has passed and activation is allowed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(Engine& engine, SceneReader reader, SceneFinder finder)
    : _engine(engine), _reader(std::move(reader)), _finder(std::move(finder)) {
    // An empty scene is open from the start, so objects can be created before any load.
    auto initial = std::make_unique<Scene>("Untitled", "", -1);
    initial->SetRunning(true);
    _active = initial.get();
    _loaded.push_back(std::move(initial));
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<BuildScene> scenes) { _build = std::move(scenes); }

int SceneManager::BuildIndexOf(std::string_view name) const {
    // Matches a name or a full path exactly; with duplicates the first entry wins.
    for (size_t i = 0; i < _build.size(); ++i)
        if (_build[i].name == name || _build[i].path == name) return static_cast<int>(i);
    return -1;
}

// When the finder supplies the scene, buildIndex keeps the -1 that BuildIndexOf returned.
bool SceneManager::Resolve(std::string_view name, BuildScene& scene, int& buildIndex) const {
    buildIndex = BuildIndexOf(name);
    if (buildIndex >= 0) {
        scene = _build[static_cast<size_t>(buildIndex)];
        return true;
    }
    if (auto found = _finder ? _finder(name) : std::nullopt) {
        scene = *found;
        return true;
    }
    LogError("Scene '{}' couldn't be loaded because it is not in the build and no scene file has that name", name);
    return false;
}

void SceneManager::Queue(BuildScene scene, int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation) {
    _pending.push_back({std::move(scene), buildIndex, mode, std::move(operation), nullptr, _engine.GetClock().RealTime()});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        LogError("Scene with build index {} couldn't be loaded because it is not in the build", buildIndex);
        return;
    }
    Queue(_build[static_cast<size_t>(buildIndex)], buildIndex, mode, nullptr);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    BuildScene scene;
    int index;
    if (Resolve(name, scene, index)) Queue(std::move(scene), index, mode, nullptr);
}

// A bad index gives nullptr instead of an operation, so callers must check before polling it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        LogError("Scene with build index {} couldn't be loaded because it is not in the build", buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Queue(_build[static_cast<size_t>(buildIndex)], buildIndex, mode, operation);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    BuildScene scene;
    int index;
    if (!Resolve(name, scene, index)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    Queue(std::move(scene), index, mode, operation);
    return operation;
}

// Checks the name now, but stores the name instead of a pointer, because the scene may be gone by
// the end of the frame.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name)) {
        LogError("Unloading scene '{}' failed: it is not loaded", name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pendingUnloads.emplace_back(std::string(name), operation);
    return operation;
}

// A bad index throws std::out_of_range from at(), unlike LoadScene, which logs and returns. A -1
// throws too, as the cast turns it into a huge value.
Scene& SceneManager::LoadSceneNow(int buildIndex) {
    PendingLoad load{_build.at(static_cast<size_t>(buildIndex)), buildIndex, LoadSceneMode::Single, nullptr, nullptr, 0};
    Activate(load);
    return *_active;
}

Scene* SceneManager::LoadSceneNow(std::string_view name) {
    PendingLoad load{{}, -1, LoadSceneMode::Single, nullptr, nullptr, 0};
    if (!Resolve(name, load.scene, load.buildIndex)) return nullptr;
    Activate(load);
    return _active;
}

// There may be no active scene after UnloadAll, so an empty running one is made on demand.
Scene& SceneManager::GetActiveScene() {
    if (!_active) {
        auto scene = std::make_unique<Scene>("Untitled", "", -1);
        scene->SetRunning(true);
        _active = scene.get();
        _loaded.push_back(std::move(scene));
    }
    return *_active;
}

void SceneManager::SetActiveScene(Scene& scene) { _active = &scene; }

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _loaded)
        if (scene->Name() == name) return scene.get();
    return nullptr;
}

// Created on first use and running from the start. It is never made active here, and single-mode
// loads skip it.
Scene& SceneManager::PersistentScene() {
    if (!_persistent) {
        auto scene = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
        scene->SetRunning(true);
        _persistent = scene.get();
        _loaded.push_back(std::move(scene));
    }
    return *_persistent;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        LogWarning("DontDestroyOnLoad only works for root objects ('{}' has a parent)", object.Name());
        return;
    }
    // The move changes ownership without activating or deactivating anything, so the objects carry
    // on as they were.
    if (Scene* scene = object.GetScene(); scene && scene != &PersistentScene()) scene->MoveObjectTo(object, PersistentScene());
}

// The scene must be in the loaded list, as the search result is used unchecked. Systems are told
// first, while the objects still exist. The root loop relies on DestroyNow taking the root out of
// the scene's list.
void SceneManager::Unload(Scene& scene) {
    for (auto& system : _engine.Systems()) system->SceneUnloading(scene);
    // Roots in order; each removal takes its subtree, children first.
    while (!scene.Roots().empty()) _engine.Destroyer().DestroyNow(scene.Roots().front()->GetSceneObject());
    _engine.Destroyer().Flush();
    scene.SetRunning(false);
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    // Holds the scene until the function returns, so it is destroyed after the pointers below have
    // been updated.
    std::unique_ptr<Scene> removed = std::move(*it);
    _loaded.erase(it);
    if (_persistent == &scene) _persistent = nullptr;
    if (_active == &scene) {
        _active = nullptr;
        // No break, so the most recently added scene other than the persistent one becomes active:
        // with A, persistent, B left, that is B. The persistent scene is the last resort.
        for (const auto& s : _loaded)
            if (s.get() != _persistent) _active = s.get();
        if (!_active) _active = _persistent;
    }
}

void SceneManager::Activate(PendingLoad& load) {
    // Reading comes before unloading, so if the reader throws, the open scenes are still in place.
    std::unique_ptr<Scene> scene = load.staged ? std::move(load.staged) : _reader(load.scene, load.buildIndex);
    if (load.mode == LoadSceneMode::Single) {
        // Collected first because Unload erases from the loaded list.
        std::vector<Scene*> others;
        for (const auto& s : _loaded)
            if (s.get() != _persistent) others.push_back(s.get());
        for (Scene* other : others) Unload(*other);
    }
    Scene& added = *scene;
    _loaded.push_back(std::move(scene));
    // An additive load leaves the active scene alone unless there is none or it is the persistent
    // one.
    if (load.mode == LoadSceneMode::Single || !_active || _active == _persistent) {
        _active = &added;
        _engine.GetClock().MarkLevelLoaded();
    }
    // Set before activation, so objects that start-up code creates in this scene come to life
    // through Adopt. They are not in the list of roots copied below.
    added.SetRunning(true);
    // Refs rather than pointers: start-up code of one root may destroy another, whose Ref then
    // reads as empty and is skipped.
    std::vector<Ref<SceneObject>> roots;
    for (Transform* root : added.Roots()) roots.emplace_back(&root->GetSceneObject());
    for (const Ref<SceneObject>& root : roots)
        if (root && root->ActiveSelf()) _engine.GetLifecycle().Activate(*root);
    for (auto& system : _engine.Systems()) system->SceneLoaded(added);
}

void SceneManager::EndOfFrame() {
    // Taken out of the member first, so an unload requested while these run waits for the next
    // call.
    auto unloads = std::move(_pendingUnloads);
    _pendingUnloads.clear();
    for (auto& [name, operation] : unloads) {
        // Looked up again, since an earlier entry may have removed the scene. The operation is
        // marked done either way, so nobody waits on it forever.
        if (Scene* scene = GetSceneByName(name)) Unload(*scene);
        operation->_progress = 1;
        operation->_done = true;
    }

    const double now = _engine.GetClock().RealTime();
    // Plain loads happen now; background loads move on and activate once allowed. A load
    // requested by a scene's own start-up waits for the next frame's end.
    std::vector<PendingLoad> pending = std::move(_pending);
    _pending.clear();
    std::vector<PendingLoad> waiting;
    for (PendingLoad& load : pending) {
        if (!load.operation) {
            Activate(load);
            continue;
        }
        AsyncOperation& operation = *load.operation;
        // Read once, on the first pass; later frames reuse the staged scene.
        if (!load.staged)
            load.staged = _reader(load.scene, load.buildIndex);
        float elapsed = static_cast<float>(now - load.requestedAt);
        // With a background time of 2 seconds, progress is 0.45 after 1 second and stops at 0.9
        // after 2. A time of zero gives 0.9 at once. The cap is the same constant as in the test
        // below, so the comparison holds exactly.
        operation._progress = _backgroundLoadTime > 0 ? std::min(0.9f, 0.9f * elapsed / _backgroundLoadTime) : 0.9f;
        if (operation._progress >= 0.9f && operation._allowSceneActivation) {
            Activate(load);
            operation._progress = 1;
            operation._done = true;
        } else {
            waiting.push_back(std::move(load));
        }
    }
    // Loads requested during the activations above go behind those still waiting, which keeps
    // request order.
    for (PendingLoad& load : _pending) waiting.push_back(std::move(load));
    _pending = std::move(waiting);
}

// Unlike a single-mode load, this also removes the persistent scene. The pointers are copied first
// because Unload shrinks the loaded list.
void SceneManager::UnloadAll() {
    _pending.clear();
    std::vector<Scene*> all;
    for (const auto& s : _loaded) all.push_back(s.get());
    for (Scene* scene : all) Unload(*scene);
}

}  // namespace engine
