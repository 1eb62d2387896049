#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle methods at fixed
// moments (see docs/architecture.md, "The frame"): Awake when created on an active object (or
// when the object first becomes active), OnEnable/OnDisable as it turns on and off, Start before
// its first Update, FixedUpdate every physics step, Update and LateUpdate every frame, and
// OnDestroy when it is removed.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;
class TypeInfo;

class Component : public Object {
public:
    Component() = default;
    /// Makes a component of type T that knows which per-step callbacks (FixedUpdate, Update,
    /// LateUpdate) T overrides, so the engine calls only those. Components made any other way
    /// get every callback.
    template <typename T, typename... Args> static std::unique_ptr<T> Create(Args&&... args);
    // Components are cloned field by field through the type registry, never copied whole.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    SceneObject* Owner() const { return _owner; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The component's own switch. Transforms ignore it.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and created (Awake has run).
    bool IsActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after each physics step to every component of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Calls the registered method `method` after `delay` seconds of game time. The call
    /// survives disabling and deactivation and ends with the component (or CancelInvoke).
    void Invoke(std::string_view method, float delay);
    /// Calls `method` after `delay`, then every `repeatRate` seconds.
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    /// Calls `action` after `delay` seconds of game time, on behalf of this component: the call
    /// is dropped if the component's object is deactivated or destroyed before then, but not
    /// when only the component is disabled.
    void CallAfter(float delay, std::function<void()> action);

    /// Runs a routine that resumes on later frames. It stops when the object is deactivated or
    /// the component destroyed; disabling the component does not stop it. Starting a routine on
    /// an inactive object logs an error and runs nothing.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    /// The registered type of this component (nullptr for unregistered test types).
    const TypeInfo* Type() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Lifecycle;
    friend class Cloner;
    friend class ComponentIndex;

    enum StepCallback : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, EVERY_STEP = 7 };
    template <typename T> static constexpr uint8_t StepCallbacksOf();

    SceneObject* _owner = nullptr;
    uint8_t _stepCallbacks = EVERY_STEP;  // the StepCallbacks its type overrides
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    int _updateIndex = -1;         // place in the engine's list of awoken components
    // Places in the engine's lists of components awaiting Start and of those with a FixedUpdate,
    // Update and LateUpdate (-1: not in it).
    int _rollPlaces[4] = {-1, -1, -1, -1};
};

template <typename T> constexpr uint8_t Component::StepCallbacksOf() {
    // A type that does not override a callback names Component's own.
    using Step = void (Component::*)();
    uint8_t callbacks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Step>) callbacks |= FIXED_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::Update), Step>) callbacks |= UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Step>) callbacks |= LATE_UPDATE;
    return callbacks;
}

template <typename T, typename... Args> std::unique_ptr<T> Component::Create(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_stepCallbacks = StepCallbacksOf<T>();
    return component;
}

/// Destroys an object (scene object, component or asset) at the end of the frame, or after
/// `delay` seconds.
void Destroy(Object* object, float delay = 0.0f);
/// Destroys an object at once.
void DestroyImmediate(Object* object);

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

template <typename T> T* Component::GetComponent() const { return _owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return _owner->GetComponentInParent<T>(); }

}  // namespace engine
