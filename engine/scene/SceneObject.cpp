/*
 * Implements an object's component list, its active state and message delivery. The object's own
 * flag is stored, while the state in the hierarchy is worked out by walking up the transforms.
 * Lifecycle calls go out only when that combined state changes in a running scene, and never for
 * templates.
 */
#include "engine/scene/SceneObject.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

SceneObject::SceneObject(std::string name) {
    SetName(std::move(name));
    auto transform = Component::Create<Transform>();  // no per-step callbacks: the frame never visits it
    transform->_owner = this;
    // The raw pointer stays valid after the move, since only ownership changes hands. The
    // transform must be at index 0, where the destructor expects it.
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Components go first, newest first, while the object is still whole.
    while (_components.size() > 1) _components.pop_back();
    // Just the transform is left by now, so other components could still reach it while being
    // destroyed.
    _components.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* at = _transform; at; at = at->Parent())
        if (!at->GetSceneObject()._activeSelf) return false;
    return true;
}

// Under an inactive parent, both SetActive calls just flip the flag, because the combined state
// stays off.
void SceneObject::AwakenHidden() {
    if (_activeSelf) return;
    SetActive(true);
    SetActive(false);
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool isActive = ActiveInHierarchy();
    // Turning on a child of an inactive parent gives false before and after, so the flag is kept
    // but nothing is activated.
    if (wasActive == isActive || !_scene || !_scene->IsRunning() || _isTemplate) return;
    Lifecycle& lifecycle = Engine::Current().GetLifecycle();
    if (isActive) lifecycle.Activate(*this);
    else lifecycle.Deactivate(*this);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // The owner is set before Create, so the component can reach its object when it wakes.
    added->_owner = this;
    _components.push_back(std::move(component));
    if (_scene && _scene->IsRunning() && !_isTemplate && ActiveInHierarchy()) Engine::Current().GetLifecycle().Create(*added);
    return added;
}

void SceneObject::SendMessage(std::string_view method, SendMessageOptions options) {
    // An inactive object ignores the message without logging, even with RequireReceiver.
    if (!ActiveInHierarchy()) return;
    const TypeRegistry& types = Engine::Current().Types();
    bool received = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Fetched anew each round, as adding components may reallocate the list. Components added
        // by a receiver are reached too.
        Component* component = _components[i].get();
        if (component->IsDestroyPending()) continue;
        const TypeInfo* type = types.TypeOf(*component);
        const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
        if (!info) continue;
        received = true;
        info->invoke(*component, MethodArg{});
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        LogError("SendMessage {} has no receiver on {}", method, Name());
}

int SceneObject::ChildObjectCount() const { return _transform->ChildCount(); }

SceneObject& SceneObject::ChildObject(int index) const { return _transform->GetChild(index)->GetSceneObject(); }

SceneObject* SceneObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetSceneObject() : nullptr;
}

namespace {
uint64_t layerChanges = 0;
}  // namespace

void SceneObject::SetLayer(int layer) {
    // Setting the same layer again does not count as a change.
    if (layer != _layer) ++layerChanges;
    _layer = layer;
}

uint64_t SceneObject::LayerChanges() { return layerChanges; }

}  // namespace engine
