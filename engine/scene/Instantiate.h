#pragma once
// Copies of objects and prefab templates, placed in the active scene (or under a parent) and
// brought to life at once: Awake and OnEnable run before Instantiate returns.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Transform;

/// A copy under `parent` (its local placement kept) or at the root with the original's world
/// placement. The copy is named after the original with "(Clone)".
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr);

/// The copy's counterpart of a component of the original.
template <typename T> T& Instantiate(const T& original, Transform* parent = nullptr);
template <typename T> T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

namespace detail {
Component& CounterpartIn(const SceneObject& copy, const Component& original);
}

template <typename T> T& Instantiate(const T& original, Transform* parent) {
    SceneObject& copy = Instantiate(original.GetSceneObject(), parent);
    return static_cast<T&>(detail::CounterpartIn(copy, original));
}

template <typename T> T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    SceneObject& copy = Instantiate(original.GetSceneObject(), position, rotation, parent);
    return static_cast<T&>(detail::CounterpartIn(copy, original));
}

}  // namespace engine
