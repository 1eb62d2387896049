#pragma once
// What the enemy's archers share: the search for targets around a vertical axis through the
// shooter, nearest first, and the shot itself. The search keeps its buffers, so once warm a
// search made every frame allocates nothing.
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class Projectile;
class Unit;

class EnemyArchery {
public:
    /// The searched axis runs from the ground up to this height.
    static constexpr float SEARCH_HEIGHT = 10.0f;

    /// Colliders of every layer, triggers included, that reach within `radius` of the vertical
    /// axis through `from`, sorted by the distance from `from` to their objects' positions;
    /// equal distances keep the query's order. Valid until the next search.
    const std::vector<engine::Collider*>& NearestAround(const engine::Vector3& from, float radius);

    /// An arrow from the pool of `prefab`, placed at `from`, turned to look at `target` and
    /// flying at it; counted in the run summary.
    static void Shoot(Projectile& prefab, const engine::Vector3& from, Unit& target);

private:
    std::vector<engine::Collider*> _found;
    std::vector<float> _distances;  // of each of _found, same index
};

}  // namespace game
