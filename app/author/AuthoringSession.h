#pragma once
// One run of the authoring tool on one file: an engine with the game's types, the file loaded
// into objects that never run (no frame, no Awake), and the map from those objects back to
// where the file writes them. Changes are written back into the file, which must load again
// before it replaces the old one.
#include "app/author/AuthoredFile.h"
#include "app/author/FileObjects.h"
#include "app/author/PostComponent.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace author {

struct Post {
    const FileObject& object;
    PostComponent component;
};

class AuthoringSession {
public:
    /// Throws engine::AssetError for a file that is missing, outside `assets` or does not load.
    AuthoringSession(const std::filesystem::path& assets, const std::string& file);
    ~AuthoringSession();

    engine::Engine& Engine() { return *_engine; }
    const AuthoredFile& File() const { return *_file; }

    /// The post named by `names` (see FileObjects::Matching): it must be one object, written in
    /// the file itself, with one archer post. Throws engine::AssetError listing the candidates.
    Post FindPost(std::string_view names) const;
    /// How an object is named in messages: its names and where the file writes it.
    std::string Describe(const FileObject& object) const;
    /// The id the file gives an object, or empty; ask before an operation removes objects.
    std::string IdOf(const engine::SceneObject& object) const;

    /// Replaces the value at `path` and writes the file, once the new text loads.
    void Save(const JsonPath& path, const nlohmann::ordered_json& value);

private:
    /// Loads a scene or prefab file of the assets folder into a scene that does not run.
    std::unique_ptr<engine::Scene> Load(const std::string& relativePath) const;
    std::string PostsInFile() const;

    std::unique_ptr<AuthoredFile> _file;
    std::unique_ptr<engine::Engine> _engine;
    // Declared after the engine, so the objects go before it.
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<FileObjects> _objects;
};

}  // namespace author
