#pragma once
// The search every archer makes for something to shoot: the colliders of every layer, triggers
// included, that reach within a radius of a vertical axis from the ground up, sorted by their
// objects' distance from a point (the shooter, or the base it defends), nearest first; equal
// distances keep the query's order. The search keeps its buffers, so once warm a search made
// every frame allocates nothing.
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class ArcherSearch {
public:
    /// The searched axis runs from the ground up to this height.
    static constexpr float SEARCH_HEIGHT = 10.0f;

    // Room for a crowded search, so that an archer's first searches allocate nothing.
    ArcherSearch() {
        _found.reserve(128);
        _distances.reserve(128);
    }

    /// Colliders around the axis through `axis`, nearest to `sortedFrom` first. Valid until the
    /// next search.
    const std::vector<engine::Collider*>& Around(const engine::Vector3& axis, float radius,
                                                 const engine::Vector3& sortedFrom);
    /// Sorted by the distance from the axis point itself.
    const std::vector<engine::Collider*>& Around(const engine::Vector3& axis, float radius) {
        return Around(axis, radius, axis);
    }

private:
    std::vector<engine::Collider*> _found;
    std::vector<float> _distances;  // of each of _found, same index
};

}  // namespace game
