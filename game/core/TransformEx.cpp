#include "game/core/TransformEx.h"

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace game {

engine::Transform& TransformEx::DestroyAllChildren(engine::Transform& transform) {
    for (engine::Transform* child : transform.Children()) engine::Destroy(&child->GetSceneObject());
    return transform;
}

engine::Transform& TransformEx::DestroyImmediateAllChildren(engine::Transform& transform) {
    // From a copy: each removal takes the child out of the list being walked.
    std::vector<engine::Ref<engine::SceneObject>> children;
    for (engine::Transform* child : transform.Children()) children.emplace_back(&child->GetSceneObject());
    for (const auto& child : children) engine::DestroyImmediate(child.Get());
    return transform;
}

}  // namespace game
