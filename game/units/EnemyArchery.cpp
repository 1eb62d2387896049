/*
 * Lists the colliders around a shooter by distance and launches pooled arrows. The search sorts
 * two index-matched buffers together and returns one of them by reference.
 */
#include "game/units/EnemyArchery.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/units/BattleCounters.h"
#include "game/units/Projectile.h"
#include "game/units/Unit.h"

namespace game {

const std::vector<engine::Collider*>& EnemyArchery::NearestAround(const engine::Vector3& from, float radius) {
    // The height of `from` does not move the capsule, but it does count in the distances below.
    engine::Physics::OverlapCapsule({from.x, 0, from.z}, {from.x, SEARCH_HEIGHT, from.z}, radius, _found);
    _distances.clear();
    // An insertion sort: stable, and it needs no buffer beyond the two kept here.
    for (size_t i = 0; i < _found.size(); ++i) {
        engine::Collider* collider = _found[i];
        const float distance = engine::Vector3::Distance(from, collider->GetTransform().Position());
        _distances.push_back(distance);
        size_t at = i;
        // Larger entries move up one place in both lists: distances 5, 3, 4 become 3, 5 and then
        // 3, 4, 5. The strict comparison stops at a tie.
        for (; at > 0 && _distances[at - 1] > distance; --at) {
            _distances[at] = _distances[at - 1];
            _found[at] = _found[at - 1];
        }
        _distances[at] = distance;
        _found[at] = collider;
    }
    return _found;
}

void EnemyArchery::Shoot(Projectile& prefab, const engine::Vector3& from, Unit& target) {
    Projectile& arrow = *prefab.GetPooledInstance<Projectile>();
    engine::Transform& transform = arrow.GetTransform();
    transform.SetPosition(from);
    // The turn depends on the arrow's own position, so it follows the placing.
    transform.LookAt(target.GetTransform());
    arrow.Target = &target;
    engine::Engine::Current().Summary().Add(BattleCounters::ENEMY_ARROWS_SHOT);
}

}  // namespace game
