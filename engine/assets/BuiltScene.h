#pragma once
// A scene file the loader has just built, as the scene checks see it (AssetDatabase::AddSceneCheck):
// the scene, not running yet, the file as messages name it, and where in the file each of its
// objects is written, so that a check can refuse the scene the way every loader error does.
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

class Scene;
class SceneObject;

class BuiltScene {
public:
    BuiltScene(Scene& scene, std::string file, std::unordered_map<const SceneObject*, std::string> objectPaths)
        : _scene(scene), _file(std::move(file)), _objectPaths(std::move(objectPaths)) {}

    Scene& GetScene() const { return _scene; }
    const std::string& File() const { return _file; }
    /// The JSON path of the object's entry, e.g. "objects[1].children[2]". An object that came
    /// with a prefab instance is placed at its nearest ancestor written in the file.
    std::string JsonPath(const SceneObject& object) const;
    /// Refuses the scene: throws an AssetError naming the file, the object's place and `message`.
    [[noreturn]] void Fail(const SceneObject& object, const std::string& message) const;

private:
    Scene& _scene;
    std::string _file;
    std::unordered_map<const SceneObject*, std::string> _objectPaths;
};

}  // namespace engine
