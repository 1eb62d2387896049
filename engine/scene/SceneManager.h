#pragma once
// The scenes of the build and the loaded scenes. Loads requested during a frame happen at its
// end; a single-mode load replaces every open scene except the one holding the objects that
// survive loads. Background loads prepare the scene over frames and activate it when allowed.
#include "engine/scene/AsyncOperation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

struct BuildScene {
    std::string name;  // e.g. "Level_01"
    std::string path;  // relative to the assets folder, e.g. "scenes/Level_01.scene.json"
};

class SceneManager {
public:
    /// Reads a scene file into a scene that is not running yet (throws AssetError).
    using SceneReader = std::function<std::unique_ptr<Scene>(const BuildScene& scene, int buildIndex)>;
    /// Finds a scene outside the build list by name (the test selector), or says there is none.
    using SceneFinder = std::function<std::optional<BuildScene>(std::string_view name)>;

    SceneManager(Engine& engine, SceneReader reader, SceneFinder finder = {});
    ~SceneManager();

    void SetBuildList(std::vector<BuildScene> scenes);
    const std::vector<BuildScene>& BuildList() const { return _build; }
    int SceneCountInBuildSettings() const { return static_cast<int>(_build.size()); }
    /// Build index of a scene name, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Loads at the end of the frame. A name is looked up in the build list first, then among
    /// the scene files outside it (those get build index -1).
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene at the end of the frame, removing every object in it.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    /// Loads now, replacing the open scenes (start-up, tests).
    Scene& LoadSceneNow(int buildIndex);
    /// The same by name; nullptr (logged) when there is no such scene.
    Scene* LoadSceneNow(std::string_view name);

    Scene& GetActiveScene();
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _loaded; }

    /// Moves a root object (and its subtree) into the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);

    /// A background load takes at least this long to reach 0.9 (the engine reads files at once,
    /// so without it every background load is ready on its first frame).
    void SetBackgroundLoadTime(float seconds) { _backgroundLoadTime = seconds; }

    /// Frame step 6: pending loads and unloads.
    void EndOfFrame();
    /// Removes every scene (engine shutdown).
    void UnloadAll();

private:
    struct PendingLoad {
        BuildScene scene;
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain LoadScene
        std::unique_ptr<Scene> staged;
        double requestedAt;
    };

    /// The scene of a name and its build index; false (logged) when there is none.
    bool Resolve(std::string_view name, BuildScene& scene, int& buildIndex) const;
    void Queue(BuildScene scene, int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation);
    void Activate(PendingLoad& load);
    void Unload(Scene& scene);
    Scene& PersistentScene();

    Engine& _engine;
    SceneReader _reader;
    SceneFinder _finder;
    std::vector<BuildScene> _build;
    std::vector<std::unique_ptr<Scene>> _loaded;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    std::vector<PendingLoad> _pending;
    std::vector<std::pair<std::string, std::shared_ptr<AsyncOperation>>> _pendingUnloads;
    float _backgroundLoadTime = 0;
};

}  // namespace engine
