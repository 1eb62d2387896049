#pragma once
// A loaded scene: owns its scene objects and keeps the order of its root objects.
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// Path of the scene file relative to the assets folder, e.g. "scenes/Level_01.scene.json".
    const std::string& Path() const { return _path; }
    /// Place in the build list, or -1 for a scene outside it.
    int BuildIndex() const { return _buildIndex; }
    /// A running scene's objects get their lifecycle calls; a scene being loaded in the
    /// background is not running until it is activated.
    bool IsRunning() const { return _running; }

    /// Creates an empty active object at the root. In a running scene it is created at once.
    SceneObject& CreateObject(std::string name = "GameObject");
    /// Takes ownership of a tree built elsewhere (a clone): `tree[0]` is its root, the rest its
    /// descendants, already linked. The root goes to the scene's root list, or under `parent`
    /// (which must be in this scene). In a running scene the tree comes to life at once.
    SceneObject& Adopt(std::vector<std::unique_ptr<SceneObject>> tree, Transform* parent = nullptr);
    /// Hands an object (and its subtree) over to another scene, keeping it alive.
    void MoveObjectTo(SceneObject& object, Scene& target);

    const std::vector<Transform*>& Roots() const { return _roots; }
    std::vector<SceneObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(_objects.size()); }
    /// Every object of the scene in hierarchy order (roots in order, each followed by its subtree).
    std::vector<SceneObject*> AllObjects() const;
    SceneObject* Find(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class DestroyQueue;
    friend class SceneManager;

    void Own(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void SetRunning(bool running) { _running = running; }

    std::string _name;
    std::string _path;
    int _buildIndex;
    bool _running = false;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
};

}  // namespace engine
