#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Scenes own their scene objects; scene objects own their components.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class SceneObject : public Object {
public:
    /// Use Scene::CreateObject or Instantiate; a scene object always belongs to a scene (or to
    /// the template store, for prefab templates).
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// Counts the layer changes of all objects, so that a system can tell that none happened
    /// without reading every object.
    static uint64_t LayerChanges();

    bool ActiveSelf() const { return _activeSelf; }
    /// Active and every ancestor active too.
    bool ActiveInHierarchy() const;
    /// Turns the object on or off; components of the subtree get OnEnable/OnDisable (and Awake
    /// when first activated). Deactivation stops their routines and drops their CallAfter calls.
    void SetActive(bool active);
    /// A hidden object (off itself, under active parents) is switched on and off at once, so its
    /// subtree's components wake now (Awake, then OnEnable and OnDisable) and showing it later,
    /// during play, makes nothing new. An object already on is left as it is.
    void AwakenHidden();

    /// Adds a component of type T, which is created (Awake, OnEnable) at once if the object is
    /// active in a running scene.
    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The same into `found` (cleared first), for searches made often: a kept buffer allocates
    /// nothing.
    template <typename T> void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Calls the registered method `method` on every component of this object that has one.
    void SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);

    /// True for templates (prefab roots and their children): they never run.
    bool IsTemplate() const { return _isTemplate; }

    // Hierarchy access for the templates below (Transform holds the hierarchy).
    int ChildObjectCount() const;
    SceneObject& ChildObject(int index) const;
    SceneObject* ParentObject() const;

private:
    friend class Scene;
    friend class Lifecycle;
    friend class Transform;
    friend class DestroyQueue;
    friend class Cloner;

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _isTemplate = false;
    Scene* _scene = nullptr;
    size_t _sceneIndex = 0;  // place in the owning scene's object list
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the transform
};

}  // namespace engine

namespace engine {

template <typename T, typename... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(T::template Create<T>(std::forward<Args>(args)...)));
}

template <typename T> T* SceneObject::GetComponent() const {
    for (const auto& component : _components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !typed->IsDestroyPending()) return typed;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !typed->IsDestroyPending())
            found.push_back(typed);
    return found;
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < ChildObjectCount(); ++i)
        if (T* found = ChildObject(i).template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeInactive);
    return found;
}

template <typename T> void SceneObject::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    found.clear();
    // Depth first, the object before its children, as the components would be listed one by one.
    auto collect = [&found, includeInactive](const SceneObject& object, auto& self) -> void {
        if (!includeInactive && !object.ActiveInHierarchy()) return;
        for (const auto& component : object._components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !typed->IsDestroyPending()) found.push_back(typed);
        for (int i = 0; i < object.ChildObjectCount(); ++i) self(object.ChildObject(i), self);
    };
    collect(*this, collect);
}

template <typename T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->ParentObject())
        if (T* found = at->template GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine

#include "engine/scene/Transform.h"
