#pragma once
// Queries over a transform's children.
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class TransformExtensions {
public:
    /// The direct children of `parent` in sibling order, leaving out inactive ones (and every
    /// child of an inactive parent) unless includeInactive is set.
    static std::vector<engine::Transform*> GetFirstChildren(engine::Transform& parent, bool includeInactive);
};

}  // namespace game
