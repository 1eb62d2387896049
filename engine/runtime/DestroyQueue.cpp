#include "engine/runtime/DestroyQueue.h"

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {
// Room from the start, so that destroying during play (a chest blown up with its model) grows
// no list: more than a frame queues, and deeper and wider trees than the game's models.
constexpr size_t QueueRoom = 64;
constexpr size_t ChildrenRoom = 256;
}  // namespace

DestroyQueue::DestroyQueue(Lifecycle& lifecycle) : _lifecycle(lifecycle) {
    _queued.reserve(QueueRoom);
    _batch.reserve(QueueRoom);
    _children.reserve(ChildrenRoom);
}

void DestroyQueue::Queue(Object& object) {
    if (object._destroyPending) return;
    if (dynamic_cast<Transform*>(&object)) {
        LogError("Destroying the transform of '{}' is not allowed; destroy its scene object instead", object.Name());
        return;
    }
    object._destroyPending = true;
    _queued.push_back(object.Handle());
}

void DestroyQueue::Flush() {
    // Removal may queue more (OnDestroy destroying something else): drain until empty.
    // Both lists keep their room from frame to frame.
    while (!_queued.empty()) {
        _batch.swap(_queued);
        for (ObjectHandle handle : _batch)
            if (Object* object = Object::Resolve(handle)) DestroyNow(*object);
        _batch.clear();
    }
}

void DestroyQueue::DestroyNow(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyTree(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            LogError("Destroying the transform of '{}' is not allowed; destroy its scene object instead", component->Owner()->Name());
            return;
        }
        DestroyComponent(*component);
    } else {
        LogError("Destroying asset '{}' is not allowed", object.Name());
    }
}

void DestroyQueue::DestroyComponent(Component& component) {
    Ref<Component> alive(&component);
    _lifecycle.Remove(component);
    if (!alive) return;
    SceneObject* owner = component.Owner();
    auto& components = owner->_components;
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) components.erase(it);
}

void DestroyQueue::DestroyTree(SceneObject& object) {
    Ref<SceneObject> alive(&object);
    // Children first, from a copy (callbacks may re-parent or destroy) kept on one stack for the
    // whole tree: read by index, as deeper levels may move it.
    const size_t first = _children.size();
    for (Transform* child : object.GetTransform().Children()) _children.emplace_back(&child->GetSceneObject());
    const size_t end = _children.size();
    for (size_t i = first; i < end; ++i) {
        SceneObject* child = _children[i].Get();
        if (child && child->GetTransform().Parent() == &object.GetTransform()) DestroyTree(*child);
    }
    _children.resize(first);
    if (!alive) return;

    object._destroyPending = true;
    for (size_t i = object._components.size(); i-- > 0;) {
        if (!alive) return;
        if (i < object._components.size()) _lifecycle.Remove(*object._components[i]);
    }
    if (!alive) return;

    Transform& transform = object.GetTransform();
    Scene* scene = object.GetScene();
    // Children that callbacks attached meanwhile go with it.
    std::vector<Ref<SceneObject>> late;
    for (Transform* child : transform.Children()) late.emplace_back(&child->GetSceneObject());
    for (const Ref<SceneObject>& child : late)
        if (child) DestroyTree(*child);
    if (!alive) return;

    if (Transform* parent = transform.Parent()) std::erase(parent->_children, &transform);
    else if (scene) std::erase(scene->_roots, &transform);
    transform._parent = nullptr;
    if (scene) scene->Release(object);  // frees the object and its components
}

}  // namespace engine
