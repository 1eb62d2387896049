#pragma once
// Turns a scene or prefab file into objects. First every object and component of the file is
// created (so references can point anywhere in the file), then fields are read, then the caller
// brings the objects to life. See docs/authoring.md for the format.
#include "engine/reflect/LoadContext.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AssetDatabase;
class Scene;
class SceneObject;
class TypeRegistry;

class SceneLoader {
public:
    SceneLoader(AssetDatabase& assets, const TypeRegistry& types) : _assets(assets), _types(types) {}

    /// A scene that is not running yet, passed by the asset database's scene checks; throws
    /// AssetError naming the file and JSON path.
    std::unique_ptr<Scene> LoadScene(const std::string& path, const std::string& name, int buildIndex);
    /// Builds a prefab's template tree at the root of `templates`; `created` is told the root
    /// as soon as it exists (before its fields are read).
    SceneObject& LoadPrefab(const std::string& path, Scene& templates, const std::function<void(SceneObject&)>& created);

private:
    AssetDatabase& _assets;
    const TypeRegistry& _types;
};

}  // namespace engine
