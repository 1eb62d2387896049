/*
 * Holds a scene's objects in one flat owning list and, beside it, an ordered list of root
 * transforms; the tree itself lives in the transforms. Own and Release keep each object's stored
 * scene and index in step with the flat list, and creating, adopting and moving objects go through
 * them. The flat list has no meaningful order, so ordered walks start from the roots.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : _name(std::move(name)), _path(std::move(path)), _buildIndex(buildIndex) {}

Scene::~Scene() {
    // Children before parents, so no transform outlives the list it is in.
    _roots.clear();
    while (!_objects.empty()) _objects.pop_back();
}

void Scene::Own(std::unique_ptr<SceneObject> object) {
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

// Fills the gap with the last object instead of shifting the list: releasing index 1 of 5 moves
// the object at index 4 into slot 1 and rewrites its index. Roots and parent links are left to the
// caller.
std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    assert(object._scene == this);
    size_t index = object._sceneIndex;
    std::unique_ptr<SceneObject> released = std::move(_objects[index]);
    if (index != _objects.size() - 1) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_sceneIndex = index;
    }
    _objects.pop_back();
    object._scene = nullptr;
    return released;
}

SceneObject& Scene::CreateObject(std::string name) {
    std::vector<std::unique_ptr<SceneObject>> tree;
    tree.push_back(std::make_unique<SceneObject>(std::move(name)));
    return Adopt(std::move(tree));
}

SceneObject& Scene::Adopt(std::vector<std::unique_ptr<SceneObject>> tree, Transform* parent) {
    SceneObject& adopted = *tree.front();
    for (auto& object : tree) Own(std::move(object));
    adopted.GetTransform()._parent = parent;
    if (parent) parent->_children.push_back(&adopted.GetTransform());
    else _roots.push_back(&adopted.GetTransform());
    // Runs after linking, because ActiveInHierarchy reads the parent chain.
    if (_running && !adopted.IsTemplate() && adopted.ActiveInHierarchy()) Engine::Current().GetLifecycle().Activate(adopted);
    return adopted;
}

void Scene::MoveObjectTo(SceneObject& object, Scene& target) {
    if (&target == this) return;
    std::vector<SceneObject*> subtree{&object};
    // Indexed loop, since the vector grows while it is walked.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->GetTransform().Children()) subtree.push_back(&child->GetSceneObject());
    // A child keeps its parent link here, so Transform::SetParent must relink it afterwards.
    if (!object.GetTransform().Parent()) {
        std::erase(_roots, &object.GetTransform());
        target._roots.push_back(&object.GetTransform());
    }
    for (SceneObject* moved : subtree) target.Own(Release(*moved));
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (Transform* root : _roots) roots.push_back(&root->GetSceneObject());
    return roots;
}

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> all;
    // Pushed in reverse so the first root is popped first. Roots A, B with children C, D under A
    // give A, C, D, B.
    std::vector<Transform*> stack(_roots.rbegin(), _roots.rend());
    while (!stack.empty()) {
        Transform* at = stack.back();
        stack.pop_back();
        all.push_back(&at->GetSceneObject());
        for (auto it = at->Children().rbegin(); it != at->Children().rend(); ++it) stack.push_back(*it);
    }
    return all;
}

SceneObject* Scene::Find(std::string_view name) const {
    for (SceneObject* object : AllObjects())
        if (object->Name() == name) return object;
    return nullptr;
}

}  // namespace engine
