#pragma once
// The assets folder: reads JSON files (comments allowed), loads prefab templates once, and loads
// and keeps assets (data assets, clips) by path. Every error names the file and the JSON path.
// Paths stay inside the folder and only regular files are read (limits: docs/reliability.md).
#include "engine/assets/Asset.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuiltScene;
class Scene;
class SceneObject;
class TypeInfo;
class TypeRegistry;

class AssetDatabase {
public:
    using Loader = std::function<std::unique_ptr<Asset>(AssetDatabase& assets, const std::string& path)>;
    using SceneCheck = std::function<void(const BuiltScene& scene)>;

    AssetDatabase(std::filesystem::path root, const TypeRegistry& types);
    ~AssetDatabase();

    const std::filesystem::path& Root() const { return _root; }
    /// The file as error messages name it.
    std::string DisplayPath(std::string_view relativePath) const;
    /// Whether the path names a regular file inside the assets folder.
    bool Exists(std::string_view relativePath) const;
    /// The file an asset path names. Throws AssetError when the path is absolute, leaves the
    /// folder (through ".." or a link) or names something other than a regular file; a
    /// missing file is no error here.
    std::filesystem::path FileOf(std::string_view relativePath) const;
    /// Parses a JSON file with JsonReader; a missing, oversized or unreadable file, a syntax
    /// error, a duplicate key or too deep nesting throws AssetError.
    Json ReadJson(std::string_view relativePath);
    /// Files parsed so far (tests check that assets load once).
    int FilesRead() const { return _filesRead; }

    /// The scenes of the build, from build.json.
    std::vector<BuildScene> ReadBuildList();

    /// The template of prefabs/<name>.prefab.json, loaded on first use. Templates never run.
    SceneObject& GetPrefab(std::string_view name);
    /// Whether prefabs/<name>.prefab.json exists, loaded or not.
    bool HasPrefab(std::string_view name) const;
    /// Prefabs holding instances of prefabs are loaded at most this deep.
    static constexpr size_t MaxPrefabNesting = 32;
    /// True while the prefab's file (or a prefab it holds) is being read: an instance of it
    /// there would contain itself.
    bool IsPrefabLoading(std::string_view name) const;

    /// An asset by path, loaded on first use by the loader of its file extension; `expected`
    /// (may be null) is the type the caller needs. Throws AssetError when it cannot load.
    Asset& Load(std::string_view path, const TypeInfo* expected);
    template <typename T> T& Load(std::string_view path);
    /// Every data asset of type T (or derived) in a folder, in file-name order.
    template <typename T> std::vector<T*> LoadAll(std::string_view folder);
    /// Every asset loaded so far, in path order.
    void ForEachLoaded(const std::function<void(Asset&)>& visit) const;

    /// `extension` is a file-name ending (".png", ".controller.json"); a path is loaded by the
    /// loader of its longest registered ending.
    void RegisterLoader(std::string extension, Loader loader);
    const TypeRegistry& Types() const { return _types; }

    /// A rule about a whole scene, run on every scene file once it is built and before it runs,
    /// in the order added; it refuses the scene by throwing AssetError (BuiltScene::Fail). For
    /// faults no field reader can see, such as one component needing another elsewhere.
    void AddSceneCheck(SceneCheck check) { _sceneChecks.push_back(std::move(check)); }
    const std::vector<SceneCheck>& SceneChecks() const { return _sceneChecks; }

private:
    std::vector<Asset*> LoadAllOfType(std::string_view folder, const TypeInfo& type);
    std::unique_ptr<Asset> LoadDataAsset(const std::string& path);

    std::filesystem::path _root;
    const TypeRegistry& _types;
    std::unique_ptr<Scene> _templates;
    std::map<std::string, SceneObject*, std::less<>> _prefabs;
    std::vector<std::string> _prefabsLoading;  // nesting chain, to report cycles
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _assets;
    std::map<std::string, Loader, std::less<>> _loaders;
    std::vector<SceneCheck> _sceneChecks;
    int _filesRead = 0;
};

}  // namespace engine

#include "engine/reflect/TypeRegistry.h"

namespace engine {

template <typename T> T& AssetDatabase::Load(std::string_view path) {
    Asset& asset = Load(path, _types.Find<T>());
    T* typed = dynamic_cast<T*>(&asset);
    if (!typed) throw AssetError(DisplayPath(path), "", "the asset is not of the requested type");
    return *typed;
}

template <typename T> std::vector<T*> AssetDatabase::LoadAll(std::string_view folder) {
    std::vector<T*> found;
    const TypeInfo* type = _types.Find<T>();
    if (!type) return found;
    for (Asset* asset : LoadAllOfType(folder, *type))
        if (T* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
    return found;
}

}  // namespace engine
