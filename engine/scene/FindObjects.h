#pragma once
// Finding components across the loaded scenes, in scene order and hierarchy order within each.
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

/// Every scene object of the running loaded scenes, in hierarchy order.
std::vector<SceneObject*> AllSceneObjects();

/// Components of type T on objects that are active in the hierarchy (or on every object with
/// includeInactive), enabled or not.
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (SceneObject* object : AllSceneObjects()) {
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
}

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    for (SceneObject* object : AllSceneObjects()) {
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (T* component = object->GetComponent<T>()) return component;
    }
    return nullptr;
}

}  // namespace engine
