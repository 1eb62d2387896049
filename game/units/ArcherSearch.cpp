/*
 * Collects colliders with a capsule query and sorts them in place, moving two parallel lists
 * together so that each distance keeps the index of its collider.
 */
#include "game/units/ArcherSearch.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"

namespace game {

const std::vector<engine::Collider*>& ArcherSearch::Around(const engine::Vector3& axis, float radius,
                                                           const engine::Vector3& sortedFrom) {
    // Only x and z of the axis point place the capsule; its height matters solely when it is also
    // the point sorted from.
    engine::Physics::OverlapCapsule({axis.x, 0, axis.z}, {axis.x, SEARCH_HEIGHT, axis.z}, radius, _found);
    _distances.clear();
    // An insertion sort: stable, and it needs no buffer beyond the two kept here.
    for (size_t i = 0; i < _found.size(); ++i) {
        engine::Collider* collider = _found[i];
        const float distance = engine::Vector3::Distance(sortedFrom, collider->GetTransform().Position());
        _distances.push_back(distance);
        size_t at = i;
        // The strict comparison keeps equals in order: with 5, 2, 2 the first 2 passes the 5 and
        // the second stops behind it.
        for (; at > 0 && _distances[at - 1] > distance; --at) {
            _distances[at] = _distances[at - 1];
            _found[at] = _found[at - 1];
        }
        _distances[at] = distance;
        _found[at] = collider;
    }
    return _found;
}

}  // namespace game
