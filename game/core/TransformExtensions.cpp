/*
 * Gathers transforms from the whole hierarchy, then keeps those whose parent is exactly `parent`,
 * which drops deeper descendants and `parent` itself if listed.
 */
#include "game/core/TransformExtensions.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace game {

std::vector<engine::Transform*> TransformExtensions::GetFirstChildren(engine::Transform& parent, bool includeInactive) {
    std::vector<engine::Transform*> children =
        parent.GetSceneObject().GetComponentsInChildren<engine::Transform>(includeInactive);
    std::erase_if(children, [&parent](const engine::Transform* child) { return child->Parent() != &parent; });
    return children;
}

}  // namespace game
